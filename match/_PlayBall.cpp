// The match: its rules (pitches, hits, runs, strikes, side changes and the
// career update at the end), which touch neither the screen nor the sound,
// and the match scene, which calls them in its own order and shows a timed
// picture with a sound or music cue for each step.
#include "match/_PlayBall.h"

#include "audio/Music.h"
#include "audio/SoundEffect.h"
#include "core/Bindings.h"
#include "core/Engine.h"
#include "core/System.h"
#include "core/Texts.h"
#include "core/Tools.h"
#include "core/mt19937.h"
#include "graphics/Picture.h"
#include "kit/kit.h"
#include "match/Panel.h"
#include "match/ScoreBoard.h"
#include "save/SaveData.h"
#include "scenes/GTPicture.h"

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
	CheckPanel(panel, __LINE__);
	return kPanelValue[panel - 1];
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

// ---------------------------------------------------------------- the scene
//
// PlayBall shows every step of the rules as a timed phase: a run of frames
// with the scoreboard and one full-screen picture, started by a music or
// sound cue. The player's only input is a click on the panel grid, and a
// click to leave the last screen. A phase of length N runs its counter
// 0..N; one that ends on music stops, from counter 61 on, as soon as the
// music has stopped, so it lasts 61 to 601 frames.

int GetInputPanel()
{
	if (mouseLeft != 0)
		return 0;
	static const int columnX[3] = {225, 257, 289};
	static const int rowY[3] = {113, 145, 177};
	int column = -1, row = -1;
	for (int i = 0; i < 3; i++) {
		if (mouseX >= columnX[i] && mouseX <= columnX[i] + 29)
			column = i;
		if (mouseY >= rowY[i] && mouseY <= rowY[i] + 29)
			row = i;
	}
	if (column < 0 || row < 0)
		return 0; // the gaps between the cells and everything outside
	int panel = column + 3 * row + 1;
	if (panel < 1 || panel > 9)
		error2("_PlayBall", __LINE__, "GetInputPanel");
	return panel;
}

static void matchFrame(int picture)
{
	DrawScoreBoard();
	DrawPic(picture);
	SceneFrame();
}

enum PhaseEnd { PHASE_FULL_LENGTH, PHASE_ENDS_ON_MUSIC };

// One timed phase. onFrame, when given, runs at the start of each frame
// with its counter, before drawing.
static void runPhase(int length, int picture, PhaseEnd end, void (*onFrame)(int counter) = nullptr)
{
	for (int counter = 0; counter <= length; counter++) {
		if (end == PHASE_ENDS_ON_MUSIC && counter > 60 && !IsMusicPlayNow())
			return;
		if (onFrame)
			onFrame(counter);
		matchFrame(picture);
	}
}

static void pitchSound(int counter)
{
	if (counter == 0)
		SEPlay(2);
}

static void closingCurtain(int counter)
{
	if (counter == 100)
		GTSetCurtain(60, curtainLevel, -1);
}

// A debug line of the game's language, with a number.
static void debugLine(TextId id, int value)
{
	char *line = xcout(Text(id), value);
	printfDx("%s\n", line);
	memFree(line);
}

// The debug keys of the wait: F1 and F2 move the final inning, never below
// the current one nor above nine.
static void debugWaitLines(int cpuPanel, bool allowInningKeys)
{
	if (!debugMode)
		return;
	debugLine(TXT_DEBUG_CPU_PANEL, cpuPanel);
	if (!allowInningKeys)
		return;
	MatchState_st &m = MatchState;
	if (keyPressFrames[KIT_KEY_F1] == 1)
		m.finalInning -= 1;
	if (keyPressFrames[KIT_KEY_F2] == 1)
		m.finalInning += 1;
	if (m.finalInning < m.inning)
		m.finalInning = m.inning;
	if (m.finalInning >= 9)
		m.finalInning = 9;
	else
		debugLine(TXT_DEBUG_FINAL_INNING, m.finalInning);
}

// Waits for a click on a panel, showing picture while it waits.
static int waitForPanel(int cpuPanel, int picture, bool allowInningKeys)
{
	for (;;) {
		debugWaitLines(cpuPanel, allowInningKeys);
		int panel = GetInputPanel();
		if (panel != 0)
			return panel;
		matchFrame(picture);
	}
}

void PlayBall()
{
	MatchState_st &m = MatchState;
	keyScreen = KEYS_MATCH;
	ResetInput();
	GTSetCurtain(0, curtainLevel, 0);
	InitMatch();

	for (int i = 0; i <= 30; i++) {
		DrawBox(0, 0, 320, 240, GetColor(0, 0, 0), TRUE);
		SceneFrame();
	}

	MusicPlay(3, 0);
	ResetInput();
	runPhase(600, 6, PHASE_ENDS_ON_MUSIC);

	int previousCpuPanel = -1;
	bool matchOver = false;
	while (!matchOver) {
		StartHalfInning();
		bool sideOut = false;
		while (!sideOut) {
			// Pitch start.
			bool playerBats = m.half == m.playerSide;
			MusicPlay(1, 1);
			int cpuPanel = GetCpuPanel(previousCpuPanel);
			previousCpuPanel = cpuPanel;
			ResetInput();
			int panel = waitForPanel(cpuPanel, 20, true);

			ResetInput();
			runPhase(90, playerBats ? 8 : 7, PHASE_FULL_LENGTH, pitchSound);

			int verdict = JudgePanel(panel, cpuPanel, false);
			if (verdict == JUDGE_RETRY) {
				SEPlay(1);
				ResetInput();
				bool columnAgreed = PanelColumn(panel) == PanelColumn(cpuPanel);
				panel = waitForPanel(cpuPanel, columnAgreed ? 9 : 10, false);
				verdict = JudgePanel(panel, cpuPanel, true);
			}

			bool hit = verdict == JUDGE_HIT;
			SEPlay(hit ? 0 : 3);
			ResetInput();
			runPhase(90, hit ? (playerBats ? 13 : 14) : (playerBats ? 15 : 16), PHASE_FULL_LENGTH);

			if (hit) {
				if (AddHit(panel)) {
					MusicPlay(playerBats ? 2 : 0, 0);
					ResetInput();
					runPhase(600, playerBats ? 17 : 18, PHASE_ENDS_ON_MUSIC);
				}
				continue;
			}
			if (!AddStrike())
				continue;
			ResetInput();
			runPhase(90, playerBats ? 11 : 12, PHASE_FULL_LENGTH);
			sideOut = true;
			if (ChangeSide()) {
				matchOver = true;
			} else {
				MusicPlay(3, 0);
				ResetInput();
				runPhase(600, 19, PHASE_ENDS_ON_MUSIC);
			}
		}
	}

	int d = m.playerRuns - m.cpuRuns;
	MusicPlay(d > 0 ? 2 : 0, 0);
	ResetInput();
	runPhase(600, d > 0 ? 21 : d < 0 ? 22 : 23, PHASE_ENDS_ON_MUSIC);

	ResetInput();
	runPhase(180, 24, PHASE_FULL_LENGTH, closingCurtain);

	RecordMatch();
	GTSetCurtain(60, -1, 0);

	// The last screen ignores releases during its first 30 frames.
	ResetInput();
	for (int k = 0;; k++) {
		if (k > 30 && (mouseLeft == 0 || mouseRight == 0))
			break;
		DrawPic(25);
		SceneFrame();
	}
	FadeScene(25, -1);
}
