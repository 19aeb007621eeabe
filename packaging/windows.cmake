# The zip that hands modinv over on Windows (cpack in the Windows build): modinv.exe, which needs
# no DLL that Windows lacks, with the README, the licence, the manual pages as text, and GMP's
# terms for the copy of it linked into the program.
install(TARGETS modinv RUNTIME DESTINATION .)
install(FILES README.md DESTINATION .)
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)

# The manual pages as text, where man is there to write them (Debian's man-db, which
# install-deps --cross windows installs).
find_program(MAN man)
if(MAN)
  set(manuals)
  foreach(page IN ITEMS modinv.1 zh_CN/modinv.1)
    string(REPLACE "/" "." text_name "${page}")
    set(text ${PROJECT_BINARY_DIR}/manual/${text_name}.txt)
    add_custom_command(
      OUTPUT ${text}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/manual
      COMMAND ${PROJECT_SOURCE_DIR}/packaging/windows/manual_text.sh
              ${PROJECT_SOURCE_DIR}/man/${page} ${text}
      DEPENDS ${PROJECT_SOURCE_DIR}/man/${page}
      COMMENT "The manual page ${page} as text")
    list(APPEND manuals ${text})
  endforeach()
  add_custom_target(manual_text ALL DEPENDS ${manuals})
  install(FILES ${manuals} DESTINATION manual)
else()
  message(WARNING "No man: the zip goes without the manual pages as text")
endif()

# GMP is linked in statically: its licences, and the notice of how to relink modinv with another
# GMP, go with it. scripts/build-windows-gmp puts the licences beside the GMP it builds; elsewhere
# (MSYS2) name their folder.
set(MODINV_GMP_LICENCES "${MODINV_WINDOWS_PREFIX}"
    CACHE PATH "The folder of GMP's COPYING.LESSERv3 and COPYINGv3, for the zip")
install(FILES ${MODINV_GMP_LICENCES}/COPYING.LESSERv3 ${MODINV_GMP_LICENCES}/COPYINGv3
              packaging/windows/GMP-NOTICE.txt
        DESTINATION gmp)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME modinv-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_STRIP_FILES ON)
include(CPack)
