// The match rules played without a screen: hits and runs, strikes and side
// changes, the batter's second guess, the CPU's choice of panel, the career
// update, and many whole matches with random panels.
#include <cstring>
#include <vector>

#include "core/System.h"
#include "core/mt19937.h"
#include "match/_PlayBall.h"
#include "save/SaveData.h"
#include "support/TestSupport.h"

namespace {

// A fresh match in the given half, with the player on the given side.
void StartAt(int playerSide, int half)
{
	// InitMatch resets every count and picks the player's side by itself, so the side and half are
	// set after it to fix who bats first.
	InitMatch();
	MatchState.playerSide = playerSide;
	MatchState.half = half;
}

// In these tests the player bats when the half equals their side: side 1 bats in half 1 and
// pitches in half 2.
void StartPlayerBatting() { StartAt(1, 1); }
void StartPlayerPitching() { StartAt(1, 2); }

// Scripted raw draws for the CPU's choice.
std::vector<uint32_t> script;
// Index of the next scripted value, reset with the script before each call that uses it.
size_t scriptPos;
uint32_t ScriptedDraw()
{
	// When the script runs out, a failure is recorded and 4 is returned rather than a value below
	// 4, which would only be thrown away and drawn again.
	if (scriptPos >= script.size())
		ADD_FAILURE() << "the CPU drew more values than scripted";
	return scriptPos < script.size() ? script[scriptPos++] : 4u;
}

// Plays three strikes and the side change; returns ChangeSide's answer.
bool StrikeOut()
{
	// Only the third strike returns true; ChangeSide then reports whether the match is over.
	EXPECT_FALSE(AddStrike());
	EXPECT_FALSE(AddStrike());
	EXPECT_TRUE(AddStrike());
	return ChangeSide();
}

} // namespace

TEST(MatchRules, InitMatchStartsAFreshMatchOnEitherSide)
{
	// Filling the state with a non-zero byte shows up any field InitMatch leaves unset.
	memset(&MatchState, 0x5A, sizeof MatchState);
	// Indexed by side, 1 or 2; across 64 starts both sides should turn up.
	bool seen[3] = {};
	for (int i = 0; i < 64; i++) {
		InitMatch();
		EXPECT_EQ(MatchState.finalInning, 9);
		EXPECT_EQ(MatchState.inning, 1);
		EXPECT_EQ(MatchState.half, 1);
		ASSERT_TRUE(MatchState.playerSide == 1 || MatchState.playerSide == 2);
		seen[MatchState.playerSide] = true;
		for (int value : {MatchState.playerRuns, MatchState.cpuRuns, MatchState.hitTotal, MatchState.strikes,
				  MatchState.atBats, MatchState.hits, MatchState.runsAllowed, MatchState.innings})
			EXPECT_EQ(value, 0);
		// Leftovers from this round must be cleared by the next InitMatch.
		MatchState.playerRuns = 3;
		MatchState.innings = 4;
	}
	EXPECT_TRUE(seen[1] && seen[2]);
}

TEST(MatchRules, HitValuesAndBadPanels)
{
	// Points of a hit on each panel, index 0 unused; the centre panel 5 is worth a whole run.
	const int value[10] = {0, 1, 2, 1, 2, 4, 3, 1, 3, 1};
	for (int panel = 1; panel <= 9; panel++)
		EXPECT_EQ(GetHitValue(panel), value[panel]) << panel;
	// Panel 6 lies in column 2, row 1, which matches (6 - 1) % 3 and (6 - 1) / 3.
	EXPECT_EQ(PanelColumn(6), 2);
	EXPECT_EQ(PanelRow(6), 1);
	StartPlayerBatting();
	for (int bad : {0, 10, -1})
		EXPECT_FATAL(AddHit(bad), "_PlayBall", "PlayBall");
	EXPECT_FATAL(JudgePanel(0, 5, false), "_PlayBall", "PlayBall");
	EXPECT_FATAL(JudgePanel(5, 10, false), "_PlayBall", "PlayBall");
}

TEST(MatchRules, FourPointsMakeExactlyOneRun)
{
	// hitTotal carries points between hits: in {1, 2, 3, 6} the hits add 1, 2 and 1, reaching 4,
	// which scores a run and resets the total to 0, and panel 6 then leaves 3; in {2, 6, 5} the
	// total goes 2, then 5 (a run, reset to 0), then 4 (another run).
	struct Case {
		std::vector<int> panels; // hits in one half-inning
		int runs;
		int hitTotal;
	} cases[] = {
		{{5}, 1, 0},
		{{1, 3, 7}, 0, 3},
		{{1, 3, 7, 9}, 1, 0},
		{{1, 3, 7, 5}, 1, 0}, // 3 + 4: one run, the rest is dropped
		{{6, 8}, 1, 0},       // 3 + 3
		{{2, 6, 5}, 2, 0},
		{{1, 2, 3, 6}, 1, 3},
	};
	for (const Case &c : cases) {
		for (bool playerBats : {true, false}) {
			if (playerBats)
				StartPlayerBatting();
			else
				StartPlayerPitching();
			int runs = 0;
			for (int panel : c.panels) {
				// Reading the batting side's runs before and after each hit shows that a run adds
				// exactly one.
				int before = playerBats ? MatchState.playerRuns : MatchState.cpuRuns;
				bool scored = AddHit(panel);
				int after = playerBats ? MatchState.playerRuns : MatchState.cpuRuns;
				EXPECT_EQ(after - before, scored ? 1 : 0);
				runs += scored;
			}
			EXPECT_EQ(runs, c.runs);
			EXPECT_EQ(MatchState.hitTotal, c.hitTotal);
			EXPECT_EQ(playerBats ? MatchState.playerRuns : MatchState.cpuRuns, c.runs);
			EXPECT_EQ(playerBats ? MatchState.cpuRuns : MatchState.playerRuns, 0);
			// runsAllowed follows the CPU's runs whichever side bats.
			EXPECT_EQ(MatchState.runsAllowed, MatchState.cpuRuns);
			// Only the player's hits and at-bats are counted.
			int n = static_cast<int>(c.panels.size());
			EXPECT_EQ(MatchState.hits, playerBats ? n : 0);
			EXPECT_EQ(MatchState.atBats, playerBats ? n : 0);
		}
	}
}

TEST(MatchRules, StrikesCountAtBatsOnlyForThePlayer)
{
	StartPlayerBatting();
	// Every strike is an at-bat for the player, so a strikeout counts three.
	EXPECT_FALSE(AddStrike());
	EXPECT_FALSE(AddStrike());
	EXPECT_TRUE(AddStrike());
	EXPECT_EQ(MatchState.strikes, 3);
	EXPECT_EQ(MatchState.atBats, 3);
	EXPECT_EQ(MatchState.hits, 0);

	StartPlayerPitching();
	EXPECT_FALSE(AddStrike());
	EXPECT_EQ(MatchState.atBats, 0);
	EXPECT_EQ(MatchState.strikes, 1);
}

TEST(MatchRules, JudgingAPitch)
{
	struct Case {
		int player, cpu;
		bool playerBats, secondGuessUsed;
		PanelJudge judge;
	} cases[] = {
		{5, 5, true, false, JUDGE_HIT},
		{5, 5, false, false, JUDGE_HIT},
		{9, 9, true, true, JUDGE_HIT},
		{1, 9, true, false, JUDGE_STRIKE},
		{1, 9, false, false, JUDGE_STRIKE},
		{3, 7, true, true, JUDGE_STRIKE},
		// Same column or same row: a second guess only for the batting player.
		{2, 8, true, false, JUDGE_RETRY},
		{4, 6, true, false, JUDGE_RETRY},
		{2, 8, true, true, JUDGE_STRIKE},
		{4, 6, true, true, JUDGE_STRIKE},
		{2, 8, false, false, JUDGE_STRIKE},
		{4, 6, false, false, JUDGE_STRIKE},
		{4, 6, false, true, JUDGE_STRIKE},
	};
	for (const Case &c : cases) {
		if (c.playerBats)
			StartPlayerBatting();
		else
			StartPlayerPitching();
		// 2 and 8 share column 1, 4 and 6 share row 1; same panel is a hit, no shared line a
		// strike.
		EXPECT_EQ(JudgePanel(c.player, c.cpu, c.secondGuessUsed), c.judge)
			<< c.player << " vs " << c.cpu << (c.playerBats ? " batting" : " pitching")
			<< (c.secondGuessUsed ? " second guess" : "");
	}
}

TEST(MatchRules, SecondGuessIsOnePitch)
{
	// CPU pitches 8; the first guess 2 has the right column, wrong row.
	StartPlayerBatting();
	ASSERT_EQ(JudgePanel(2, 8, false), JUDGE_RETRY);
	ASSERT_EQ(JudgePanel(8, 8, true), JUDGE_HIT);
	// A hit scores the CPU's panel, here 8, worth 3 points.
	AddHit(8);
	EXPECT_EQ(MatchState.atBats, 1);
	EXPECT_EQ(MatchState.hits, 1);
	EXPECT_EQ(MatchState.hitTotal, 3);

	// The second guess 7 has the right row, wrong column: a strike.
	ASSERT_EQ(JudgePanel(2, 8, false), JUDGE_RETRY);
	ASSERT_EQ(JudgePanel(7, 8, true), JUDGE_STRIKE);
	// The failed second guess is one strike and one at-bat, giving two at-bats over the two
	// pitches.
	AddStrike();
	EXPECT_EQ(MatchState.atBats, 2);
	EXPECT_EQ(MatchState.hits, 1);
	EXPECT_EQ(MatchState.strikes, 1);
}

TEST(MatchRules, InningsPitchedCountAtTheStartOfTheCpuHalf)
{
	// The player bats first: nothing pitched in the top of the first.
	StartAt(1, 1);
	// StartHalfInning adds an inning pitched only when the CPU is about to bat.
	StartHalfInning();
	EXPECT_EQ(MatchState.innings, 0);
	EXPECT_FALSE(StrikeOut());
	EXPECT_EQ(MatchState.innings, 0);
	StartHalfInning();
	EXPECT_EQ(MatchState.innings, 1);

	// The player pitches first: counted before the first pitch.
	StartAt(2, 1);
	StartHalfInning();
	EXPECT_EQ(MatchState.innings, 1);
	EXPECT_FALSE(StrikeOut());
	StartHalfInning();
	EXPECT_EQ(MatchState.innings, 1);
}

TEST(MatchRules, NineFullInningsWhateverTheScore)
{
	for (int side : {1, 2}) {
		StartAt(side, 1);
		int halves = 0;
		for (;;) {
			StartHalfInning();
			int inning = MatchState.inning, half = MatchState.half;
			// In the top of the ninth the side batting second leads already.
			if (inning == 9 && half == 1) {
				// The player on side 2 bats second, so they lead 5 to 0 here; the bottom of the
				// ninth must still be played.
				MatchState.playerRuns = side == 2 ? 5 : 0;
				MatchState.cpuRuns = side == 2 ? 0 : 5;
			}
			halves++;
			// One point before the strikeout, so a hitTotal of 1 at the end shows that the board
			// is not cleared after the last half.
			AddHit(1);
			bool over = StrikeOut();
			if (over) {
				// The board keeps the last half with its three strikes.
				EXPECT_EQ(inning, 9);
				EXPECT_EQ(half, 2);
				EXPECT_EQ(MatchState.inning, 9);
				EXPECT_EQ(MatchState.half, 2);
				EXPECT_EQ(MatchState.strikes, 3);
				EXPECT_EQ(MatchState.hitTotal, 1);
				break;
			}
			EXPECT_EQ(MatchState.strikes, 0);
			EXPECT_EQ(MatchState.hitTotal, 0);
			EXPECT_EQ(MatchState.half, half == 1 ? 2 : 1);
			EXPECT_EQ(MatchState.inning, half == 1 ? inning : inning + 1);
			// Stops the loop if ChangeSide never reports the end.
			ASSERT_LT(halves, 18);
		}
		EXPECT_EQ(halves, 18);
		EXPECT_EQ(MatchState.innings, 9);
	}

	// The debug keys may move the end earlier.
	StartAt(1, 1);
	MatchState.finalInning = 2;
	// Counts from the first half, since the loop counts only the halves after it; a final inning
	// of 2 gives four halves.
	int halves = 1;
	while (!StrikeOut())
		halves++;
	EXPECT_EQ(halves, 4);
}

TEST(MatchRules, CpuPanelSkipsLowDrawsAndRepeats)
{
	struct Case {
		int previous;
		std::vector<uint32_t> draws;
		int panel;
	} cases[] = {
		{-1, {0, 1, 2, 3, 4}, 5},    // 0..3 are thrown away; 4 mod 9 + 1
		{-1, {3, 13}, 5},
		{-1, {9}, 1},
		{-1, {4294967295u}, 4},       // 2^32 - 1 mod 9 = 3
		{5, {4, 13, 0, 22, 5}, 6},    // 4, 13 and 22 would repeat panel 5
		{1, {9, 18, 4294967291u}, 9}, // 2^32 - 5 mod 9 = 8
	};
	// 2^32 leaves 4 when divided by 9, so throwing away the draws 0 to 3 leaves 2^32 - 4 values, a
	// multiple of 9, and each panel gets as many draws as the others; a draw giving the previous
	// panel is also skipped.
	for (const Case &c : cases) {
		script = c.draws;
		scriptPos = 0;
		EXPECT_EQ(GetCpuPanelFrom(c.previous, ScriptedDraw), c.panel);
		// Every scripted draw must be used, none left over.
		EXPECT_EQ(scriptPos, c.draws.size()) << "draws used for panel " << c.panel;
	}
}

TEST(MatchRules, CpuPanelNeverRepeatsAndSpreadsEvenly)
{
	// A fixed seed makes these counts the same on every run.
	init_genrand(20260101u);
	const int n = 90000;
	int count[10] = {};
	int after5[10] = {};
	int previous = -1;
	for (int i = 0; i < n; i++) {
		int panel = GetCpuPanel(previous);
		ASSERT_GE(panel, 1);
		ASSERT_LE(panel, 9);
		ASSERT_NE(panel, previous);
		count[panel]++;
		if (previous == 5)
			after5[panel]++;
		previous = panel;
	}
	for (int panel = 1; panel <= 9; panel++) {
		// Each panel should come near 10000 of the 90000, within 1000.
		EXPECT_NEAR(count[panel], n / 9, n / 9 / 10) << panel;
		if (panel != 5) {
			// After panel 5 only eight panels are allowed, about 1250 each, within 312.
			EXPECT_NEAR(after5[panel], n / 9 / 8, n / 9 / 8 / 4) << panel;
		}
	}
	EXPECT_EQ(after5[5], 0);
}

TEST(MatchRules, RecordMatchAddsToTheCareer)
{
	struct Case {
		int playerRuns, cpuRuns;
		int wins, losses;
	} cases[] = {
		{0, 0, 0, 0},
		{3, 3, 0, 0},
		{2, 1, 1, 0},
		{0, 4, 0, 1},
	};
	for (const Case &c : cases) {
		memset(&SaveData, 0, sizeof SaveData);
		// Counts start from the defaults plus fixed career figures, so each sum below has a known
		// value.
		SetDefaultSaveData();
		SaveData.atBats = 100;
		SaveData.hits = 30;
		SaveData.runsAllowed = 20;
		SaveData.innings = 45;
		SaveData.games = 10;
		SaveData.wins = 4;
		SaveData.losses = 5;
		StartAt(1, 1);
		MatchState.playerRuns = c.playerRuns;
		MatchState.cpuRuns = c.cpuRuns;
		MatchState.runsAllowed = c.cpuRuns;
		MatchState.atBats = 31;
		MatchState.hits = c.playerRuns;
		MatchState.innings = 9;
		// 100 + 31 gives 131 at-bats and 45 + 9 gives 54 innings; a tie adds neither a win nor a
		// loss.
		RecordMatch();
		EXPECT_EQ(SaveData.atBats, 131);
		EXPECT_EQ(SaveData.hits, 30 + c.playerRuns);
		EXPECT_EQ(SaveData.runsAllowed, 20 + c.cpuRuns);
		EXPECT_EQ(SaveData.innings, 54);
		EXPECT_EQ(SaveData.games, 11);
		EXPECT_EQ(SaveData.wins, 4 + c.wins);
		EXPECT_EQ(SaveData.losses, 5 + c.losses);
	}
}

TEST(MatchRules, CareerCountsStopAtTheirBound)
{
	memset(&SaveData, 0, sizeof SaveData);
	SaveData.atBats = kSizeLimit - 10;
	SaveData.games = kSizeLimit;
	SaveData.losses = kSizeLimit;
	SaveData.innings = 5;
	StartAt(1, 1);
	MatchState.atBats = 40;
	MatchState.cpuRuns = MatchState.runsAllowed = 1;
	MatchState.innings = 9;
	// Counts that would pass kSizeLimit stay at it, while innings (5 + 9) and runsAllowed still
	// add normally.
	RecordMatch();
	EXPECT_EQ(SaveData.atBats, kSizeLimit);
	EXPECT_EQ(SaveData.games, kSizeLimit);
	EXPECT_EQ(SaveData.losses, kSizeLimit);
	EXPECT_EQ(SaveData.innings, 14);
	EXPECT_EQ(SaveData.runsAllowed, 1);
}

// Whole matches with random panels on both sides, played in the order the
// match scene uses, with the invariants checked after every step.
TEST(MatchRules, ManyRandomMatchesKeepTheirInvariants)
{
	const int matches = 10000;
	init_genrand(4242u);
	memset(&SaveData, 0, sizeof SaveData);
	SetDefaultSaveData();
	long long sumAtBats = 0, sumHits = 0, sumRunsAllowed = 0, sumInnings = 0;
	int wins = 0, losses = 0, playerSides[3] = {};
	for (int m = 0; m < matches; m++) {
		InitMatch();
		// Each match's counts are added to these running sums before RecordMatch, so the career
		// checks below show that every match is added exactly once.
		playerSides[MatchState.playerSide]++;
		int previous = -1;
		int pitches = 0, halves = 0;
		bool over = false;
		while (!over) {
			StartHalfInning();
			halves++;
			ASSERT_LE(MatchState.innings, MatchState.finalInning);
			for (;;) {
				ASSERT_LT(MatchState.hitTotal, 4);
				ASSERT_LT(MatchState.strikes, 3);
				// A pitch limit stops a match that never ends.
				ASSERT_LT(++pitches, 100000) << "a match that does not end";
				bool playerBats = IsPlayerBatting();
				int cpu = GetCpuPanel(previous);
				ASSERT_NE(cpu, previous);
				previous = cpu;
				int panel = rnd(9) + 1;
				PanelJudge judge = JudgePanel(panel, cpu, false);
				// Only the batting player gets a second guess, and it is judged with the flag set
				// so it can never ask again.
				if (judge == JUDGE_RETRY) {
					ASSERT_TRUE(playerBats);
					judge = JudgePanel(rnd(9) + 1, cpu, true);
					ASSERT_NE(judge, JUDGE_RETRY);
				}
				// The state before the pitch, to compare each count with after it.
				MatchState_st before = MatchState;
				bool ended = false;
				if (judge == JUDGE_HIT) {
					// A hit is scored on the CPU's panel.
					bool run = AddHit(cpu);
					ASSERT_EQ(run, MatchState.playerRuns + MatchState.cpuRuns ==
							       before.playerRuns + before.cpuRuns + 1);
				} else {
					ended = AddStrike();
					ASSERT_EQ(MatchState.strikes, before.strikes + 1);
				}
				// Only the player's pitches as batter add at-bats.
				ASSERT_EQ(MatchState.atBats, before.atBats + (playerBats ? 1 : 0));
				ASSERT_EQ(MatchState.runsAllowed, MatchState.cpuRuns);
				if (ended) {
					over = ChangeSide();
					break;
				}
			}
		}
		// A full match always plays 18 halves and 9 innings pitched, whatever the score.
		ASSERT_EQ(halves, 18);
		ASSERT_EQ(MatchState.innings, 9);
		ASSERT_EQ(MatchState.inning, 9);
		sumAtBats += MatchState.atBats;
		sumHits += MatchState.hits;
		sumRunsAllowed += MatchState.runsAllowed;
		sumInnings += MatchState.innings;
		wins += MatchState.playerRuns > MatchState.cpuRuns;
		losses += MatchState.playerRuns < MatchState.cpuRuns;
		RecordMatch();
		ASSERT_EQ(SaveData.atBats, sumAtBats);
		ASSERT_EQ(SaveData.hits, sumHits);
		ASSERT_EQ(SaveData.runsAllowed, sumRunsAllowed);
		ASSERT_EQ(SaveData.innings, sumInnings);
		ASSERT_EQ(SaveData.games, m + 1);
		ASSERT_EQ(SaveData.wins, wins);
		ASSERT_EQ(SaveData.losses, losses);
	}
	// InitMatch's random side must give each side more than a third of the matches.
	EXPECT_GT(playerSides[1], matches / 3);
	EXPECT_GT(playerSides[2], matches / 3);
	EXPECT_GT(wins, 0);
	EXPECT_GT(losses, 0);
	// Wins, losses and ties must all occur.
	EXPECT_GT(matches - wins - losses, 0);
}
