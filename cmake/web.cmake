# The browser build's site and its headless twin for Node (cmake/web/).
if(NOT EMSCRIPTEN)
  return()
endif()
include(${CMAKE_SOURCE_DIR}/cmake/web/site.cmake)
