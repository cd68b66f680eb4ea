// The whole program, started as a player would start it but headless and
// scripted: its exit codes, what it writes and what it shows on a fatal
// error.

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/Main.h"
#include "core/System.h"
#include "core/Version.h"
#include "kit/kit.h"
#include "kit/kitTest.h"
#include "save/Jammer.h"
#include "save/SaveFile.h"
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

// A first start fits the window to the display, so the title opens under
// its dark curtain, and the curtain's picture is read then: damaged, it
// ends in the report, which must still be dark blue, not darkened with
// the curtain.
TEST(Program, DamagedPicturesReadUnderTheCurtainStillShowTheBlueReport)
{
	TempDir dir;
	linkGameClusters(dir);
	const std::string pictures = dir.file("Hurlbat.grp");
	const auto size = std::filesystem::file_size(pictures);
	std::filesystem::remove(pictures);
	writeFileBytes(pictures, std::string(size, '\0'));
	GameRun r = runGame(dir, "0 display 1280 960\n5 capture report.png\n20 key down escape\n60 close\n");
	EXPECT_EQ(r.code, 1) << r.err;
	EXPECT_NE(r.err.find("error2: ResourceCluster ("), std::string::npos) << r.err;
	EXPECT_TRUE(showsBlueReport(dir.file("report.png")));
}

TEST(Program, FatalErrorOnScreenAlsoEndsWhenTheWindowCloses)
{
	TempDir dir;
	GameRun r = runGame(dir, "2 fail keyboard\n30 close\n");
	EXPECT_EQ(r.code, 1) << r.err;
}

TEST(Program, FatalErrorBeforeTheKitIsLoggedAndEndsWithThree)
{
	SKIP_ON_WINDOWS("the log there is the fixed C:\\tmp file, shared by every run");
	TempDir dir;
	writeFileBytes(dir.file("HurlbatSave.dat"), kOldSave);
	GameRun r = runGame(dir, "3 close\n", "HURLBAT_SEED=12x");
	EXPECT_EQ(r.code, 3) << r.err;
	std::string log = readFileBytes(dir.file("hurlbat/Vornel_Log.txt"));
	EXPECT_NE(log.find("error2: Main ("), std::string::npos) << log;
	EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
	EXPECT_EQ(readFileBytes(dir.file("HurlbatSave.dat")), kOldSave);
}

// The title's date is the build's own (its form is checked with the
// start-up's kit calls below).
TEST(Program, TheWindowTitleNamesTheBuildDate)
{
	EXPECT_EQ(std::string(WindowTitle()), std::string("Hurlbat -- built: ") + HURLBAT_BUILD_DATE);
}

TEST(Program, WithoutADisplayItSaysSoAndEndsWithOne)
{
	SKIP_ON_WINDOWS("a Windows session always has a desktop to open the window on");
	TempDir dir;
	GameRun r = runGame(dir, "3 close\n",
	                    "-u HURLBAT_HEADLESS -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=" + dir.path());
	EXPECT_EQ(r.code, 1) << r.err;
	EXPECT_NE(r.err.find("hurlbat: no display to show the game on"), std::string::npos) << r.err;
	EXPECT_FALSE(std::filesystem::exists(dir.file("HurlbatSave.dat")));
}

TEST(Program, AFailedSaveAtQuitIsReportedAndWaitsForANewPress)
{
	SKIP_ON_WINDOWS("the player data folder there is under %LOCALAPPDATA%, and the log is the fixed C:\\tmp file");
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
	SKIP_ON_WINDOWS("the log there is the fixed C:\\tmp file, shared by every run");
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

// Where the game carries its own font (the Windows zip), a game without
// it says which file is missing and where it belongs, and ends at once
// rather than showing screens whose texts are all blank.
TEST(Program, AMissingFontFileIsNamedAndEndsTheStart)
{
	if (!kOnWindows)
		GTEST_SKIP() << "fontconfig always offers a font on Linux";
	TempDir dir;
	namespace fs = std::filesystem;
	const fs::path built = fs::path(HURLBAT_EXE).parent_path();
	for (const auto &entry : fs::directory_iterator(built))
		if (entry.path().extension() == ".dll" || entry.path().extension() == ".exe")
			fs::copy_file(entry.path(), dir.file(entry.path().filename().string()));
	linkGameClusters(dir);
	GameRun r = runGameIn(dir, "10 close\n", "", "", dir.file(fs::path(HURLBAT_EXE).filename().string()));
	EXPECT_EQ(r.code, 1) << r.err;
	EXPECT_NE(r.err.find("hurlbat: the font file ipagp.ttf is missing: it belongs beside the game"), std::string::npos)
		<< r.err;
	EXPECT_FALSE(fs::exists(dir.file("HurlbatSave.dat")));
}

TEST(Program, AnInstalledGameRunsFromAnyFolderAndSavesInThePlayersDataFolder)
{
	SKIP_ON_WINDOWS("the Windows game is the portable zip: no installed mode");
	// An installed tree: the executable in bin/, the packed data in the
	// installed layout's data folder, found from the executable's own place.
	TempDir prefix;
	const std::string data = prefix.file("bin/" HURLBAT_DATA_RELATIVE);
	std::filesystem::create_directories(prefix.file("bin"));
	std::filesystem::create_directories(data);
	std::filesystem::copy_file(HURLBAT_EXE, prefix.file("bin/hurlbat"));
	for (const char *cluster : {"Hurlbat.grp", "Hurlbat.se", "Hurlbat.mus"})
		std::filesystem::create_symlink(std::string(HURLBAT_RUN_DIR) + "/" + cluster, data + "/" + cluster);
	struct Case {
		const char *how;
		std::string env, exe;
	};
	const Case cases[] = {
		{"found beside the executable", "", prefix.file("bin/hurlbat")},
		{"named by HURLBAT_DATA_DIR", "HURLBAT_DATA_DIR=" + data, HURLBAT_EXE},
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

// The report's lines, exactly, in the kit's on-screen text below the lines
// already there, over the dark blue box; Escape ends the kit and the
// process with code 1.
TEST(Program, FatalReportShowsItsSixLinesBelowTheEarlierOnes)
{
	TempDir dir;
	EXPECT_EXIT(
		{
			kitScriptLines("4 key down escape\n");
			if (DxLib_Init() != 0)
				exit(5);
			kitReady = 1;
			recordCallsUntilExit(dir.file("calls.txt"));
			printfDx("DEBUG-MODE\n");
			error2("Keyboard", 77, "KeyFrame");
		},
		::testing::ExitedWithCode(1), stderrHas(""));
	const std::vector<std::string> expected = {
		"printfDx(\"DEBUG-MODE\\n\")",
		"DrawBox(0, 0, 800, 600, " + std::to_string(GetColor(0, 0, 64)) + ", 1)",
		"printfDx(\"----\\n\")",
		"printfDx(\"" + sjis("致命的なエラーが発生しました。") + "\\n\")",
		"printfDx(\"" + sjis("下記(及び上記)メッセージと併せてご連絡いただけると幸いです。") + "\\n\")",
		"printfDx(\"" + sjis("エスケープキーを押して、このアプリケーションを終了して下さい。") + "\\n\")",
		"printfDx(\"----\\n\")",
		"printfDx(\"" + sjis("場所: Keyboard (77) KeyFrame") + "\\n\")",
		"DxLib_End()",
	};
	EXPECT_EQ(recordedCallsIn(dir.file("calls.txt"), {"printfDx", "clsDx", "DrawBox", "DrawString", "DxLib_End"}),
		  expected);
	// Shown until Escape, pressed after the fourth flip.
	EXPECT_EQ(recordedCallsIn(dir.file("calls.txt"), {"ScreenFlip"}).size(), 4u);
}

// Start-up sets the kit up in its order (the window title names the build's
// date and time), the title applies the saved zoom, the Home key brings it
// back to 1 with a resizable frame, and the orderly end releases the
// pictures, then the music, then the sound effects, then ends the kit.
TEST(Program, StartUpSettingsZoomAndReleaseOrder)
{
	TempDir dir;
	linkGameClusters(dir);
	// Title, a zoom key, the name entry, into the match to its first
	// pitches (so music and sound effects are loaded), then the window
	// closes.
	std::string script = "100 key down home\n101 key up home\n150 click left 160 162\n"
			     "300 click left 160 110\n310 text abc\n420 click left 160 215\n";
	for (int frame = 520; frame < 900; frame += 7)
		script += std::to_string(frame) + " click left 271 160\n";
	script += "950 close\n";
	EXPECT_EXIT(
		{
			if (chdir(dir.path().c_str()) != 0)
				exit(5);
			LoadSaveData();
			SaveData.fullScreen = -1;
			SaveData.windowZoom = 2.5;
			SaveData.mouseVisible = 0;
			WriteSaveData();
			setenv("HURLBAT_SEED", "7", 1);
			kitScriptLines(script.c_str());
			recordCallsUntilExit(dir.file("calls.txt"));
			WinMain();
			exit(5);
		},
		::testing::ExitedWithCode(0), stderrHas(""));

	const unsigned long keep = 0xFFFFFFFFul;
	auto colour = [](int r, int g, int b) { return std::to_string(GetColor(r, g, b)); };
	const std::vector<std::string> expected = {
		"SetOutApplicationLogValidFlag(0)",
		"SetAlwaysRunFlag(1)",
		"SetMainWindowText(TITLE)",
		"SetGraphMode(320, 240, 32, 60)",
		"ChangeWindowMode(0)",
		"DxLib_Init()",
		"SetMouseDispFlag(0)",
		"SetDrawScreen(" + std::to_string(KIT_SCREEN_BACK) + ")",
		"SetWaitVSyncFlag(1)",
		"SetFontSize(13)",
		"SetFontThickness(5)",
		"ChangeFont(\"" + sjis("ＭＳ Ｐゴシック") + "\", -1)",
		"ChangeFontType(2)",
		"SetKeyInputStringColor(" + colour(255, 255, 255) + ", " + colour(255, 0, 255) + ", " +
		    colour(255, 128, 255) + ", " + colour(255, 255, 128) + ", " + colour(255, 255, 255) + ", " +
		    colour(128, 255, 128) + ", " + colour(255, 192, 255) + ", 0, 0, 0, " + std::to_string(keep) + ", " +
		    std::to_string(keep) + ", " + std::to_string(keep) + ", " + std::to_string(keep) + ", " +
		    std::to_string(keep) + ")",
		// The title applies the saved zoom.
		"SetWindowSizeExtendRate(2.5, -1)",
		"SetMouseDispFlag(0)",
		"SetWindowSizeChangeEnableFlag(0, 1)",
		// Home: back to 1, and the frame may resize the window again.
		"SetWindowSizeExtendRate(1, -1)",
		"SetMouseDispFlag(0)",
		"SetWindowSizeChangeEnableFlag(1, 1)",
	};
	std::vector<std::string> settings = recordedCallsIn(
		dir.file("calls.txt"),
		{"SetOutApplicationLogValidFlag", "SetAlwaysRunFlag", "SetMainWindowText", "SetGraphMode",
		 "ChangeWindowMode", "DxLib_Init", "SetMouseDispFlag", "SetDrawScreen", "SetWaitVSyncFlag", "SetFontSize",
		 "SetFontThickness", "ChangeFont", "ChangeFontType", "SetKeyInputStringColor", "SetWindowSizeExtendRate",
		 "SetWindowSizeChangeEnableFlag"});
	ASSERT_GE(settings.size(), expected.size());
	// The build's date and time as "Dec  3 2026 14:05:09".
	EXPECT_TRUE(std::regex_match(settings[2],
				     std::regex("SetMainWindowText\\(\"Hurlbat -- built: "
						"(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
						"( [1-9]|[12][0-9]|3[01]) [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}\"\\)")))
		<< settings[2];
	settings[2] = "SetMainWindowText(TITLE)";
	EXPECT_EQ(std::vector<std::string>(settings.begin(), settings.begin() + expected.size()), expected);

	// The end: every picture, then every music handle, then every sound
	// effect handle (an effect is one loaded sound and its copies; a
	// music piece is never copied), then the kit.
	std::set<std::string> graphs, music, effects;
	std::vector<std::string> releases;
	static const std::regex made("(CreateGraphFromMem|DerivationGraph|LoadSoundMemByMemImage|DuplicateSoundMem)"
				     "\\(([-0-9]+)[^)]*\\) = ([0-9]+)");
	for (const std::string &call : recordedCallsIn(dir.file("calls.txt"),
						       {"CreateGraphFromMem", "DerivationGraph", "LoadSoundMemByMemImage",
							"DuplicateSoundMem", "DeleteGraph", "DeleteSoundMem", "DxLib_End"})) {
		std::smatch m;
		if (std::regex_match(call, m, made)) {
			if (m[1] == "LoadSoundMemByMemImage")
				music.insert(m[3]);
			else if (m[1] == "DuplicateSoundMem") {
				effects.insert(m[3]);
				if (music.erase(m[2]))
					effects.insert(m[2]);
			} else
				graphs.insert(m[3]);
		} else {
			releases.push_back(call);
		}
	}
	ASSERT_FALSE(graphs.empty());
	ASSERT_FALSE(music.empty());
	ASSERT_FALSE(effects.empty());
	std::vector<std::string> order;
	auto handleOf = [](const std::string &call) { return call.substr(call.find('(') + 1, call.find(',') - call.find('(') - 1); };
	std::map<std::string, std::set<std::string>> seen;
	for (const std::string &call : releases) {
		std::string kind = call.compare(0, 11, "DeleteGraph") == 0 ? "pictures"
				   : call == "DxLib_End()"                 ? "kit"
				   : music.count(handleOf(call))           ? "music"
									   : "effects";
		if (kind != "kit") {
			EXPECT_TRUE(seen[kind].insert(handleOf(call)).second) << "released twice: " << call;
		}
		if (order.empty() || order.back() != kind)
			order.push_back(kind);
	}
	// Before the end, play releases only pictures (the curtain while it is
	// open), which join the end's own.
	EXPECT_EQ(order, (std::vector<std::string>{"pictures", "music", "effects", "kit"}));
	EXPECT_EQ(seen["pictures"], graphs);
	EXPECT_EQ(seen["music"], music);
	EXPECT_EQ(seen["effects"], effects);
}
