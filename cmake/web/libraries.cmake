# The kit's libraries for the browser: static wasm32 builds that scripts/web
# makes from Debian's sources into HURLBAT_WEB_DEPS (their prefixes in its
# cache, one a library). They are given the same target names as the
# desktop's pkg-config ones.
set(HURLBAT_WEB_DEPS "" CACHE STRING "Install prefixes of the kit's libraries built for wasm32 (a list)")
if(NOT HURLBAT_WEB_DEPS)
  message(FATAL_ERROR "HURLBAT_WEB_DEPS must name the prefixes scripts/web builds the libraries into")
endif()
set(web_include_dirs)
foreach(prefix IN LISTS HURLBAT_WEB_DEPS)
  if(NOT IS_DIRECTORY "${prefix}/lib")
    message(FATAL_ERROR "HURLBAT_WEB_DEPS: ${prefix} holds no library")
  endif()
  foreach(dir "${prefix}/include" "${prefix}/include/SDL2")
    if(IS_DIRECTORY "${dir}")
      list(APPEND web_include_dirs "${dir}")
    endif()
  endforeach()
endforeach()

function(hurlbat_web_library target)
  set(files)
  foreach(name ${ARGN})
    set(file)
    foreach(prefix IN LISTS HURLBAT_WEB_DEPS)
      if(EXISTS "${prefix}/lib/lib${name}.a")
        set(file "${prefix}/lib/lib${name}.a")
      endif()
    endforeach()
    if(NOT file)
      message(FATAL_ERROR "HURLBAT_WEB_DEPS: no prefix holds lib${name}.a")
    endif()
    list(APPEND files "${file}")
  endforeach()
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${web_include_dirs}"
    INTERFACE_LINK_LIBRARIES "${files}")
endfunction()

hurlbat_web_library(PkgConfig::SDL2 SDL2_ttf SDL2_image freetype SDL2)
hurlbat_web_library(PkgConfig::SNDFILE sndfile vorbis ogg)
hurlbat_web_library(OpenSSL::Crypto crypto)
