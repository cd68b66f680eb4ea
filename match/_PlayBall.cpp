// The match rules: pitches, hits, runs, strikes, side changes and the career
// update at the end. The match scene calls them in its own order and shows a
// picture for each step; nothing here touches the screen or the sound.
#include "match/_PlayBall.h"

#include "core/System.h"
#include "core/mt19937.h"
#include "save/SaveData.h"

MatchState_st MatchState;

namespace {

// A bad panel number means the scene or its input broke; every rule step
// reports it under the match's name.
void CheckPanel(int panel, int line)
{
	if (panel < 1 || panel > 9)
		error2("_PlayBall", line, "PlayBall");
}

// Career counts stay within the bound the save file keeps, however long the
// player goes on; beyond it they stop growing rather than wrap negative.
void AddCareer(int &total, int add)
{
	long long sum = static_cast<long long>(total) + add;
	if (sum > kSizeLimit)
		sum = kSizeLimit;
	total = static_cast<int>(sum);
}

} // namespace

int PanelColumn(int panel)
{
	CheckPanel(panel, __LINE__);
	return (panel - 1) % 3;
}

int PanelRow(int panel)
{
	CheckPanel(panel, __LINE__);
	return (panel - 1) / 3;
}

int GetHitValue(int panel)
{
	// The centre is hardest to guess; the corners are the easiest pitches.
	static const int value[9] = {1, 2, 1, 2, 4, 3, 1, 3, 1};
	CheckPanel(panel, __LINE__);
	return value[panel - 1];
}

bool IsPlayerBatting()
{
	return MatchState.half == MatchState.playerSide;
}

void InitMatch()
{
	MatchState.finalInning = 9;
	MatchState.inning = 1;
	MatchState.half = 1;
	MatchState.playerSide = rnd(2) + 1;
	MatchState.atBats = 0;
	MatchState.hits = 0;
	MatchState.runsAllowed = 0;
	MatchState.innings = 0;
	MatchState.strikes = 0;
	MatchState.hitTotal = 0;
	MatchState.cpuRuns = 0;
	MatchState.playerRuns = 0;
}

// An inning pitched counts as soon as the player takes the mound, before the
// first pitch of the half.
void StartHalfInning()
{
	if (!IsPlayerBatting())
		MatchState.innings++;
}

int GetCpuPanelFrom(int previousPanel, uint32_t (*draw)())
{
	for (;;) {
		uint32_t value = draw();
		// 2^32 mod 9 is 4: dropping the four lowest values leaves every
		// remainder equally likely.
		if (value < 4)
			continue;
		int candidate = static_cast<int>(value % 9) + 1;
		// The CPU never picks the same panel twice in a row.
		if (candidate == previousPanel)
			continue;
		return candidate;
	}
}

int GetCpuPanel(int previousPanel)
{
	return GetCpuPanelFrom(previousPanel, genrand_int32);
}

PanelJudge JudgePanel(int playerPanel, int cpuPanel, bool secondGuessUsed)
{
	bool sameColumn = PanelColumn(playerPanel) == PanelColumn(cpuPanel);
	bool sameRow = PanelRow(playerPanel) == PanelRow(cpuPanel);
	if (sameColumn && sameRow)
		return JUDGE_HIT;
	if (!sameColumn && !sameRow)
		return JUDGE_STRIKE;
	// A near miss earns the batting player one more guess on the same pitch;
	// the pitching player gets no such chance.
	if (IsPlayerBatting() && !secondGuessUsed)
		return JUDGE_RETRY;
	return JUDGE_STRIKE;
}

bool AddHit(int panel)
{
	CheckPanel(panel, __LINE__);
	bool playerBats = IsPlayerBatting();
	if (playerBats) {
		MatchState.atBats++;
		MatchState.hits++;
	}
	MatchState.hitTotal += GetHitValue(panel);
	if (MatchState.hitTotal < 4)
		return false;
	// Four points bring one runner home; points beyond four are lost, so a
	// single hit never scores twice.
	if (playerBats) {
		MatchState.playerRuns++;
	} else {
		MatchState.cpuRuns++;
		MatchState.runsAllowed++;
	}
	MatchState.hitTotal = 0;
	return true;
}

bool AddStrike()
{
	if (IsPlayerBatting())
		MatchState.atBats++;
	MatchState.strikes++;
	return MatchState.strikes == 3;
}

// Both halves of the final inning are always played, whatever the score;
// there are no extra innings.
bool ChangeSide()
{
	if (MatchState.half == 1) {
		MatchState.half = 2;
	} else {
		if (MatchState.inning == MatchState.finalInning)
			return true; // the board keeps the last half with its three strikes
		MatchState.inning++;
		MatchState.half = 1;
	}
	MatchState.hitTotal = 0;
	MatchState.strikes = 0;
	return false;
}

void RecordMatch()
{
	AddCareer(SaveData.atBats, MatchState.atBats);
	AddCareer(SaveData.hits, MatchState.hits);
	AddCareer(SaveData.runsAllowed, MatchState.runsAllowed);
	AddCareer(SaveData.innings, MatchState.innings);
	AddCareer(SaveData.games, 1);
	if (MatchState.playerRuns > MatchState.cpuRuns)
		AddCareer(SaveData.wins, 1);
	if (MatchState.playerRuns < MatchState.cpuRuns)
		AddCareer(SaveData.losses, 1);
}
