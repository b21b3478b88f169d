# The browser build played in headless Chromium. It skips, saying why, when the browser build
# (scripts/build-web), Chromium or playwright-core (npm ci in Tests/web) is missing; ./test
# provides all three.
find_program(SKYSALVO_NODE NAMES node nodejs)
if(SKYSALVO_NODE)
  add_test(NAME browser.phone_plays_in_chromium
    COMMAND ${SKYSALVO_NODE} ${CMAKE_CURRENT_LIST_DIR}/browser-test.mjs ${CMAKE_SOURCE_DIR}/build/web/site)
  add_test(NAME serve.survives_vanishing_files
    COMMAND ${SKYSALVO_NODE} ${CMAKE_CURRENT_LIST_DIR}/serve-test.mjs)
else()
  add_test(NAME browser.phone_plays_in_chromium
    COMMAND sh -c "echo 'SKIPPED: no node to drive Chromium with (Debian package nodejs)'; exit 77")
endif()
set_tests_properties(browser.phone_plays_in_chromium PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
