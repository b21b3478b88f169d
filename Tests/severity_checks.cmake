# The soak and command-line checks read the log's severities, not its colours: a rule's error line
# fails a run, an analytics report (red by design) does not. Stand-ins for the game print what its
# log prints.
#   cmake -DWORK=<dir> -DTESTS=<Tests folder> -P severity_checks.cmake
file(MAKE_DIRECTORY ${WORK})
set(failures "")
set(match "Match 1: win, level 1, 4 rounds, 61.0 s\n")
set(analytics "<color=red>level_start: level = 1</color>\n<color=red>level_finish: level = 1;result = win;time = 61</color>\n")

# `fails`: 1 when the soak check must fail the run and name `err`'s line; 2 when the command-line
# check must too (it leaves warnings alone).
function(check name out err fails)
  file(WRITE ${WORK}/${name}.out "${out}")
  file(WRITE ${WORK}/${name}.err "${err}")
  file(WRITE ${WORK}/${name} "#!/bin/sh\ncat '${WORK}/${name}.out'\ncat '${WORK}/${name}.err' >&2\n")
  file(CHMOD ${WORK}/${name} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  execute_process(COMMAND ${CMAKE_COMMAND} -DEXE=${WORK}/${name} -DBOT=random -DSEED=1 -DRUNS=1 -P ${TESTS}/soak.cmake
    RESULT_VARIABLE rc OUTPUT_VARIABLE checked ERROR_VARIABLE checked)
  string(REGEX MATCH "(error|warning): [^\n]*" line "${err}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DEXE=${WORK}/${name} -DARGS=--headless -DEXIT=0 -P ${TESTS}/cli.cmake
    RESULT_VARIABLE cliRc OUTPUT_VARIABLE cliChecked ERROR_VARIABLE cliChecked)
  if(fails EQUAL 2 AND cliRc EQUAL 0)
    set(failures "${failures}${name}: the command-line check passed a run whose log says \"${line}\"\n" PARENT_SCOPE)
  elseif(NOT fails EQUAL 2 AND NOT cliRc EQUAL 0)
    set(failures "${failures}${name}: the command-line check failed the run:\n${cliChecked}\n" PARENT_SCOPE)
  endif()
  string(FIND "${checked}" "${line}" named)
  if(fails AND rc EQUAL 0)
    set(failures "${failures}${name}: the soak check passed a run whose log says \"${line}\"\n" PARENT_SCOPE)
  elseif(fails AND named EQUAL -1)
    set(failures "${failures}${name}: the soak check failed without naming the line:\n${checked}\n" PARENT_SCOPE)
  elseif(NOT fails AND NOT rc EQUAL 0)
    set(failures "${failures}${name}: the soak check failed a clean run:\n${checked}\n" PARENT_SCOPE)
  endif()
endfunction()

check(analytics_report "${analytics}${match}" "" 0)
check(rule_error "${match}" "error: <color=red>AbmBuilding: abmMissilePrefab is not set</color>\n" 2)
check(rule_warning "${analytics}${match}" "warning: <color=yellow>WeaponShooter: 2 player target markers</color>\n" 1)
# An error among other text on standard error is still found.
check(error_after_other_text "${match}" "skysalvo: note\nerror: <color=red>EnemyShooter: bulletPrefab is not set</color>\n" 2)

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
