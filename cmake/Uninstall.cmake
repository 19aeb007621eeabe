# `cmake --build BUILD --target uninstall` takes back what `cmake --install BUILD` put in place,
# and nothing else: the files the installs wrote, then the folders they made that are left empty.
# Both are recorded as each install runs, where it put them (its DESTDIR included), in a record
# of this build's own: not CMake's install_manifest.txt, which cpack's staging install writes
# over, and which leaves DESTDIR out, so that an uninstall given another DESTDIR would take
# another tree's files. An install into the build tree (cpack's staging) is not recorded: cpack
# removes it itself. A folder that was there before the install (/usr/local/bin, say) stays,
# empty or not.
#
# Include this before any install() rule, as the folders an install makes are found before it
# makes them, and call modinv_record_installed_files() after the last one.
set(MODINV_INSTALL_RECORD ${CMAKE_BINARY_DIR}/install_record)

# The folders an install puts files in, relative to its prefix; each one's parents are made too.
set(_destinations ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1
                  ${CMAKE_INSTALL_MANDIR}/zh_CN/man1 ${CMAKE_INSTALL_DOCDIR})
install(CODE "set(_destinations \"${_destinations}\")
set(_record \"${MODINV_INSTALL_RECORD}\")
set(_build_tree \"${CMAKE_BINARY_DIR}\")")
install(CODE [[
  set(_recorded FALSE)
  string(FIND "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/" "${_build_tree}/" _at)
  if(NOT _at EQUAL 0)
    set(_recorded TRUE)
    set(_made)
    if(EXISTS "${_record}/folders")
      file(STRINGS "${_record}/folders" _made)
    endif()
    foreach(_destination IN LISTS _destinations)
      if(NOT IS_ABSOLUTE "${_destination}")
        set(_destination "${CMAKE_INSTALL_PREFIX}/${_destination}")
      endif()
      set(_folder "$ENV{DESTDIR}${_destination}")
      while(NOT IS_DIRECTORY "${_folder}" AND NOT _folder MATCHES "^/?$")
        list(APPEND _made "${_folder}")
        get_filename_component(_folder "${_folder}" DIRECTORY)
      endwhile()
    endforeach()
    list(REMOVE_DUPLICATES _made)
    list(JOIN _made "\n" _lines)
    file(WRITE "${_record}/folders" "${_lines}\n")
  endif()
]])

function(modinv_record_installed_files)
  install(CODE [[
    if(_recorded)
      set(_files)
      if(EXISTS "${_record}/files")
        file(STRINGS "${_record}/files" _files)
      endif()
      foreach(_file IN LISTS CMAKE_INSTALL_MANIFEST_FILES)
        list(APPEND _files "$ENV{DESTDIR}${_file}")
      endforeach()
      list(REMOVE_DUPLICATES _files)
      list(JOIN _files "\n" _lines)
      file(WRITE "${_record}/files" "${_lines}\n")
    endif()
  ]])
endfunction()

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DRECORD=${MODINV_INSTALL_RECORD}
          -P ${CMAKE_CURRENT_LIST_DIR}/uninstall_script.cmake
  COMMENT "Removing what the install put in place")
