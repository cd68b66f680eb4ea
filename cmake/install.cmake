# Install rules: cmake --install build --prefix P puts
#   the executable in HURLBAT_INSTALL_BINDIR,
#   the cluster files in HURLBAT_INSTALL_DATADIR (see install-dirs.cmake),
#   the desktop entry, the icons (hicolor theme), the AppStream metainfo and
#   the manual page (section 6) in their usual places under the data folder.
# The desktop files are made from dist/linux/*.in; the manual page's
# OPTIONS come from core/Options.def, the table --help prints.
set(HURLBAT_APP_ID "io.github.hurlbat.Hurlbat")
set(HURLBAT_RELEASE_DATE "2026-12-13")
set(HURLBAT_HOMEPAGE "https://github.com/hurlbat/hurlbat" CACHE STRING "The game's home page, for the metainfo")
set(HURLBAT_SCREENSHOTS_URL "${HURLBAT_HOMEPAGE}/raw/main/docs" CACHE STRING
  "Where software centres find docs/screenshot-en.png and docs/screenshot-ja.png (the folder)")
option(HURLBAT_INSTALL_LICENSE "Install the LICENSE file into the documentation folder" ON)

set(HURLBAT_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
set(HURLBAT_DESKTOP_FILE ${HURLBAT_DIST_DIR}/${HURLBAT_APP_ID}.desktop)
set(HURLBAT_METAINFO_FILE ${HURLBAT_DIST_DIR}/${HURLBAT_APP_ID}.metainfo.xml)
set(HURLBAT_MAN_PAGE ${HURLBAT_DIST_DIR}/hurlbat.6)
configure_file(${CMAKE_SOURCE_DIR}/dist/linux/hurlbat.desktop.in ${HURLBAT_DESKTOP_FILE} @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/linux/hurlbat.metainfo.xml.in ${HURLBAT_METAINFO_FILE} @ONLY)

add_custom_command(
  OUTPUT ${HURLBAT_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND}
          -DOPTIONS=${CMAKE_SOURCE_DIR}/core/Options.def
          -DTEMPLATE=${CMAKE_SOURCE_DIR}/dist/linux/hurlbat.6.in
          -DOUTPUT=${HURLBAT_MAN_PAGE}
          -DPROJECT_VERSION=${PROJECT_VERSION}
          -DHURLBAT_RELEASE_DATE=${HURLBAT_RELEASE_DATE}
          -DHURLBAT_INSTALL_FULL_DATADIR=${HURLBAT_INSTALL_FULL_DATADIR}
          "-DHURLBAT_MAN_CLUSTERS=${HURLBAT_MAN_CLUSTERS}"
          -P ${CMAKE_SOURCE_DIR}/cmake/tools/ManPage.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/core/Options.def ${CMAKE_SOURCE_DIR}/dist/linux/hurlbat.6.in
          ${CMAKE_SOURCE_DIR}/cmake/game-files.cmake
          ${CMAKE_SOURCE_DIR}/cmake/tools/ManPage.cmake
  COMMENT "Writing the manual page"
  VERBATIM)
add_custom_target(hurlbat_manpage ALL DEPENDS ${HURLBAT_MAN_PAGE})

install(TARGETS hurlbat RUNTIME DESTINATION ${HURLBAT_INSTALL_BINDIR})
install(FILES ${HURLBAT_CLUSTERS} DESTINATION ${HURLBAT_INSTALL_DATADIR})
install(FILES ${HURLBAT_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${HURLBAT_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size ${HURLBAT_ICON_SIZES})
  install(FILES ${HURLBAT_ASSET_DIR}/icon-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME ${HURLBAT_APP_ID}.png)
endforeach()
install(FILES ${HURLBAT_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
if(HURLBAT_INSTALL_LICENSE)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endif()
