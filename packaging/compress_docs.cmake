# Run by CPack on the staged files before it builds the package: Debian wants the manual pages
# and the changelog compressed to the utmost, without the name and time stamp of the source.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(FILTER staged INCLUDE REGEX "/share/(man/.*\\.1|doc/[^/]+/changelog)$")
foreach(document IN LISTS staged)
  execute_process(COMMAND "${CPACK_GZIP}" -9n "${document}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip failed on ${document}")
  endif()
endforeach()
