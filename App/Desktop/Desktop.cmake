# What `cmake --install` puts beside the game for a desktop (a menu entry, AppStream metadata and
# icons in every hicolor size), and the Debian package `cpack` makes of it all.
set(SKYSALVO_APP_ID org.skysalvo.Skysalvo)
set(SKYSALVO_HOMEPAGE "https://skysalvo.example/" CACHE STRING
  "The game's web address, where the AppStream metadata says its screenshots are (images/NAME.png)")
set(SKYSALVO_ICON_SIZES 16 24 32 48 64 128 256 512)

configure_file(${CMAKE_CURRENT_LIST_DIR}/${SKYSALVO_APP_ID}.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/${SKYSALVO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/${SKYSALVO_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${CMAKE_BINARY_DIR}/${SKYSALVO_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size ${SKYSALVO_ICON_SIZES})
  install(FILES ${CMAKE_SOURCE_DIR}/App/Icons/skysalvo-${size}.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${SKYSALVO_APP_ID}.png)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skysalvo)
set(CPACK_PACKAGE_VENDOR "The Skysalvo developers")
set(CPACK_PACKAGE_CONTACT "The Skysalvo developers <games@skysalvo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "strategy game of rockets between two floating islands")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "strategy game of rockets between two floating islands
 Skysalvo is a short-match strategy game between two floating islands. Place
 headquarters and rocket launchers, aim over the clouded enemy island and fire;
 between battles, spend the gears earned on more buildings. Plays with the mouse
 or a finger, in a window or full screen, and headless with its own bot.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${SKYSALVO_HOMEPAGE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Libraries from what the binaries link; OpenGL, which SDL opens itself, and the text's font from
# Debian's own packages.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Noto draws the scripts DejaVu lacks (Arabic, Devanagari, Thai, CJK, ...).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-core, fonts-noto-cjk, libgl1")
include(CPack)
