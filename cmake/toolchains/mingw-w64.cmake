# Cross-building modinv.exe for 64-bit Windows with Debian's mingw-w64 (its POSIX-threads
# flavour, for the C++ threads), against a GMP built for Windows into MODINV_WINDOWS_PREFIX
# (scripts/install-deps --cross windows makes one), and running what is built under Wine.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MODINV_WINDOWS_PREFIX)
if(NOT IS_DIRECTORY "${MODINV_WINDOWS_PREFIX}")
  message(FATAL_ERROR "Set MODINV_WINDOWS_PREFIX (the folder GMP for Windows is installed in)")
endif()

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH "${MODINV_WINDOWS_PREFIX}" /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
set(ENV{PKG_CONFIG_LIBDIR} "${MODINV_WINDOWS_PREFIX}/lib/pkgconfig")

# One file to hand over: the C++ runtime, libgcc and winpthread linked in, as GMP is.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
