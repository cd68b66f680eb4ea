// Every screen of the game as a player sees it, captured headless from the
// real program and compared pixel for pixel with the pictures kept in
// tests/data/captures/<language>/ (ja, en): the title, the name entry, every picture of the
// match over its scoreboard, the match's end, the records screen with an
// empty and a full career, the how-to-play card, and the report of a fatal
// error. The scripts
// are tests/scripts/captures/*.txt (made by tools/make_capture_scripts.py),
// each capture line naming the picture it is compared with.
//
// After a change that is meant to change what a screen shows, run the test
// with HURLBAT_UPDATE_CAPTURES=1 to write the new pictures in place of the
// kept ones, and look at every one of them before committing. A capture
// that differs is kept in the build folder (captures-differing/) for a look.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kit/kitTest.h"
#include "save/SaveData.h"
#include "save/SaveFile.h"
#include "support/TestSupport.h"

namespace {

struct CaptureRun_st {
	const char *script;  // in tests/scripts/captures/
	unsigned seed;
	bool fullCareer;     // a save with the largest career the records hold
	const char *prefix;  // put before the script's capture names
	int exitCode;
};

const CaptureRun_st kRuns[] = {
	{"title.txt", 7, false, "", 0},
	{"match-win.txt", 1, false, "", 0},
	{"match-loss.txt", 108, false, "", 0},
	{"match-draw.txt", 100, false, "", 0},
	{"records.txt", 7, false, "empty-", 0},
	{"records.txt", 7, true, "full-", 0},
	{"fatal.txt", 7, false, "", 1},
};

struct Rows_st {
	int top, bottom; // inclusive
};

// The report's last line names the source line of the failed check, which
// moves with every edit of that source; the rows of that line (the lowest
// rows with anything on the report's ground) are left out of the
// comparison.
Rows_st lastLineRows(const std::vector<unsigned int> &report)
{
	unsigned int ground = report[320 * 240 - 1] & 0xFFFFFF;
	auto used = [&](int y) {
		for (int x = 0; x < 320; x++)
			if ((report[y * 320 + x] & 0xFFFFFF) != ground)
				return true;
		return false;
	};
	int bottom = 239;
	while (bottom >= 0 && !used(bottom))
		bottom--;
	int top = bottom;
	while (top > 0 && used(top - 1))
		top--;
	return {top, bottom};
}

// The capture lines of a script: (frame, file) in the order written.
std::vector<std::string> capturedFiles(const std::string &script)
{
	std::vector<std::string> files;
	std::istringstream lines(script);
	for (std::string line; std::getline(lines, line);) {
		std::istringstream words(line);
		std::string frame, command, file;
		if (words >> frame >> command >> file && command == "capture")
			files.push_back(file);
	}
	return files;
}

// A save file with every count of the career at the largest value the save
// keeps, so that the records show their widest texts.
void writeFullCareer(const TempDir &dir)
{
	memset(&SaveData, 0, sizeof SaveData);
	SetDefaultSaveData();
	SaveData.games = SaveData.wins = SaveData.losses = 2100000000;
	SaveData.atBats = SaveData.hits = 2100000000;
	SaveData.runsAllowed = 2100000000;
	SaveData.innings = 1;
	autoList<unsigned char> *bytes = MakeSaveBytes();
	writeFileBytes(dir.file("HurlbatSave.dat"), std::string(reinterpret_cast<char *>(bytes->buffer), bytes->count));
	delete bytes;
}

// How many pixels of the two pictures differ (for a fatal report, outside
// its last line).
int differingPixels(const std::string &shownPath, const std::string &keptPath, bool fatalReport)
{
	std::vector<unsigned int> shown(320 * 240), kept(320 * 240);
	if (kitLoadCapture(shownPath.c_str(), shown.data()) != 0 || kitLoadCapture(keptPath.c_str(), kept.data()) != 0)
		return -1;
	Rows_st leftOut = fatalReport ? lastLineRows(kept) : Rows_st{-1, -1};
	int differing = 0;
	for (int y = 0; y < 240; y++) {
		if (y >= leftOut.top && y <= leftOut.bottom)
			continue;
		for (int x = 0; x < 320; x++)
			differing += (shown[y * 320 + x] & 0xFFFFFF) != (kept[y * 320 + x] & 0xFFFFFF);
	}
	return differing;
}

// Plays every run with the given environment and compares (or, when asked,
// replaces) the pictures in tests/data/captures/<language>/.
void expectCaptures(const std::string &language, const std::string &env)
{
	const std::string kept = std::string(HURLBAT_SOURCE_DIR) + "/tests/data/captures/" + language + "/";
	const std::string differing = std::string(HURLBAT_BINARY_DIR) + "/captures-differing/" + language + "/";
	const char *update = getenv("HURLBAT_UPDATE_CAPTURES");
	const bool updating = update && update[0] && std::string(update) != "0";
	if (updating)
		std::filesystem::create_directories(kept);
	for (const CaptureRun_st &run : kRuns) {
		TempDir dir;
		if (run.fullCareer)
			writeFullCareer(dir);
		std::string script = readFileBytes(std::string(HURLBAT_SOURCE_DIR) + "/tests/scripts/captures/" + run.script);
		GameRun result = runGame(dir, script, "HURLBAT_SEED=" + std::to_string(run.seed) + " " + env);
		ASSERT_EQ(result.code, run.exitCode) << run.script << ": " << result.err;
		for (const std::string &file : capturedFiles(script)) {
			std::string name = std::string(run.prefix) + file;
			std::string shown = dir.file(file);
			ASSERT_TRUE(std::filesystem::exists(shown)) << run.script << " did not capture " << file;
			if (updating) {
				std::filesystem::copy_file(shown, kept + name, std::filesystem::copy_options::overwrite_existing);
				continue;
			}
			int n = differingPixels(shown, kept + name, file == "fatal.png");
			EXPECT_EQ(n, 0) << language << "/" << name << " (" << run.script << "): "
			                << (n < 0 ? "missing" : std::to_string(n) + " pixels differ");
			if (n != 0) {
				std::filesystem::create_directories(differing);
				std::filesystem::copy_file(shown, differing + name,
				                           std::filesystem::copy_options::overwrite_existing);
			}
		}
	}
}

// The how-to-play card from the title (tests/scripts/captures/howto.txt):
// every card it shows is the kept howto.png, the title before it is the
// kept title.png, every title after a card is that title again, pixel for
// pixel, and Escape on the card quits (nothing is captured after it).
void expectHowToPlay(const std::string &language, const std::string &env)
{
	const std::string kept = std::string(HURLBAT_SOURCE_DIR) + "/tests/data/captures/" + language + "/";
	const char *update = getenv("HURLBAT_UPDATE_CAPTURES");
	const bool updating = update && update[0] && std::string(update) != "0";
	TempDir dir;
	std::string script = readFileBytes(std::string(HURLBAT_SOURCE_DIR) + "/tests/scripts/captures/howto.txt");
	GameRun result = runGame(dir, script, "HURLBAT_SEED=7 " + env);
	ASSERT_EQ(result.code, 0) << result.err;
	EXPECT_FALSE(std::filesystem::exists(dir.file("after-escape.png"))) << "Escape on the card did not quit";
	if (updating)
		std::filesystem::copy_file(dir.file("howto.png"), kept + "howto.png",
		                           std::filesystem::copy_options::overwrite_existing);
	EXPECT_EQ(differingPixels(dir.file("title.png"), kept + "title.png", false), 0) << language << ": the title";
	for (const char *card : {"howto.png", "howto-f1.png", "howto-shift.png", "howto-pad.png"})
		EXPECT_EQ(differingPixels(dir.file(card), kept + "howto.png", false), 0) << language << ": " << card;
	for (const char *title : {"title-after-click.png", "title-after-key.png"})
		EXPECT_EQ(differingPixels(dir.file(title), dir.file("title.png"), false), 0) << language << ": " << title;
}

} // namespace

TEST(Captures, HowToPlayFromTheTitleAndBack)
{
	SKIP_ON_WINDOWS("the kept pictures are the Linux build's, drawn with its fonts");
	expectHowToPlay("ja", "");
	expectHowToPlay("en", "HURLBAT_LANGUAGE=en");
}

TEST(Captures, EveryScreenInJapanese)
{
	SKIP_ON_WINDOWS("the kept pictures are the Linux build's, drawn with its fonts");
	expectCaptures("ja", "");
}

// The same screens in the English game: the same scripts, so the same
// clicks land on the same places in both languages.
TEST(Captures, EveryScreenInEnglish)
{
	SKIP_ON_WINDOWS("the kept pictures are the Linux build's, drawn with its fonts");
	expectCaptures("en", "HURLBAT_LANGUAGE=en");
}
