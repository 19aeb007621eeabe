# The zip that hands modinv over on Windows (cpack in the Windows build): modinv.exe, which needs
# no DLL that Windows lacks, with the README, the licence, the manual pages as text, and GMP's
# terms for the copy of it linked into the program.
install(TARGETS modinv RUNTIME DESTINATION .)
install(FILES README.md DESTINATION .)
install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)

# The manual pages as text.
find_program(MAN man REQUIRED)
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

# GMP is linked in statically: its licences, and the notice of how to relink modinv with another
# GMP, go with it.
install(FILES ${MODINV_WINDOWS_PREFIX}/COPYING.LESSERv3 ${MODINV_WINDOWS_PREFIX}/COPYINGv3
              packaging/windows/GMP-NOTICE.txt
        DESTINATION gmp)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME modinv-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_STRIP_FILES ON)
include(CPack)
