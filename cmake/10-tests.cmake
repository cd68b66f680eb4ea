# Unit and headless tests: every tests/*_test.cpp goes into one GoogleTest
# binary. Each test runs in its own process (gtest_discover_tests), so the
# game's global state starts fresh for every test. Only with BUILD_TESTING.
if(NOT BUILD_TESTING)
  return()
endif()
file(GLOB TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
if(CMAKE_CROSSCOMPILING)
  # The asset and pack tools run only on the build machine; their tests too.
  list(FILTER TEST_SOURCES EXCLUDE REGEX "/(assets|pack_tool)_test\\.cpp$")
endif()
add_executable(hurlbat_tests ${TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/TestSupport.cpp)
target_include_directories(hurlbat_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(hurlbat_tests PRIVATE hurlbat_game GTest::gtest GTest::gtest_main)
# Windows tests run under Wine, which shows the build machine's files on
# drive Z:; a path without a drive would mean the current drive there.
set(test_root "")
if(WIN32 AND CMAKE_CROSSCOMPILING)
  set(test_root "Z:")
  target_include_directories(hurlbat_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/windows)
endif()
target_compile_definitions(hurlbat_tests PRIVATE
  HURLBAT_SOURCE_DIR="${test_root}${CMAKE_SOURCE_DIR}"
  HURLBAT_BINARY_DIR="${test_root}${CMAKE_BINARY_DIR}"
  HURLBAT_RUN_DIR="${test_root}${HURLBAT_RUN_DIR}"
  HURLBAT_ASSET_DIR="${test_root}${HURLBAT_ASSET_DIR}"
  HURLBAT_EXE="${test_root}$<TARGET_FILE:hurlbat>")
add_dependencies(hurlbat_tests hurlbat)
# The tests run in a locale that names no language, where the game speaks
# Japanese. Windows has no such locale: under Wine its display language
# comes from the locale, which is Japanese, made in the build folder by
# scripts/lib/wine.sh.
if(WIN32)
  set(test_locale "LANG=ja_JP.UTF-8;LOCPATH=${CMAKE_BINARY_DIR}/locales")
else()
  set(test_locale "LANG=C.UTF-8")
endif()
gtest_discover_tests(hurlbat_tests
  PROPERTIES ENVIRONMENT "HURLBAT_HEADLESS=1;SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;${test_locale};LC_ALL=;LC_MESSAGES=;LANGUAGE=;HURLBAT_LANGUAGE="
  DISCOVERY_TIMEOUT 60)

# Benchmarks: one binary, built but not run by the tests.
file(GLOB BENCH_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/bench/*.cpp)
if(BENCH_SOURCES AND TARGET benchmark::benchmark)
  add_executable(hurlbat_bench ${BENCH_SOURCES})
  target_include_directories(hurlbat_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(hurlbat_bench PRIVATE hurlbat_game benchmark::benchmark benchmark::benchmark_main)
endif()
