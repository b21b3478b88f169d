# Long play with the bot, checked for what a player would never see: a crash, a sanitizer report,
# an error line in the log, or (random bot) a match that does not end.
#
# As a checker, run by CTest or scripts/soak:
#   cmake -DEXE=skysalvo -DBOT=random|monkey -DSEED=S -DRUNS=N [-DFRAMES=F] -P soak.cmake
# random: one process plays N whole matches from seed S; monkey: N processes (seeds S, S+1, ...)
# each tap and drag at random for F frames.
if(CMAKE_SCRIPT_MODE_FILE)
  if(NOT DEFINED FRAMES)
    set(FRAMES 3000)
  endif()
  set(failures "")
  # The log prints its warnings and errors to standard error after "warning: " or "error: "; what
  # the lines look like (analytics reports are red by design) does not matter here.
  function(check_run what rc out err)
    set(bad "")
    if(err MATCHES "Sanitizer|runtime error:")
      string(APPEND bad "a sanitizer report\n")
    endif()
    string(REPLACE ";" "," err "${err}") # the log's ';' would split CMake's lists
    string(REGEX MATCHALL "(^|\n)(warning|error): [^\n]*" faults "${err}")
    foreach(line IN LISTS faults)
      string(STRIP "${line}" line)
      string(APPEND bad "${line}\n")
    endforeach()
    if(bad)
      string(SUBSTRING "${err}" 0 3000 shown)
      set(failures "${failures}${what}: exit ${rc}\n${bad}--- stderr:\n${shown}\n" PARENT_SCOPE)
    endif()
  endfunction()

  if(BOT STREQUAL "random")
    execute_process(COMMAND ${EXE} --headless --bot random --seed ${SEED} --matches ${RUNS}
      RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    check_run("random bot, seed ${SEED}" "${rc}" "${out}" "${err}")
    string(REGEX MATCHALL "\nMatch [0-9]+: (win|lose)" ended "\n${out}")
    list(LENGTH ended count)
    if(NOT rc EQUAL 0 OR NOT count EQUAL RUNS)
      string(APPEND failures "random bot, seed ${SEED}: exit ${rc}, ${count} of ${RUNS} matches ended\n${err}\n")
    endif()
  else()
    math(EXPR last "${SEED} + ${RUNS} - 1")
    foreach(seed RANGE ${SEED} ${last})
      execute_process(COMMAND ${EXE} --headless --bot monkey --seed ${seed} --frames ${FRAMES} --matches 1000000
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
      check_run("monkey, seed ${seed}" "${rc}" "${out}" "${err}")
      # Bounded by frames, a monkey's run ends with its matches undecided: exit 1 and that line only.
      if(NOT (rc EQUAL 0 OR (rc EQUAL 1 AND err MATCHES "^skysalvo: the bot decided [0-9]+ of 1000000 matches within [0-9]+ frames\n$")))
        string(APPEND failures "monkey, seed ${seed}: exit ${rc}\n${err}\n")
      endif()
    endforeach()
  endif()
  if(failures)
    message(FATAL_ERROR "${failures}")
  endif()
  return()
endif()

# Registered from Tests/CMakeLists.txt: SKYSALVO_SOAK_MATCHES random matches and
# SKYSALVO_SOAK_MONKEY_RUNS monkey runs, in tests of at most 50 each so that they run in parallel.
set(SKYSALVO_SOAK_MATCHES 20 CACHE STRING "Random-bot matches the suite plays (the asan preset plays more)")
set(SKYSALVO_SOAK_MONKEY_RUNS 4 CACHE STRING "Monkey runs of 3,000 frames the suite plays")
function(skysalvo_soak_tests bot total)
  set(seed 1)
  while(total GREATER 0)
    set(runs 50)
    if(total LESS runs)
      set(runs ${total})
    endif()
    add_test(NAME soak.${bot}.${seed}
      COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:skysalvo> -DBOT=${bot} -DSEED=${seed} -DRUNS=${runs}
        -P ${CMAKE_CURRENT_LIST_DIR}/soak.cmake)
    set_tests_properties(soak.${bot}.${seed} PROPERTIES TIMEOUT 1200)
    math(EXPR seed "${seed} + ${runs}")
    math(EXPR total "${total} - ${runs}")
  endwhile()
endfunction()
skysalvo_soak_tests(random ${SKYSALVO_SOAK_MATCHES})
skysalvo_soak_tests(monkey ${SKYSALVO_SOAK_MONKEY_RUNS})
