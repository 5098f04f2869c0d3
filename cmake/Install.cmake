# cmake --install build/release, or a Debian package with: cpack --config build/release/CPackConfig.cmake
include(GNUInstallDirs)
set(app_id org.glimmerax.algebra)

# FindAssetsFolder looks for the assets at this place, relative to the program.
install(TARGETS glimmerax DESTINATION bin)
install(DIRECTORY assets DESTINATION share/glimmerax)
# The menu's entry starts the game alone; the hidden two open the links of the hosts, each with its host.
install(FILES packaging/${app_id}.desktop packaging/${app_id}.account.desktop packaging/${app_id}.family.desktop
        DESTINATION share/applications)
install(FILES packaging/${app_id}.metainfo.xml DESTINATION share/metainfo)
install(FILES assets/Images/Icon.svg DESTINATION share/icons/hicolor/scalable/apps RENAME ${app_id}.svg)
install(FILES packaging/glimmerax.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The shared libraries are found from the program itself; these are what it loads or starts as it runs.
file(STRINGS packages.txt runtime_packages REGEX "^(fonts-|qml6-module-|qt6-qpa-plugins$|xdg-utils$)")
list(JOIN runtime_packages ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glimmerax)
set(CPACK_PACKAGE_CONTACT "The Glimmerax Algebra developers")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_PACKAGE_DESCRIPTION "Children tap and drag picture cards to get a box alone on its side of the\nboard. Over 200 levels the cards become letters and numbers.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
