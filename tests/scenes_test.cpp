// The game's scenes: the panel grid's borders, the name entry and the
// records screen driven in-process by scripted clicks, and a whole game
// replayed by the real program.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Main.h"
#include "core/mt19937.h"
#include "graphics/Picture.h"
#include "kit/kit.h"
#include "kit/kitTest.h"
#include "match/Records.h"
#include "match/ScoreBoard.h"
#include "match/_PlayBall.h"
#include "save/SaveData.h"
#include "save/SaveFile.h"
#include "scenes/_Home.h"
#include "support/TestSupport.h"

namespace {

const char kTaro[] = "\202\275\202\353\202\244"; /* たろう */
const char kDefaultName[] = "\202\240\202\240\202\240\202\240\202\240"; /* あああああ */

// Starts the kit headless with script lines, in dir: the art comes from
// there, and a save made by a quit goes there.
void startKit(const TempDir &dir, const char *script)
{
	if (!std::filesystem::exists(dir.file("Hurlbat.grp")))
		linkGameClusters(dir);
	ASSERT_EQ(chdir(dir.path().c_str()), 0);
	// A late last line keeps the window open while the scene finishes.
	std::string lines = std::string(script) + "1000 mouse 0 0\n";
	kitScriptLines(lines.c_str());
	ASSERT_EQ(DxLib_Init(), 0);
	kitReady = 1;
	ResetFont();
}

constexpr int kPassed = 42; // a scene returned and its checks held

} // namespace

TEST(Scenes, PanelGridBordersAreInclusiveAndGapsSelectNothing)
{
	struct Case {
		int x, y, panel;
	};
	const std::vector<Case> cases = {
		{225, 113, 1}, {254, 142, 1}, {257, 113, 2}, {318, 113, 3}, {225, 145, 4}, {271, 160, 5},
		{318, 174, 6}, {225, 206, 7}, {286, 206, 8}, {318, 206, 9}, {255, 120, 0}, {256, 120, 0},
		{240, 143, 0}, {240, 144, 0}, {224, 120, 0}, {319, 120, 0}, {240, 112, 0}, {240, 207, 0},
	};
	for (const Case &c : cases) {
		mouseX = c.x;
		mouseY = c.y;
		mouseLeft = 0;
		EXPECT_EQ(GetInputPanel(), c.panel) << c.x << "," << c.y;
		mouseLeft = 1; // held, not released: no click
		EXPECT_EQ(GetInputPanel(), 0);
	}
}

TEST(Scenes, NameEntryTakesTheTypedNameAndCancelGivesTheDefault)
{
	TempDir dir;
	// A release at the box's corner opens the input; OK at its far corner.
	EXPECT_EXIT(
		{
			startKit(dir, "70 click left 50 85\n75 text たろう\n140 click left 185 230\n");
			strcpy(SaveData.playerName, "old");
			InputName();
			exit(strcmp(SaveData.playerName, kTaro) == 0 ? kPassed : 1);
		},
		::testing::ExitedWithCode(kPassed), stderrHas(""));
	// Escape cancels: the default name, and the Escape does not quit.
	EXPECT_EXIT(
		{
			startKit(dir, "70 click left 270 145\n75 key down escape\n80 key up escape\n"
			         "90 key down escape\n95 key up escape\n100 click left 140 205\n");
			strcpy(SaveData.playerName, "old");
			InputName();
			exit(strcmp(SaveData.playerName, kDefaultName) == 0 ? kPassed : 1);
		},
		::testing::ExitedWithCode(kPassed), stderrHas(""));
	// Outside the box (49, 100) nothing opens; (186, 230) and (160, 231)
	// do not leave; the window closes with the name unchanged.
	EXPECT_EXIT(
		{
			startKit(dir, "70 click left 49 100\n80 click left 186 230\n90 click left 160 231\n"
			              "120 close\n");
			strcpy(SaveData.playerName, "old");
			InputName();
			exit(1);
		},
		::testing::ExitedWithCode(0), stderrHas(""));
}

TEST(Scenes, ClosingTheWindowWhileTypingIsAnOrdinaryQuit)
{
	TempDir dir;
	std::string save = dir.file("HurlbatSave.dat");
	EXPECT_EXIT(
		{
			startKit(dir, "70 click left 160 110\n80 type abc\n90 close\n");
			SaveData.games = 5;
			InputName();
			exit(1);
		},
		::testing::ExitedWithCode(0), stderrHas(""));
	ASSERT_EQ(chdir(dir.path().c_str()), 0);
	LoadSaveData();
	EXPECT_EQ(SaveData.games, 5) << "the run's statistics were saved";
}

TEST(Scenes, RecordsClearAndBackShareTheRowAt215)
{
	TempDir dir;
	// A release at y 215 clears and leaves at once.
	EXPECT_EXIT(
		{
			startKit(dir, "70 click left 160 215\n");
			SaveData.games = 3;
			SaveData.wins = 1;
			SaveData.hits = 4;
			ShowRecords();
			exit(SaveData.games == 0 && SaveData.wins == 0 && SaveData.hits == 0 ? kPassed : 1);
		},
		::testing::ExitedWithCode(kPassed), stderrHas(""));
	// Back alone (y 230) keeps them; a press inside released outside and the
	// right button do nothing.
	EXPECT_EXIT(
		{
			startKit(dir, "70 mouse 160 205\n71 press left\n72 mouse 200 205\n73 release left\n"
			         "80 click right 160 205\n90 click left 185 230\n");
			SaveData.games = 3;
			ShowRecords();
			exit(SaveData.games == 3 ? kPassed : 1);
		},
		::testing::ExitedWithCode(kPassed), stderrHas(""));
}

namespace {

// A DrawString call as the kit records it: white text with no edge.
std::string drawn(int x, int y, const std::string &utf8)
{
	return "DrawString(" + std::to_string(x) + ", " + std::to_string(y) + ", \"" + sjis(utf8) + "\", " +
	       std::to_string(GetColor(255, 255, 255)) + ", 0)";
}

// The background picture, then the texts, in the order drawn.
std::vector<std::string> drawnOver(int picture, const std::vector<std::string> &texts)
{
	std::vector<std::string> calls = {"DrawGraph(0, 0, " + std::to_string(Pic(picture)) + ", 1)"};
	calls.insert(calls.end(), texts.begin(), texts.end());
	return calls;
}

} // namespace

// The scoreboard's texts and places: the player's team on the line of the
// side batting in the top halves, counts of two digits 9 pixels further
// left, rates and counts in full-width digits, the inning in ASCII.
TEST(Scenes, ScoreBoardTextsAndPlaces)
{
	TempDir dir;
	startKit(dir, "");
	strcpy(SaveData.playerName, kTaro);
	struct Case {
		MatchState_st state; // finalInning, inning, half, playerSide, playerRuns, cpuRuns, hitTotal,
				     // strikes, atBats, hits, runsAllowed, innings
		std::vector<std::string> texts;
	};
	const std::vector<Case> cases = {
		{{9, 3, 2, 1, 12, 3, 2, 1, 9, 4, 3, 3},
		 {drawn(255, 2, "3回裏"), drawn(228, 18, "たろう"), drawn(228, 34, "ぽるかんど"), drawn(228, 50, "ヒット"),
		  drawn(228, 66, "ストライク"), drawn(228, 82, "打率"), drawn(228, 98, "防御率"), drawn(298, 18, "１２"),
		  drawn(307, 34, "３"), drawn(307, 50, "２"), drawn(307, 66, "１"), drawn(285, 82, ".４４４"),
		  drawn(285, 98, "９.００")}},
		{{9, 1, 1, 2, 0, 10, 3, 2, 0, 0, 0, 0},
		 {drawn(255, 2, "1回表"), drawn(228, 18, "ぽるかんど"), drawn(228, 34, "たろう"), drawn(228, 50, "ヒット"),
		  drawn(228, 66, "ストライク"), drawn(228, 82, "打率"), drawn(228, 98, "防御率"), drawn(298, 18, "１０"),
		  drawn(307, 34, "０"), drawn(307, 50, "３"), drawn(307, 66, "２"), drawn(285, 82, ".０００"),
		  drawn(285, 98, "----")}},
		{{9, 9, 2, 2, 9, 12, 0, 3, 5, 5, 12, 1},
		 {drawn(255, 2, "9回裏"), drawn(228, 18, "ぽるかんど"), drawn(228, 34, "たろう"), drawn(228, 50, "ヒット"),
		  drawn(228, 66, "ストライク"), drawn(228, 82, "打率"), drawn(228, 98, "防御率"), drawn(298, 18, "１２"),
		  drawn(307, 34, "９"), drawn(307, 50, "０"), drawn(307, 66, "３"), drawn(285, 82, "１."),
		  drawn(285, 98, "１０８.")}},
	};
	for (size_t i = 0; i < cases.size(); i++) {
		SCOPED_TRACE(i);
		MatchState = cases[i].state;
		kitTraceCalls(1);
		DrawScoreBoard();
		kitTraceCalls(0);
		EXPECT_EQ(recordedCalls({"DrawGraph", "DrawModiGraph", "DrawString"}), drawnOver(5, cases[i].texts));
	}
}

// The records screen's six lines at x 160 over picture 4: counts with at
// least three digits, the winning rate with draws as not won, the career
// averages.
TEST(Scenes, RecordsTextsAndPlaces)
{
	TempDir dir;
	startKit(dir, "");
	struct Case {
		int games, wins, losses, atBats, hits, runsAllowed, innings;
		std::vector<std::string> lines;
	};
	const std::vector<Case> cases = {
		{0, 0, 0, 0, 0, 0, 0, {"０００", "０００", "０００", ".０００", ".０００", "----"}},
		{3, 1, 1, 20, 7, 5, 9, {"００３", "００１", "００１", ".３３３", ".３５０", "５.００"}},
		{1000, 1000, 0, 3, 3, 200, 1, {"１０００", "１０００", "０００", "１.", "１.", "９９９."}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.games);
		SaveData.games = c.games;
		SaveData.wins = c.wins;
		SaveData.losses = c.losses;
		SaveData.atBats = c.atBats;
		SaveData.hits = c.hits;
		SaveData.runsAllowed = c.runsAllowed;
		SaveData.innings = c.innings;
		const int ys[6] = {91, 105, 119, 133, 147, 161};
		std::vector<std::string> texts;
		for (size_t i = 0; i < c.lines.size(); i++)
			texts.push_back(drawn(160, ys[i], c.lines[i]));
		kitTraceCalls(1);
		DrawRecords();
		kitTraceCalls(0);
		EXPECT_EQ(recordedCalls({"DrawGraph", "DrawModiGraph", "DrawString"}), drawnOver(4, texts));
	}
}

namespace {

// Writes a save holding a career into dir, as an earlier run would have.
void writeCareer(const TempDir &dir)
{
	ASSERT_EQ(chdir(dir.path().c_str()), 0);
	LoadSaveData();
	SaveData.atBats = 40;
	SaveData.hits = 11;
	SaveData.runsAllowed = 7;
	SaveData.innings = 18;
	SaveData.games = 2;
	SaveData.wins = 1;
	SaveData.losses = 1;
	WriteSaveData();
}

std::vector<int> savedCareer(const TempDir &dir)
{
	EXPECT_EQ(chdir(dir.path().c_str()), 0);
	LoadSaveData();
	return {SaveData.atBats, SaveData.hits, SaveData.runsAllowed, SaveData.innings,
		SaveData.games,  SaveData.wins, SaveData.losses};
}

} // namespace

// A match left by Escape or by closing the window adds nothing to the
// career; clearing the records and then closing the window saves zeros.
TEST(Scenes, QuittingMidMatchKeepsTheCareerAndClearedRecordsSaveZeros)
{
	std::string match = "150 click left 160 162\n300 click left 160 110\n310 text abc\n420 click left 160 215\n";
	for (int frame = 520; frame < 1800; frame += 7)
		match += std::to_string(frame) + " click left 271 160\n";
	struct Case {
		const char *name;
		std::string script;
		std::vector<int> career; // atBats, hits, runsAllowed, innings, games, wins, losses
	};
	const std::vector<Case> cases = {
		{"Escape during the match", match + "1800 key down escape\n", {40, 11, 7, 18, 2, 1, 1}},
		{"window closed during the match", match + "1800 close\n", {40, 11, 7, 18, 2, 1, 1}},
		{"records cleared, window closed",
		 "150 click left 160 180\n300 click left 160 205\n400 close\n", {0, 0, 0, 0, 0, 0, 0}},
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		TempDir dir;
		writeCareer(dir);
		GameRun run = runGame(dir, c.script, "HURLBAT_SEED=7");
		ASSERT_EQ(run.code, 0) << run.err;
		EXPECT_EQ(savedCareer(dir), c.career);
	}
}

namespace {

// The career a whole game leaves when the player answers every pitch with
// the centre panel, worked out here from the rules alone: a standard
// Mersenne Twister with the run's seed, warmed up by the same number of
// draws, picks the player's side and the CPU's panels. The centre is worth
// 4, so each hit on it is a run; a second guess on the centre again shares
// only a row or a column and is a strike.
struct Career {
	int atBats = 0, hits = 0, runsAllowed = 0, innings = 0, games = 0, wins = 0, losses = 0;
};

Career centreOnlyCareer(unsigned seed)
{
	std::mt19937 draws(seed);
	draws.discard(100000000);
	const int playerSide = static_cast<int>(draws() % 2) + 1;
	int previous = -1;
	auto cpuPanel = [&] {
		for (;;) {
			uint32_t v = draws();
			if (v < 4 || static_cast<int>(v % 9) + 1 == previous)
				continue;
			return previous = static_cast<int>(v % 9) + 1;
		}
	};
	Career c;
	int playerRuns = 0, cpuRuns = 0;
	for (int inning = 1; inning <= 9; inning++)
		for (int half = 1; half <= 2; half++) {
			const bool playerBats = half == playerSide;
			if (!playerBats)
				c.innings++;
			for (int strikes = 0; strikes < 3;) {
				bool hit = cpuPanel() == 5;
				if (playerBats) {
					c.atBats++;
					c.hits += hit;
					playerRuns += hit;
				} else {
					cpuRuns += hit;
				}
				strikes += !hit;
			}
		}
	c.runsAllowed = cpuRuns;
	c.games = 1;
	c.wins = playerRuns > cpuRuns;
	c.losses = playerRuns < cpuRuns;
	return c;
}

} // namespace

// The same game played in English ends with the same career: the language
// changes what is drawn, never the rules, the random draws or the save (a
// language given for one run is no choice, so no line is added for it).
TEST(Scenes, TheWholeGameInEnglishSavesTheSameCareer)
{
	const std::string script = readFileBytes(HURLBAT_SOURCE_DIR "/tests/scripts/whole_game.txt");
	TempDir ja, en;
	GameRun inJapanese = runGame(ja, script, "HURLBAT_SEED=7 HURLBAT_LANGUAGE=ja");
	GameRun inEnglish = runGame(en, script, "HURLBAT_SEED=7 HURLBAT_LANGUAGE=en");
	ASSERT_EQ(inJapanese.code, 0) << inJapanese.err;
	ASSERT_EQ(inEnglish.code, 0) << inEnglish.err;
	const std::string saved = readFileBytes(ja.file("HurlbatSave.dat"));
	ASSERT_FALSE(saved.empty());
	EXPECT_EQ(readFileBytes(en.file("HurlbatSave.dat")), saved);
}

// The whole game as a player plays it: title, name, a full match clicking
// panel 5, the last screen, records, back, Escape. Checks the saved career
// and compares captured frames with the same screens drawn here.
TEST(Scenes, WholeGameReplay)
{
	TempDir dir;
	GameRun run = runGame(dir, readFileBytes(HURLBAT_SOURCE_DIR "/tests/scripts/whole_game.txt"), "HURLBAT_SEED=7");
	ASSERT_EQ(run.code, 0) << run.err;

	ASSERT_EQ(chdir(dir.path().c_str()), 0);
	LoadSaveData();
	const SaveData_st played = SaveData;
	EXPECT_STREQ(played.playerName, kTaro);
	EXPECT_EQ(played.games, 1);
	EXPECT_EQ(played.innings, 9);
	EXPECT_GE(played.atBats, 27) << "three strikes in each of nine halves at least";
	EXPECT_LE(played.hits, played.atBats - 27);
	EXPECT_LE(played.wins + played.losses, 1);
	const Career expected = centreOnlyCareer(7);
	EXPECT_EQ(played.atBats, expected.atBats);
	EXPECT_EQ(played.hits, expected.hits);
	EXPECT_EQ(played.runsAllowed, expected.runsAllowed);
	EXPECT_EQ(played.innings, expected.innings);
	EXPECT_EQ(played.games, expected.games);
	EXPECT_EQ(played.wins, expected.wins);
	EXPECT_EQ(played.losses, expected.losses);

	// The same screens, drawn here from the rules replayed with the seed.
	startKit(dir, "");
	init_genrand(7);
	DiscardWarmUpDraws();
	InitMatch();
	StartHalfInning();
	int cpu = GetCpuPanel(-1);
	PanelJudge verdict = JudgePanel(5, cpu, false);
	if (verdict == JUDGE_RETRY)
		verdict = JudgePanel(5, cpu, true);
	bool playerBats = IsPlayerBatting();

	auto expectSameFrame = [&](const char *capture) {
		std::vector<unsigned int> expected(320 * 240), shown(320 * 240);
		ScreenFlip();
		ASSERT_EQ(kitCaptureFrame(expected.data()), 0);
		ASSERT_EQ(kitLoadCapture(dir.file(capture).c_str(), shown.data()), 0) << capture;
		int differing = 0;
		for (int i = 0; i < 320 * 240; i++)
			differing += (expected[i] & 0xFFFFFF) != (shown[i] & 0xFFFFFF);
		EXPECT_EQ(differing, 0) << capture;
	};
	DrawScoreBoard();
	DrawPic(playerBats ? 8 : 7);
	expectSameFrame("first-pitch.png");

	if (verdict == JUDGE_HIT)
		AddHit(5);
	else
		AddStrike();
	DrawScoreBoard(); // the counts after the first pitch
	DrawPic(playerBats ? 8 : 7);
	expectSameFrame("second-pitch.png");

	SaveData = played;
	DrawRecords();
	expectSameFrame("records.png");
}
