# The Windows build (cross-built with MinGW-w64, see scripts/windows): a GUI
# program with the game's icon and version as resources, linked statically
# except for libsndfile (LGPL, a DLL beside it), the font beside it, and
# the portable zip:
#   cmake --build build-windows --target hurlbat_zip
if(NOT WIN32)
  return()
endif()

string(REPLACE "." ";" version_parts "${PROJECT_VERSION}.0.0.0")
list(SUBLIST version_parts 0 4 version_parts)
list(JOIN version_parts "," HURLBAT_RC_VERSION)

# No console window when started from Explorer; main stays the entry point
# (the C runtime reaches it from the GUI start-up too).
set_target_properties(hurlbat PROPERTIES WIN32_EXECUTABLE ON)

# Libraries inside the executable (C and C++ runtimes, winpthreads, SDL and
# friends, libcrypto); import libraries (libsndfile) still name their DLL.
# No link time in its header: the same sources, the same program. Linked
# without symbols (-s) rather than stripped after: strip would write the
# time of its run into the header.
target_link_options(hurlbat PRIVATE -static -s -Wl,--no-insert-timestamp)

# The linker orders a program's imports by the path it was given of each
# import library. libsndfile's lies in the library cache: named by its
# absolute path, its DLL's imports came first in a tree whose cache sorts
# before /usr (~/.cache) and last in one whose cache sorts after (/work),
# and the executables differed. Named relative to the build folder (where
# the link runs), it always starts with "../" and so always comes first.
get_target_property(sndfile_links PkgConfig::SNDFILE INTERFACE_LINK_LIBRARIES)
set(sndfile_relative_links)
foreach(item IN LISTS sndfile_links)
  if(item MATCHES "\\.dll\\.a$" AND IS_ABSOLUTE "${item}")
    file(RELATIVE_PATH item ${CMAKE_BINARY_DIR} ${item})
    set(item "-Wl,${item}")
  endif()
  list(APPEND sndfile_relative_links "${item}")
endforeach()
set_target_properties(PkgConfig::SNDFILE PROPERTIES INTERFACE_LINK_LIBRARIES "${sndfile_relative_links}")
# libcrypto's own needs on Windows.
target_link_libraries(hurlbat_game PUBLIC ws2_32 crypt32 bcrypt)

# ---- icon and version resources
# The painter's icons from the native build when it draws them, else a
# placeholder ball.
file(GLOB HURLBAT_ICON_PNGS ${HURLBAT_ASSET_DIR}/icon-*.png)
list(FILTER HURLBAT_ICON_PNGS INCLUDE REGEX "icon-(16|24|32|48|64|128|256)\\.png$")
if(NOT HURLBAT_ICON_PNGS)
  set(HURLBAT_ICON_PNGS ${CMAKE_SOURCE_DIR}/dist/windows/placeholder-icon-32.png)
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(HURLBAT_ICO ${CMAKE_BINARY_DIR}/windows/hurlbat.ico)
add_custom_command(
  OUTPUT ${HURLBAT_ICO}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/ico/make_ico.py ${HURLBAT_ICO} ${HURLBAT_ICON_PNGS}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/ico/make_ico.py ${HURLBAT_ICON_PNGS}
  COMMENT "Packing the icon"
  VERBATIM)
configure_file(${CMAKE_SOURCE_DIR}/dist/windows/hurlbat.rc.in ${CMAKE_BINARY_DIR}/windows/hurlbat.rc @ONLY)
target_sources(hurlbat PRIVATE ${CMAKE_BINARY_DIR}/windows/hurlbat.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/windows/hurlbat.rc PROPERTIES OBJECT_DEPENDS ${HURLBAT_ICO})

# ---- what runs beside the executables: the font and the DLLs
list(TRANSFORM HURLBAT_WINDOWS_PREFIX APPEND /bin OUTPUT_VARIABLE windows_bin_dirs)
find_file(HURLBAT_SNDFILE_DLL NAMES libsndfile.dll libsndfile-1.dll PATHS ${windows_bin_dirs} NO_DEFAULT_PATH REQUIRED)
set(HURLBAT_BESIDE ${HURLBAT_FONT_FILE} ${HURLBAT_SNDFILE_DLL})
foreach(dir ${HURLBAT_RUN_DIR} ${CMAKE_BINARY_DIR})
  foreach(f ${HURLBAT_BESIDE})
    get_filename_component(name ${f} NAME)
    configure_file(${f} ${dir}/${name} COPYONLY)
  endforeach()
endforeach()

# ---- the portable zip
set(HURLBAT_ZIP_NAME Hurlbat-${PROJECT_VERSION}-win64)
set(HURLBAT_ZIP ${CMAKE_BINARY_DIR}/${HURLBAT_ZIP_NAME}.zip)
get_filename_component(sndfile_dll_name ${HURLBAT_SNDFILE_DLL} NAME)
set(HURLBAT_ZIP_DLLS_TEXT "${sndfile_dll_name}      libsndfile (reads the sound files)\n")
# libsndfile's Ogg and Vorbis parts, built into its DLL: their licence
# notices go with it.
list(TRANSFORM HURLBAT_WINDOWS_PREFIX APPEND /licences OUTPUT_VARIABLE windows_licence_dirs)
find_file(HURLBAT_OGG_LICENCE libogg.txt PATHS ${windows_licence_dirs} NO_DEFAULT_PATH REQUIRED)
find_file(HURLBAT_VORBIS_LICENCE libvorbis.txt PATHS ${windows_licence_dirs} NO_DEFAULT_PATH REQUIRED)
set(HURLBAT_SNDFILE_VERSION "" CACHE STRING "The Debian version of libsndfile's source, for the zip's README")
list(JOIN HURLBAT_CLUSTER_NAMES ", " HURLBAT_ZIP_CLUSTERS_TEXT)
configure_file(${CMAKE_SOURCE_DIR}/dist/windows/README.txt.in ${CMAKE_BINARY_DIR}/windows/README.txt @ONLY NEWLINE_STYLE CRLF)
set(stage ${CMAKE_BINARY_DIR}/windows/${HURLBAT_ZIP_NAME})
add_custom_command(
  OUTPUT ${HURLBAT_ZIP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage} ${HURLBAT_ZIP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${stage}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:hurlbat> ${HURLBAT_SNDFILE_DLL} ${HURLBAT_CLUSTERS}
          ${HURLBAT_FONT_FILE} ${CMAKE_BINARY_DIR}/windows/README.txt ${stage}
  COMMAND ${CMAKE_COMMAND} -E copy ${HURLBAT_FONT_LICENCE} ${stage}/IPA_Font_License.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${HURLBAT_OGG_LICENCE} ${stage}/libogg_License.txt
  COMMAND ${CMAKE_COMMAND} -E copy ${HURLBAT_VORBIS_LICENCE} ${stage}/libvorbis_License.txt
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/zip/make_zip.py ${HURLBAT_ZIP} ${stage} ${HURLBAT_BUILD_EPOCH_FILE}
  DEPENDS hurlbat hurlbat_clusters ${CMAKE_BINARY_DIR}/windows/README.txt ${HURLBAT_BESIDE}
          ${CMAKE_SOURCE_DIR}/tools/zip/make_zip.py
  COMMENT "Packing ${HURLBAT_ZIP_NAME}.zip"
  VERBATIM)
add_custom_target(hurlbat_zip ALL DEPENDS ${HURLBAT_ZIP})
