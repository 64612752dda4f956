# The Debian package okno-tarnel, made by `cpack -G DEB` in the build folder (or by
# scripts/package.sh). Its dependencies are found by dpkg-shlibdeps from the executable.

# Package documentation Debian asks for: the copyright file and the changelog.
set(OKNO_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/okno-tarnel)
set(okno_changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(OUTPUT ${okno_changelog}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/resources/debian/changelog > ${okno_changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/debian/changelog
  VERBATIM)
add_custom_target(okno_changelog ALL DEPENDS ${okno_changelog})
install(FILES ${PROJECT_SOURCE_DIR}/resources/debian/copyright ${okno_changelog}
        DESTINATION ${OKNO_DOC_DIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME okno-tarnel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR BRELMOK)
set(CPACK_PACKAGE_CONTACT "BRELMOK <pakiety@brelmok.pl>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "set how Tarnel FB opens its main window")
# The extended description; CPack puts the summary above it and indents its lines.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Okno pakietu Tarnel FB is a small Polish-language window that sets the width,
height, position and initial state (normal or maximized) with which the
companion program Tarnel FB opens its main window. The values are kept in the
companion's settings file in the user's configuration folder; every other byte
of the file is kept, and a save replaces the file in one crash-safe step.

Tarnel FB need not be installed. Changes take effect the next time it starts.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
