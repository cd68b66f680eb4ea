# tools/perfcompare: the bare SDL program the game is measured against. It
# links SDL alone, as the least a 320x240 SDL program needs. A second build
# of it (perfcompare-bare-libs) is linked to every shared library the game
# links, kept though it calls none of them, so that what loading them costs
# can be told from what the game itself does. The measuring runs under
# Xvfb, so only native builds make them.
if(NOT CMAKE_CROSSCOMPILING)
  pkg_check_modules(PERF_BARE_SDL2 REQUIRED IMPORTED_TARGET sdl2)
  add_executable(perfcompare_bare ${CMAKE_SOURCE_DIR}/tools/perfcompare/bare.c)
  target_link_libraries(perfcompare_bare PRIVATE PkgConfig::PERF_BARE_SDL2)
  set_target_properties(perfcompare_bare PROPERTIES OUTPUT_NAME perfcompare-bare)

  add_executable(perfcompare_bare_libs ${CMAKE_SOURCE_DIR}/tools/perfcompare/bare.c)
  target_link_options(perfcompare_bare_libs PRIVATE -Wl,--no-as-needed)
  target_link_libraries(perfcompare_bare_libs PRIVATE ${KIT_LIBRARIES} PkgConfig::FONTCONFIG)
  # Linked as the game is, so the C++ runtime loads too.
  set_target_properties(perfcompare_bare_libs PROPERTIES OUTPUT_NAME perfcompare-bare-libs LINKER_LANGUAGE CXX)

  # A third build (perfcompare-bare-used) also calls those libraries for the
  # least a program with text and sound needs: what that costs, beside what
  # loading them costs, tells the game's own share again.
  add_executable(perfcompare_bare_used ${CMAKE_SOURCE_DIR}/tools/perfcompare/bare.c)
  target_compile_definitions(perfcompare_bare_used PRIVATE BARE_USES_LIBS)
  target_link_options(perfcompare_bare_used PRIVATE -Wl,--no-as-needed)
  target_link_libraries(perfcompare_bare_used PRIVATE ${KIT_LIBRARIES} PkgConfig::FONTCONFIG)
  set_target_properties(perfcompare_bare_used PROPERTIES OUTPUT_NAME perfcompare-bare-used LINKER_LANGUAGE CXX)
endif()
