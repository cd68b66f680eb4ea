// GF(2) polynomial work behind the generator's jump-ahead.
//
// The mtjump tool uses it to write core/mt19937_jump.inc, and the tests use
// it to make jumps of any length for checking against plain draws. A
// polynomial is a list of 64-bit words, coefficient i in bit i % 64 of
// word i / 64.
#pragma once

#include <cstdint>
#include <vector>

using Gf2Poly = std::vector<uint64_t>;

// Degree of p, or -1 for the zero polynomial.
int Gf2Degree(const Gf2Poly &p);

// Berlekamp-Massey: the characteristic polynomial (monic, degree L) of the
// shortest linear recurrence that produces bits[0..count-1]; bit k of the
// sequence is bit k % 64 of bits[k / 64].
Gf2Poly Gf2MinimalPolynomial(const Gf2Poly &bits, int count);

// x^n modulo m (m of degree >= 1).
Gf2Poly Gf2PowerOfXMod(uint64_t n, const Gf2Poly &m);

// The characteristic polynomial of the game's generator (degree 19937),
// found from its output bits; the generator's state is left as it was.
Gf2Poly MtCharacteristicPolynomial();

// x^n modulo the characteristic polynomial, as the 624 words that
// JumpStateWords takes: with it the state words move n + 1 steps on.
std::vector<uint32_t> MtJumpPolynomial(const Gf2Poly &charPoly, uint64_t n);

// The word steps taken by count draws from a freshly seeded block: every
// draw past a full block regenerates all 624 words.
uint64_t MtWordStepsForDraws(uint64_t count);
