# The browser build's two programs, from the same game and kit:
#  - hurlbat: the web page's game in site/ (hurlbat.js, hurlbat.wasm and
#    hurlbat.data, which holds what the title reads of the cluster files;
#    the whole cluster files beside them come after the title's first
#    frame), with the page around it
#    (web/index.html, web/page.js, web/page.css), the page's font
#    (letters-texts.ttf then letters.ttf, fetched after the title's first
#    frame), the web app
#    manifest with the painter's icons, and the service worker (sw.js)
#    that keeps the site for offline play under the site's version;
#  - hurlbat_node: the same game for Node with the real file system, so the
#    headless replay runs it against files on disk (tests/web/run).
# Both suspend the frame loop at the flip (Asyncify) to give the browser
# its turn; the cluster files are the native build's (HURLBAT_PREBUILT_CLUSTERS).
foreach(f IN LISTS HURLBAT_CLUSTER_NAMES)
  if(NOT EXISTS "${HURLBAT_PREBUILT_CLUSTERS}/${f}")
    message(FATAL_ERROR "HURLBAT_PREBUILT_CLUSTERS must name a folder with ${f} (the native build's build/run)")
  endif()
endforeach()

set(HURLBAT_SITE_DIR ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${HURLBAT_SITE_DIR})

# The page's font: the game's Gothic cut down to the characters CP932 can
# encode and renamed, as its licence asks of a changed copy
# (tools/webfont/subset-font, with Debian's python3-fonttools). The Node
# build reads the system's full copy from its folder.
set(HURLBAT_PAGE_FONT letters.ttf)
set(HURLBAT_PAGE_FONT_TEXTS letters-texts.ttf)
set(HURLBAT_PAGE_FONT_NAME "Hurlbat Letters")
find_program(HURLBAT_FONTTOOLS_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
get_filename_component(web_font_dir "${HURLBAT_FONT_FILE}" DIRECTORY)
get_filename_component(web_font_name "${HURLBAT_FONT_FILE}" NAME)
target_compile_definitions(hurlbat_kit PRIVATE HURLBAT_FONT_DIR="${web_font_dir}" HURLBAT_FONT_NAME="${web_font_name}"
  HURLBAT_PAGE_FONT="${HURLBAT_PAGE_FONT}" HURLBAT_PAGE_FONT_TEXTS="${HURLBAT_PAGE_FONT_TEXTS}")
add_custom_command(OUTPUT ${HURLBAT_SITE_DIR}/${HURLBAT_PAGE_FONT}
  COMMAND ${HURLBAT_FONTTOOLS_PYTHON} ${CMAKE_SOURCE_DIR}/tools/webfont/subset-font ${HURLBAT_FONT_FILE}
          ${HURLBAT_SITE_DIR}/${HURLBAT_PAGE_FONT} ${HURLBAT_PAGE_FONT_NAME}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/webfont/subset-font ${HURLBAT_FONT_FILE}
  COMMENT "Cutting the page's font down to CP932's characters"
  VERBATIM)
# Its first cut, which the page fetches first: the characters of the
# game's own texts (core/Texts.cpp) and the commonest typing.
add_custom_command(OUTPUT ${HURLBAT_SITE_DIR}/${HURLBAT_PAGE_FONT_TEXTS}
  COMMAND ${HURLBAT_FONTTOOLS_PYTHON} ${CMAKE_SOURCE_DIR}/tools/webfont/subset-font ${HURLBAT_FONT_FILE}
          ${HURLBAT_SITE_DIR}/${HURLBAT_PAGE_FONT_TEXTS} ${HURLBAT_PAGE_FONT_NAME} --texts ${CMAKE_SOURCE_DIR}/core/Texts.cpp
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/webfont/subset-font ${HURLBAT_FONT_FILE} ${CMAKE_SOURCE_DIR}/core/Texts.cpp
  COMMENT "Cutting the page's font down to the game's own texts"
  VERBATIM)
# Its licence, with a word on the changed copy and how to put the original back.
add_custom_command(OUTPUT ${HURLBAT_SITE_DIR}/font-licence.txt
  COMMAND ${CMAKE_COMMAND} -DNOTICE=${CMAKE_SOURCE_DIR}/web/font-notice.txt -DLICENCE=${HURLBAT_FONT_LICENCE}
          -DORIGINAL=${HURLBAT_FONT_FILE} -DOUTPUT=${HURLBAT_SITE_DIR}/font-licence.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/web/FontLicence.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/web/font-notice.txt ${HURLBAT_FONT_LICENCE} ${CMAKE_SOURCE_DIR}/cmake/web/FontLicence.cmake
  VERBATIM)

# Asyncify leaves the libraries' functions alone (cmake/web/AsyncifyRemove.cmake),
# all but SDL's: SDL waits itself (SDL_Delay and SDL_WaitEventTimeout sleep
# through Asyncify, as the kit's wait while the page is hidden does, and
# its present yields a frame to the browser), through its own function
# pointers, so SDL is left to Asyncify's own reckoning. Binaryen reads the names from
# the file ("@" and its name, which Emscripten's list would take a "." in
# for a space: so the name relative to the build folder, where the link
# runs); on the command line they would be too long for one argument.
set(web_library_archives)
foreach(prefix IN LISTS HURLBAT_WEB_DEPS)
  file(GLOB archives "${prefix}/lib/*.a")
  list(APPEND web_library_archives ${archives})
endforeach()
list(FILTER web_library_archives EXCLUDE REGEX "/libSDL2\\.a$")
find_program(HURLBAT_LLVM_NM NAMES llvm-nm llvm-nm-14 REQUIRED)
set(web_asyncify_remove web/asyncify-remove)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${web_asyncify_remove}
  COMMAND ${CMAKE_COMMAND} -DNM=${HURLBAT_LLVM_NM} -DOUTPUT=${CMAKE_BINARY_DIR}/${web_asyncify_remove}
          "-DARCHIVES=${web_library_archives}" -P ${CMAKE_SOURCE_DIR}/cmake/web/AsyncifyRemove.cmake
  DEPENDS ${web_library_archives} ${CMAKE_SOURCE_DIR}/cmake/web/AsyncifyRemove.cmake
  COMMENT "Listing the libraries' functions for Asyncify to leave alone"
  VERBATIM)
add_custom_target(hurlbat_asyncify_remove DEPENDS ${CMAKE_BINARY_DIR}/${web_asyncify_remove})
# (Binaryen warns of each listed name the program lacks: cmake/web/link-quietly.)
set(web_link_launcher ${CMAKE_SOURCE_DIR}/cmake/web/link-quietly)

set(WEB_COMMON_LINK "SHELL:--js-library ${CMAKE_SOURCE_DIR}/web/library.js"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-funcs.json"
  -sASYNCIFY=1 -sASYNCIFY_STACK_SIZE=65536 "-sASYNCIFY_REMOVE=[@${web_asyncify_remove}]"
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sEXIT_RUNTIME=1)

# What the title reads before anything else has come, by cluster file:
# the title's pictures (0 and 2) and the how-to card it can open (1), in
# either language. The sound effects and the music wait for a match.
set(HURLBAT_WEB_TITLE_ENTRIES "Hurlbat.grp:0,1,2" "HurlbatEn.grp:0,1,2")

# The build's facts for web/game-side.js: the cluster files' names, which it
# links into the game's working folder, the entries of their early copies,
# and the page's font.
list(JOIN HURLBAT_CLUSTER_NAMES "', '" web_cluster_names)
set(web_early_entries "")
set(web_early_args)
foreach(f IN LISTS HURLBAT_CLUSTER_NAMES)
  set(entries "")
  foreach(row IN LISTS HURLBAT_WEB_TITLE_ENTRIES)
    if(row MATCHES "^${f}:(.*)$")
      set(entries "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  string(APPEND web_early_entries "'${f}': [${entries}], ")
  list(APPEND web_early_args "${f}:${entries}")
endforeach()
set(web_facts_js ${CMAKE_BINARY_DIR}/web/facts.js)
file(CONFIGURE OUTPUT ${web_facts_js} CONTENT "// Generated by cmake/web/site.cmake; do not edit.
var HURLBAT_CLUSTERS = ['@web_cluster_names@'];
var HURLBAT_EARLY_ENTRIES = { @web_early_entries@};
var HURLBAT_PAGE_FONT = '@HURLBAT_PAGE_FONT@';
var HURLBAT_PAGE_FONT_TEXTS = '@HURLBAT_PAGE_FONT_TEXTS@';
" @ONLY)

# What the title needs, in one preloaded package: the early copies of the
# cluster files (tools/web/early-clusters). The whole files are the site's
# own, fetched after the title's first frame.
set(web_early_dir ${CMAKE_BINARY_DIR}/web/early)
set(web_preload)
set(web_data_files)
set(web_early_files)
set(web_site_clusters)
foreach(f IN LISTS HURLBAT_CLUSTER_NAMES)
  list(APPEND web_preload "SHELL:--preload-file ${web_early_dir}/${f}@/data/${f}")
  list(APPEND web_data_files "${HURLBAT_PREBUILT_CLUSTERS}/${f}")
  list(APPEND web_early_files "${web_early_dir}/${f}")
  list(APPEND web_site_clusters "${HURLBAT_SITE_DIR}/${f}")
endforeach()
add_custom_command(OUTPUT ${web_early_files}
  COMMAND ${HURLBAT_FONTTOOLS_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/early-clusters ${web_early_dir}
          ${HURLBAT_PREBUILT_CLUSTERS} ${web_early_args}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/web/early-clusters ${web_data_files}
  COMMENT "Early copies of the cluster files for the title"
  VERBATIM)
add_custom_target(hurlbat_early_clusters DEPENDS ${web_early_files})
add_dependencies(hurlbat hurlbat_early_clusters)
add_custom_command(OUTPUT ${web_site_clusters}
  COMMAND ${CMAKE_COMMAND} -E copy ${web_data_files} ${HURLBAT_SITE_DIR}/
  DEPENDS ${web_data_files}
  VERBATIM)

target_link_options(hurlbat PRIVATE ${WEB_COMMON_LINK} -O2 -sENVIRONMENT=web -lidbfs.js
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/hooks.js" "SHELL:--pre-js ${web_facts_js}"
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/game-side.js" ${web_preload})
set_target_properties(hurlbat PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${HURLBAT_SITE_DIR}
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/hooks.js;${web_facts_js};${CMAKE_SOURCE_DIR}/web/game-side.js;${CMAKE_SOURCE_DIR}/web/library.js;${web_early_files};${CMAKE_BINARY_DIR}/${web_asyncify_remove}")
add_dependencies(hurlbat hurlbat_asyncify_remove)
set_target_properties(hurlbat PROPERTIES RULE_LAUNCH_LINK ${web_link_launcher})
# The data package named by its bytes, not at random (cmake/web/PackageId.cmake).
add_custom_command(TARGET hurlbat POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DJS=${HURLBAT_SITE_DIR}/hurlbat.js -DDATA=${HURLBAT_SITE_DIR}/hurlbat.data
          -P ${CMAKE_SOURCE_DIR}/cmake/web/PackageId.cmake
  VERBATIM)

# The page, its manifest and icons, then the service worker, whose version
# is the project's and a hash of every file it keeps (cmake/web/ServiceWorker.cmake),
# so that a site rebuilt with other content is a new version.
set(web_page_files index.html page.js page.css manifest.webmanifest)
list(TRANSFORM web_page_files PREPEND ${CMAKE_SOURCE_DIR}/web/ OUTPUT_VARIABLE web_page_sources)
set(web_icons)
foreach(size ${HURLBAT_WEB_ICON_SIZES})
  list(APPEND web_icons ${HURLBAT_ASSET_DIR}/icon-${size}.png)
endforeach()
add_custom_target(hurlbat_site ALL
  COMMAND ${CMAKE_COMMAND} -E copy ${web_page_sources} ${web_icons} ${HURLBAT_SITE_DIR}/
  COMMAND ${CMAKE_COMMAND} -DSITE=${HURLBAT_SITE_DIR} -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js
          -DVERSION=${PROJECT_VERSION} -P ${CMAKE_SOURCE_DIR}/cmake/web/ServiceWorker.cmake
  DEPENDS hurlbat ${HURLBAT_SITE_DIR}/${HURLBAT_PAGE_FONT} ${HURLBAT_SITE_DIR}/${HURLBAT_PAGE_FONT_TEXTS} ${HURLBAT_SITE_DIR}/font-licence.txt ${web_site_clusters}
  COMMENT "Putting the site together"
  VERBATIM)

add_executable(hurlbat_node ${CMAKE_SOURCE_DIR}/core/Entry.cpp)
target_link_libraries(hurlbat_node PRIVATE hurlbat_game)
target_link_options(hurlbat_node PRIVATE ${WEB_COMMON_LINK} -O2 -sENVIRONMENT=node -sNODERAWFS=1
  "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/hooks.js" "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/node-settings.js")
set_target_properties(hurlbat_node PROPERTIES
  LINK_DEPENDS "${CMAKE_SOURCE_DIR}/web/hooks.js;${CMAKE_SOURCE_DIR}/web/node-settings.js;${CMAKE_SOURCE_DIR}/web/library.js;${CMAKE_BINARY_DIR}/${web_asyncify_remove}")
add_dependencies(hurlbat_node hurlbat_asyncify_remove)
set_target_properties(hurlbat_node PROPERTIES RULE_LAUNCH_LINK ${web_link_launcher})
