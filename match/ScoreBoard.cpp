// The score panel in the right-hand column of the match screen: inning,
// the two teams and their runs, the hit points and strikes of the current
// half-inning, and the player's batting and earned-run averages of this
// match. The first line is the side that bats in the top halves.
#include "match/ScoreBoard.h"

#include "core/System.h"
#include "core/Tools.h"
#include "graphics/Picture.h"
#include "kit/kit.h"
#include "match/_PlayBall.h"
#include "match/_Tools.h"
#include "save/SaveData.h"

// Counts below 10 at x 307, larger ones 9 pixels to the left, so that one
// and two digits end near the same right edge.
static void drawCount(int value, int y, unsigned int colour)
{
	char *text = xcout("%d", value);
	DrawString(value < 10 ? 307 : 298, y, ToZenkaku(text), colour, 0);
	memFree(text);
}

void DrawScoreBoard()
{
	const MatchState_st &m = MatchState;
	unsigned int white = GetColor(255, 255, 255);
	DrawPic(5);

	const char *firstTeam = m.playerSide == 1 ? SaveData.playerName : kCpuTeamName;
	const char *secondTeam = m.playerSide == 1 ? kCpuTeamName : SaveData.playerName;
	int firstRuns = m.playerSide == 1 ? m.playerRuns : m.cpuRuns;
	int secondRuns = m.playerSide == 1 ? m.cpuRuns : m.playerRuns;

	char *inningText = xcout("%d\211\361%s", m.inning, m.half == 1 ? kHalfTopText : kHalfBottomText); /* %d回 */
	DrawString(255, 2, inningText, white, 0);
	memFree(inningText);
	DrawString(228, 18, firstTeam, white, 0);
	DrawString(228, 34, secondTeam, white, 0);
	DrawString(228, 50, "\203q\203b\203g", white, 0);                 /* ヒット */
	DrawString(228, 66, "\203X\203g\203\211\203C\203N", white, 0);     /* ストライク */
	DrawString(228, 82, "\221\305\227\246", white, 0);                 /* 打率 */
	DrawString(228, 98, "\226h\214\344\227\246", white, 0);            /* 防御率 */

	drawCount(firstRuns, 18, white);
	drawCount(secondRuns, 34, white);
	drawCount(m.hitTotal, 50, white);
	drawCount(m.strikes, 66, white);

	char *average = GetDaritsu(m.hits, m.atBats);
	DrawString(285, 82, ToZenkaku(average), white, 0);
	memFree(average);
	char *era = GetBougyoritsu(m.runsAllowed, m.innings);
	DrawString(285, 98, ToZenkaku(era), white, 0);
	memFree(era);
}
