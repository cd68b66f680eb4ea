// The game's scenes: the panel grid's borders, the name entry and the
// records screen driven in-process by scripted clicks, and a whole game
// replayed by the real program.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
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
		::testing::ExitedWithCode(kPassed), "");
	// Escape cancels: the default name, and the Escape does not quit.
	EXPECT_EXIT(
		{
			startKit(dir, "70 click left 270 145\n75 key down escape\n80 key up escape\n"
			         "90 key down escape\n95 key up escape\n100 click left 140 205\n");
			strcpy(SaveData.playerName, "old");
			InputName();
			exit(strcmp(SaveData.playerName, kDefaultName) == 0 ? kPassed : 1);
		},
		::testing::ExitedWithCode(kPassed), "");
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
		::testing::ExitedWithCode(0), "");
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
		::testing::ExitedWithCode(0), "");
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
		::testing::ExitedWithCode(kPassed), "");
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
		::testing::ExitedWithCode(kPassed), "");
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
