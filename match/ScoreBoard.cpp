// The score panel in the right-hand column of the match screen: inning,
// the two teams and their runs, the hit points and strikes of the current
// half-inning, and the player's batting and earned-run averages of this
// match. The first line is the side that bats in the top halves.
#include "match/ScoreBoard.h"

#include <cstdio>

#include "core/System.h"
#include "core/Texts.h"
#include "core/Tools.h"
#include "graphics/Picture.h"
#include "kit/kit.h"
#include "match/_PlayBall.h"
#include "match/_Tools.h"
#include "save/SaveData.h"

// Counts below 10 at x 307, larger ones 9 pixels to the left, so that one
// and two digits end near the same right edge. The English game's digits
// are narrower, and three of them fill the dark slot from x 296 exactly
// (a hundred runs in a match, which the debug keys make possible).
static void drawCount(int value, int y, unsigned int colour)
{
	char *text = xcout("%d", value);
	int x = value < 10 ? 307 : 298;
	if (GameLanguage() == LANGUAGE_EN && value >= 100)
		x = 296;
	DrawString(x, y, ShownNumber(text), colour, 0);
	memFree(text);
}

// A team's name ends before the dark slot of its runs at x 296. The
// Japanese game writes it as it always did; the English one writes no more
// of it than fits there (ten wide half-width letters do not).
static void drawTeam(int y, const char *name, unsigned int colour)
{
	if (GameLanguage() != LANGUAGE_EN) {
		DrawString(228, y, name, colour, 0);
		return;
	}
	char shown[32];
	snprintf(shown, sizeof shown, "%s", name);
	shown[FittingBytes(shown, 295 - 228)] = '\0';
	DrawString(228, y, shown, colour, 0);
}

void DrawScoreBoard()
{
	const MatchState_st &m = MatchState;
	unsigned int white = GetColor(255, 255, 255);
	DrawPic(5);

	const char *cpuTeam = Text(TXT_CPU_TEAM);
	const char *firstTeam = m.playerSide == 1 ? SaveData.playerName : cpuTeam;
	const char *secondTeam = m.playerSide == 1 ? cpuTeam : SaveData.playerName;
	int firstRuns = m.playerSide == 1 ? m.playerRuns : m.cpuRuns;
	int secondRuns = m.playerSide == 1 ? m.cpuRuns : m.playerRuns;

	char *inningText = xcout(Text(m.half == 1 ? TXT_INNING_TOP : TXT_INNING_BOTTOM), m.inning);
	DrawString(255, 2, inningText, white, 0);
	memFree(inningText);
	drawTeam(18, firstTeam, white);
	drawTeam(34, secondTeam, white);
	DrawString(228, 50, Text(TXT_HIT_POINTS), white, 0);
	DrawString(228, 66, Text(TXT_STRIKES), white, 0);
	DrawString(228, 82, Text(TXT_BATTING_AVERAGE), white, 0);
	DrawString(228, 98, Text(TXT_EARNED_RUN_AVERAGE), white, 0);

	drawCount(firstRuns, 18, white);
	drawCount(secondRuns, 34, white);
	drawCount(m.hitTotal, 50, white);
	drawCount(m.strikes, 66, white);

	char *average = GetRateText(m.hits, m.atBats);
	DrawString(285, 82, ShownNumber(average), white, 0);
	memFree(average);
	char *era = GetEraText(m.runsAllowed, m.innings);
	DrawString(285, 98, ShownNumber(era), white, 0);
	memFree(era);
}
