# A windowed run (the bot playing under SDL's offscreen driver, on the wall clock) recorded with
# --record, then replayed from the recording alone, headless and in a window: the game's log
# lines (all but the window's and the sound's own) must agree line for line.
# Run as cmake -DEXE=<skysalvo> -DWORK=<dir> -P windowed_record_replay.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(ENV{SDL_VIDEODRIVER} offscreen)
set(window --mute --size 360x640)
execute_process(COMMAND ${EXE} ${window} --bot smart --seed 3 --frames 900 --data-dir ${WORK}/played
  --record ${WORK}/match.input RESULT_VARIABLE played OUTPUT_VARIABLE first ERROR_VARIABLE err1)
execute_process(COMMAND ${EXE} --headless --data-dir ${WORK}/headless --input ${WORK}/match.input
  RESULT_VARIABLE headless OUTPUT_VARIABLE second ERROR_VARIABLE err2)
execute_process(COMMAND ${EXE} ${window} --data-dir ${WORK}/windowed --input ${WORK}/match.input
  RESULT_VARIABLE windowed OUTPUT_VARIABLE third ERROR_VARIABLE err3)
if(NOT played EQUAL 0 OR NOT headless EQUAL 0 OR NOT windowed EQUAL 0)
  message(FATAL_ERROR "exit codes ${played}, ${headless} and ${windowed}\n${err1}\n${err2}\n${err3}")
endif()
if(NOT first MATCHES "Window: 360x640" OR NOT first MATCHES "Rocket: player launched")
  message(FATAL_ERROR "the recorded run opened no window or fired nothing:\n${first}")
endif()
# The wall clock's frames: a recording of them holds many durations, not one.
file(STRINGS ${WORK}/match.input durations REGEX "^[0-9]+ dt ")
list(LENGTH durations count)
if(count LESS 100)
  message(FATAL_ERROR "the windowed recording holds ${count} frame durations")
endif()
foreach(name first second third)
  string(REGEX REPLACE "(Window|Sound): [^\n]*\n" "" ${name} "${${name}}")
endforeach()
foreach(name second third)
  if(NOT first STREQUAL ${name})
    file(WRITE ${WORK}/played.log "${first}")
    file(WRITE ${WORK}/replayed.log "${${name}}")
    message(FATAL_ERROR "the ${name} run's log differs; see ${WORK}/played.log and ${WORK}/replayed.log")
  endif()
endforeach()
