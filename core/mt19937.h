// The game's one random source: a 32-bit Mersenne Twister.
//
// Start-up seeds it from the clock with init_genrand and runs it forward
// with DiscardWarmUpDraws; the match draws the player's batting side with
// rnd and the computer's panel with genrand_int32. The state is one global
// generator, never reseeded after start-up.
#pragma once

#include <cstdint>

constexpr int kMtStateWords = 624;
// 19937 bits of a jump polynomial, lowest coefficient first in bit 0 of word 0.
constexpr int kMtJumpPolyWords = 624;
// Draws discarded at start-up so that the first match does not open on the
// bare seeding.
constexpr int kMtWarmUpDraws = 100000000;

void init_genrand(uint32_t s);
uint32_t genrand_int32();
// An even draw in 0 .. n - 1 for 1 <= n <= 2,100,000,000; rnd(1) draws nothing.
int rnd(int n);

// Start-up warm-up: leaves the state that 100,000,000 discarded genrand_int32 draws leave.
void DiscardWarmUpDraws();

// Moves the state words n + 1 word steps on, where poly holds x^n modulo the
// generator's characteristic polynomial; the position is left as it was.
// The warm-up uses it with a fixed polynomial; tests use it for other jumps.
void JumpStateWords(const uint32_t poly[kMtJumpPolyWords]);

// The raw state, for tests, tools and benchmarks. The position is the index
// of the next word to temper (624: regenerate first; 625: never seeded).
void GetGeneratorState(uint32_t words[kMtStateWords], int *position);
void SetGeneratorState(const uint32_t words[kMtStateWords], int position);
