# Cross-building for another Debian architecture with Debian's cross compiler, against the
# architecture's own library packages unpacked into a sysroot (scripts/check-arch makes one), and
# running what is built under qemu-user. Set MODINV_CROSS_ARCH (a Debian architecture: i386, armhf,
# armel, s390x, arm64) and MODINV_SYSROOT (the folder the packages were unpacked into).
#
# The sysroot holds the libraries and their headers only: the C library's headers and start files
# come with the cross compiler, and the sysroot's C library is the one the programs run with.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MODINV_CROSS_ARCH MODINV_SYSROOT)
if(NOT MODINV_CROSS_ARCH OR NOT IS_DIRECTORY "${MODINV_SYSROOT}")
  message(FATAL_ERROR "Set MODINV_CROSS_ARCH and MODINV_SYSROOT (an existing folder)")
endif()

set(_triples i386=i686-linux-gnu armhf=arm-linux-gnueabihf armel=arm-linux-gnueabi
             s390x=s390x-linux-gnu arm64=aarch64-linux-gnu)
set(_multiarch_dirs i386=i386-linux-gnu armhf=arm-linux-gnueabihf armel=arm-linux-gnueabi
                    s390x=s390x-linux-gnu arm64=aarch64-linux-gnu)
set(_qemu_names i386=i386 armhf=arm armel=arm s390x=s390x arm64=aarch64)
set(_processors i386=i686 armhf=armv7l armel=armv5tel s390x=s390x arm64=aarch64)
foreach(_table IN ITEMS _triples _multiarch_dirs _qemu_names _processors)
  list(FILTER ${_table} INCLUDE REGEX "^${MODINV_CROSS_ARCH}=")
  if(NOT ${_table})
    message(FATAL_ERROR "No cross settings for the architecture '${MODINV_CROSS_ARCH}'")
  endif()
  string(REGEX REPLACE "^[^=]*=" "" ${_table} "${${_table}}")
endforeach()

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${_processors})
set(CMAKE_LIBRARY_ARCHITECTURE ${_multiarch_dirs})
set(CMAKE_C_COMPILER ${_triples}-gcc)
set(CMAKE_CXX_COMPILER ${_triples}-g++)

set(CMAKE_FIND_ROOT_PATH "${MODINV_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${MODINV_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${MODINV_SYSROOT}/usr/lib/${_multiarch_dirs}/pkgconfig:${MODINV_SYSROOT}/usr/share/pkgconfig")

# The architecture's own header folder (gmp.h lives there) is one the cross compiler does not
# know, and the libraries' own dependencies are found through -rpath-link.
set(_include_flags "-isystem ${MODINV_SYSROOT}/usr/include/${_multiarch_dirs}")
string(APPEND _include_flags " -isystem ${MODINV_SYSROOT}/usr/include")
set(CMAKE_CXX_FLAGS_INIT "${_include_flags}")
set(CMAKE_C_FLAGS_INIT "${_include_flags}")
set(_link_flags "-Wl,-rpath-link,${MODINV_SYSROOT}/usr/lib/${_multiarch_dirs}")
string(APPEND _link_flags " -Wl,-rpath-link,${MODINV_SYSROOT}/lib/${_multiarch_dirs}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${_link_flags}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${_link_flags}")

# qemu looks up every absolute path in the sysroot first: the dynamic loader, the libraries, the
# C library's charset converters.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${_qemu_names} -L "${MODINV_SYSROOT}")
