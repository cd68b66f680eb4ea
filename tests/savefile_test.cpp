// The save file: loading, writing, conversions and clamps, unrecognised
// files and their backup, and an interrupted write.
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/System.h"
#include "resource/FileSystem.h"
#include "resource/Locations.h"
#include "save/Jammer.h"
#include "save/SaveFile.h"
#include "support/TestSupport.h"

namespace {

const char *const kSave = "HurlbatSave.dat";
const char *const kBackup = "HurlbatSave.dat.bak";

// Runs the test inside a fresh empty folder: the save file lives in the
// working directory.
class SaveFolder {
      public:
	SaveFolder()
	{
		if (chdir(dir.path().c_str()) != 0)
			abort();
	}
	TempDir dir;
};

// Jammer over a string: text to stored form and back.
std::string jam(const std::string &bytes)
{
	autoList<unsigned char> list;
	for (unsigned char c : bytes)
		list.AddElement(c);
	Jammer(&list);
	return std::string(reinterpret_cast<char *>(list.buffer), list.count);
}

std::vector<std::string> defaultLines()
{
	return {"Hurlbat", "0", "2", "1", "0", "1", "2", "3", "4", "7", "5", "8", "6", "9",
		"10", "11", "13", "1050000000", "1050000000", "", "0", "0", "0", "0", "0", "0", "0"};
}

std::string joinLines(const std::vector<std::string> &lines)
{
	std::string text;
	for (const std::string &line : lines)
		text += line + "\r\n";
	return text;
}

// The unscrambled text of the save file on disk.
std::string savedText() { return jam(readFileBytes(kSave)); }

// The default record, field by field.
void expectDefaults()
{
	EXPECT_EQ(SaveData.fullScreen, 0);
	EXPECT_EQ(SaveData.windowZoom, 1.0);
	EXPECT_EQ(SaveData.mouseVisible, 1);
	const int pads[13] = {0, 1, 2, 3, 4, 7, 5, 8, 6, 9, 10, 11, 13};
	for (int i = 0; i < 13; i++)
		EXPECT_EQ(SaveData.padButton[i], pads[i]) << i;
	EXPECT_EQ(SaveData.musicVolume, 1.0);
	EXPECT_EQ(SaveData.seVolume, 1.0);
	EXPECT_STREQ(SaveData.playerName, "");
	const int stats[7] = {SaveData.atBats, SaveData.hits, SaveData.runsAllowed, SaveData.innings,
			      SaveData.games, SaveData.wins, SaveData.losses};
	for (int s : stats)
		EXPECT_EQ(s, 0);
}

} // namespace

TEST(SaveFile, WithoutAFileTheDefaultsAreLoadedAndWritten)
{
	SaveFolder folder;
	memset(&SaveData, 0xA5, sizeof SaveData); // the load clears what was there
	LoadSaveData();
	expectDefaults();

	WriteSaveData();
	EXPECT_EQ(savedText(), joinLines(defaultLines()));
	EXPECT_EQ(savedText().substr(0, 15), "Hurlbat\r\n0\r\n2\r\n");
	EXPECT_FALSE(std::filesystem::exists(kBackup));
	EXPECT_FALSE(std::filesystem::exists(std::string(kSave) + ".tmp"));
}

TEST(SaveFile, AWrittenFileLoadsAndWritesBackByteForByte)
{
	SaveFolder folder;
	LoadSaveData();
	SaveData.fullScreen = -1;
	SaveData.windowZoom = 2.5;
	SaveData.mouseVisible = 0;
	SaveData.padButton[3] = 31;
	SaveData.musicVolume = 0.37;
	SaveData.seVolume = 2.0;
	strcpy(SaveData.playerName, "\203e\203X\203g\203e\203X"); // テステ (10 bytes)
	SaveData.atBats = 2100000000;
	SaveData.hits = 12345;
	SaveData.losses = 1;
	WriteSaveData();
	std::string first = readFileBytes(kSave);
	std::vector<std::string> lines = defaultLines();
	lines[1] = "-1";
	lines[2] = "5";
	lines[3] = "0";
	lines[7] = "31";
	lines[17] = "388500000";
	lines[18] = "2100000000";
	lines[19] = "\203e\203X\203g\203e\203X";
	lines[20] = "2100000000";
	lines[21] = "12345";
	lines[26] = "1";
	EXPECT_EQ(jam(first), joinLines(lines));

	memset(&SaveData, 0, sizeof SaveData);
	LoadSaveData();
	EXPECT_EQ(SaveData.fullScreen, -1);
	EXPECT_EQ(SaveData.windowZoom, 2.5);
	EXPECT_DOUBLE_EQ(SaveData.musicVolume, 0.37);
	EXPECT_EQ(SaveData.seVolume, 2.0);
	EXPECT_STREQ(SaveData.playerName, "\203e\203X\203g\203e\203X");
	EXPECT_EQ(SaveData.atBats, 2100000000);
	WriteSaveData();
	EXPECT_EQ(readFileBytes(kSave), first);
}

TEST(SaveFile, ValuesAreConvertedAndClampedAsTheyAreRead)
{
	struct Case {
		int line; // 1-based line of the text
		std::string text;
		std::function<void()> check;
	};
	const std::vector<Case> cases = {
		{2, "-1", [] { EXPECT_EQ(SaveData.fullScreen, -1); }},
		{2, "7", [] { EXPECT_EQ(SaveData.fullScreen, 1); }},
		{2, "-9", [] { EXPECT_EQ(SaveData.fullScreen, -1); }},
		{3, "5", [] { EXPECT_EQ(SaveData.windowZoom, 2.5); }},
		{3, "1", [] { EXPECT_EQ(SaveData.windowZoom, 1.0); }},
		{3, "25", [] { EXPECT_EQ(SaveData.windowZoom, 10.0); }},
		{3, "zoom", [] { EXPECT_EQ(SaveData.windowZoom, 1.0); }},
		{4, " \t-1xyz", [] { EXPECT_EQ(SaveData.mouseVisible, -1); }},
		{5, "32", [] { EXPECT_EQ(SaveData.padButton[0], 31); }},
		{17, "-3", [] { EXPECT_EQ(SaveData.padButton[12], 0); }},
		{18, "2100000001", [] { EXPECT_EQ(SaveData.musicVolume, 2.0); }},
		{18, "-1", [] { EXPECT_EQ(SaveData.musicVolume, 0.0); }},
		{19, "525000000", [] { EXPECT_EQ(SaveData.seVolume, 0.5); }},
		{20, "ABCDEFGHIJKL", [] { EXPECT_STREQ(SaveData.playerName, "ABCDEFGHIJ"); }},
		{20, "\203e\203X\203g\203e\203X\203g", [] { EXPECT_STREQ(SaveData.playerName, "\203e\203X\203g\203e\203X"); }},
		{21, "-5", [] { EXPECT_EQ(SaveData.atBats, 0); }},
		{22, "2100000001", [] { EXPECT_EQ(SaveData.hits, 2100000000); }},
		{23, "99999999999", [] { EXPECT_EQ(SaveData.runsAllowed, 2100000000); }},
		{24, "-99999999999", [] { EXPECT_EQ(SaveData.innings, 0); }},
		{25, "+12 34", [] { EXPECT_EQ(SaveData.games, 12); }},
		{26, "4294967296", [] { EXPECT_EQ(SaveData.wins, 2100000000); }}, // not wrapped round to 0
		{27, "", [] { EXPECT_EQ(SaveData.losses, 0); }},
	};
	SaveFolder folder;
	for (const Case &c : cases) {
		SCOPED_TRACE(testing::Message() << "line " << c.line << " \"" << c.text << "\"");
		std::vector<std::string> lines = defaultLines();
		lines[c.line - 1] = c.text;
		writeFileBytes(kSave, jam(joinLines(lines)));
		LoadSaveData();
		c.check();
		EXPECT_EQ(SaveData.mouseVisible, c.line == 4 ? -1 : 1); // the other lines still read
	}
}

// A text that ends before its 27th line was cut short: the fields it holds
// keep their values, the missing ones get their defaults (not zeros, which
// would mean silence and no cursor), and the file is kept as the backup
// when the new one replaces it.
TEST(SaveFile, ShortTextsKeepWhatTheyHoldAndDefaultTheRest)
{
	std::vector<std::string> lines = defaultLines();
	lines[1] = "-1";         // fullScreen
	lines[3] = "0";          // mouseVisible
	lines[17] = "525000000"; // musicVolume 0.5
	lines[19] = "ABC";
	lines[25] = "8"; // wins
	auto firstLines = [&](int count) {
		return joinLines(std::vector<std::string>(lines.begin(), lines.begin() + count));
	};
	struct Case {
		const char *name;
		std::string text;
		int lines; // fields read from the text, counting the product line
	};
	const std::vector<Case> cases = {
		{"the product line alone", "Hurlbat", 1},
		{"two lines", firstLines(2), 2},
		{"cut after the music volume", firstLines(18), 18},
		{"cut inside the name line", firstLines(19) + "AB", 20},
		{"the last line missing", firstLines(26), 26},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		SaveFolder folder;
		const std::string stored = jam(c.text);
		writeFileBytes(kSave, stored);
		LoadSaveData();
		EXPECT_EQ(SaveData.fullScreen, c.lines >= 2 ? -1 : 0);
		EXPECT_EQ(SaveData.windowZoom, 1.0);
		EXPECT_EQ(SaveData.mouseVisible, c.lines >= 4 ? 0 : 1);
		EXPECT_EQ(SaveData.padButton[5], 7);
		EXPECT_EQ(SaveData.padButton[12], 13);
		EXPECT_EQ(SaveData.musicVolume, c.lines >= 18 ? 0.5 : 1.0);
		EXPECT_EQ(SaveData.seVolume, 1.0);
		EXPECT_STREQ(SaveData.playerName, c.lines >= 20 ? (c.lines == 20 ? "AB" : "ABC") : "");
		EXPECT_EQ(SaveData.wins, c.lines >= 26 ? 8 : 0);
		EXPECT_EQ(SaveData.losses, 0);

		WriteSaveData();
		EXPECT_EQ(readFileBytes(kBackup), stored);
		LoadSaveData();
		EXPECT_EQ(SaveData.mouseVisible, c.lines >= 4 ? 0 : 1) << "the new file is whole";
	}
}

// LF alone ends a line too, and nothing after line 27 is looked at, not even
// a stray CR. Such texts are whole.
TEST(SaveFile, OtherLineEndsAreWhole)
{
	SaveFolder folder;
	std::vector<std::string> lines = defaultLines();
	lines[25] = "8";
	std::string text;
	for (const std::string &line : lines)
		text += line + "\n";
	writeFileBytes(kSave, jam(text + "extra\rline"));
	LoadSaveData();
	EXPECT_EQ(SaveData.wins, 8);
	EXPECT_EQ(SaveData.musicVolume, 1.0);

	lines[26] = "4";
	std::string unended = joinLines(lines);
	writeFileBytes(kSave, jam(unended.substr(0, unended.size() - 2)));
	LoadSaveData();
	EXPECT_EQ(SaveData.losses, 4);
	// The game ends every line it writes, so a last line without its line
	// end was cut inside it: read as it is, and kept.
	WriteSaveData();
	EXPECT_EQ(readFileBytes(kBackup), jam(unended.substr(0, unended.size() - 2)));
}

// A save cut at any length (a failed copy, a full disk) either is the
// game's own whole file, or is read as far as it goes and kept as the
// backup when the new file replaces it: never a career changed without a
// copy of the file it came from.
TEST(SaveFile, ASaveCutAtAnyLengthIsKept)
{
	SaveFolder folder;
	SetDefaultSaveData();
	SaveData.atBats = 120;
	SaveData.hits = 37;
	SaveData.games = 10;
	SaveData.wins = 6;
	SaveData.losses = 20;
	strcpy(SaveData.playerName, "ABC");
	WriteSaveData();
	const std::string whole = readFileBytes(kSave);
	ASSERT_GT(whole.size(), 100u);
	for (size_t length = 0; length <= whole.size(); length++) {
		SCOPED_TRACE(length);
		std::filesystem::remove(kBackup);
		const std::string cut = whole.substr(0, length);
		writeFileBytes(kSave, cut);
		LoadSaveData();
		const int losses = SaveData.losses;
		WriteSaveData();
		if (length == whole.size()) {
			EXPECT_EQ(losses, 20);
			EXPECT_FALSE(std::filesystem::exists(kBackup));
		} else {
			EXPECT_EQ(readFileBytes(kBackup), cut);
		}
	}
}

TEST(SaveFile, UnrecognisedFilesGiveTheDefaultsAndAreKeptAsBackup)
{
	std::vector<std::string> lines = defaultLines();
	lines[25] = "5";
	std::vector<std::string> spaced = lines;
	spaced[0] = "Hurlbat ";
	std::vector<std::string> strayCr = lines;
	strayCr[10] = "5\r6";
	struct Case {
		const char *name;
		std::string bytes;
	};
	const Case cases[] = {
		{"zero bytes", ""},
		{"product line with a trailing space", jam(joinLines(spaced))},
		{"CR followed by another byte", jam(joinLines(strayCr))},
		{"CR as the last byte", jam("Hurlbat\r\n1\r")},
		{"text that was never scrambled", joinLines(lines)},
		{"one byte", "\x01"},
		{"product line with a NUL inside", jam(std::string("Hurlbat\0x\r\n", 11) + joinLines(lines).substr(9))},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		SaveFolder folder;
		writeFileBytes(kSave, c.bytes);
		writeFileBytes(kBackup, "an older backup");
		LoadSaveData();
		expectDefaults();

		SaveData.hits = 3;
		WriteSaveData();
		EXPECT_EQ(readFileBytes(kBackup), c.bytes);
		LoadSaveData();
		EXPECT_EQ(SaveData.hits, 3);
	}
}

// A FIFO, a device or a folder under the save's name holds no save: start-up
// neither waits on it nor reads endless bytes from it, the defaults apply,
// and the file written at the end takes the name over.
TEST(SaveFile, WhatIsNotARegularFileGivesTheDefaultsAtOnce)
{
	struct Case {
		const char *name;
		std::function<void()> make;
	};
	const std::vector<Case> cases = {
#ifndef _WIN32 // (no devices or FIFOs in the file system there)
		{"a FIFO with no writer", [] { ASSERT_EQ(mkfifo(kSave, 0600), 0); }},
		{"a link to /dev/zero", [] { std::filesystem::create_symlink("/dev/zero", kSave); }},
#endif
		{"a folder", [] { std::filesystem::create_directory(kSave); }},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		SaveFolder folder;
		c.make();
		const bool folderThere = std::filesystem::is_directory(kSave);
		EXPECT_EXIT(
			{
				alarm(10); // a reader that blocks is killed, and the test fails
				SaveData.wins = 9;
				LoadSaveData();
				bool ok = SaveData.wins == 0 && SaveData.mouseVisible == 1 && SaveData.musicVolume == 1.0;
				if (!folderThere) {
					// The file written at the end takes the name over.
					SaveData.wins = 2;
					WriteSaveData();
					ok = ok && std::filesystem::is_regular_file(std::filesystem::symlink_status(kSave)) &&
					     !std::filesystem::exists(kBackup);
					LoadSaveData();
					ok = ok && SaveData.wins == 2;
				}
				exit(ok ? 0 : 1);
			},
			testing::ExitedWithCode(0), stderrHas(""));
	}
}

TEST(SaveFile, ARecognisedFileLeavesNoBackup)
{
	SaveFolder folder;
	LoadSaveData();
	WriteSaveData();
	LoadSaveData();
	WriteSaveData();
	EXPECT_FALSE(std::filesystem::exists(kBackup));
}

TEST(SaveFile, AnInterruptedWriteLeavesTheOldFileWhole)
{
	SaveFolder folder;
	LoadSaveData();
	SaveData.wins = 5;
	WriteSaveData();
	const std::string before = readFileBytes(kSave);
	const std::string temporary = std::string(kSave) + ".tmp";

#ifndef _WIN32 // (Windows has no file size limit to stop a write part of the way)
	// The process is killed part of the way through writing the new file:
	// a file size limit far below the save's size stops the write with
	// SIGXFSZ after a few bytes.
	auto writeWithSizeLimit = [] {
		SaveData.wins = 6;
		struct rlimit limit = {16, 16};
		setrlimit(RLIMIT_FSIZE, &limit);
		WriteSaveData();
	};
	EXPECT_EXIT(writeWithSizeLimit(), testing::KilledBySignal(SIGXFSZ), stderrHas(""));
	EXPECT_EQ(readFileBytes(kSave), before);
	EXPECT_EQ(readFileBytes(temporary).size(), 16u); // the write really was cut short
#endif

	// A write that cannot even start leaves the old file as it was (the
	// session goes elsewhere: see the fallback tests below).
	std::filesystem::remove(temporary);
	std::filesystem::create_directory(temporary);
	WriteSaveData();
	EXPECT_EQ(readFileBytes(kSave), before);
	std::filesystem::remove(temporary);
	std::filesystem::remove(FallbackSaveFilePath());

	LoadSaveData();
	EXPECT_EQ(SaveData.wins, 5);
	SaveData.wins = 7;
	WriteSaveData();
	LoadSaveData();
	EXPECT_EQ(SaveData.wins, 7);
}

namespace {

// The unscrambled text of a save file anywhere.
std::string savedTextAt(const std::string &path) { return jam(readFileBytes(path)); }

// The record's wins as the save file at path holds them (line 26).
std::string savedWins(const std::string &path)
{
	std::string text = savedTextAt(path);
	size_t at = 0;
	for (int line = 1; line < 26 && at != std::string::npos; line++)
		at = text.find("\r\n", at) + 2;
	return text.substr(at, text.find("\r\n", at) - at);
}

std::string logText() { return readFileBytes(ErrorLogPath()); }

} // namespace

TEST(SaveFile, ALinkPlantedAtTheTemporaryNameIsNeverWrittenThrough)
{
	SKIP_ON_WINDOWS("symbolic links need a privilege on Windows");
	for (bool dangling : {false, true}) {
		SCOPED_TRACE(dangling ? "link to nothing" : "link to a file");
		SaveFolder folder;
		const std::string victim = folder.dir.file("victim");
		if (!dangling)
			writeFileBytes(victim, "someone else's bytes");
		std::filesystem::create_symlink(victim, std::string(kSave) + ".tmp");
		LoadSaveData();
		WriteSaveData();
		EXPECT_EQ(std::filesystem::exists(victim), !dangling);
		if (!dangling) {
			EXPECT_EQ(readFileBytes(victim), "someone else's bytes");
		}
		EXPECT_FALSE(std::filesystem::is_symlink(kSave));
		EXPECT_EQ(savedText().substr(0, 9), "Hurlbat\r\n");
		EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(std::string(kSave) + ".tmp")));
	}
}

TEST(SaveFile, ASaveTheWorkingFolderRefusesGoesToThePlayersDataFolder)
{
	SKIP_ON_WINDOWS("the player data folder there is under %LOCALAPPDATA%, without XDG folders");
	SaveFolder folder;
	LoadSaveData();
	SaveData.wins = 5;
	WriteSaveData();
	const std::string before = readFileBytes(kSave);
	// Written in an earlier session (file times can be too coarse to tell
	// two writes in one test apart).
	std::filesystem::last_write_time(kSave, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
	const std::string fallback = FallbackSaveFilePath();
	ASSERT_EQ(fallback, std::string(getenv("XDG_DATA_HOME")) + "/hurlbat/HurlbatSave.dat");

	// Something the game cannot replace sits at the temporary name.
	std::filesystem::create_directory(std::string(kSave) + ".tmp");
	SaveData.wins = 6;
	testing::internal::CaptureStderr();
	WriteSaveData();
	const std::string err = testing::internal::GetCapturedStderr();
	const std::string here = std::filesystem::current_path().string();
	const std::string lines[] = {
		"hurlbat: can not write the save file '" + here + "/HurlbatSave.dat' (" + here +
			"/HurlbatSave.dat.tmp: File exists)\n",
		"hurlbat: this session is saved in '" + fallback + "' instead\n",
	};
	EXPECT_EQ(err, lines[0] + lines[1]);
	EXPECT_NE(logText().find(lines[0] + lines[1]), std::string::npos) << logText();
	EXPECT_EQ(readFileBytes(kSave), before) << "the old file stays whole";
	EXPECT_EQ(savedWins(fallback), "6");
#ifndef _WIN32 // (folders there have no POSIX mode bits)
	struct stat st;
	ASSERT_EQ(stat(std::filesystem::path(fallback).parent_path().c_str(), &st), 0);
	EXPECT_EQ(st.st_mode & 0777, 0700u);
#endif

	// The next start takes the newer of the two, and a save the working
	// folder takes again wins over the older fallback.
	LoadSaveData();
	EXPECT_EQ(SaveData.wins, 6);
	std::filesystem::remove(std::string(kSave) + ".tmp");
	SaveData.wins = 7;
	WriteSaveData();
	EXPECT_EQ(savedWins(kSave), "7");
	LoadSaveData();
	EXPECT_EQ(SaveData.wins, 7);
	std::filesystem::remove(fallback); // the data folder is shared by the tests of this process
}

TEST(SaveFile, WhenNoPlaceTakesTheSaveTheReportNamesTheFileAndTheReason)
{
	SKIP_ON_WINDOWS("the player data folder there is under %LOCALAPPDATA%, without XDG folders");
	SaveFolder folder;
	LoadSaveData();
	WriteSaveData();
	const std::string before = readFileBytes(kSave);
	const std::string here = std::filesystem::current_path().string();
	// The working folder's place is taken by a folder, and the player's data
	// folder cannot be made because a file stands in its path.
	std::filesystem::create_directory(std::string(kSave) + ".tmp");
	const std::string blocked = folder.dir.file("a-file");
	writeFileBytes(blocked, "");
	auto writeWithoutAPlace = [&] {
		setenv("XDG_DATA_HOME", blocked.c_str(), 1);
		WriteSaveData();
	};
	EXPECT_EXIT(writeWithoutAPlace(), testing::ExitedWithCode(3),
	            stderrHas(std::regex_replace("hurlbat: can not write the save file 'HERE/HurlbatSave.dat' \\(HERE/HurlbatSave.dat.tmp: "
	                               "File exists\\)\n"
	                               "hurlbat: can not write the save file 'HERE/a-file/hurlbat/HurlbatSave.dat' "
	                               "\\(HERE/a-file/hurlbat: Not a directory\\)\n"
	                               "System \\([0-9]+\\) error2: SaveFile \\([0-9]+\\) WriteSaveData\n",
	                               std::regex("HERE"), here)));
	std::filesystem::remove(std::string(kSave) + ".tmp");
	EXPECT_EQ(readFileBytes(kSave), before);
}

TEST(SaveFile, AnInstalledGameKeepsItsSaveInThePlayersDataFolderOnly)
{
	SKIP_ON_WINDOWS("the Windows game is the portable zip: no installed mode");
	SaveFolder folder;
	writeFileBytes(kSave, "a save in the working folder is not the installed game's");
	SetGameFolders(1, "/usr/share/games/hurlbat");
	const std::string save = std::string(getenv("XDG_DATA_HOME")) + "/hurlbat/HurlbatSave.dat";
	EXPECT_EQ(SaveFilePath(), save);
	EXPECT_EQ(FallbackSaveFilePath(), "");
	LoadSaveData();
	expectDefaults();
	SaveData.wins = 4;
	WriteSaveData();
	EXPECT_EQ(savedWins(save), "4");
	std::vector<std::string> inWorkingFolder;
	for (const auto &entry : std::filesystem::directory_iterator("."))
		inWorkingFolder.push_back(entry.path().filename().string());
	EXPECT_EQ(inWorkingFolder, std::vector<std::string>{kSave}) << "nothing written beside it";
	LoadSaveData();
	EXPECT_EQ(SaveData.wins, 4);

	// A data folder that cannot be made: one line naming it, then the
	// fatal report, since there is no other place for an installed game.
	const std::string blocked = folder.dir.file("a-file");
	writeFileBytes(blocked, "");
	auto writeWithoutAPlace = [&] {
		setenv("XDG_DATA_HOME", (blocked + "/share").c_str(), 1);
		WriteSaveData();
	};
	EXPECT_EXIT(writeWithoutAPlace(), testing::ExitedWithCode(3),
	            stderrHas("hurlbat: can not write the save file '" + blocked + "/share/hurlbat/HurlbatSave.dat' \\(" +
	                    blocked + "/share/hurlbat: Not a directory\\)\n.*error2: SaveFile"));
	std::filesystem::remove(save);
	SetGameFolders(0, "");
}
