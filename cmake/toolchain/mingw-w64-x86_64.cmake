# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers, the
# POSIX thread model (std::thread and friends need it).
#
# The libraries built for Windows live in prefixes of their own (one a
# library, scripts/lib/debsrc.sh), given as the list HURLBAT_WINDOWS_PREFIX
# (on the command line or in the environment); CMake and pkg-config look
# there and in the compilers' own folder only. The
# settings for pkg-config are made here, for CMake's own runs, so that the
# scripts export none (a native build they start must not see them).
# Programs built here run under Wine when wine64 is installed, so tests and
# test discovery work as on Linux.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HURLBAT_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HURLBAT_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HURLBAT_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${HURLBAT_MINGW_TRIPLET}-windres)

if(NOT HURLBAT_WINDOWS_PREFIX AND DEFINED ENV{HURLBAT_WINDOWS_PREFIX})
  set(HURLBAT_WINDOWS_PREFIX $ENV{HURLBAT_WINDOWS_PREFIX})
endif()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES HURLBAT_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${HURLBAT_MINGW_TRIPLET})
set(pkg_config_dirs)
foreach(prefix IN LISTS HURLBAT_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${prefix})
  list(APPEND CMAKE_PREFIX_PATH ${prefix})
  list(APPEND pkg_config_dirs ${prefix}/lib/pkgconfig)
endforeach()
# (Set even when empty: pkg-config then finds nothing of the build machine's.)
list(JOIN pkg_config_dirs ":" pkg_config_dirs)
set(ENV{PKG_CONFIG_LIBDIR} "${pkg_config_dirs}")
unset(ENV{PKG_CONFIG_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static libraries need their own dependencies too (Libs.private).
set(PKG_CONFIG_ARGN --static)

find_program(HURLBAT_WINE NAMES wine64 wine PATHS /usr/lib/wine)
if(HURLBAT_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${HURLBAT_WINE})
endif()
