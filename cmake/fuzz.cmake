# Fuzz targets (only with -DHURLBAT_FUZZ=ON and clang; scripts/fuzz does
# both). Every tests/fuzz/NAME_fuzz.cpp becomes the executable fuzz/NAME_fuzz
# linked with libFuzzer, against a copy of the game library built with
# coverage for the fuzzer and with AddressSanitizer and UBSan. Its seed
# inputs live in tests/fuzz/corpus/NAME/. The target hurlbat_fuzz builds
# them all and nothing else.
if(HURLBAT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "HURLBAT_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  set(FUZZ_SANITIZERS -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)

  add_library(hurlbat_game_fuzz STATIC ${GAME_SOURCES})
  # The same folders and settings as the game library (the installed data
  # folder among them).
  target_include_directories(hurlbat_game_fuzz PUBLIC $<TARGET_PROPERTY:hurlbat_game,INCLUDE_DIRECTORIES>)
  target_compile_definitions(hurlbat_game_fuzz PRIVATE $<TARGET_PROPERTY:hurlbat_game,COMPILE_DEFINITIONS>)
  target_compile_options(hurlbat_game_fuzz PRIVATE -fsanitize=fuzzer-no-link ${FUZZ_SANITIZERS})
  target_link_libraries(hurlbat_game_fuzz PUBLIC hurlbat_kit hurlbat_version_header OpenSSL::Crypto)

  add_custom_target(hurlbat_fuzz)
  file(GLOB FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
  foreach(source ${FUZZ_SOURCES})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} EXCLUDE_FROM_ALL ${source})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${FUZZ_SANITIZERS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer ${FUZZ_SANITIZERS})
    target_link_libraries(${name} PRIVATE hurlbat_game_fuzz)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(hurlbat_fuzz ${name})
  endforeach()
endif()

# The cluster reader's fuzz target catches the reader's fatal reports in
# its own process instead of letting them end it: the fatal reporter, the
# memory layer's allocator and the stream calls are wrapped at link time,
# for this target only, by functions of the target (tests/fuzz/cluster_fuzz.cpp).
# The C++ names are given in their linker spelling.
if(TARGET cluster_fuzz)
  target_link_options(cluster_fuzz PRIVATE
    "LINKER:--wrap=_Z6error2PKciS0_"
    "LINKER:--wrap=_Z8memAlloci"
    "LINKER:--wrap=fopen"
    "LINKER:--wrap=fclose")
endif()
