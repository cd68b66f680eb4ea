// The random source: the published generator's outputs, rnd's even draws
// and fatal bounds, and the warm-up jump against the plain draws.
#include "core/mt19937.h"

#include <climits>
#include <cstdint>
#include <random>
#include <vector>

#include "support/TestSupport.h"
#include "tools/mtjump/JumpPoly.h"

namespace {

struct GenState_st {
	std::vector<uint32_t> words = std::vector<uint32_t>(kMtStateWords);
	int position = 0;
	bool operator==(const GenState_st &) const = default;
};

GenState_st currentState()
{
	GenState_st s;
	GetGeneratorState(s.words.data(), &s.position);
	return s;
}

GenState_st stateAfterPlainDraws(uint32_t seed, uint64_t count)
{
	init_genrand(seed);
	for (uint64_t i = 0; i < count; i++)
		genrand_int32();
	return currentState();
}

// The stored word whose tempered output is y: each tempering step undone
// by repeating it until every bit has settled.
uint32_t untemper(uint32_t y)
{
	auto undoRight = [](uint32_t v, int shift) {
		uint32_t x = v;
		for (int i = 0; i < 32 / shift + 1; i++)
			x = v ^ (x >> shift);
		return x;
	};
	auto undoLeft = [](uint32_t v, int shift, uint32_t mask) {
		uint32_t x = v;
		for (int i = 0; i < 32 / shift + 1; i++)
			x = v ^ ((x << shift) & mask);
		return x;
	};
	y = undoRight(y, 18);
	y = undoLeft(y, 15, 0xefc60000u);
	y = undoLeft(y, 7, 0x9d2c5680u);
	return undoRight(y, 11);
}

// A generator whose next draws are exactly outputs, read without a
// regeneration in between.
void setNextOutputs(const std::vector<uint32_t> &outputs)
{
	std::vector<uint32_t> words(kMtStateWords, 0x12345678u);
	int position = kMtStateWords - static_cast<int>(outputs.size());
	for (size_t i = 0; i < outputs.size(); i++)
		words[position + i] = untemper(outputs[i]);
	SetGeneratorState(words.data(), position);
}

} // namespace

TEST(Mt19937, MatchesTheReferenceGeneratorAcrossRegenerations)
{
	for (uint32_t seed : {0u, 1u, 5489u, 19650218u, 0xffffffffu}) {
		init_genrand(seed);
		std::mt19937 reference(seed);
		for (int i = 0; i < 2000; i++)
			ASSERT_EQ(genrand_int32(), reference()) << "seed " << seed << " draw " << i;
	}
}

TEST(Mt19937, UnseededGeneratorStartsFromSeed5489)
{
	int position;
	std::vector<uint32_t> words(kMtStateWords);
	GetGeneratorState(words.data(), &position);
	EXPECT_EQ(position, 625);
	uint32_t value = 0;
	for (int i = 0; i < 10000; i++)
		value = genrand_int32();
	EXPECT_EQ(value, 4123659995u);
}

TEST(Mt19937, RndRejectsOnlyTheUnevenDraws)
{
	struct Case {
		int n;
		std::vector<uint32_t> outputs;
		int expected;
		int draws;
	};
	const Case cases[] = {
		{9, {0, 1, 2, 3, 4}, 4, 5},		     // 2^32 mod 9 = 4: 0..3 drawn again
		{9, {3, 0xffffffffu}, 0xffffffffu % 9, 2},
		{8, {0}, 0, 1},				     // power of two: nothing rejected
		{2, {0xffffffffu}, 1, 1},
		{3, {0, 1}, 1, 2},			     // 2^32 mod 3 = 1: only 0 drawn again
		{2100000000, {94967295u, 94967296u}, 94967296, 2}, // 2^32 mod n = 94967296
		{2100000000, {0xffffffffu}, 94967295, 1},
	};
	for (const Case &c : cases) {
		setNextOutputs(c.outputs);
		for (uint32_t expected : c.outputs)
			ASSERT_EQ(genrand_int32(), expected) << "fixture for n=" << c.n;
		setNextOutputs(c.outputs);
		int start = currentState().position;
		EXPECT_EQ(rnd(c.n), c.expected) << "n=" << c.n;
		EXPECT_EQ(currentState().position - start, c.draws) << "n=" << c.n;
	}
}

TEST(Mt19937, RndOfOneDrawsNothing)
{
	GenState_st unseeded = currentState();
	EXPECT_EQ(rnd(1), 0);
	EXPECT_EQ(currentState(), unseeded); // not even the default seeding

	init_genrand(42);
	genrand_int32();
	GenState_st before = currentState();
	EXPECT_EQ(rnd(1), 0);
	EXPECT_EQ(currentState(), before);
}

TEST(Mt19937, RndBoundOutsideRangeIsFatal)
{
	for (int n : {0, -1, INT_MIN, 2100000001, INT_MAX})
		EXPECT_FATAL(rnd(n), "mt19937", "rnd") << "n=" << n;
}

TEST(Mt19937, JumpEqualsPlainDrawsForAnyCount)
{
	Gf2Poly charPoly = MtCharacteristicPolynomial();
	ASSERT_EQ(Gf2Degree(charPoly), 19937);
	const uint64_t counts[] = {1, 623, 624, 625, 1248, 1249, 10000, 123457};
	for (uint32_t seed : {7u, 1765432109u}) {
		for (uint64_t count : counts) {
			GenState_st plain = stateAfterPlainDraws(seed, count);
			uint64_t steps = MtWordStepsForDraws(count);
			init_genrand(seed);
			JumpStateWords(MtJumpPolynomial(charPoly, steps - 1).data());
			GenState_st jumped = currentState();
			jumped.position = static_cast<int>(count + kMtStateWords - steps);
			EXPECT_EQ(jumped, plain) << "seed " << seed << " count " << count;
		}
	}
}

TEST(Mt19937, WarmUpEqualsHundredMillionPlainDraws)
{
	// Never seeded: the warm-up seeds as the first draw would.
	DiscardWarmUpDraws();
	GenState_st jumped = currentState();
	EXPECT_EQ(jumped.position, 256);
	EXPECT_EQ(jumped, stateAfterPlainDraws(5489u, kMtWarmUpDraws));

	// A seed from the clock, as at start-up.
	const uint32_t seed = 1765432109u;
	init_genrand(seed);
	DiscardWarmUpDraws();
	jumped = currentState();
	EXPECT_EQ(jumped, stateAfterPlainDraws(seed, kMtWarmUpDraws));
}

TEST(Mt19937, WarmUpFromAStartedBlockStillDiscardsEveryDraw)
{
	// One draw already taken: the fixed jump does not fit, every draw counts.
	const uint32_t seed = 99u;
	init_genrand(seed);
	genrand_int32();
	DiscardWarmUpDraws();
	GenState_st warmed = currentState();

	const uint64_t count = kMtWarmUpDraws + 1ull;
	uint64_t steps = MtWordStepsForDraws(count);
	init_genrand(seed);
	JumpStateWords(MtJumpPolynomial(MtCharacteristicPolynomial(), steps - 1).data());
	GenState_st expected = currentState();
	expected.position = static_cast<int>(count + kMtStateWords - steps);
	EXPECT_EQ(warmed, expected);
}
