# tools/perfcompare: the bare SDL program the game is measured against. It
# links SDL alone, as the least a 320x240 SDL program needs. The measuring
# runs under Xvfb, so only native builds make it.
if(NOT CMAKE_CROSSCOMPILING)
  pkg_check_modules(PERF_BARE_SDL2 REQUIRED IMPORTED_TARGET sdl2)
  add_executable(perfcompare_bare ${CMAKE_SOURCE_DIR}/tools/perfcompare/bare.c)
  target_link_libraries(perfcompare_bare PRIVATE PkgConfig::PERF_BARE_SDL2)
  set_target_properties(perfcompare_bare PROPERTIES OUTPUT_NAME perfcompare-bare)
endif()
