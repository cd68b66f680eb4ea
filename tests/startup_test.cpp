// The whole program, started as a player would start it but headless and
// scripted: its exit codes, what it writes and what it shows on a fatal
// error.

#include <algorithm>
#include <cstdio>
#include <regex>
#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Main.h"
#include "core/Version.h"
#include "kit/kit.h"
#include "kit/kitTest.h"
#include "save/Jammer.h"
#include "support/TestSupport.h"

namespace {

const std::string kOldSave = "not the game's own save bytes\r\n";

// Whether a capture shows the dark blue fatal report.
bool showsBlueReport(const std::string &png)
{
	std::vector<unsigned int> px(320 * 240);
	return kitLoadCapture(png.c_str(), px.data()) == 0 && (px[239 * 320 + 319] & 0xFFFFFF) == 0x000040u;
}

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

TEST(Program, TheWindowTitleNamesTheBuildDate)
{
	EXPECT_EQ(std::string(WindowTitle()), std::string("Hurlbat -- built: ") + HURLBAT_BUILD_DATE);
	EXPECT_TRUE(std::regex_match(WindowTitle(), std::regex("Hurlbat -- built: (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|"
	                                                       "Nov|Dec) [ 1-3][0-9] [0-9]{4} [0-2][0-9]:[0-5][0-9]:[0-5][0-9]")))
		<< WindowTitle();
}

TEST(Program, WithoutADisplayItSaysSoAndEndsWithOne)
{
	TempDir dir;
	GameRun r = runGame(dir, "3 close\n",
	                    "-u HURLBAT_HEADLESS -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=" + dir.path());
	EXPECT_EQ(r.code, 1) << r.err;
	EXPECT_NE(r.err.find("hurlbat: no display to show the game on"), std::string::npos) << r.err;
	EXPECT_FALSE(std::filesystem::exists(dir.file("HurlbatSave.dat")));
}

TEST(Program, AFailedSaveAtQuitIsReportedAndWaitsForANewPress)
{
	// The working folder cannot take the save (a folder sits at its
	// temporary name) and the player's data folder cannot be made.
	struct Case {
		const char *how;
		const char *script;
	};
	const Case cases[] = {
		{"Escape let go and pressed again",
		 "3 key down escape\n30 capture report.png\n40 key up escape\n50 key down escape\n90 capture late.png\n"},
		{"a click", "3 key down escape\n30 capture report.png\n50 click left 10 10\n90 capture late.png\n"},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.how);
		TempDir dir;
		std::filesystem::create_directory(dir.file("HurlbatSave.dat.tmp"));
		writeFileBytes(dir.file("a-file"), "");
		GameRun r = runGame(dir, c.script, "XDG_DATA_HOME=" + dir.file("a-file"));
		EXPECT_EQ(r.code, 1) << r.err;
		const std::string lines = "hurlbat: can not write the save file '" + dir.path() + "/HurlbatSave.dat' (" +
		                          dir.path() + "/HurlbatSave.dat.tmp: File exists)\nhurlbat: can not write the save file '" +
		                          dir.path() + "/a-file/hurlbat/HurlbatSave.dat' (" + dir.path() +
		                          "/a-file/hurlbat: Not a directory)\n";
		EXPECT_NE(r.err.find(lines + "System ("), std::string::npos) << r.err;
		EXPECT_NE(r.err.find("error2: SaveFile ("), std::string::npos) << r.err;
		EXPECT_EQ(readFileBytes(dir.file("hurlbat/Vornel_Log.txt")), lines);
		EXPECT_TRUE(showsBlueReport(dir.file("report.png"))) << "still shown while Escape is held";
		EXPECT_FALSE(std::filesystem::exists(dir.file("late.png"))) << "ended by the new press";
	}
}

TEST(Program, WithoutGameDataAnywhereTheReportNamesBothPlaces)
{
	TempDir dir;
	GameRun r = runGameIn(dir, "5 capture report.png\n20 key down escape\n", "HURLBAT_DATA_DIR=" + dir.file("nowhere"));
	EXPECT_EQ(r.code, 1) << r.err;
	const std::string line = "hurlbat: game data not found: neither the working folder '" + dir.path() + "' nor '" +
	                         dir.file("nowhere") + "' holds Hurlbat.grp, Hurlbat.se and Hurlbat.mus";
	EXPECT_NE(r.err.find(line), std::string::npos) << r.err;
	EXPECT_NE(readFileBytes(dir.file("hurlbat/Vornel_Log.txt")).find(line), std::string::npos);
	EXPECT_TRUE(showsBlueReport(dir.file("report.png")));
	EXPECT_FALSE(std::filesystem::exists(dir.file("HurlbatSave.dat")));
}

TEST(Program, AnInstalledGameRunsFromAnyFolderAndSavesInThePlayersDataFolder)
{
	// An installed tree: the executable in bin/, the packed data in
	// share/hurlbat/ beside it, found from the executable's own place.
	TempDir prefix;
	std::filesystem::create_directories(prefix.file("bin"));
	std::filesystem::create_directories(prefix.file("share/hurlbat"));
	std::filesystem::copy_file(HURLBAT_EXE, prefix.file("bin/hurlbat"));
	for (const char *cluster : {"Hurlbat.grp", "Hurlbat.se", "Hurlbat.mus"})
		std::filesystem::create_symlink(std::string(HURLBAT_RUN_DIR) + "/" + cluster,
		                                prefix.file(std::string("share/hurlbat/") + cluster));
	struct Case {
		const char *how;
		std::string env, exe;
	};
	const Case cases[] = {
		{"found beside the executable", "", prefix.file("bin/hurlbat")},
		{"named by HURLBAT_DATA_DIR", "HURLBAT_DATA_DIR=" + prefix.file("share/hurlbat"), HURLBAT_EXE},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.how);
		TempDir dir;
		// The first run raises the zoom; the second finds it saved.
		GameRun r = runGameIn(dir, "3 key down pageup\n4 key up pageup\n10 close\n", c.env, "", c.exe);
		ASSERT_EQ(r.code, 0) << r.err;
		const std::string save = dir.file("data/hurlbat/HurlbatSave.dat");
		ASSERT_TRUE(std::filesystem::exists(save)) << r.err;
		struct stat st;
		ASSERT_EQ(stat(dir.file("data/hurlbat").c_str(), &st), 0);
		EXPECT_EQ(st.st_mode & 0777, 0700u);
		const std::string first = readFileBytes(save);
		autoList<unsigned char> text;
		for (char ch : first)
			text.AddElement(static_cast<unsigned char>(ch));
		Jammer(&text);
		EXPECT_EQ(std::string(reinterpret_cast<char *>(text.buffer), 15), "Hurlbat\r\n0\r\n3\r\n") << "zoom 1.5";
		r = runGameIn(dir, "10 close\n", c.env, "", c.exe);
		ASSERT_EQ(r.code, 0) << r.err;
		EXPECT_EQ(readFileBytes(save), first) << "read back and written unchanged";
		std::vector<std::string> written;
		for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
			written.push_back(entry.path().filename().string());
		std::sort(written.begin(), written.end());
		EXPECT_EQ(written, (std::vector<std::string>{"data", "run.script", "stderr.txt"}))
			<< "nothing but what the test put there (its data folder, script and output)";
	}
}
