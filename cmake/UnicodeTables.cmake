# Writes the tables of the Unicode classes of characters into ${unicode_tables} (in the folder
# ${unicode_tables_dir}), with a program linked with ICU, at build time. That program must run on the machine that builds: a cross build builds it on its own, with that
# machine's compiler and ICU (the same Debian release as the target's, whose ICU the tests then
# check the tables against).
if(CMAKE_CROSSCOMPILING)
  include(ExternalProject)
  set(make_unicode_tables ${PROJECT_BINARY_DIR}/build-machine/make_unicode_tables)
  set(make_gb18030_tables ${PROJECT_BINARY_DIR}/build-machine/make_gb18030_tables)
  ExternalProject_Add(make_unicode_tables_for_build_machine
    SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/unicode_tables
    BINARY_DIR ${PROJECT_BINARY_DIR}/build-machine
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    BUILD_BYPRODUCTS ${make_unicode_tables} ${make_gb18030_tables})
  set(make_unicode_tables_target make_unicode_tables_for_build_machine)
else()
  add_subdirectory(${PROJECT_SOURCE_DIR}/tools/unicode_tables
                   ${PROJECT_BINARY_DIR}/tools/unicode_tables)
  set(make_unicode_tables $<TARGET_FILE:make_unicode_tables>)
  set(make_gb18030_tables $<TARGET_FILE:make_gb18030_tables>)
  set(make_unicode_tables_target make_unicode_tables)
endif()
set(unicode_tables_dir ${PROJECT_BINARY_DIR}/unicode_tables)
set(unicode_tables ${unicode_tables_dir}/character_tables.inc)
add_custom_command(OUTPUT ${unicode_tables}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${unicode_tables_dir}
                   COMMAND ${make_unicode_tables} ${unicode_tables}
                   DEPENDS ${make_unicode_tables_target} ${make_unicode_tables}
                   COMMENT "Writing the Unicode tables from ICU")

# GB18030's tables (gb18030_tables.inc, beside the others), which the Windows build converts code
# page 54936 with: Wine has no such code page, and one conversion everywhere is one tested here.
set(gb18030_tables ${unicode_tables_dir}/gb18030_tables.inc)
add_custom_command(OUTPUT ${gb18030_tables}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${unicode_tables_dir}
                   COMMAND ${make_gb18030_tables} ${gb18030_tables}
                   DEPENDS ${make_unicode_tables_target} ${make_gb18030_tables}
                   COMMENT "Writing GB18030's tables from ICU")
