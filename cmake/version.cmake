# The version and the build date the game shows: generated/core/Version.h,
# written by cmake/tools/Version.cmake at every build (the target
# hurlbat_version), from the project's version, `git describe` and the last
# commit's time (or SOURCE_DATE_EPOCH); see there.
set(HURLBAT_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
find_package(Git QUIET)
# The time of the first configure, kept: the build date of sources that are
# neither a checkout nor given SOURCE_DATE_EPOCH.
if(NOT HURLBAT_FALLBACK_EPOCH)
  string(TIMESTAMP now "%s" UTC)
  set(HURLBAT_FALLBACK_EPOCH "${now}" CACHE INTERNAL "The build date when neither git nor SOURCE_DATE_EPOCH gives one")
endif()
set(version_header ${HURLBAT_GENERATED_DIR}/core/Version.h)
# The same time in seconds, for what else a build dates (the Windows zip's files).
set(HURLBAT_BUILD_EPOCH_FILE ${HURLBAT_GENERATED_DIR}/build-epoch.txt)
add_custom_target(hurlbat_version
  COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DOUTPUT=${version_header} -DEPOCH_OUTPUT=${HURLBAT_BUILD_EPOCH_FILE}
          -DVERSION=${PROJECT_VERSION} -DFALLBACK_EPOCH=${HURLBAT_FALLBACK_EPOCH} -DGIT=${GIT_EXECUTABLE}
          -P ${CMAKE_SOURCE_DIR}/cmake/tools/Version.cmake
  BYPRODUCTS ${version_header} ${HURLBAT_BUILD_EPOCH_FILE}
  COMMENT "Checking the version"
  VERBATIM)
# What includes core/Version.h links this: the folder to find it in, and
# the header written before anything that includes it is compiled (every
# library built from the game's sources, the fuzzers' copy among them).
add_library(hurlbat_version_header INTERFACE)
target_include_directories(hurlbat_version_header INTERFACE ${HURLBAT_GENERATED_DIR})
add_dependencies(hurlbat_version_header hurlbat_version)
target_link_libraries(hurlbat_game PUBLIC hurlbat_version_header)
