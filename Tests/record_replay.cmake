# A bot's match recorded with --record, then replayed from the recording alone (its seed and
# length come from the file): the two logs must agree line for line.
# Run as cmake -DEXE=<skysalvo> -DWORK=<dir> -P record_replay.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${EXE} --headless --bot smart --seed 3 --data-dir ${WORK}/played --record ${WORK}/match.input
  RESULT_VARIABLE played OUTPUT_VARIABLE first ERROR_VARIABLE err1)
execute_process(COMMAND ${EXE} --headless --data-dir ${WORK}/replayed --input ${WORK}/match.input
  RESULT_VARIABLE replayed OUTPUT_VARIABLE second ERROR_VARIABLE err2)
if(NOT played EQUAL 0 OR NOT replayed EQUAL 0)
  message(FATAL_ERROR "exit codes ${played} and ${replayed}\n${err1}\n${err2}")
endif()
if(NOT first MATCHES "Match 1: (win|lose)")
  message(FATAL_ERROR "the recorded run decided no match:\n${first}")
endif()
if(NOT first STREQUAL second)
  file(WRITE ${WORK}/played.log "${first}")
  file(WRITE ${WORK}/replayed.log "${second}")
  message(FATAL_ERROR "the replay's log differs; see ${WORK}/played.log and ${WORK}/replayed.log")
endif()
