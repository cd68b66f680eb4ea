// The memory pool, the fatal reporter's log and exit codes, and xcout.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/System.h"
#include "core/Tools.h"
#include "resource/FileSystem.h"
#include "support/TestSupport.h"

TEST(MemoryPool, SmallRequestsUseBlocksAndLargeOnesTheHeap)
{
	void *block = memAlloc(1024);
	void *heap = memAlloc(1025);
	EXPECT_TRUE(IsMemP(block));
	EXPECT_FALSE(IsMemP(heap));
	memFree(heap);

	// The last block given back is the first one handed out again.
	memFree(block);
	EXPECT_EQ(memAlloc(16), block);
	memFree(block);
	memFree(nullptr);
}

TEST(MemoryPool, ExhaustedPoolFallsBackToTheHeap)
{
	std::vector<void *> taken;
	while (PoolFreeBlocks() > 0)
		taken.push_back(memAlloc(1));
	void *p = memAlloc(16);
	EXPECT_FALSE(IsMemP(p));
	memFree(p);
	EXPECT_EQ(PoolFreeBlocks(), 0) << "heap memory must not be given to the pool";
	for (void *b : taken)
		memFree(b);
	EXPECT_EQ(PoolFreeBlocks(), kPoolBlockCount);
}

TEST(MemoryPool, ReallocKeepsSmallBlocksAndMovesLargeOnesToTheHeap)
{
	unsigned char *block = static_cast<unsigned char *>(memAlloc(100));
	for (int i = 0; i < 1024; i++)
		block[i] = static_cast<unsigned char>(i * 7);
	EXPECT_EQ(REAL_memRealloc(block, 1000), block);

	int freeBefore = PoolFreeBlocks();
	unsigned char *moved = static_cast<unsigned char *>(REAL_memRealloc(block, 2000));
	EXPECT_FALSE(IsMemP(moved));
	for (int i = 0; i < 1024; i++)
		ASSERT_EQ(moved[i], static_cast<unsigned char>(i * 7)) << i;
	EXPECT_EQ(PoolFreeBlocks(), freeBefore + 1);
	EXPECT_EQ(memAlloc(1), block) << "the block is free again";

	void *one = REAL_memRealloc(moved, 0);
	EXPECT_NE(one, nullptr);
	memFree(one);
}

TEST(MemoryPool, BrokenRequestsAreFatal)
{
	EXPECT_FATAL(REAL_memAlloc(-1), "System", "REAL_memAlloc");
	EXPECT_FATAL(REAL_memAlloc(2100000001), "System", "REAL_memAlloc");
	EXPECT_FATAL(REAL_memRealloc(malloc(4), -1), "System", "REAL_memRealloc");
	EXPECT_FATAL(REAL_memRealloc(malloc(4), 2100000001), "System", "REAL_memRealloc");
	char *block = static_cast<char *>(memAlloc(8));
	EXPECT_FATAL(memFree(block + 8), "System", "IsMemP");
}

TEST(MemoryClone, CopiesTheBytes)
{
	const char text[] = "pitch";
	char *copy = static_cast<char *>(memClone(sizeof text, text));
	EXPECT_STREQ(copy, "pitch");
	EXPECT_NE(copy, text);
	memFree(copy);
}

TEST(Xcout, FormatsTextsOfAnyLength)
{
	char *shortText = xcout("%s (%d) %s", "Engine", 42, "EndFrame");
	EXPECT_STREQ(shortText, "Engine (42) EndFrame");
	memFree(shortText);

	// A 10-character format whose result needs several doublings.
	char *longText = xcout("%300s%s", "", "");
	EXPECT_EQ(std::string(longText), std::string(300, ' '));
	memFree(longText);

	std::string big(5000, 'b');
	char *bigText = xcout("<%s>", big.c_str());
	EXPECT_EQ(std::string(bigText), "<" + big + ">");
	memFree(bigText);
}

// Each try formats into a pool block with room n + 10 (n = the format's
// length + 128, doubled after every try that fell short) and stores a zero
// just past the room. A block given back is the next one handed out, so
// every try lands in the same block and leaves its zero behind where the
// later tries' text does not reach: the zeros past the text show the rooms
// tried. Both formats are 10 characters long, so the rooms run 148, 286,
// 562.
TEST(Xcout, TriesRoomsOf148Then286Then562)
{
	struct {
		const char *format;
		int length;
		std::vector<int> zeros; // past the text, the text's own end first
	} cases[] = {
		// 140 characters: too long for the first try, though it fits its room.
		{"%-136s|%s|", 140, {140, 148, 286}},
		// 280 characters: the third try.
		{"%-276s|%s|", 280, {280, 286, 562}},
	};
	for (auto &c : cases) {
		SCOPED_TRACE(c.format);
		ASSERT_EQ(strlen(c.format), 10u);
		char *block = static_cast<char *>(memAlloc(1024));
		memset(block, 0x5A, 1024);
		memFree(block);
		char *text = xcout(c.format, "", "ab");
		ASSERT_EQ(text, block) << "every try takes the block the last one gave back";
		EXPECT_EQ(strlen(text), static_cast<size_t>(c.length));
		std::vector<int> zeros;
		for (int i = c.length; i < 1024; i++)
			if (text[i] == 0)
				zeros.push_back(i);
		EXPECT_EQ(zeros, c.zeros);
		memFree(text);
	}
}

// A fatal error before the kit runs: one log line naming the reporter and
// the check, the same line on stderr, exit code 3.
TEST(FatalReport, BeforeTheKitWritesOneLogLineAndExitsWith3)
{
	// (A text file: its lines end in CR LF on Windows.)
	auto readLog = [] {
		std::string text = readFileBytes(ErrorLogPath());
		if (kOnWindows)
			std::erase(text, '\r');
		return text;
	};
	EXPECT_EXIT(error2("Engine", 123, "EndFrame"), ::testing::ExitedWithCode(3),
	            stderrHas("System \\([0-9]+\\) error2: Engine \\(123\\) EndFrame"));
	std::string log = readLog();

	EXPECT_NE(log.find("error2: Engine (123) EndFrame\n"), std::string::npos) << log;
	EXPECT_EQ(log.rfind("System (", 0), 0u) << log;
	EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;

	// The next run's first line replaces the file.
	EXPECT_EXIT(error2("Keyboard", 7, "KeyFrame"), ::testing::ExitedWithCode(3), stderrHas("Keyboard"));
	log = readLog();
	EXPECT_EQ(log.find("Engine"), std::string::npos) << log;
	EXPECT_NE(log.find("error2: Keyboard (7) KeyFrame\n"), std::string::npos) << log;
}

TEST(FatalReport, ALogThatCannotBeWrittenEndsWithCode2)
{
	SKIP_ON_WINDOWS("the log there is the fixed C:\\tmp file, whose folder the test cannot take away");
	TempDir dir;
	writeFileBytes(dir.file("file"), "not a folder");
	// The state folder lies below a plain file, so the log cannot be opened:
	// the file layer's own report re-enters the reporter.
	setenv("XDG_STATE_HOME", dir.file("file").c_str(), 1);
	EXPECT_EXIT(error2("Engine", 1, "EndFrame"), ::testing::ExitedWithCode(2), stderrHas(""));
}
