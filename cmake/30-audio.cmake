# Audio: the sound tests share a small helper that writes WAV files and
# reads the kit's capture; the Ogg Vorbis test encodes its sound with the
# same decoder library the kit uses.
if(TARGET hurlbat_tests)
  target_sources(hurlbat_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/SoundFixture.cpp)
  target_link_libraries(hurlbat_tests PRIVATE PkgConfig::SNDFILE)
endif()
if(TARGET hurlbat_bench)
  target_sources(hurlbat_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/SoundFixture.cpp)
endif()
