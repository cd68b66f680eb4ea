# The random source's jump-polynomial tool (its check and the GF(2) code the
# generator's tests share with it are wired in tests.cmake).
#   build/mtjump core/mt19937_jump.inc   regenerates the warm-up polynomial
if(NOT CMAKE_CROSSCOMPILING)
  add_executable(mtjump ${CMAKE_SOURCE_DIR}/tools/mtjump/main.cpp ${CMAKE_SOURCE_DIR}/tools/mtjump/JumpPoly.cpp)
  target_link_libraries(mtjump PRIVATE hurlbat_game)
endif()
