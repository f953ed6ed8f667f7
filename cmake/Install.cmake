# What `cmake --install` puts under the prefix: the program, its read-only
# resources in share/pinvale (where the program looks for them, relative to
# itself), and what a desktop needs to list, show and describe it: the menu
# entry, the icons, the metainfo and the man page, all under one id.

include(GNUInstallDirs)

set(PINVALE_APP_ID org.pinvale.Pinvale)
set(PINVALE_RELEASE_DATE 2026-12-13)

install(TARGETS pinvale RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PINVALE_RESOURCE_DIR}/Sound ${CMAKE_SOURCE_DIR}/resources/Lang
  DESTINATION ${CMAKE_INSTALL_DATADIR}/pinvale)
install(FILES ${CMAKE_SOURCE_DIR}/resources/help.html DESTINATION ${CMAKE_INSTALL_DATADIR}/pinvale)

install(FILES ${CMAKE_SOURCE_DIR}/resources/desktop/pinvale.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications RENAME ${PINVALE_APP_ID}.desktop)
configure_file(${CMAKE_SOURCE_DIR}/resources/desktop/pinvale.metainfo.xml.in
  ${CMAKE_BINARY_DIR}/desktop/${PINVALE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${PINVALE_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icon is drawn once as SVG; the fixed sizes are rendered from it.
find_program(PINVALE_RSVG_CONVERT rsvg-convert REQUIRED)
set(PINVALE_ICON_SVG ${CMAKE_SOURCE_DIR}/resources/icons/pinvale.svg)
install(FILES ${PINVALE_ICON_SVG}
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${PINVALE_APP_ID}.svg)
set(PINVALE_ICON_PNGS)
foreach(size 16 22 24 32 48 64 128 256)
  set(png ${CMAKE_BINARY_DIR}/icons/${size}x${size}/${PINVALE_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
    COMMAND ${PINVALE_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${PINVALE_ICON_SVG}
    DEPENDS ${PINVALE_ICON_SVG}
    COMMENT "Rendering the ${size}x${size} icon")
  list(APPEND PINVALE_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Debian wants man pages compressed, without a time stamp in the gzip header.
set(PINVALE_MAN_PAGE ${CMAKE_BINARY_DIR}/man/pinvale.1.gz)
add_custom_command(OUTPUT ${PINVALE_MAN_PAGE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/resources/desktop/pinvale.1 > ${PINVALE_MAN_PAGE}
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/desktop/pinvale.1
  VERBATIM)
install(FILES ${PINVALE_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

add_custom_target(pinvale_desktop_files ALL DEPENDS ${PINVALE_ICON_PNGS} ${PINVALE_MAN_PAGE})
