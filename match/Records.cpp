// The records screen. Shows the career statistics over picture 4; the clear
// button sets them all to 0 (saved at program end), the back button leaves.
// The two buttons share the row y = 215: a click there clears and leaves.
#include "match/Records.h"

#include "core/Bindings.h"
#include "core/Engine.h"
#include "core/System.h"
#include "graphics/Picture.h"
#include "kit/kit.h"
#include "match/_Tools.h"
#include "save/SaveData.h"
#include "scenes/GTPicture.h"

static void clearStatistics()
{
	SaveData.games = 0;
	SaveData.wins = 0;
	SaveData.losses = 0;
	SaveData.atBats = 0;
	SaveData.hits = 0;
	SaveData.runsAllowed = 0;
	SaveData.innings = 0;
}

// Picture 4 with the six lines of the statistics (digits full-width in the
// Japanese game; in the English one counts with thousands separators and
// rates as box scores print them, the winning rate being the standings'
// wins over decisions, as its label PCT says).
void DrawRecords()
{
	DrawPic(4);
	char *texts[6] = {
		GetCountText(SaveData.games),
		GetCountText(SaveData.wins),
		GetCountText(SaveData.losses),
		GetWinRateText(SaveData.wins, SaveData.losses, SaveData.games),
		GetRateText(SaveData.hits, SaveData.atBats),
		GetEraText(SaveData.runsAllowed, SaveData.innings),
	};
	unsigned int white = GetColor(255, 255, 255);
	for (int i = 0; i < 6; i++) {
		DrawString(160, 91 + 14 * i, ShownNumber(texts[i]), white, 0);
		memFree(texts[i]);
	}
}

void ShowRecords()
{
	ResetInput();
	GTSetCurtain(60, curtainLevel, 0);
	for (;;) {
		if (mouseLeft == 0 && mouseX >= 135 && mouseX <= 185) {
			if (mouseY >= 200 && mouseY <= 215)
				clearStatistics();
			if (mouseY >= 215 && mouseY <= 230) {
				FadeScene(4, -1);
				return;
			}
		}
		keyScreen = KEYS_RECORDS;
		DrawRecords();
		SceneFrame();
	}
}
