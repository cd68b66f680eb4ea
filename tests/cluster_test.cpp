// Cluster files: the cipher calls, packing and reading back, and what the
// reader makes of damaged files.
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/System.h"
#include "resource/ClusterCipher.h"
#include "resource/ResourceCluster.h"
#include "support/TestSupport.h"
#include "tools/pack/ClusterPack.h"

namespace {

std::string fromHex(const char *hex)
{
	std::string out;
	for (size_t i = 0; hex[i] && hex[i + 1]; i += 2) {
		if (hex[i] == ' ') {
			i--;
			continue;
		}
		out += static_cast<char>(std::stoi(std::string(hex + i, 2), nullptr, 16));
	}
	return out;
}

unsigned char *bytes(std::string &s) { return reinterpret_cast<unsigned char *>(s.data()); }

std::string le32(unsigned int v)
{
	std::string s(4, '\0');
	for (int i = 0; i < 4; i++)
		s[i] = static_cast<char>((v >> (8 * i)) & 0xff);
	return s;
}

std::string values(std::initializer_list<unsigned int> list)
{
	std::string s;
	for (unsigned int v : list)
		s += le32(v);
	return s;
}

std::string listBytes(autoList<unsigned char> *list)
{
	return std::string(reinterpret_cast<const char *>(list->buffer), list->count);
}

std::string readEntry(const std::string &path, int n)
{
	autoList<unsigned char> *list = ReadBinaryByResourceCluster(path.c_str(), n);
	std::string out = listBytes(list);
	delete list;
	return out;
}

std::string pack(const std::vector<std::string> &payloads)
{
	std::string file, error;
	EXPECT_TRUE(PackCluster(payloads, file, error)) << error;
	return file;
}

} // namespace

// The published Camellia test vectors, through the calls the game makes.
TEST(ClusterCipher, MatchesTheStandardVectors)
{
	struct {
		const char *key, *plain, *cipher;
	} vectors[] = {
		{"0123456789abcdeffedcba9876543210", "0123456789abcdeffedcba9876543210",
		 "67673138549669730857065648eabe43"},
		{"0123456789abcdeffedcba987654321000112233445566778899aabbccddeeff",
		 "0123456789abcdeffedcba9876543210", "9acc237dff16d76c20ef7c919e3a7509"},
	};
	for (auto &v : vectors) {
		std::string key = fromHex(v.key);
		ClusterCipher_st *cipher = CreateClusterCipher(bytes(key), static_cast<int>(key.size()));
		// Three copies in one call: every block is enciphered on its own.
		std::string data = fromHex(v.plain) + fromHex(v.plain) + fromHex(v.plain);
		ClusterEncryptBlocks(cipher, bytes(data), 3);
		std::string expected = fromHex(v.cipher);
		EXPECT_EQ(data, expected + expected + expected) << v.key;
		ClusterDecryptBlocks(cipher, bytes(data), 3);
		EXPECT_EQ(data.substr(0, 16), fromHex(v.plain)) << v.key;
		EXPECT_EQ(data.substr(32, 16), fromHex(v.plain)) << v.key;
	}
}

// Chaining: each block is XORed with the previous cipher block (the start
// value for the first) before it is enciphered; the start value may be a
// block of the data itself, read before the data changes.
TEST(ClusterCipher, ChainsFromAStartValueInsideTheData)
{
	std::string key = fromHex("000102030405060708090a0b0c0d0e0f");
	ClusterCipher_st *cipher = CreateClusterCipher(bytes(key), 16);
	std::string plain;
	for (int i = 0; i < 48; i++)
		plain += static_cast<char>(i * 37 + 5);

	std::string expected = plain;
	std::string previous = plain.substr(32, 16); // the last block as start value
	for (int b = 0; b < 3; b++) {
		for (int i = 0; i < 16; i++)
			expected[16 * b + i] ^= previous[i];
		ClusterEncryptBlocks(cipher, bytes(expected) + 16 * b, 1);
		previous = expected.substr(16 * b, 16);
	}

	std::string chained = plain;
	ClusterEncryptChain(cipher, bytes(chained) + 32, bytes(chained), 3);
	EXPECT_EQ(chained, expected);
	ClusterDecryptChain(cipher, bytes(plain) + 32, bytes(chained), 3);
	EXPECT_EQ(chained, plain);
}

TEST(ClusterCipher, RejectsKeysOfOtherLengths)
{
	unsigned char key[24] = {};
	EXPECT_FATAL(CreateClusterCipher(key, 24), "ClusterCipher", "CreateClusterCipher");
}

// A block packed once and kept here: if the keys or the passes ever change,
// the cluster files made before stop reading, and this test says so.
TEST(ClusterEntry, DeciphersABlockPackedEarlier)
{
	std::string block = fromHex("2a5f27d5638757c29cb49b9baeae6b4b3f4974668166460b99a22955d6ba1fa5");
	DecipherClusterEntry(bytes(block), 32);
	EXPECT_EQ(block.substr(0, 8), std::string("Hurlbat\xff", 8));
}

// An entry enciphered by hand, one block at a time, with the command-line
// tool `openssl enc -nopad` (-camellia-256-ecb with the outer key,
// -camellia-128-ecb with the inner key, as the key builders make them),
// undoing the reader's five passes from the last to the first; only the
// resulting bytes are kept here. A pass in the wrong order or direction, a
// ring started from the wrong block or a swapped key fails here, even when
// the packing tool and the reader agree with each other.
TEST(ClusterEntry, DeciphersAnEntryEncipheredByHand)
{
	const char *enciphered = "0c99012b403203a909f8bc734bf9999c8aa3ac0b3124f2326158ef1b74f0ba9f"
	                         "49db9e525eb8161308b82fa1a967293d";
	// Payload (a 255 inside it), end marker, filler, trailer.
	const std::string payload("Hurlbat \xff KAT", 13);
	std::string plain = payload + "\xff" + fromHex("202122232425262728292a2b2c2d2e2f3031") +
	                    fromHex("a0a1a2a3a4a5a6a7a8a9aaabacadaeaf");
	std::string block = fromHex(enciphered);
	ASSERT_EQ(block.size(), 48u);
	DecipherClusterEntry(bytes(block), 48);
	EXPECT_EQ(block, plain);

	TempDir dir;
	writeFileBytes(dir.file("K.grp"), values({1, 0, 16, 64}) + fromHex(enciphered));
	EXPECT_EQ(readEntry(dir.file("K.grp"), 0), payload);
}

TEST(ClusterEntry, EncipherIsTheInverseOfDecipher)
{
	std::string plain;
	for (int i = 0; i < 16 * 5; i++)
		plain += static_cast<char>(i * 11);
	std::string block = plain;
	EncipherClusterEntry(bytes(block), 80);
	EXPECT_NE(block, plain);
	DecipherClusterEntry(bytes(block), 80);
	EXPECT_EQ(block, plain);
	EXPECT_FATAL(DecipherClusterEntry(bytes(block), 16), "ResourceCluster", "DecipherClusterEntry");
	EXPECT_FATAL(DecipherClusterEntry(bytes(block), 40), "ResourceCluster", "DecipherClusterEntry");
}

// Payloads of every awkward length around the block size, a few megabytes,
// and payloads made of the end-marker byte, all in one cluster file.
TEST(ClusterFile, PackedEntriesReadBackByteForByte)
{
	std::vector<std::string> payloads;
	for (int length : {0, 1, 15, 16, 17, 31, 32, 1000, 3 * 1024 * 1024 + 5}) {
		std::string varied(length, '\0');
		for (int i = 0; i < length; i++)
			varied[i] = static_cast<char>((i * 7 + length) & 0xff); // holds 255s too
		payloads.push_back(varied);
		payloads.push_back(std::string(length, '\xff'));
	}
	TempDir dir;
	writeFileBytes(dir.file("T.grp"), pack(payloads));
	for (size_t i = 0; i < payloads.size(); i++) {
		autoList<unsigned char> *list = ReadBinaryByResourceCluster(dir.file("T.grp").c_str(), static_cast<int>(i));
		EXPECT_EQ(list->count, static_cast<int>(payloads[i].size())) << "entry " << i;
		EXPECT_EQ(list->capacity, list->count) << "entry " << i;
		EXPECT_TRUE(listBytes(list) == payloads[i]) << "entry " << i;
		delete list;
	}
}

TEST(ClusterFile, FifteenBytesFitTheSmallestBlock)
{
	std::string file = pack({std::string("fifteen bytes!!")});
	// Count, one slot, two offsets, then a single 32-byte block.
	EXPECT_EQ(file.substr(0, 16), values({1, 0, 16, 48}));
	EXPECT_EQ(file.size(), 48u);
}

TEST(ClusterFile, IdenticalEntriesShareOneBlock)
{
	std::vector<std::string> payloads;
	for (int i = 0; i < 9; i++)
		payloads.push_back(std::string(100 + i, static_cast<char>('a' + i)));
	payloads[7] = payloads[3];
	std::string file = pack(payloads);
	TempDir dir;
	writeFileBytes(dir.file("T.se"), file);

	std::string slots = file.substr(4, 4 * 9);
	EXPECT_EQ(slots.substr(4 * 3, 4), slots.substr(4 * 7, 4));
	// Eight distinct payloads: nine offsets, eight 128-byte blocks.
	EXPECT_EQ(file.size(), 4u * (1 + 9 + 9) + 8u * 128);
	EXPECT_EQ(readEntry(dir.file("T.se"), 7), payloads[3]);
	EXPECT_EQ(readEntry(dir.file("T.se"), 8), payloads[8]);
	EXPECT_EQ(pack(payloads), file) << "packing must be reproducible";
}

TEST(ClusterFile, PayloadIsEmptyWithoutAnEndMarker)
{
	// 48 bytes of which the first 32 hold no 255; the trailer does.
	std::string block(48, '\x41');
	block.replace(32, 16, std::string(16, '\xff'));
	EncipherClusterEntry(bytes(block), 48);
	TempDir dir;
	writeFileBytes(dir.file("T.mus"), values({1, 0, 16, 64}) + block);
	EXPECT_EQ(readEntry(dir.file("T.mus"), 0), "");
}

// Damaged files: each ends in the report of the check that finds it.
TEST(ClusterFile, DamagedFilesEndInTheirReports)
{
	std::string good = PackClusterBlock("abc", 1); // 32 bytes
	std::string block48 = PackClusterBlock(std::string(20, 'x'), 2);
	struct Case {
		const char *what;
		std::string file;
		int entry;
		const char *stem, *function;
	} cases[] = {
		{"no entries", values({0, 12}), 0, "ResourceCluster", "ReadBinaryByResourceCluster"},
		{"negative entry", values({1, 0, 16, 48}) + good, -1, "ResourceCluster", "ReadBinaryByResourceCluster"},
		{"entry = count", values({1, 0, 16, 48}) + good, 1, "ResourceCluster", "ReadBinaryByResourceCluster"},
		{"block of 16", values({1, 0, 16, 32}) + good.substr(0, 16), 0, "ResourceCluster", "ReadBinaryByResourceCluster"},
		{"block of 40", values({1, 0, 16, 56}) + good + "12345678", 0, "ResourceCluster", "ReadBinaryByResourceCluster"},
		{"end before start", values({1, 0, 48, 16}) + good, 0, "ResourceCluster", "ReadBinaryByResourceCluster"},
		{"empty file", "", 0, "File", "readValue"},
		{"short count", std::string("\x01\x00", 2), 0, "File", "readValue"},
		{"count above the limit", values({2100000001u}), 0, "File", "readValue"},
		{"slot table cut short", values({3, 0}), 1, "File", "readValue"},
		{"slot past the offsets", values({1, 100, 16, 48}) + good, 0, "File", "readValue"},
		{"block past the end", values({1, 0, 16, 64}) + good, 0, "File", "fileRead"},
		{"start past the end", values({1, 0, 1000, 1032}) + good, 0, "File", "fileRead"},
		{"slot beyond any position", values({2, 2000000000u, 0}), 0, "File", "fileSeek"},
		// 4 x (1 + 1 + 530,000,000) = 2,120,000,008: a position the format's
		// offsets can name, past this file's end.
		{"slot within the offsets' range, past the end", values({1, 530000000u}), 0, "File", "readValue"},
		{"entry beyond any position", values({2000000000u}), 600000000, "File", "fileSeek"},
	};
	TempDir dir;
	for (Case &c : cases) {
		SCOPED_TRACE(c.what);
		std::string path = dir.file("bad.grp");
		writeFileBytes(path, c.file);
		EXPECT_FATAL(ReadBinaryByResourceCluster(path.c_str(), c.entry), c.stem, c.function);
	}
	EXPECT_FATAL(ReadBinaryByResourceCluster(dir.file("missing.grp").c_str(), 0), "File", "fileOpen");

	// The good forms of the same files read.
	writeFileBytes(dir.file("ok.grp"), values({1, 0, 16, 48}) + good);
	EXPECT_EQ(readEntry(dir.file("ok.grp"), 0), "abc");
	writeFileBytes(dir.file("ok48.grp"), values({1, 0, 16, 64}) + block48);
	EXPECT_EQ(readEntry(dir.file("ok48.grp"), 0), std::string(20, 'x'));
}

// A damaged offset naming a block of nearly 2,000,000,000 bytes must fail
// on the short read without first claiming that much memory.
TEST(ClusterFile, HugeBlockPastTheEndClaimsNoMemory)
{
#ifdef _WIN32
	GTEST_SKIP() << "Windows has no address-space limit for a process";
#endif
	TempDir dir;
	std::string path = dir.file("huge.grp");
	writeFileBytes(path, values({1, 0, 16, 16 + 1999999984u}) + PackClusterBlock("abc", 1));
	auto readWithLittleRoom = [&] {
		// Allow the child only half a gigabyte more address space.
		long pages = 0;
		FILE *statm = fopen("/proc/self/statm", "r");
		if (!statm || fscanf(statm, "%ld", &pages) != 1)
			abort();
		fclose(statm);
		rlimit limit;
		limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(pages) * 4096 + (512L << 20);
		setrlimit(RLIMIT_AS, &limit);
		ReadBinaryByResourceCluster(path.c_str(), 0);
	};
	EXPECT_FATAL(readWithLittleRoom(), "File", "fileRead");
}
