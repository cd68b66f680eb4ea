# The window icon: the largest icon the painter draws, kept in the kit as
# PNG bytes (generated/kit/WindowIcon.inc) so that the window shows it
# wherever the game is installed.
set(HURLBAT_WINDOW_ICON_PNG ${HURLBAT_ASSET_DIR}/icon-256.png)
set(HURLBAT_WINDOW_ICON_INC ${CMAKE_BINARY_DIR}/generated/kit/WindowIcon.inc)
add_custom_command(
  OUTPUT ${HURLBAT_WINDOW_ICON_INC}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${HURLBAT_WINDOW_ICON_PNG} -DOUTPUT=${HURLBAT_WINDOW_ICON_INC}
          -P ${CMAKE_SOURCE_DIR}/cmake/tools/EmbedFile.cmake
  DEPENDS ${HURLBAT_WINDOW_ICON_PNG} ${CMAKE_SOURCE_DIR}/cmake/tools/EmbedFile.cmake
  COMMENT "Embedding the window icon"
  VERBATIM)
target_sources(hurlbat_kit PRIVATE ${HURLBAT_WINDOW_ICON_INC})
target_include_directories(hurlbat_kit PRIVATE ${CMAKE_BINARY_DIR}/generated)
target_compile_definitions(hurlbat_kit PRIVATE HURLBAT_WINDOW_ICON)
# The icon is the painter's: the kit waits for the assets, so that no build
# (Makefiles included) runs the painter for two targets at once.
if(TARGET hurlbat_assets)
  add_dependencies(hurlbat_kit hurlbat_assets)
endif()
