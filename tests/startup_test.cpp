// The whole program, started as a player would start it but headless and
// scripted: its exit codes, what it writes and what it shows on a fatal
// error.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/kitTest.h"
#include "support/TestSupport.h"

namespace {

const std::string kOldSave = "not the game's own save bytes\r\n";

} // namespace

TEST(Program, EscapeOrClosingTheWindowEndsWithZeroAndSaves)
{
	for (const char *script : {"3 key down escape\n", "3 close\n", "2 mouse 5 5\n"}) {
		SCOPED_TRACE(script);
		TempDir dir;
		GameRun r = runGame(dir, script);
		EXPECT_EQ(r.code, 0) << r.err;
		EXPECT_TRUE(std::filesystem::exists(dir.file("HurlbatSave.dat")));
	}
}

TEST(Program, NoWindowMeansExitOneAndTheSaveFileUntouched)
{
	TempDir dir;
	writeFileBytes(dir.file("HurlbatSave.dat"), kOldSave);
	GameRun r = runGame(dir, "3 close\n", "-u HURLBAT_HEADLESS SDL_VIDEODRIVER=no-such-driver");
	EXPECT_EQ(r.code, 1) << r.err;
	EXPECT_EQ(readFileBytes(dir.file("HurlbatSave.dat")), kOldSave);
}

TEST(Program, FatalErrorOnScreenShowsTheReportAndEndsWithOne)
{
	TempDir dir;
	writeFileBytes(dir.file("HurlbatSave.dat"), kOldSave);
	GameRun r = runGame(dir, "2 fail keyboard\n5 capture report.png\n20 key down escape\n60 close\n");
	EXPECT_EQ(r.code, 1) << r.err;
	EXPECT_NE(r.err.find("error2: Keyboard ("), std::string::npos) << r.err;
	EXPECT_EQ(readFileBytes(dir.file("HurlbatSave.dat")), kOldSave) << "a fatal end writes nothing";

	std::vector<unsigned int> px(320 * 240);
	ASSERT_EQ(kitLoadCapture(dir.file("report.png").c_str(), px.data()), 0);
	EXPECT_EQ(px[239 * 320 + 319] & 0xFFFFFF, 0x000040u) << "the dark blue report";
	int lit = 0;
	for (int y = 0; y < 100; y++)
		for (int x = 0; x < 320; x++)
			lit += (px[y * 320 + x] & 0xFFFFFF) != 0x000040u;
	EXPECT_GT(lit, 500) << "with its lines of text";
}

TEST(Program, FatalErrorOnScreenAlsoEndsWhenTheWindowCloses)
{
	TempDir dir;
	GameRun r = runGame(dir, "2 fail keyboard\n30 close\n");
	EXPECT_EQ(r.code, 1) << r.err;
}

TEST(Program, FatalErrorBeforeTheKitIsLoggedAndEndsWithThree)
{
	TempDir dir;
	writeFileBytes(dir.file("HurlbatSave.dat"), kOldSave);
	GameRun r = runGame(dir, "3 close\n", "HURLBAT_SEED=12x");
	EXPECT_EQ(r.code, 3) << r.err;
	std::string log = readFileBytes(dir.file("hurlbat/Vornel_Log.txt"));
	EXPECT_NE(log.find("error2: Main ("), std::string::npos) << log;
	EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
	EXPECT_EQ(readFileBytes(dir.file("HurlbatSave.dat")), kOldSave);
}
