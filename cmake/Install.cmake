# Installing and packaging: `cmake --install build` puts the game, its desktop entry,
# icons, AppStream metainfo, manual page, catalogues and licence under the prefix;
# `cpack -G DEB` (in the build folder) makes a Debian package whose dependencies are read
# from the libraries the binary links.
include(GNUInstallDirs)

set(DW_APP_ID io.github.dunewhirl.Dunewhirl)
set(DW_PACKAGING ${CMAKE_SOURCE_DIR}/packaging)
target_compile_definitions(dunewhirl_app PRIVATE DW_GAME_VERSION="${PROJECT_VERSION}")

# The icons are painted by the game's own art code while building, at each size the
# hicolor theme asks for.
add_executable(dunewhirl_icons ${CMAKE_SOURCE_DIR}/tools/IconTool.cpp)
target_link_libraries(dunewhirl_icons PRIVATE dunewhirl_content)
set(DW_ICON_SIZES 48 128 256 512)
set(DW_ICON_FILES)
foreach(size ${DW_ICON_SIZES})
  list(APPEND DW_ICON_FILES ${CMAKE_BINARY_DIR}/icons/hicolor/${size}x${size}/apps/${DW_APP_ID}.png)
endforeach()
add_custom_command(OUTPUT ${DW_ICON_FILES}
  COMMAND dunewhirl_icons ${CMAKE_BINARY_DIR}/icons/hicolor ${DW_APP_ID} ${DW_ICON_SIZES}
  DEPENDS dunewhirl_icons
  COMMENT "Painting the application icons"
  VERBATIM)

# Debian wants the manual page and the changelog compressed, without a time stamp.
find_program(DW_GZIP gzip REQUIRED)
set(DW_MAN_PAGE ${CMAKE_BINARY_DIR}/packaging/dunewhirl.6.gz)
set(DW_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${DW_MAN_PAGE} ${DW_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND ${DW_GZIP} -9nc ${DW_PACKAGING}/dunewhirl.6 > ${DW_MAN_PAGE}
  COMMAND ${DW_GZIP} -9nc ${DW_PACKAGING}/changelog > ${DW_CHANGELOG}
  DEPENDS ${DW_PACKAGING}/dunewhirl.6 ${DW_PACKAGING}/changelog
  COMMENT "Compressing the manual page and the changelog"
  VERBATIM)
add_custom_target(dunewhirl_install_files ALL DEPENDS ${DW_ICON_FILES} ${DW_MAN_PAGE} ${DW_CHANGELOG})

# Debian keeps games in their own folder (/usr/games, /usr/local/games), on every player's
# PATH; the game finds its catalogues from there as from bin/.
set(DW_INSTALL_GAMESDIR games CACHE STRING "Folder under the prefix for the game binary")
install(TARGETS dunewhirl RUNTIME DESTINATION ${DW_INSTALL_GAMESDIR})
install(FILES ${DW_PACKAGING}/${DW_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${DW_PACKAGING}/${DW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${DW_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/dunewhirl)
# Debian's place for the licence of a package, under the package's own name.
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/dunewhirl
        RENAME copyright)
install(FILES ${DW_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/dunewhirl)

set(CPACK_PACKAGE_NAME dunewhirl)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Dunewhirl developers")
set(CPACK_PACKAGE_CONTACT "The Dunewhirl developers <dunewhirl@users.noreply.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D physics driving game over hilly terrain")
set(CPACK_PACKAGE_DESCRIPTION
  "Drive a motor-wheeled car over hills to the finish flag with gas,\nreverse, tilt, boost and jump, and never land on the roof. Cars and\nmaps to buy with gears, easy and hard variants of every map, daily\nchallenges, toolboxes and prize wheels. In English and German.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_INSTALL_DIRECTORY dunewhirl)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The font is read as a file, so no library names it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://dunewhirl.example/")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

# The manual page test reads the page from the tree.
if(TARGET test_app)
  target_compile_definitions(test_app PRIVATE DW_PACKAGING_DIR="${DW_PACKAGING}")
endif()
