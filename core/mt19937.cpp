// The Mersenne Twister behind every random choice of the game, and the
// start-up warm-up that runs it 100,000,000 draws forward.
//
// Start-up (Main) calls init_genrand with the clock and then
// DiscardWarmUpDraws; the match calls rnd and genrand_int32. Seeding,
// regeneration and tempering are the generator's published ones, so a seed
// always gives the same match.
//
// The warm-up must leave exactly the state that the discarded draws would
// leave, without spending their time. Every word step of the generator is
// linear over GF(2), so "n steps on" is a polynomial in the one-step map,
// and any such power can be reduced modulo the generator's characteristic
// polynomial (degree 19937). tools/mtjump computes the reduced polynomial
// once and writes it to mt19937_jump.inc; here it is applied with Horner's
// rule, a few coefficients per step from a small table of state sums.
#include "core/mt19937.h"

#include <cstring>

#include "core/System.h"

namespace {

constexpr int N = kMtStateWords;
constexpr int M = 397;
constexpr uint32_t kMatrixA = 0x9908b0dfu;
constexpr uint32_t kUpperMask = 0x80000000u;
constexpr uint32_t kLowerMask = 0x7fffffffu;

// The word polynomial for the warm-up: x^(100,000,368 - 1) modulo the
// characteristic polynomial, written by tools/mtjump.
constexpr uint32_t kWarmUpJump[kMtJumpPolyWords] = {
#include "core/mt19937_jump.inc"
};
// A fresh seeding has all 624 words unread; 100,000,000 draws then
// regenerate the block 160,257 times (100,000,368 word steps) and leave the
// next draw at word 256.
constexpr int kWarmUpBlocks = (kMtWarmUpDraws + N - 1) / N;
constexpr int kWarmUpPosition = kMtWarmUpDraws - (kWarmUpBlocks - 1) * N;
static_assert(kWarmUpBlocks == 160257 && kWarmUpPosition == 256);

uint32_t mt[N];
int mti = N + 1; // never seeded

// One step of the recurrence: the word that follows oldest, from the top bit
// of oldest, the low 31 bits of the word after it and the word M places on.
// Only the top bit of the oldest word is ever read, which is why a jump can
// leave junk in its lower bits and one real step afterwards clears it.
inline uint32_t NextWord(uint32_t oldest, uint32_t next, uint32_t far)
{
	uint32_t y = (oldest & kUpperMask) | (next & kLowerMask);
	return far ^ (y >> 1) ^ ((0u - (y & 1u)) & kMatrixA);
}

void Regenerate()
{
	int kk = 0;
	for (; kk < N - M; kk++)
		mt[kk] = NextWord(mt[kk], mt[kk + 1], mt[kk + M]);
	for (; kk < N - 1; kk++)
		mt[kk] = NextWord(mt[kk], mt[kk + 1], mt[kk + (M - N)]);
	mt[N - 1] = NextWord(mt[N - 1], mt[0], mt[M - 1]);
	mti = 0;
}

// Horner's rule takes this many coefficients per round: a table of
// 2^kJumpBits state sums against 19968 / kJumpBits additions of a state.
constexpr int kJumpBits = 4;
constexpr int kJumpTableSize = 1 << kJumpBits;
constexpr int kPolyBits = kMtJumpPolyWords * 32;
static_assert(32 % kJumpBits == 0, "a round's coefficients sit in one word");

// The table and the running sum are large and used once per run, so they
// live outside the stack.
uint32_t jumpTable[kJumpTableSize][N];
// The running sum slides along this trail: each word step appends one word
// and the current state is the 624 words before the end.
uint32_t jumpTrail[N + kPolyBits + 1];

} // namespace

void init_genrand(uint32_t s)
{
	mt[0] = s;
	for (int i = 1; i < N; i++)
		mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + static_cast<uint32_t>(i);
	mti = N;
}

uint32_t genrand_int32()
{
	if (mti >= N) {
		if (mti == N + 1)
			init_genrand(5489u);
		Regenerate();
	}
	uint32_t y = mt[mti++];
	y ^= (y >> 11);
	y ^= (y << 7) & 0x9d2c5680u;
	y ^= (y << 15) & 0xefc60000u;
	y ^= (y >> 18);
	return y;
}

int rnd(int n)
{
	if (n < 1 || n > kSizeLimit)
		error2("mt19937", __LINE__, "rnd");
	if (n == 1)
		return 0;
	uint32_t bound = static_cast<uint32_t>(n);
	// Draws below 2^32 mod n would favour the low results; they are drawn again.
	uint32_t uneven = static_cast<uint32_t>((1ull << 32) % bound);
	uint32_t r;
	do {
		r = genrand_int32();
	} while (r < uneven);
	return static_cast<int>(r % bound);
}

void JumpStateWords(const uint32_t poly[kMtJumpPolyWords])
{
	// The state and the next kJumpBits - 1 states, as one run of words: the
	// state j steps on is the 624 words from run[j].
	uint32_t run[N + kJumpBits];
	memcpy(run, mt, sizeof mt);
	for (int i = N; i < N + kJumpBits; i++)
		run[i] = NextWord(run[i - N], run[i - N + 1], run[i - N + M]);

	// jumpTable[h] = the sum of the states j steps on for every bit j of h,
	// each entry one state more than an entry made before it.
	memset(jumpTable[0], 0, sizeof jumpTable[0]);
	for (int h = 1; h < kJumpTableSize; h++) {
		int low = __builtin_ctz(static_cast<unsigned>(h));
		const uint32_t *from = jumpTable[h & (h - 1)];
		const uint32_t *add = run + low;
		for (int k = 0; k < N; k++)
			jumpTable[h][k] = from[k] ^ add[k];
	}

	// Horner's rule from the highest coefficients down: the sum is moved
	// kJumpBits steps on, then the table entry of the next coefficients is
	// added. Moving an all-zero sum keeps it zero, so the start needs no care.
	memset(jumpTrail, 0, sizeof(uint32_t) * N);
	uint32_t *sum = jumpTrail;
	for (int bit = kPolyBits - kJumpBits; bit >= 0; bit -= kJumpBits) {
		for (int s = 0; s < kJumpBits; s++) {
			sum[N] = NextWord(sum[0], sum[1], sum[M]);
			sum++;
		}
		unsigned h = (poly[bit / 32] >> (bit % 32)) & (kJumpTableSize - 1);
		const uint32_t *add = jumpTable[h];
		for (int k = 0; k < N; k++)
			sum[k] ^= add[k];
	}
	// The sum equals the state n steps on except in the lower bits of its
	// oldest word; the one real step here sets every word right.
	sum[N] = NextWord(sum[0], sum[1], sum[M]);
	sum++;
	memcpy(mt, sum, sizeof mt);
}

void DiscardWarmUpDraws()
{
	if (mti == N + 1)
		init_genrand(5489u); // as the first draw would
	if (mti != N) {
		// The fixed jump is for a freshly seeded block only; from anywhere
		// else the draws are taken one by one.
		for (int i = 0; i < kMtWarmUpDraws; i++)
			genrand_int32();
		return;
	}
	JumpStateWords(kWarmUpJump);
	mti = kWarmUpPosition;
}

void GetGeneratorState(uint32_t words[kMtStateWords], int *position)
{
	memcpy(words, mt, sizeof mt);
	*position = mti;
}

void SetGeneratorState(const uint32_t words[kMtStateWords], int position)
{
	if (position < 0 || position > N + 1)
		error2("mt19937", __LINE__, "SetGeneratorState");
	memcpy(mt, words, sizeof mt);
	mti = position;
}
