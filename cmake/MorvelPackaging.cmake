# Installing the programs, the help document, the desktop entry and the icon where a Linux
# desktop finds them, and the Debian package built by `make package` (cpack -G DEB).
include(GNUInstallDirs)

install(TARGETS morvel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(MORVEL_BUILD_UI)
    install(TARGETS morvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    # The program looks for its help next to itself, then in <prefix>/share/morvel.
    install(FILES ${PROJECT_SOURCE_DIR}/docs/morvel_help.html DESTINATION ${CMAKE_INSTALL_DATADIR}/morvel)
    install(FILES ${PROJECT_SOURCE_DIR}/src/app/morvel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    foreach(size 48 128 256)
        install(FILES ${PROJECT_SOURCE_DIR}/src/app/icons/morvel-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME morvel.png)
    endforeach()
endif()

set(CPACK_PACKAGE_NAME morvel)
set(CPACK_PACKAGE_VENDOR "The Palvern Team")
set(CPACK_PACKAGE_CONTACT "The Palvern Team <morvel@palvern.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Source code viewer that exports coloured code to HTML, RTF and print")
set(CPACK_PACKAGE_DESCRIPTION
    "Morvel colours source code in 35 languages and turns it into HTML and RTF documents and printed\n pages, one file or a whole folder tree at a time, optionally uploading the results by FTP.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
# Library dependencies are read from the binaries by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, xdg-utils")
include(CPack)
