# The browser build: index.html with its script, WebAssembly and one packed file of assets and
# fonts, in build/web/site. Preferences live in the browser's IndexedDB, mounted at /data.
set(SKYSALVO_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(SKYSALVO_FONT_DIR /usr/share/fonts/truetype/dejavu)
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(NOT EXISTS ${SKYSALVO_FONT_DIR}/${font})
    message(FATAL_ERROR "${SKYSALVO_FONT_DIR}/${font} is missing: install Debian's fonts-dejavu-core")
  endif()
endforeach()
# The scripts beyond DejaVu's come from Debian's Noto faces, cut down by scripts/subset-fonts to
# the bold weight the interface draws and the characters the game's texts use.
set(SKYSALVO_WEB_FONTS ${CMAKE_BINARY_DIR}/fonts)
set(SKYSALVO_WEB_FONT_FILES NotoSansArabic-Bold.ttf NotoSansHebrew-Bold.ttf NotoSansDevanagari-Bold.ttf
  NotoSansThai-Bold.ttf NotoSansCJKsc-Bold.otf)
list(TRANSFORM SKYSALVO_WEB_FONT_FILES PREPEND ${SKYSALVO_WEB_FONTS}/)
file(GLOB SKYSALVO_TEXT_FILES CONFIGURE_DEPENDS ${SKYSALVO_ASSETS_DIR}/Languages/* ${SKYSALVO_ASSETS_DIR}/Text/*)
find_program(SKYSALVO_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
add_custom_command(OUTPUT ${SKYSALVO_WEB_FONT_FILES}
  COMMAND ${SKYSALVO_PYTHON} ${CMAKE_SOURCE_DIR}/scripts/subset-fonts ${SKYSALVO_WEB_FONTS} ${SKYSALVO_ASSETS_DIR}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/subset-fonts ${SKYSALVO_TEXT_FILES}
  COMMENT "Cutting the browser build's fonts down to the game's texts")
add_custom_target(skysalvo_web_fonts DEPENDS ${SKYSALVO_WEB_FONT_FILES})
add_dependencies(skysalvo skysalvo_web_fonts)
set_target_properties(skysalvo PROPERTIES OUTPUT_NAME index SUFFIX .html
  RUNTIME_OUTPUT_DIRECTORY ${SKYSALVO_SITE_DIR})
set(SKYSALVO_WEB_SHELL ${CMAKE_CURRENT_LIST_DIR}/shell.html)
set(SKYSALVO_WEB_STORAGE ${CMAKE_CURRENT_LIST_DIR}/storage.js)
target_link_options(skysalvo PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXIT_RUNTIME=0 -sENVIRONMENT=web -sMINIFY_HTML=0 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','callMain','ccall']"
  # JavaScript helpers SDL2's browser audio calls (a file, as the names start with "$")
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/library-functions.json
  "SHELL:--pre-js ${SKYSALVO_WEB_STORAGE}"
  "SHELL:--shell-file ${SKYSALVO_WEB_SHELL}"
  # One packed file: the assets where the installed game keeps them, the fonts where Debian does.
  "SHELL:--preload-file ${SKYSALVO_ASSETS_DIR}@${CMAKE_INSTALL_PREFIX}/share/skysalvo/Assets"
  "SHELL:--preload-file ${SKYSALVO_WEB_FONTS}@${CMAKE_INSTALL_PREFIX}/share/skysalvo/Assets/Fonts"
  "SHELL:--preload-file ${SKYSALVO_FONT_DIR}/DejaVuSans.ttf@${SKYSALVO_FONT_DIR}/DejaVuSans.ttf"
  "SHELL:--preload-file ${SKYSALVO_FONT_DIR}/DejaVuSans-Bold.ttf@${SKYSALVO_FONT_DIR}/DejaVuSans-Bold.ttf")
# The page's files are inputs of the link, so editing them relinks.
set_property(TARGET skysalvo APPEND PROPERTY LINK_DEPENDS ${SKYSALVO_WEB_SHELL} ${SKYSALVO_WEB_STORAGE})
file(GLOB_RECURSE SKYSALVO_ASSET_FILES CONFIGURE_DEPENDS ${SKYSALVO_ASSETS_DIR}/*)
set_property(TARGET skysalvo APPEND PROPERTY LINK_DEPENDS ${SKYSALVO_ASSET_FILES} ${SKYSALVO_WEB_FONT_FILES})

# The web app's manifest and icons (scripts/make-icons.mjs makes them from the game's pictures).
set(SKYSALVO_ICON_DIR ${CMAKE_SOURCE_DIR}/App/Icons)
set(SKYSALVO_SITE_ICONS skysalvo-32.png skysalvo-180.png skysalvo-192.png skysalvo-512.png
  skysalvo-maskable-192.png skysalvo-maskable-512.png)
set(SKYSALVO_SITE_EXTRAS ${CMAKE_CURRENT_LIST_DIR}/manifest.webmanifest)
list(TRANSFORM SKYSALVO_SITE_ICONS PREPEND ${SKYSALVO_ICON_DIR}/ OUTPUT_VARIABLE SKYSALVO_SITE_ICON_FILES)
add_custom_command(TARGET skysalvo POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SKYSALVO_SITE_EXTRAS} ${SKYSALVO_SITE_DIR}/
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SKYSALVO_SITE_DIR}/icons
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${SKYSALVO_SITE_ICON_FILES} ${SKYSALVO_SITE_DIR}/icons/)
set_property(TARGET skysalvo APPEND PROPERTY LINK_DEPENDS ${SKYSALVO_SITE_EXTRAS} ${SKYSALVO_SITE_ICON_FILES})

# The service worker lists the site's files as built, so it runs after everything that writes
# into the site: a target that adds a file there is added to this one's dependencies.
find_program(SKYSALVO_NODE NAMES node nodejs REQUIRED)
add_custom_target(skysalvo_offline ALL
  COMMAND ${SKYSALVO_NODE} ${CMAKE_CURRENT_LIST_DIR}/make-worker.mjs ${SKYSALVO_SITE_DIR}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/make-worker.mjs ${CMAKE_CURRENT_LIST_DIR}/worker.js
  COMMENT "Writing the service worker of the site")
add_dependencies(skysalvo_offline skysalvo)
