// The title screen and the name entry.
//
// The title shows picture 2 with two click regions: start (name entry, then
// a match) and records. A click is the frame in which the left button was
// let go, at the cursor position of that frame. Every called scene ends
// with a fade to black, and the title fades back in from there.
//
// In the title's bottom right corner, away from both buttons, is the
// language switch: the other language's name, which a click (or L) makes
// the game's language at once. The English title always shows it; the
// Japanese one shows it only while the cursor is over it, so the Japanese
// title looks as it always has.
//
// H or F1 on the title (or a controller's Back button, or the web page's
// How to play button, which press H) opens the how-to-play card, picture
// 1, as a scene of its own: the title fades out, the card fades in, and a
// click or a key leaves it for the title again. Escape quits there as
// everywhere. The Japanese title shows no word of it, as it never did; the
// English one names H on its picture.
//
// The name entry shows picture 3 with the player's name; a click on the
// name box opens the kit's key-input line, a click on OK leaves.
#include "scenes/_Home.h"

#include <cstring>

#include "core/Bindings.h"
#include "core/Engine.h"
#include "core/Language.h"
#include "core/Main.h"
#include "core/Texts.h"
#include "graphics/Derivation.h"
#include "graphics/Picture.h"
#include "kit/kit.h"
#include "match/Records.h"
#include "match/_PlayBall.h"
#include "save/SaveData.h"
#include "scenes/GTPicture.h"

static bool inRegion(int x1, int y1, int x2, int y2)
{
	return mouseX >= x1 && mouseX <= x2 && mouseY >= y1 && mouseY <= y2;
}

// The switch's corner: its label ends 4 pixels from the right edge, on the
// title's last line of 13-pixel text.
constexpr int kSwitchLeft = 266, kSwitchTop = 222, kSwitchRight = 319, kSwitchBottom = 239;
constexpr int kSwitchTextRight = 316, kSwitchTextY = 224;

static void drawLanguageSwitch()
{
	bool over = inRegion(kSwitchLeft, kSwitchTop, kSwitchRight, kSwitchBottom);
	if (GameLanguage() != LANGUAGE_EN && !over)
		return;
	const char *label = LanguageName(GameLanguage() == LANGUAGE_EN ? LANGUAGE_JA : LANGUAGE_EN);
	int width = GetDrawStringWidth(label, -1);
	unsigned int colour = over ? GetColor(255, 255, 128) : GetColor(200, 200, 200);
	DrawString(kSwitchTextRight - (width > 0 ? width : 0), kSwitchTextY, label, colour, 0);
}

// The how-to-play card, until a click or a key that leaves it (see
// LeaveKeyPressed); returns faded to black, as every called scene does.
void ShowHowToPlay()
{
	ResetInput();
	GTSetCurtain(60, curtainLevel, 0);
	for (;;) {
		if (mouseLeft == 0 || LeaveKeyPressed()) {
			FadeScene(1, -1);
			return;
		}
		keyScreen = KEYS_HOW_TO_PLAY;
		DrawPic(1);
		SceneFrame();
	}
}

void TitleScreen()
{
	if (SaveData.windowZoom == 1.0) {
		SetWindowSizeChangeEnableFlag(TRUE, TRUE);
	} else {
		// The window takes its saved size; show one black frame at it.
		ApplyWindowZoom();
		DrawCurtain(-1);
		SceneFrame();
	}
	GTSetCurtain(60, -1, 0);

	for (;;) {
		if (mouseLeft == 0) {
			if (inRegion(145, 155, 175, 170)) {
				FadeScene(2, -1);
				InputName();
				PlayBall();
				GTSetCurtain(60, curtainLevel, 0);
			}
			// Read again after a match: a cursor resting on the records
			// button opens the records at once.
			if (inRegion(145, 175, 175, 185)) {
				FadeScene(2, -1);
				ShowRecords();
				GTSetCurtain(60, curtainLevel, 0);
			}
		}
		if (mouseLeft == 0 && inRegion(kSwitchLeft, kSwitchTop, kSwitchRight, kSwitchBottom))
			SwitchLanguage();
		if (HowToPlayKeyPressed()) {
			FadeScene(2, -1);
			ShowHowToPlay();
			GTSetCurtain(60, curtainLevel, 0);
		}
		keyScreen = KEYS_TITLE;
		DrawPic(2);
		drawLanguageSwitch();
		SceneFrame();
	}
}


// The name box's text runs from x 75 to 270. Ten wide half-width letters
// are wider than that in the 36-pixel font: the English game draws such a
// name smaller on the same bottom line, as the key-input line does while
// it is typed; the Japanese game draws every name as it always did.
constexpr int kNameX = 75, kNameY = 100, kNameSize = 36, kNameWidth = 270 - 75;

static void drawName()
{
	int size = kNameSize;
	SetFontSize(size);
	if (GameLanguage() == LANGUAGE_EN)
		while (size > 12 && GetDrawStringWidth(SaveData.playerName, -1) + 2 > kNameWidth)
			SetFontSize(--size);
	DrawString(kNameX, kNameY + kNameSize - size, SaveData.playerName, GetColor(255, 255, 255), 0);
	ResetFont();
}

void InputName()
{
	if (SaveData.playerName[0] == '\0')
		strcpy(SaveData.playerName, Text(TXT_DEFAULT_NAME));
	ResetInput();
	GTSetCurtain(60, curtainLevel, 0);

	for (;;) {
		if (mouseLeft == 0) {
			if (inRegion(50, 85, 270, 145)) {
				GTSetCurtain(0, curtainLevel, 0);
				DrawPic(3);
				DrawPicRect(0, 120, 320, 120, Der(4));
				SetFontSize(kNameSize);
				SetKeyInputStringWidth(GameLanguage() == LANGUAGE_EN ? kNameWidth : 0);
				int r = KeyInputString(kNameX, kNameY, 10, SaveData.playerName, TRUE);
				SetKeyInputStringWidth(0);
				if (r == 1) {
					if (SaveData.playerName[0] == '\0')
						strcpy(SaveData.playerName, Text(TXT_DEFAULT_NAME));
				} else if (r == 2) {
					// The Escape that cancelled must not also end the game.
					escapeGuard = 30;
					strcpy(SaveData.playerName, Text(TXT_DEFAULT_NAME));
				} else if (r == -1) {
					// The window was closed while typing: an ordinary quit,
					// which keeps this run's statistics and settings.
					EndProgram();
				} else {
					error2("_Home", __LINE__, "InputName");
				}
				ResetFont();
			}
			// The cursor is still where it was before the key input, so a
			// key input and OK never happen in the same pass.
			if (inRegion(140, 205, 185, 230)) {
				FadeScene(3, -1);
				return;
			}
		}
		keyScreen = KEYS_NAME;
		DrawPic(3);
		drawName();
		SceneFrame();
	}
}
