# Checks of the whole program through the real `skysalvo` executable.
#
# Add one with
#   skysalvo_cli_test(<name> ARGS <arguments...> [EXIT <code>] [OUTPUT <regex>] [ERROR <regex>])
# It passes when the program exits with <code> (default 0), its standard output matches OUTPUT
# and its standard error matches ERROR (when given). A run expected to succeed also fails on any
# error line of the log (standard error, after "error: "). `@DATA@` in an argument stands for Tests/data.
# The test is registered as `cli.<name>`; run them alone with `ctest -R '^cli\.'`.
#
# This file is also the checker itself, run by CTest as `cmake -P cli.cmake`.

if(CMAKE_SCRIPT_MODE_FILE)
  string(REPLACE "|" ";" args "${ARGS}")
  # Each run starts from an empty profile: what an earlier run kept (a checkpoint, a level) would
  # change what this one sees.
  list(FIND args "--data-dir" at)
  if(at GREATER -1 AND DEFINED HOME)
    math(EXPR at "${at} + 1")
    list(GET args ${at} data)
    string(FIND "${data}" "${HOME}/" under)
    if(under EQUAL 0)
      file(REMOVE_RECURSE "${data}")
    endif()
  endif()
  execute_process(COMMAND "${EXE}" ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(failures "")
  if(NOT rc STREQUAL EXIT)
    string(APPEND failures "exit code ${rc}, expected ${EXIT}\n")
  endif()
  if(DEFINED OUTPUT AND NOT out MATCHES "${OUTPUT}")
    string(APPEND failures "standard output does not match \"${OUTPUT}\"\n")
  endif()
  if(DEFINED ERROR AND NOT err MATCHES "${ERROR}")
    string(APPEND failures "standard error does not match \"${ERROR}\"\n")
  endif()
  if(EXIT EQUAL 0 AND "\n${err}" MATCHES "\n(error: [^\n]*)")
    string(APPEND failures "the log has an error line: ${CMAKE_MATCH_1}\n")
  endif()
  if(failures)
    string(SUBSTRING "${out}" 0 2000 shown)
    message(FATAL_ERROR "${failures}--- stdout (start):\n${shown}\n--- stderr:\n${err}")
  endif()
  return()
endif()

set(SKYSALVO_CLI_CHECKER ${CMAKE_CURRENT_LIST_FILE})
set(SKYSALVO_CLI_DATA ${CMAKE_CURRENT_LIST_DIR}/data)

function(skysalvo_cli_test name)
  cmake_parse_arguments(T "" "EXIT;OUTPUT;ERROR" "ARGS" ${ARGN})
  if(NOT DEFINED T_EXIT)
    set(T_EXIT 0)
  endif()
  string(REPLACE "@DATA@" "${SKYSALVO_CLI_DATA}" args "${T_ARGS}")
  string(REPLACE ";" "|" args "${args}")
  set(defines -DEXE=$<TARGET_FILE:skysalvo> "-DARGS=${args}" -DEXIT=${T_EXIT} "-DHOME=${SKYSALVO_CLI_HOME}")
  if(DEFINED T_OUTPUT)
    list(APPEND defines "-DOUTPUT=${T_OUTPUT}")
  endif()
  if(DEFINED T_ERROR)
    list(APPEND defines "-DERROR=${T_ERROR}")
  endif()
  add_test(NAME cli.${name} COMMAND ${CMAKE_COMMAND} ${defines} -P ${SKYSALVO_CLI_CHECKER})
  set_tests_properties(cli.${name} PROPERTIES TIMEOUT 120)
endfunction()

# Every test gets a data directory of its own, so none touches the user's preferences.
set(SKYSALVO_CLI_HOME ${CMAKE_CURRENT_BINARY_DIR}/cli-data)

skysalvo_cli_test(headless_300_frames
  ARGS --headless --frames 300 --seed 1 --data-dir ${SKYSALVO_CLI_HOME}/headless)
skysalvo_cli_test(help_lists_every_option
  ARGS --help
  OUTPUT "--headless.*--frames.*--seed.*--dt.*--input.*--data-dir.*--assets.*--language.*--debug.*--colour.*--width.*--height.*--fullscreen.*--screenshot")
skysalvo_cli_test(frames_not_a_number
  ARGS --headless --frames ten
  EXIT 2 ERROR "--frames: expects a whole number of frames, 0 or more, not \"ten\"")
skysalvo_cli_test(frames_negative
  ARGS --headless --frames -5
  EXIT 2 ERROR "--frames")
skysalvo_cli_test(input_script_malformed
  ARGS --headless --frames 60 --data-dir ${SKYSALVO_CLI_HOME}/bad-input --input @DATA@/bad_input.txt
  EXIT 2 ERROR "bad_input\\.txt:3: unknown action \"press\"")
skysalvo_cli_test(input_script_missing
  ARGS --headless --frames 10 --data-dir ${SKYSALVO_CLI_HOME}/no-input --input @DATA@/no_such_script.txt
  EXIT 2 ERROR "no_such_script\\.txt: cannot read")
# The opening of a match from the start button to the first battle, dragged through the real input.
skysalvo_cli_test(opening_placement_reaches_battle
  ARGS --headless --seed 1 --frames 450 --data-dir ${SKYSALVO_CLI_HOME}/opening --input @DATA@/opening.input
  OUTPUT "GameProcess: TapToPlay</color>\n(Fog: [^\n]*\n)?<color=red>level_start: level = 1</color>\n<color>GameProcess: WaitOpponent</color>\n<color>GameProcess: Vs</color>\n<color>GameProcess: Init</color>\n(Vibration[^\n]*\n)+<color>GameProcess: Battle</color>")
# A person's drags place at any frame rate down to 5 a second, where a drag's last moves and
# its release come in one frame: the bot's opening, keyed to game time, reaches the battle.
foreach(rate "12;0.0833;480" "5;0.2;200")
  list(GET rate 0 fps)
  list(GET rate 1 dt)
  list(GET rate 2 frames)
  skysalvo_cli_test(opening_drags_place_at_${fps}_frames_a_second
    ARGS --headless --seed 3 --dt ${dt} --frames ${frames} --data-dir ${SKYSALVO_CLI_HOME}/low-rate-${fps}
         --input @DATA@/placement-low-frame-rate.input
    OUTPUT "GameProcess: Init</color>\n(Vibration: 100[^\n]*\n)+<color>GameProcess: Battle</color>")
endforeach()
# Windowed drawing with no display: the offscreen driver renders the frames and writes the PNG.
skysalvo_cli_test(screenshot_of_the_last_frame
  ARGS --screenshot ${CMAKE_CURRENT_BINARY_DIR}/cli-last-frame.png --frames 5 --seed 1 --data-dir ${SKYSALVO_CLI_HOME}/shot)
skysalvo_cli_test(screenshot_needs_a_frame
  ARGS --screenshot ${CMAKE_CURRENT_BINARY_DIR}/none.png --frames 0
  EXIT 2 ERROR "--screenshot needs at least one frame")
skysalvo_cli_test(size_malformed
  ARGS --size 720by1280 --screenshot ${CMAKE_CURRENT_BINARY_DIR}/none.png
  EXIT 2 ERROR "--size: expects a size WxH such as 720x1280")
# The first round: the opening placement, the player's shot, the opponent's answer, then Build.
skysalvo_cli_test(first_round_flies_and_lands
  ARGS --headless --seed 1 --frames 5400 --data-dir ${SKYSALVO_CLI_HOME}/first-round --input @DATA@/first-round.input
  OUTPUT "GameProcess: TapToPlay</color>\n.*GameProcess: WaitOpponent</color>\n.*GameProcess: Vs</color>\n.*GameProcess: Init</color>\n.*GameProcess: Battle</color>\n.*Rocket: player launched[^\n]*\n.*Rocket: opponent launched[^\n]*\n.*Rocket: player landed[^\n]*\n.*Rocket: opponent landed[^\n]*\n.*GameProcess: Build</color>")
# The same round's landing clears fog over the opponent's island and shows what stood under it.
skysalvo_cli_test(first_round_clears_fog_and_reveals
  ARGS --headless --seed 1 --frames 900 --data-dir ${SKYSALVO_CLI_HOME}/first-round-fog --input @DATA@/first-round.input
  OUTPUT "Fog: [0-9]+ clouds over the opponent's island.*Rocket: player landed[^\n]*\n(Vibration[^\n]*\n)?Fog: the landing at [^\n]* cleared [1-9][0-9]* clouds and revealed [A-Z][a-zA-Z]+ at ")
# A player who fires into the sea and starts every battle at once loses the match, and is shown an advert.
skysalvo_cli_test(passive_player_loses
  ARGS --headless --seed 1 --frames 36000 --data-dir ${SKYSALVO_CLI_HOME}/passive-loss --input @DATA@/passive-loss.input
  OUTPUT "Rocket: player landed[^\n]*in the sea.*interstitial.*GameProcess: Lose</color>")

# The bot and the balance report refuse what they cannot play.
skysalvo_cli_test(bot_level_unknown
  ARGS --headless --bot clever
  EXIT 2 ERROR "--bot")
skysalvo_cli_test(bot_matches_zero
  ARGS --headless --bot smart --matches 0
  EXIT 2 ERROR "--matches: expects a number of matches from 1 to 1000000, not \"0\"")
skysalvo_cli_test(record_to_a_missing_directory
  ARGS --headless --frames 5 --data-dir ${SKYSALVO_CLI_HOME}/record --record /nonexistent/dir/run.input
  EXIT 2 ERROR "--record")
# A match that cannot end (a tenth of a millisecond a frame never gets past the search) stops the
# run at the first match's cap, named, instead of after every match's share of frames.
skysalvo_cli_test(stalled_match_stops_the_run_at_once
  ARGS --headless --bot smart --matches 3 --dt 0.0001 --seed 7
  EXIT 1 ERROR "^skysalvo: match 1 of seed 7 did not end within 54000 frames\n$")
# A full disk is no recording: the run plays on, says so once and fails at the end.
skysalvo_cli_test(record_to_a_full_disk
  ARGS --headless --frames 30 --seed 1 --data-dir ${SKYSALVO_CLI_HOME}/record-full --record /dev/full
  EXIT 1 ERROR "^skysalvo: /dev/full: the recording could not be written \\(No space left on device\\); it is incomplete\n$")
# A script saved with a byte-order mark plays as the same script without one.
skysalvo_cli_test(input_script_with_a_byte_order_mark
  ARGS --headless --frames 20 --seed 1 --data-dir ${SKYSALVO_CLI_HOME}/bom --input @DATA@/byte-order-mark.input
  OUTPUT "GameProcess: WaitOpponent")
# 43 is the number of a language the platform does not know; its flag is the list's last.
skysalvo_cli_test(unrecognised_language
  ARGS --headless --frames 3 --seed 1 --data-dir ${SKYSALVO_CLI_HOME}/language-43 --language 43)
skysalvo_cli_test(report_needs_a_directory
  ARGS report --bot smart --matches 2
  EXIT 2 ERROR "--out")
# A tuning override goes through the loader's checks, and a path that names nothing is refused by name.
foreach(case
    "pricee=4|no component of \"AbmPrice\" has a field \"pricee\""
    "price=abc|AbmPrice: BuildingPrice.price: expected a whole number \\(overridden: Templates/AbmPrice.json:price=abc\\)"
    "BuildingPrice.price=4.5|BuildingPrice.price: expected a whole number"
    "Nothing:BuildingPrice.price=4|the template's root is \"AbmPrice\", not \"Nothing\""
    "price|expected PATH=VALUE")
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 path)
  list(GET case 1 message)
  string(MAKE_C_IDENTIFIER "${path}" id)
  skysalvo_cli_test(report_override_refused_${id}
    ARGS report --matches 2 --out ${SKYSALVO_CLI_HOME}/override-refused --set Templates/AbmPrice.json:${path}
    EXIT 2 ERROR "${message}")
endforeach()
skysalvo_cli_test(report_override_of_a_missing_file
  ARGS report --matches 2 --out ${SKYSALVO_CLI_HOME}/override-refused --set Templates/AbmPrise.json:price=4
  EXIT 2 ERROR "override \"Templates/AbmPrise.json:price=4\": no file Assets/Templates/AbmPrise.json")
skysalvo_cli_test(report_override_of_a_missing_object
  ARGS report --matches 2 --out ${SKYSALVO_CLI_HOME}/override-refused --set "Scenes/Match.json:Enemy Shooter/Gun:EnemySearcher.searchRadius=1"
  EXIT 2 ERROR "override \"Scenes/Match.json:Enemy Shooter/Gun:EnemySearcher.searchRadius=1\": no object \"Gun\" in \"Enemy Shooter\"")
skysalvo_cli_test(report_override_of_an_unknown_scene_field
  ARGS report --matches 2 --out ${SKYSALVO_CLI_HOME}/override-refused --set "Scenes/Match.json:Enemy Shooter:EnemySearcher.searchRadiuss=1"
  EXIT 2 ERROR "EnemySearcher.searchRadiuss: unknown field \\(known: [^)]*searchRadius[^)]*\\) \\(overridden: ")
# A game played with an override, as a report's: the loader's checks first.
skysalvo_cli_test(play_with_a_bad_override
  ARGS --headless --frames 1 --data-dir ${SKYSALVO_CLI_HOME}/override-play --set Templates/AbmPrice.json:price=cheap
  EXIT 2 ERROR "BuildingPrice.price: expected a whole number \\(overridden: Templates/AbmPrice.json:price=cheap\\)")
skysalvo_cli_test(bot_plays_with_an_override
  ARGS --headless --bot smart --matches 1 --seed 2 --set Templates/AbmPrice.json:price=1
  OUTPUT "Match 1: (win|lose)")
skysalvo_cli_test(report_override_that_leaves_the_match_unplayable
  ARGS report --matches 2 --out ${SKYSALVO_CLI_HOME}/override-refused --set "Scenes/Match.json:Levels:LevelRepository.levelPairs=[]"
  EXIT 2 ERROR "Levels: LevelRepository.levelPairs: the level list is empty \\(overridden: Scenes/Match.json:Levels:LevelRepository.levelPairs=\\[\\]\\)")
# A shard plays series of the report it belongs to.
skysalvo_cli_test(report_series_beyond_the_report
  ARGS report --matches 16 --series 2..3 --out ${SKYSALVO_CLI_HOME}/series-refused
  EXIT 2 ERROR "--series 2..3: a report of 16 matches has series 1 to 2")
skysalvo_cli_test(report_series_backwards
  ARGS report --matches 16 --series 2..1 --out ${SKYSALVO_CLI_HOME}/series-refused
  EXIT 2 ERROR "--series: expects series FIRST..LAST from 1 \\(such as 1..5\\), not \"2..1\"")
# A bug report is one file: a recorded match replays to the same log.
add_test(NAME cli.record_then_replay_gives_the_same_log
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:skysalvo> -DWORK=${SKYSALVO_CLI_HOME}/record-replay
          -P ${CMAKE_CURRENT_LIST_DIR}/record_replay.cmake)
set_tests_properties(cli.record_then_replay_gives_the_same_log PROPERTIES TIMEOUT 300)
# A person's windowed match is a bug report too: its recording keeps the wall clock's frames.
if(TARGET skysalvo_window)
  add_test(NAME cli.windowed_recording_replays_headless_and_windowed
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:skysalvo> -DWORK=${SKYSALVO_CLI_HOME}/windowed-record-replay
            -P ${CMAKE_CURRENT_LIST_DIR}/windowed_record_replay.cmake)
  set_tests_properties(cli.windowed_recording_replays_headless_and_windowed PROPERTIES TIMEOUT 300)
endif()
# Three whole matches by the bot, each with its match line.
skysalvo_cli_test(bot_plays_three_matches
  ARGS --headless --bot smart --matches 3 --seed 1
  OUTPUT "Match 1: (win|lose), level [0-9]+, [0-9]+ rounds.*Match 2: .*Match 3: (win|lose)")
# The balance report: both files, and the same figures on one thread as on three.
add_test(NAME cli.report_is_the_same_on_any_thread_count
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:skysalvo> -DWORK=${SKYSALVO_CLI_HOME}/report
          -P ${CMAKE_CURRENT_LIST_DIR}/report_threads.cmake)
set_tests_properties(cli.report_is_the_same_on_any_thread_count PROPERTIES TIMEOUT 300)
# Shards merge into the report one run gives, byte for byte; an override changes what it should.
add_test(NAME cli.report_shards_merge_into_the_whole_run
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:skysalvo> -DWORK=${SKYSALVO_CLI_HOME}/report-shards
          -P ${CMAKE_CURRENT_LIST_DIR}/report_shards.cmake)
set_tests_properties(cli.report_shards_merge_into_the_whole_run PROPERTIES TIMEOUT 300)
# A report that cannot be written whole leaves the old one as it was and says so.
add_test(NAME cli.report_on_a_full_disk_keeps_the_old_report
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:skysalvo> -DWORK=${SKYSALVO_CLI_HOME}/report-full-disk
          -P ${CMAKE_CURRENT_LIST_DIR}/report_full_disk.cmake)
set_tests_properties(cli.report_on_a_full_disk_keeps_the_old_report PROPERTIES TIMEOUT 300)

# Every shipped language starts and plays the opening, chosen for the launch by its code.
file(READ ${CMAKE_CURRENT_LIST_DIR}/../Assets/Languages/languages.json SKYSALVO_LANGUAGES)
string(REGEX MATCHALL "\"code\": \"[A-Za-z-]+\"" SKYSALVO_LANGUAGE_CODES "${SKYSALVO_LANGUAGES}")
foreach(entry IN LISTS SKYSALVO_LANGUAGE_CODES)
  string(REGEX REPLACE "\"code\": \"([A-Za-z-]+)\"" "\\1" code "${entry}")
  skysalvo_cli_test(language_${code}_plays_the_opening
    ARGS --headless --seed 1 --frames 450 --language ${code} --data-dir ${SKYSALVO_CLI_HOME}/language-${code}
         --input @DATA@/opening.input
    OUTPUT "Language: ${code} [^\n]*\n.*GameProcess: Init</color>\n(Vibration[^\n]*\n)+<color>GameProcess: Battle</color>")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/../Assets/Languages/languages.json)
skysalvo_cli_test(language_not_shipped
  ARGS --headless --frames 1 --language xx --data-dir ${SKYSALVO_CLI_HOME}/language-xx
  EXIT 2 ERROR "--language: no language \"xx\" is shipped \\(there are en, es")
# A sweep: a table and a plot of its points, the same through a Dask cluster of two local workers
# as played here (skipped, saying why, without python3-distributed).
add_test(NAME cli.sweep_writes_its_table_and_plot
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:skysalvo> -DWORK=${SKYSALVO_CLI_HOME}/sweep
          -DSWEEP=${SKYSALVO_CLI_DATA}/abm-price.sweep.json -P ${CMAKE_CURRENT_LIST_DIR}/sweep_table.cmake)
set_tests_properties(cli.sweep_writes_its_table_and_plot PROPERTIES TIMEOUT 300)
find_program(SKYSALVO_DEBIAN_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT SKYSALVO_DEBIAN_PYTHON)
  find_program(SKYSALVO_DEBIAN_PYTHON NAMES python3)
endif()
add_test(NAME cli.sweep_on_a_dask_cluster_gives_the_local_table
  COMMAND ${SKYSALVO_DEBIAN_PYTHON} ${CMAKE_CURRENT_LIST_DIR}/dask_cluster_test.py $<TARGET_FILE:skysalvo>
          ${PROJECT_SOURCE_DIR}/Assets ${PROJECT_SOURCE_DIR}/scripts/skysalvo-dask ${SKYSALVO_CLI_DATA}/abm-price.sweep.json
          ${SKYSALVO_CLI_HOME}/dask)
set_tests_properties(cli.sweep_on_a_dask_cluster_gives_the_local_table PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)

# --version: the project's version, and the commit in a checkout.
string(REPLACE "." "\\." SKYSALVO_VERSION_PATTERN "${PROJECT_VERSION}")
if(EXISTS ${CMAKE_SOURCE_DIR}/.git)
  string(APPEND SKYSALVO_VERSION_PATTERN " \\(commit [0-9a-f]+(-modified)?\\)")
endif()
skysalvo_cli_test(version_names_the_version_and_commit ARGS --version OUTPUT "^skysalvo ${SKYSALVO_VERSION_PATTERN}\n$")
