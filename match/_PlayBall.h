// The match: the rules of the duel on the 3 by 3 panel and the running
// match record. The match scene calls these step by step between its timed
// pictures; they draw nothing, wait for nothing and play nothing, so a whole
// match can also be played through them without a screen.
#pragma once

#include <cstdint>

// The running match. Filled by InitMatch, changed only by the rule steps and
// the scene's debug keys (finalInning), kept until the next match.
struct MatchState_st {
	int finalInning; // the inning after whose bottom half the match ends
	int inning;      // 1..finalInning
	int half;        // 1 = top, 2 = bottom
	int playerSide;  // 1: the player bats in the top halves; 2: in the bottom halves
	int playerRuns;
	int cpuRuns;
	int hitTotal;    // hit points of this half-inning, 0..3 between pitches
	int strikes;     // 0..2 between pitches, 3 from the third strike to the side change
	int atBats;      // pitches resolved while the player batted
	int hits;        // the player's hits
	int runsAllowed; // runs the CPU scored, always equal to cpuRuns
	int innings;     // half-innings the player pitched
};

extern MatchState_st MatchState;

// The verdict on one pitch.
enum PanelJudge {
	JUDGE_HIT,    // the guess is the pitched panel
	JUDGE_STRIKE, // a miss
	JUDGE_RETRY,  // the batting player shares the row or the column: one more guess
};

// Panels are numbered 1..9 in reading order.
int PanelColumn(int panel); // 0 = left
int PanelRow(int panel);    // 0 = top

// Points a hit on the panel adds to hitTotal (corners 1, top and left edges
// 2, right and bottom edges 3, centre 4).
int GetHitValue(int panel);

// True while the player is the batter of the current half.
bool IsPlayerBatting();

void InitMatch();
void StartHalfInning();

// The CPU's panel for a pitch: any panel but the previous one (-1 before the
// first pitch of the match), each with the same chance.
int GetCpuPanel(int previousPanel);
// The same choice over another source of raw 32-bit draws.
int GetCpuPanelFrom(int previousPanel, uint32_t (*draw)());

PanelJudge JudgePanel(int playerPanel, int cpuPanel, bool secondGuessUsed);

// Each returns true when its step ends something: a run, the side, the match.
bool AddHit(int panel);
bool AddStrike();
bool ChangeSide();

// Adds the finished match to the career statistics of the save record.
void RecordMatch();

// The match scene: one whole match from the intro to the last screen,
// faded to black when it returns.
void PlayBall();
// The panel 1..9 under a click of this frame, or 0.
int GetInputPanel();
