# The install on POSIX systems (binary, manual pages, copyright and changelog under the GNU
# paths, with an uninstall target) and the Debian package cpack makes of it.
include(GNUInstallDirs)
include(cmake/Uninstall.cmake)
install(TARGETS modinv RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES man/modinv.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES man/zh_CN/modinv.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/zh_CN/man1)
install(FILES packaging/copyright packaging/changelog DESTINATION ${CMAKE_INSTALL_DOCDIR})
modinv_record_installed_files()

set(MODINV_MAINTAINER "modinv maintainers <maintainers@modinv.invalid>"
    CACHE STRING "The Debian package's maintainer")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_CONTACT "${MODINV_MAINTAINER}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack indents the lines after the first itself; "." stands for an empty line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "console calculator for modular inverses of any size
modinv asks for an integer a and a modulus n, runs the extended Euclidean
algorithm on them exactly, whatever their size, and prints the gcd with an
inverse of a modulo n, or a notice that there is none. Then it asks again.
.
Its prompts and messages are in Simplified Chinese. Answers may use the
decimal digits of any script, such as full-width digits, and are read with a
line editor at a terminal; whole files of pairs can be piped through it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Debian wants the manual pages and the changelog compressed, without timestamps.
find_program(GZIP gzip)
set(CPACK_GZIP "${GZIP}")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_SOURCE_DIR}/packaging/compress_docs.cmake)
include(CPack)
