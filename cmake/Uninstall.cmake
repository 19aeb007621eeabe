# `cmake --build BUILD --target uninstall` takes back what `cmake --install BUILD` put in place:
# the files of its manifest, then the folders the install made that are left empty. Which folders
# it made is recorded as it installs, before anything else is installed: a folder that was there
# before (/usr/local/bin, say) stays, empty or not. Include this before any install() rule.
#
# The record holds absolute paths, as the manifest does, without DESTDIR (an uninstall takes
# DESTDIR as the install did: `DESTDIR=… cmake --build BUILD --target uninstall`), and grows with each install; an uninstall
# takes out of it the folders of what it removed. An install into the build tree (cpack's
# staging) is not recorded: cpack removes it itself.
set(MODINV_INSTALL_RECORD ${CMAKE_BINARY_DIR}/install_made_dirs.txt)

# The folders an install puts files in, relative to its prefix; each one's parents are made too.
set(_destinations ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_MANDIR}/man1
                  ${CMAKE_INSTALL_MANDIR}/zh_CN/man1 ${CMAKE_INSTALL_DOCDIR})
install(CODE "set(_destinations \"${_destinations}\")
set(_record \"${MODINV_INSTALL_RECORD}\")
set(_build_tree \"${CMAKE_BINARY_DIR}\")")
install(CODE [[
  set(_made)
  if(EXISTS "${_record}")
    file(STRINGS "${_record}" _made)
  endif()
  foreach(_destination IN LISTS _destinations)
    if(NOT IS_ABSOLUTE "${_destination}")
      set(_destination "${CMAKE_INSTALL_PREFIX}/${_destination}")
    endif()
    string(FIND "$ENV{DESTDIR}${_destination}" "${_build_tree}/" _at)
    if(_at EQUAL 0)
      continue()
    endif()
    set(_folder "${_destination}")
    while(NOT IS_DIRECTORY "$ENV{DESTDIR}${_folder}" AND NOT _folder MATCHES "^/?$")
      list(APPEND _made "${_folder}")
      get_filename_component(_folder "${_folder}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES _made)
  list(JOIN _made "\n" _lines)
  file(WRITE "${_record}" "${_lines}\n")
]])

add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -DRECORD=${MODINV_INSTALL_RECORD} -P ${CMAKE_CURRENT_LIST_DIR}/uninstall_script.cmake
  COMMENT "Removing what the install put in place")
