# The packing tool and the cluster files it makes.
#
# hurlbat_pack holds the packing work (used by the tool, the tests and the
# benchmark); hurlbat-pack is the command. When the rendered art exists
# (the hurlbat_assets target), the build packs each development list into
# its cluster file (the table in game-files.cmake) in the game's working
# folder, running the tool there so that the lists' paths mean the same to
# the tool as to the game.
add_library(hurlbat_pack STATIC ${CMAKE_SOURCE_DIR}/tools/pack/ClusterPack.cpp)
target_link_libraries(hurlbat_pack PUBLIC hurlbat_game)

if(CMAKE_CROSSCOMPILING)
  # The clusters come ready-made from a native build.
  set(HURLBAT_CLUSTERS)
  foreach(cluster_name IN LISTS HURLBAT_CLUSTER_NAMES)
    add_custom_command(
      OUTPUT ${HURLBAT_RUN_DIR}/${cluster_name}
      COMMAND ${CMAKE_COMMAND} -E copy ${HURLBAT_PREBUILT_CLUSTERS}/${cluster_name} ${HURLBAT_RUN_DIR}/${cluster_name}
      DEPENDS ${HURLBAT_PREBUILT_CLUSTERS}/${cluster_name}
      COMMENT "Copying ${cluster_name} from the native build"
      VERBATIM)
    list(APPEND HURLBAT_CLUSTERS ${HURLBAT_RUN_DIR}/${cluster_name})
  endforeach()
  add_custom_target(hurlbat_clusters ALL DEPENDS ${HURLBAT_CLUSTERS})
  return()
endif()

add_executable(hurlbat-pack ${CMAKE_SOURCE_DIR}/tools/pack/main.cpp)
target_link_libraries(hurlbat-pack PRIVATE hurlbat_pack)

if(TARGET hurlbat_assets)
  set(HURLBAT_CLUSTERS)
  foreach(list_name cluster_name IN ZIP_LISTS HURLBAT_CLUSTER_LISTS HURLBAT_CLUSTER_NAMES)
    set(list_file ${CMAKE_SOURCE_DIR}/${list_name})
    # Repack when the list or any file it names changes; the names are read
    # from the list here, as the tool reads them, relative to the run folder.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list_file})
    # (Comment lines are left out here already: a ; would split the line.)
    file(STRINGS ${list_file} entry_lines REGEX "^[^;]")
    set(entry_files)
    foreach(line IN LISTS entry_lines)
      string(REGEX REPLACE "\r$" "" line "${line}")
      if(line STREQUAL "" OR line MATCHES "^;")
        continue()
      endif()
      string(REPLACE "\\" "/" line "${line}")
      get_filename_component(entry ${line} ABSOLUTE BASE_DIR ${HURLBAT_RUN_DIR})
      list(APPEND entry_files ${entry})
    endforeach()
    add_custom_command(
      OUTPUT ${HURLBAT_RUN_DIR}/${cluster_name}
      COMMAND hurlbat-pack ${list_file} ${cluster_name}
      WORKING_DIRECTORY ${HURLBAT_RUN_DIR}
      DEPENDS hurlbat-pack ${list_file} ${entry_files}
      COMMENT "Packing ${list_name} into ${cluster_name}"
      VERBATIM)
    list(APPEND HURLBAT_CLUSTERS ${HURLBAT_RUN_DIR}/${cluster_name})
  endforeach()
  add_custom_target(hurlbat_clusters ALL DEPENDS ${HURLBAT_CLUSTERS})
  add_dependencies(hurlbat_clusters hurlbat_assets)
endif()
