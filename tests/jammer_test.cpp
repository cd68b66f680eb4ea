// The save scrambler.
#include <random>
#include <string>
#include <vector>

#include "save/Jammer.h"
#include "support/TestSupport.h"

namespace {

// Copies the bytes into an autoList one element at a time, lets Jammer change that list in place,
// then copies its count bytes back out, so each test compares plain vectors.
std::vector<unsigned char> jam(std::vector<unsigned char> bytes)
{
	autoList<unsigned char> list;
	for (unsigned char c : bytes)
		list.AddElement(c);
	Jammer(&list);
	return std::vector<unsigned char>(list.buffer, list.buffer + list.count);
}

// Keeps the low byte of each draw; the fixed seeds at each call make every run see the same bytes.
std::vector<unsigned char> randomBytes(std::mt19937 &random, int n)
{
	std::vector<unsigned char> bytes(n);
	for (unsigned char &c : bytes)
		c = static_cast<unsigned char>(random());
	return bytes;
}

} // namespace

// A single byte comes out as its bitwise complement: 0x41 ^ 0xFF gives 0xBE.
TEST(Jammer, OneByteIsOnlyComplemented) { EXPECT_EQ(jam({0x41}), std::vector<unsigned char>{0xBE}); }

// Every save file on disk depends on the scrambler staying the same: this
// is the stored form of a short text, fixed for good.
TEST(Jammer, StoredFormOfAKnownTextNeverChanges)
{
	std::string text = "Hurlbat\r\n0\r\n";
	std::vector<unsigned char> stored = jam(std::vector<unsigned char>(text.begin(), text.end()));
	const std::vector<unsigned char> expected = {0xB5, 0x84, 0x86, 0x8C, 0x96, 0x97, 0x84, 0xEB, 0xEE, 0xC8, 0xEB, 0xF0};
	EXPECT_EQ(stored, expected);
}

TEST(Jammer, IsItsOwnInverse)
{
	std::mt19937 random(7);
	for (int n : {1, 2, 3, 4, 5, 27, 255, 256, 1023, 1024, 1025, 4099}) {
		SCOPED_TRACE(n);
		std::vector<unsigned char> bytes = randomBytes(random, n);
		std::vector<unsigned char> stored = jam(bytes);
		EXPECT_EQ(stored.size(), bytes.size());
		// Only lengths above eight are held to coming out different; shorter ones are checked just
		// for size and round trip.
		if (n > 8) {
			EXPECT_NE(stored, bytes);
		}
		// Scrambling the stored form again must give back the input exactly, at every length
		// tried, including the powers of two and their neighbours.
		EXPECT_EQ(jam(stored), bytes);
	}
}

TEST(Jammer, ChangingOneByteChangesOnlyItsStoredByte)
{
	std::mt19937 random(11);
	for (int n : {2, 9, 100}) {
		std::vector<unsigned char> bytes = randomBytes(random, n);
		std::vector<unsigned char> before = jam(bytes);
		for (int at : {0, n / 2, n - 1}) {
			for (int k : {1, 77, 255}) {
				SCOPED_TRACE(testing::Message() << "n " << n << " at " << at << " k " << k);
				std::vector<unsigned char> changed = bytes;
				changed[at] = static_cast<unsigned char>(changed[at] + k);
				std::vector<unsigned char> after = jam(changed);
				for (int i = 0; i < n; i++)
					EXPECT_EQ(after[i], static_cast<unsigned char>(before[i] - (i == at ? k : 0)));
			}
		}
	}
}

TEST(Jammer, EmptyListIsFatal)
{
	autoList<unsigned char> list;
	// Both an empty list and a null list must end in the fatal report from Jammer, and neither may
	// return.
	EXPECT_FATAL(Jammer(&list), "Jammer", "Jammer");
	EXPECT_FATAL(Jammer(nullptr), "Jammer", "Jammer");
}
