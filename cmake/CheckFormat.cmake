# Every C++ source of the tree is formatted as .clang-format says: clang-format --dry-run -Werror
# over the layers, the tests and the benchmarks. Run as
#   cmake -DROOT=<tree> -DCLANG_FORMAT=<program or empty> -P CheckFormat.cmake
# With no clang-format, or another major version than the style was tuned with (formatting
# differs between versions), it says "format check skipped", which CTest reports as a skip.
set(wanted_major 14)
if(NOT CLANG_FORMAT)
  message("clang-format not found: format check skipped (scripts/install-deps installs it)")
  return()
endif()
execute_process(COMMAND ${CLANG_FORMAT} --version OUTPUT_VARIABLE version OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT version MATCHES "version ([0-9]+)\\." OR NOT CMAKE_MATCH_1 EQUAL wanted_major)
  message("${version}: the style is checked with clang-format ${wanted_major}: format check skipped")
  return()
endif()

set(files "")
foreach(dir Engine Game Platform Bot App Tests Bench)
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${dir}/*.h ${ROOT}/${dir}/*.cpp)
  list(APPEND files ${found})
endforeach()
list(FILTER files EXCLUDE REGEX "^Tests/data/")
execute_process(COMMAND ${CLANG_FORMAT} --dry-run -Werror ${files} WORKING_DIRECTORY ${ROOT}
                RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  string(REGEX MATCHALL "[^\n]*: error: code should be clang-formatted" lines "${errors}")
  set(names "")
  foreach(line ${lines})
    string(REGEX REPLACE ":[0-9]+:[0-9]+: error: code should be clang-formatted$" "" name "${line}")
    list(APPEND names ${name})
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(LENGTH names count)
  list(JOIN names "\n  " shown)
  message(FATAL_ERROR "${count} file(s) differ from .clang-format (clang-format -i them):\n  ${shown}")
endif()
