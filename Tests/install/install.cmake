# The installed game and its Debian package (Tests/install/install-test.sh).
add_test(NAME install.desktop_and_package
  COMMAND ${CMAKE_CURRENT_LIST_DIR}/install-test.sh ${CMAKE_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(install.desktop_and_package PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900)
