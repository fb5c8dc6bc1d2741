# The Debian package: cpack -G DEB in a build configured with -DCMAKE_INSTALL_PREFIX=/usr.

# Debian wants its copyright file and a compressed changelog in the package's documentation.
set(changelog ${CMAKE_BINARY_DIR}/dist/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND ${TALMERO_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/dist/changelog > ${changelog}
  DEPENDS ${CMAKE_SOURCE_DIR}/dist/changelog
  COMMENT "Compressing the changelog")
add_custom_target(talmero_changelog ALL DEPENDS ${changelog})
install(FILES dist/copyright ${changelog} DESTINATION ${TALMERO_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME talmero)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Talmero developers <talmero@lists.example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "timed word-finding game on a board of random letters")
# The long description: CPack puts the summary above it and indents it as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Talmero is a timed word-finding game: pick a language and a mode, then
chain letters of the board into words before the clock runs out. Every
accepted word adds time and points, and the best scores enter the Hall of
Fame.

It is a DOS graphics game at heart, 640 x 480 in 16 colours with the PC
speaker's warning beeps, and ships with word lists in English, German,
French, Spanish, Italian, Dutch, Swedish and Portuguese.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
