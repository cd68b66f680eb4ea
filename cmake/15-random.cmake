# The random source: the jump-polynomial tool, its check, and the GF(2)
# code the generator's tests share with it.
#   build/mtjump core/mt19937_jump.inc   regenerates the warm-up polynomial
add_executable(mtjump ${CMAKE_SOURCE_DIR}/tools/mtjump/main.cpp ${CMAKE_SOURCE_DIR}/tools/mtjump/JumpPoly.cpp)
target_link_libraries(mtjump PRIVATE hurlbat_game)

if(BUILD_TESTING)
  add_test(NAME MtJump.ToolReproducesWarmUpPolynomial
    COMMAND mtjump --check ${CMAKE_SOURCE_DIR}/core/mt19937_jump.inc)
  target_sources(hurlbat_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/mtjump/JumpPoly.cpp)
endif()
