# The browser build's two programs, from the same game and kit:
#  - hurlbat: the web page's game in site/ (hurlbat.js, hurlbat.wasm and
#    hurlbat.data, which holds the cluster files and the font), with
#    the page around it (web/index.html, web/page.js, web/page.css);
#  - hurlbat_node: the same game for Node with the real file system, so the
#    headless replay runs it against files on disk (tests/web/run).
# Both suspend the frame loop at the flip (Asyncify) to give the browser
# its turn; the cluster files are the native build's (HURLBAT_PREBUILT_CLUSTERS).
foreach(f IN LISTS HURLBAT_CLUSTER_NAMES)
  if(NOT EXISTS "${HURLBAT_PREBUILT_CLUSTERS}/${f}")
    message(FATAL_ERROR "HURLBAT_PREBUILT_CLUSTERS must name a folder with ${f} (the native build's build/run)")
  endif()
endforeach()

# The page's copy of the font sits beside the program (at the top of its
# file system); the Node build finds the system's copy through the fixed
# folder.
get_filename_component(web_font_dir "${HURLBAT_FONT_FILE}" DIRECTORY)
get_filename_component(web_font_name "${HURLBAT_FONT_FILE}" NAME)
target_compile_definitions(hurlbat_kit PRIVATE HURLBAT_FONT_DIR="${web_font_dir}")

set(WEB_COMMON_LINK "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=1)

set(HURLBAT_SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${HURLBAT_SITE_DIR})
set(web_preload)
set(web_data_files)
foreach(f IN LISTS HURLBAT_CLUSTER_NAMES)
  list(APPEND web_preload "SHELL:--preload-file ${HURLBAT_PREBUILT_CLUSTERS}/${f}@/data/${f}")
  list(APPEND web_data_files "${HURLBAT_PREBUILT_CLUSTERS}/${f}")
endforeach()
list(APPEND web_preload "SHELL:--preload-file ${HURLBAT_FONT_FILE}@/${web_font_name}")

target_link_options(hurlbat PRIVATE ${WEB_COMMON_LINK} -O2 -sENVIRONMENT=web -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js" ${web_preload})
set_target_properties(hurlbat PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${HURLBAT_SITE_DIR}
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/pre.js;${CMAKE_SOURCE_DIR}/web/library.js;${web_data_files};${HURLBAT_FONT_FILE}")

add_custom_command(TARGET hurlbat POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/web/page.js
          ${CMAKE_SOURCE_DIR}/web/page.css ${HURLBAT_SITE_DIR}/
  COMMAND ${CMAKE_COMMAND} -E copy ${HURLBAT_FONT_LICENCE} ${HURLBAT_SITE_DIR}/font-licence.txt
  VERBATIM)

add_executable(hurlbat_node ${CMAKE_SOURCE_DIR}/core/Entry.cpp)
target_link_libraries(hurlbat_node PRIVATE hurlbat_game)
target_link_options(hurlbat_node PRIVATE ${WEB_COMMON_LINK} -O2 -sENVIRONMENT=node -sNODERAWFS=1
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/node-pre.js")
set_target_properties(hurlbat_node PROPERTIES
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/node-pre.js;${CMAKE_SOURCE_DIR}/web/library.js")
