# src/ is built in layers, one folder each, and a layer sees only itself and the layers it is
# built on: each gets an include root of its own that holds a link to its folder alone, and
# passes it on to the layers above. An include of a layer that is not below fails to build.

# modinv_layer(<folder> [SOURCES <file>...] [USES <target>...])
# Makes the library modinv_<folder> from the named sources in src/<folder> (header-only without
# any), built on the targets in USES (layers and external libraries alike).
function(modinv_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
  set(root ${PROJECT_BINARY_DIR}/layers/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${root}/${folder} SYMBOLIC)
  set(target modinv_${folder})
  if(arg_SOURCES)
    list(TRANSFORM arg_SOURCES PREPEND src/${folder}/)
    add_library(${target} STATIC ${arg_SOURCES})
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${arg_USES} PRIVATE modinv_flags)
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${root})
    target_link_libraries(${target} INTERFACE ${arg_USES})
  endif()
endfunction()
