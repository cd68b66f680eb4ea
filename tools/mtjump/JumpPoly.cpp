// GF(2) polynomials for the generator's jump-ahead: Berlekamp-Massey on the
// output bits for the characteristic polynomial, then powers of x modulo it.
// Called by the mtjump tool and by the generator's tests.
#include "tools/mtjump/JumpPoly.h"

#include <cstdio>
#include <cstdlib>

#include "core/mt19937.h"

namespace {

constexpr int kMtDegree = 19937;

[[noreturn]] void fail(const char *what)
{
	fprintf(stderr, "mtjump: %s\n", what);
	exit(1);
}

int getBit(const Gf2Poly &p, int i) { return static_cast<int>((p[i / 64] >> (i % 64)) & 1u); }

// dst += src * x^shift; dst must be long enough.
void addShifted(Gf2Poly &dst, const Gf2Poly &src, int shift)
{
	int words = shift / 64, bits = shift % 64;
	for (size_t j = 0; j < src.size(); j++) {
		uint64_t w = src[j];
		if (w == 0)
			continue;
		if ((w << bits) != 0)
			dst[j + words] ^= w << bits;
		if (bits != 0 && (w >> (64 - bits)) != 0)
			dst[j + words + 1] ^= w >> (64 - bits);
	}
}

// 64 bits of p starting at bit i (bits past the end read as zero).
uint64_t bitsAt(const Gf2Poly &p, int i)
{
	size_t w = static_cast<size_t>(i / 64);
	int b = i % 64;
	uint64_t lo = w < p.size() ? p[w] : 0;
	if (b == 0)
		return lo;
	uint64_t hi = w + 1 < p.size() ? p[w + 1] : 0;
	return (lo >> b) | (hi << (64 - b));
}

// The square of p: over GF(2) each coefficient i moves to 2i.
Gf2Poly square(const Gf2Poly &p)
{
	Gf2Poly r(p.size() * 2, 0);
	for (size_t j = 0; j < p.size(); j++) {
		for (int half = 0; half < 2; half++) {
			uint64_t x = (p[j] >> (32 * half)) & 0xffffffffu;
			x = (x | (x << 16)) & 0x0000ffff0000ffffull;
			x = (x | (x << 8)) & 0x00ff00ff00ff00ffull;
			x = (x | (x << 4)) & 0x0f0f0f0f0f0f0f0full;
			x = (x | (x << 2)) & 0x3333333333333333ull;
			x = (x | (x << 1)) & 0x5555555555555555ull;
			r[2 * j + half] = x;
		}
	}
	return r;
}

// p modulo m, with m of degree d >= 1; the result has deg(m) + 1 bits of room.
Gf2Poly reduce(Gf2Poly p, const Gf2Poly &m, int d)
{
	size_t room = static_cast<size_t>(d / 64 + 2);
	if (p.size() < room)
		p.resize(room, 0);
	p.push_back(0);
	for (int i = static_cast<int>(p.size() - 1) * 64 - 1; i >= d; i--) {
		if (getBit(p, i))
			addShifted(p, m, i - d);
	}
	p.resize(room);
	return p;
}

} // namespace

int Gf2Degree(const Gf2Poly &p)
{
	for (int j = static_cast<int>(p.size()) - 1; j >= 0; j--) {
		if (p[j] != 0)
			return j * 64 + 63 - __builtin_clzll(p[j]);
	}
	return -1;
}

Gf2Poly Gf2MinimalPolynomial(const Gf2Poly &bits, int count)
{
	if (count < 1 || static_cast<size_t>(count) > bits.size() * 64)
		fail("bad sequence length");
	// The sequence reversed, so that the sum of c_i * s_(n-i) over i is an
	// AND of C with a window of the reversed bits starting at count-1-n.
	Gf2Poly rev((count + 63) / 64 + 1, 0);
	for (int k = 0; k < count; k++) {
		if (getBit(bits, k)) {
			int j = count - 1 - k;
			rev[j / 64] |= 1ull << (j % 64);
		}
	}
	size_t words = static_cast<size_t>(count / 64 + 3);
	Gf2Poly c(words, 0), b(words, 0);
	c[0] = b[0] = 1;
	int l = 0, m = 1;
	for (int n = 0; n < count; n++) {
		int start = count - 1 - n;
		uint64_t acc = 0;
		for (int j = 0; j * 64 <= l; j++)
			acc ^= c[j] & bitsAt(rev, start + j * 64);
		if (__builtin_parityll(acc) == 0) {
			m++;
		} else if (2 * l <= n) {
			Gf2Poly t = c;
			addShifted(c, b, m);
			l = n + 1 - l;
			b = t;
			m = 1;
		} else {
			addShifted(c, b, m);
			m++;
		}
	}
	// C(x) = 1 + c_1 x + ... + c_L x^L gives the characteristic polynomial
	// x^L + c_1 x^(L-1) + ... + c_L.
	Gf2Poly r(static_cast<size_t>(l / 64 + 1), 0);
	for (int i = 0; i <= l; i++) {
		if (getBit(c, i))
			r[(l - i) / 64] |= 1ull << ((l - i) % 64);
	}
	return r;
}

Gf2Poly Gf2PowerOfXMod(uint64_t n, const Gf2Poly &m)
{
	int d = Gf2Degree(m);
	if (d < 1)
		fail("modulus of degree below 1");
	Gf2Poly r(1, 1);
	r = reduce(r, m, d);
	for (int i = 63; i >= 0; i--) {
		r = reduce(square(r), m, d);
		if ((n >> i) & 1u) {
			Gf2Poly shifted(r.size() + 1, 0);
			addShifted(shifted, r, 1);
			r = reduce(shifted, m, d);
		}
	}
	return r;
}

Gf2Poly MtCharacteristicPolynomial()
{
	uint32_t saved[kMtStateWords];
	int savedPosition;
	GetGeneratorState(saved, &savedPosition);

	// Twice the degree and a margin of one bit of each output; any output
	// bit follows the recurrence, and its polynomial is irreducible.
	const int count = 2 * kMtDegree + 64;
	Gf2Poly bits((count + 63) / 64, 0);
	init_genrand(19650218u);
	for (int k = 0; k < count; k++) {
		if (genrand_int32() & 1u)
			bits[k / 64] |= 1ull << (k % 64);
	}
	SetGeneratorState(saved, savedPosition);

	Gf2Poly p = Gf2MinimalPolynomial(bits, count);
	if (Gf2Degree(p) != kMtDegree || (p[0] & 1u) == 0)
		fail("the output bits do not give a polynomial of degree 19937");
	return p;
}

std::vector<uint32_t> MtJumpPolynomial(const Gf2Poly &charPoly, uint64_t n)
{
	Gf2Poly r = Gf2PowerOfXMod(n, charPoly);
	std::vector<uint32_t> words(kMtJumpPolyWords, 0);
	for (int i = 0; i < kMtJumpPolyWords; i++) {
		size_t j = static_cast<size_t>(i / 2);
		if (j < r.size())
			words[i] = static_cast<uint32_t>(r[j] >> (32 * (i % 2)));
	}
	return words;
}

uint64_t MtWordStepsForDraws(uint64_t count)
{
	return (count + kMtStateWords - 1) / kMtStateWords * kMtStateWords;
}
