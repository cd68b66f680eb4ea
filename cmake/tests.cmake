# Everything of the tests, in one place (only with BUILD_TESTING): the unit
# and headless tests (every tests/*_test.cpp in one GoogleTest binary, each
# test in a process of its own, so the game's global state starts fresh),
# the benchmarks, and the checks of the other areas (the random source's
# jump tool, the desktop files, the manual page). It comes last in the
# build's order: the tests take the tools and files of every other area.
if(NOT BUILD_TESTING)
  return()
endif()
file(GLOB TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
if(CMAKE_CROSSCOMPILING)
  # The asset and pack tools run only on the build machine; their tests too.
  list(FILTER TEST_SOURCES EXCLUDE REGEX "/(assets|pack_tool)_test\\.cpp$")
endif()
add_executable(hurlbat_tests ${TEST_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/TestSupport.cpp
  # the sound tests' helper that writes WAV files and reads the kit's capture
  ${CMAKE_SOURCE_DIR}/tests/support/SoundFixture.cpp
  # the GF(2) code the random source's tests share with its jump tool
  ${CMAKE_SOURCE_DIR}/tools/mtjump/JumpPoly.cpp)
target_include_directories(hurlbat_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
# (The Ogg Vorbis test encodes its sound with the decoder library the kit uses.)
target_link_libraries(hurlbat_tests PRIVATE hurlbat_game hurlbat_pack PkgConfig::SNDFILE GTest::gtest GTest::gtest_main)
# Windows tests run under Wine, which shows the build machine's files on
# drive Z:; a path without a drive would mean the current drive there.
set(test_root "")
if(WIN32 AND CMAKE_CROSSCOMPILING)
  set(test_root "Z:")
  target_include_directories(hurlbat_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/windows)
endif()
if(WIN32)
  target_link_options(hurlbat_tests PRIVATE -static)
endif()
target_compile_definitions(hurlbat_tests PRIVATE
  HURLBAT_SOURCE_DIR="${test_root}${CMAKE_SOURCE_DIR}"
  HURLBAT_BINARY_DIR="${test_root}${CMAKE_BINARY_DIR}"
  HURLBAT_RUN_DIR="${test_root}${HURLBAT_RUN_DIR}"
  HURLBAT_ASSET_DIR="${test_root}${HURLBAT_ASSET_DIR}"
  HURLBAT_EXE="${test_root}$<TARGET_FILE:hurlbat>")
add_dependencies(hurlbat_tests hurlbat hurlbat_clusters)
if(NOT CMAKE_CROSSCOMPILING)
  # The asset tests read the rendered files (Cairo decodes the pictures) and
  # run the painter for its English words; the pack tool's tests run it.
  target_link_libraries(hurlbat_tests PRIVATE PkgConfig::PANGOCAIRO)
  target_compile_definitions(hurlbat_tests PRIVATE HURLBAT_PAINTER_EXE="$<TARGET_FILE:hurlbat_painter>"
    HURLBAT_PACK_EXE="$<TARGET_FILE:hurlbat-pack>")
  add_dependencies(hurlbat_tests hurlbat_assets hurlbat-pack)
endif()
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
  add_executable(hurlbat_bench ${BENCH_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/SoundFixture.cpp)
  target_include_directories(hurlbat_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # (The sound fixture writes Ogg Vorbis with the sound-file library.)
  target_link_libraries(hurlbat_bench PRIVATE hurlbat_game hurlbat_pack PkgConfig::SNDFILE benchmark::benchmark
    benchmark::benchmark_main)
endif()

# The jump tool reproduces the warm-up polynomial the game carries.
if(TARGET mtjump)
  add_test(NAME MtJump.ToolReproducesWarmUpPolynomial
    COMMAND mtjump --check ${CMAKE_SOURCE_DIR}/core/mt19937_jump.inc)
endif()

# The validators of the desktop world, when the machine has them.
find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
  add_test(NAME Install.DesktopEntryIsValid COMMAND ${DESKTOP_FILE_VALIDATE} ${HURLBAT_DESKTOP_FILE})
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
  add_test(NAME Install.MetainfoIsValid COMMAND ${APPSTREAMCLI} validate --no-net ${HURLBAT_METAINFO_FILE})
endif()
find_program(MAN_COMMAND man)
if(MAN_COMMAND)
  # The page formats without a warning from groff (as lintian reads it).
  add_test(NAME Install.ManualPageFormatsCleanly
    COMMAND sh -c "out=$(LC_ALL=C.UTF-8 MANWIDTH=80 \"$0\" --warnings -E UTF-8 -l -Tutf8 -Z \"$1\" 2>&1 >/dev/null); [ -z \"$out\" ] || { echo \"$out\"; exit 1; }"
            ${MAN_COMMAND} ${HURLBAT_MAN_PAGE})
endif()
