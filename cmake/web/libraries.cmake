# The kit's libraries for the browser: static wasm32 builds that scripts/web
# makes from Debian's sources into HURLBAT_WEB_DEPS (its cache prefix). They
# are given the same target names as the desktop's pkg-config ones.
set(HURLBAT_WEB_DEPS "" CACHE PATH "Install prefix of the kit's libraries built for wasm32")
if(NOT HURLBAT_WEB_DEPS OR NOT IS_DIRECTORY "${HURLBAT_WEB_DEPS}/lib")
  message(FATAL_ERROR "HURLBAT_WEB_DEPS must name the prefix scripts/web builds the libraries into")
endif()

function(hurlbat_web_library target)
  set(files)
  foreach(name ${ARGN})
    list(APPEND files "${HURLBAT_WEB_DEPS}/lib/lib${name}.a")
  endforeach()
  add_library(${target} INTERFACE IMPORTED)
  set_target_properties(${target} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${HURLBAT_WEB_DEPS}/include;${HURLBAT_WEB_DEPS}/include/SDL2"
    INTERFACE_LINK_LIBRARIES "${files}")
endfunction()

hurlbat_web_library(PkgConfig::SDL2 SDL2_ttf SDL2_image freetype SDL2)
hurlbat_web_library(PkgConfig::SNDFILE sndfile)
hurlbat_web_library(OpenSSL::Crypto crypto)
