// The file layer: whole-file reads and writes, 32-bit values, text lines,
// Windows-style paths, and the reports of every failure.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "kit/kitTest.h"
#include "resource/File.h"
#include "resource/FileSystem.h"
#include "support/TestSupport.h"

namespace {
// Copies each line into a std::string, so lists compare by content rather than by pointer.
std::vector<std::string> linesOf(autoList<char *> *lines)
{
	std::vector<std::string> out;
	for (int i = 0; i < lines->count; i++)
		out.push_back(lines->GetElement(i));
	return out;
}
} // namespace

TEST(File, WholeFilesRoundTripAndEmptyFilesReadAsEmptyLists)
{
	TempDir dir;
	autoList<unsigned char> bytes;
	// Values repeat 0..250, so a shift or lost byte shows up in the memcmp below.
	for (int i = 0; i < 3000; i++)
		bytes.AddElement(static_cast<unsigned char>(i % 251));
	// The file's name is rebuilt with dir.file for each call.
	writeBinary(dir.file("data.bin").c_str(), &bytes);
	autoList<unsigned char> *back = readBinary(dir.file("data.bin").c_str());
	ASSERT_EQ(back->count, 3000);
	// readBinary sizes its list to the file exactly, with no spare capacity.
	EXPECT_EQ(back->capacity, 3000);
	EXPECT_EQ(memcmp(back->buffer, bytes.buffer, 3000), 0);
	// The caller owns the list readBinary returns and deletes it.
	delete back;

	writeFileBytes(dir.file("empty"), "");
	autoList<unsigned char> *empty = readBinary(dir.file("empty").c_str());
	EXPECT_EQ(empty->count, 0);
	// An empty file still gives a non-null buffer with count 0.
	EXPECT_NE(empty->buffer, nullptr);
	delete empty;

	autoList<unsigned char> none;
	// Writing an empty list is fatal. The report comes from autoList's ElementAt, so writeBinary
	// reaches element 0 even when there are no elements.
	EXPECT_FATAL(writeBinary(dir.file("x").c_str(), &none), "autoList", "autoList<unsigned char>::ElementAt");
}

TEST(File, BackslashPathsAreMapped)
{
	TempDir dir;
	mkdir(dir.file("sub").c_str(), 0700);
	writeFileBytes(dir.file("sub/f.txt"), "line\n");
	// Each backslash must be read as a path separator. "line\n" is 5 bytes.
	std::string windowsStyle = dir.path() + "\\sub\\f.txt";
	EXPECT_TRUE(fileExists(windowsStyle.c_str()));
	EXPECT_EQ(getFileSize(windowsStyle.c_str()), 5);
	EXPECT_FALSE(fileExists(dir.file("sub\\missing").c_str()));
}

// The installed data folder is the executable's folder and a relative step
// made plain: it reads as the standard library's lexical form would.
TEST(File, NormalPathTakesOutDotStepsAsTheStandardFormDoes)
{
	// The cases cover ".." at the root, trailing and doubled slashes, ".." past a relative start,
	// and the empty path. Each must match lexically_normal exactly.
	const char *paths[] = {
	    "/usr/games/../share/hurlbat", "/usr/games/./../share//hurlbat/", "/..", "/../a", "a/..", "a/../..",
	    "../a/..", "a/b/.", "a/b/..", "./", ".", "..", "//a//b", "a/./b/../../c", "", "../../x/y/../z",
	};
	for (const char *path : paths)
		EXPECT_EQ(NormalPath(path), std::filesystem::path(path).lexically_normal().string()) << path;
}

TEST(File, SizesUpToTheLimitAreAccepted)
{
	TempDir dir;
	std::string path = dir.file("sparse");
	writeFileBytes(path, "");
	// truncate makes a sparse file, so the size can be large without writing data. 2100000000 is
	// accepted, and one byte more is fatal.
	ASSERT_EQ(truncate(path.c_str(), 2100000000LL), 0);
	EXPECT_EQ(getFileSize(path.c_str()), 2100000000);
	ASSERT_EQ(truncate(path.c_str(), 2100000001LL), 0);
	EXPECT_FATAL(getFileSize(path.c_str()), "File", "getFileSize");
}

TEST(File, ValuesAreLittleEndianAndBoundedByTheLimit)
{
	TempDir dir;
	struct Case {
		std::string bytes;
		int expected; // -1: fatal readValue
	};
	// Bytes are read low byte first. Raising the first byte of the 2100000000 case by one gives
	// 2100000001, one past the limit, hence fatal. The second case reads 0x01 + 0x02 * 256 =
	// 0x0201.
	std::vector<Case> cases = {
		{std::string("\x00\x75\x2B\x7D", 4), 2100000000},
		{std::string("\x01\x02\x00\x00", 4), 0x0201},
		{std::string("\x01\x75\x2B\x7D", 4), -1},
		{std::string("\x05\x00", 2), -1}, // past the end: not a readChar report
	};
	for (const Case &c : cases) {
		// Each case rewrites the file and opens it anew.
		writeFileBytes(dir.file("v"), c.bytes);
		FILE *fp = fileOpen(dir.file("v").c_str(), "rb");
		if (c.expected >= 0)
			EXPECT_EQ(readValue(fp), c.expected);
		else
			EXPECT_FATAL(readValue(fp), "File", "readValue");
		fileClose(fp);
	}
}

TEST(File, TextLines)
{
	TempDir dir;
	struct Case {
		std::string text;
		std::vector<std::string> lines;
	};
	// A "\r\n" ending is stripped like "\n". A final newline adds no empty line, but an empty line
	// between two others is kept. An empty file gives no lines.
	std::vector<Case> cases = {
		{"a\n\nb", {"a", "", "b"}},
		{"one\r\ntwo\r\n", {"one", "two"}},
		{"last\n", {"last"}},
		{"", {}},
	};
	for (const Case &c : cases) {
		writeFileBytes(dir.file("t.txt"), c.text);
		autoList<char *> *lines = readLines(dir.file("t.txt").c_str());
		EXPECT_EQ(linesOf(lines), c.lines) << c.text;
		// The lines list is trimmed to its count.
		EXPECT_EQ(lines->capacity, lines->count);
		// Each line is freed with memFree before the list itself is deleted.
		for (int i = 0; i < lines->count; i++)
			memFree(lines->GetElement(i));
		delete lines;
	}
}

// Before the report, a failed open leaves one line in the on-screen text,
// naming the path as the game wrote it (not as this system spells it) and
// the mode.
TEST(File, AFailedOpenLeavesItsLineInTheScreenText)
{
	TempDir dir;
	struct {
		const char *path, *mode, *line;
	} cases[] = {
		{"missing.dat", "rb", "Can not open 'missing\\.dat' as 'rb' mode\\.\n"},
		{"sub\\Picture.txt", "rt", "Can not open 'sub\\\\Picture\\.txt' as 'rt' mode\\.\n"},
	};
	for (auto &c : cases) {
		SCOPED_TRACE(c.path);
		// The child changes into the temporary folder so the relative paths resolve there. Its
		// atexit handler prints the on-screen text after the fatal report, so that text must
		// follow the report on stderr. The run must end with exit code 3.
		EXPECT_EXIT(
			{
				if (chdir(dir.path().c_str()) != 0)
					abort();
				atexit([] { fprintf(stderr, "screen text: <%s>\n", kitDebugText()); });
				fileOpen(c.path, c.mode);
			},
			::testing::ExitedWithCode(3), stderrHas(fatalPattern("File", "fileOpen") + "\nscreen text: <" + c.line + ">"));
	}
}

TEST(File, FailuresAreFatal)
{
	TempDir dir;
	writeFileBytes(dir.file("short"), "abc");
	std::string missing = dir.file("missing");
	EXPECT_FATAL(fileOpen(missing.c_str(), "rb"), "File", "fileOpen");
	EXPECT_FATAL(fileOpen(nullptr, "rb"), "File", "fileOpen");
	EXPECT_FATAL(fileOpen(missing.c_str(), nullptr), "File", "fileOpen");
	EXPECT_FATAL(readBinary(missing.c_str()), "File", "fileOpen");
	EXPECT_FATAL(readBinary(nullptr), "File", "readBinary");
	EXPECT_FATAL(writeBinary(nullptr, nullptr), "File", "writeBinary");

	FILE *fp = fileOpen(dir.file("short").c_str(), "rb");
	char buffer[8];
	// "short" holds 3 bytes, so asking for 4 is fatal rather than a short read.
	EXPECT_FATAL(fileRead(fp, buffer, 4), "File", "fileRead");
	EXPECT_FATAL(fileRead(nullptr, buffer, 1), "File", "fileRead");
	EXPECT_FATAL(fileRead(fp, nullptr, 1), "File", "fileRead");
	EXPECT_FATAL(fileRead(fp, buffer, -1), "File", "fileRead");
	EXPECT_FATAL(fileWrite(fp, buffer, 1), "File", "fileWrite"); // opened for reading
	EXPECT_FATAL(fileSeek(fp, -1), "File", "fileSeek");
	EXPECT_FATAL(fileSeek(fp, 2147483648LL), "File", "fileSeek");
	// Seeking past the end is allowed. readChar then gives -1, as it does at offset 3, the end of
	// "abc".
	fileSeek(fp, 2147483647LL); // past the end, as the stored offsets can say
	EXPECT_EQ(readChar(fp), -1);
	fileSeek(fp, 1);
	EXPECT_EQ(readChar(fp), 'b');
	fileSeek(fp, 3);
	EXPECT_EQ(readChar(fp), -1);
	fileClose(fp);
}

TEST(File, EveryFatalReportNamesTheFileOnStderr)
{
	TempDir dir;
	writeFileBytes(dir.file("short"), "abc");
	writeFileBytes(dir.file("value"), std::string("\x01\x75\x2B\x7D", 4));
	// fp and vp stay open in the parent: each failure runs in a death test's child.
	const std::string missing = dir.file("missing"), shortFile = dir.file("short"), value = dir.file("value");
	FILE *fp = fileOpen(shortFile.c_str(), "rb");
	FILE *vp = fileOpen(value.c_str(), "rb");
	char buffer[8];
	struct Case {
		std::function<void()> failure;
		std::string line; // the line before the report
	};
	const Case cases[] = {
		{[&] { fileOpen(missing.c_str(), "rb"); }, "can not open '" + missing + "': No such file or directory"},
		{[&] { readBinary(missing.c_str()); }, "can not open '" + missing + "': No such file or directory"},
		{[&] { fileOpen((missing + "/x").c_str(), "wb"); }, "can not create '" + missing + "/x': No such file or directory"},
		{[&] { fileRead(fp, buffer, 4); }, "can not read '" + shortFile + "': the file ends early"},
		{[&] { fileWrite(fp, buffer, 1); }, "can not write '" + shortFile + "': Bad file descriptor"},
		{[&] { fileSeek(fp, -1); }, "can not seek in '" + shortFile + "': position out of range"},
		{[&] { readValue(vp); }, "can not read '" + value + "': a value is out of range"},
		{[&] { readValue(fp); }, "can not read '" + shortFile + "': the file ends early"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.line);
		// Each report must appear on stderr as "File: " plus its line. regex_replace escapes
		// parentheses and dots so paths and messages match literally.
		EXPECT_DEATH(c.failure(), "File: " + std::regex_replace(c.line, std::regex("[().]"), "\\$&") + "\n");
	}
	fileClose(fp);
	fileClose(vp);
}
