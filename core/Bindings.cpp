// The player's keys: the table of bindings and what each does. Keys act in
// the first frame they are seen down, once per press, like the zoom keys.
// While the name is typed the game's frames stand still, so none of these
// can take a typed character; the keys typed there are not seen after it.
#include "core/Bindings.h"

#include <cmath>

#include "audio/Volume.h"
#include "core/Engine.h"
#include "core/Main.h"
#include "kit/kit.h"
#include "save/SaveData.h"

int keyScreen = KEYS_NONE;

namespace {

enum Action { FULL_SCREEN, MUSIC_DOWN, MUSIC_UP, EFFECTS_DOWN, EFFECTS_UP, MUTE, CLICK };
enum Alt { ANY_ALT, NO_ALT, WITH_ALT };

struct Binding_st {
	int key;
	Alt alt;
	int screen; // KEYS_NONE: every screen
	Action action;
	int x, y; // CLICK: the centre of the button or panel
};

// Panel centres: columns 225..254, 257..286, 289..318; rows 113..142,
// 145..174, 177..206.
constexpr int kCol[3] = {240, 272, 304};
constexpr int kRow[3] = {128, 160, 192};

const Binding_st bindings[] = {
	{KIT_KEY_F11, ANY_ALT, KEYS_NONE, FULL_SCREEN, 0, 0},
	{KIT_KEY_RETURN, WITH_ALT, KEYS_NONE, FULL_SCREEN, 0, 0},
	{KIT_KEY_NUMPADENTER, WITH_ALT, KEYS_NONE, FULL_SCREEN, 0, 0},
	{KIT_KEY_F5, ANY_ALT, KEYS_NONE, MUSIC_DOWN, 0, 0},
	{KIT_KEY_F6, ANY_ALT, KEYS_NONE, MUSIC_UP, 0, 0},
	{KIT_KEY_F7, ANY_ALT, KEYS_NONE, EFFECTS_DOWN, 0, 0},
	{KIT_KEY_F8, ANY_ALT, KEYS_NONE, EFFECTS_UP, 0, 0},
	{KIT_KEY_F9, ANY_ALT, KEYS_NONE, MUTE, 0, 0},
	// Title: start and records.
	{KIT_KEY_RETURN, NO_ALT, KEYS_TITLE, CLICK, 160, 162},
	{KIT_KEY_NUMPADENTER, NO_ALT, KEYS_TITLE, CLICK, 160, 162},
	{KIT_KEY_R, NO_ALT, KEYS_TITLE, CLICK, 160, 180},
	// Title: the language switch in the bottom right corner.
	{KIT_KEY_L, NO_ALT, KEYS_TITLE, CLICK, 300, 230},
	// Name entry: OK, and the name box.
	{KIT_KEY_RETURN, NO_ALT, KEYS_NAME, CLICK, 162, 217},
	{KIT_KEY_NUMPADENTER, NO_ALT, KEYS_NAME, CLICK, 162, 217},
	{KIT_KEY_SPACE, NO_ALT, KEYS_NAME, CLICK, 160, 115},
	// Records: back; clearing only with a key not pressed by chance.
	{KIT_KEY_RETURN, NO_ALT, KEYS_RECORDS, CLICK, 160, 222},
	{KIT_KEY_NUMPADENTER, NO_ALT, KEYS_RECORDS, CLICK, 160, 222},
	{KIT_KEY_DELETE, NO_ALT, KEYS_RECORDS, CLICK, 160, 207},
	// Match: the panels in reading order on the number keys, as laid out
	// on the numeric keypad, and Enter for the last screen (a click away
	// from the panels, which leaves it and does nothing elsewhere).
	{KIT_KEY_1, NO_ALT, KEYS_MATCH, CLICK, kCol[0], kRow[0]},
	{KIT_KEY_2, NO_ALT, KEYS_MATCH, CLICK, kCol[1], kRow[0]},
	{KIT_KEY_3, NO_ALT, KEYS_MATCH, CLICK, kCol[2], kRow[0]},
	{KIT_KEY_4, NO_ALT, KEYS_MATCH, CLICK, kCol[0], kRow[1]},
	{KIT_KEY_5, NO_ALT, KEYS_MATCH, CLICK, kCol[1], kRow[1]},
	{KIT_KEY_6, NO_ALT, KEYS_MATCH, CLICK, kCol[2], kRow[1]},
	{KIT_KEY_7, NO_ALT, KEYS_MATCH, CLICK, kCol[0], kRow[2]},
	{KIT_KEY_8, NO_ALT, KEYS_MATCH, CLICK, kCol[1], kRow[2]},
	{KIT_KEY_9, NO_ALT, KEYS_MATCH, CLICK, kCol[2], kRow[2]},
	{KIT_KEY_NUMPAD7, NO_ALT, KEYS_MATCH, CLICK, kCol[0], kRow[0]},
	{KIT_KEY_NUMPAD8, NO_ALT, KEYS_MATCH, CLICK, kCol[1], kRow[0]},
	{KIT_KEY_NUMPAD9, NO_ALT, KEYS_MATCH, CLICK, kCol[2], kRow[0]},
	{KIT_KEY_NUMPAD4, NO_ALT, KEYS_MATCH, CLICK, kCol[0], kRow[1]},
	{KIT_KEY_NUMPAD5, NO_ALT, KEYS_MATCH, CLICK, kCol[1], kRow[1]},
	{KIT_KEY_NUMPAD6, NO_ALT, KEYS_MATCH, CLICK, kCol[2], kRow[1]},
	{KIT_KEY_NUMPAD1, NO_ALT, KEYS_MATCH, CLICK, kCol[0], kRow[2]},
	{KIT_KEY_NUMPAD2, NO_ALT, KEYS_MATCH, CLICK, kCol[1], kRow[2]},
	{KIT_KEY_NUMPAD3, NO_ALT, KEYS_MATCH, CLICK, kCol[2], kRow[2]},
	{KIT_KEY_RETURN, NO_ALT, KEYS_MATCH, CLICK, 112, 120},
	{KIT_KEY_NUMPADENTER, NO_ALT, KEYS_MATCH, CLICK, 112, 120},
};

// From the mode the window is in (a start with --windowed or --fullscreen
// may differ from the save); the new mode is the one saved.
void switchFullScreen()
{
	SaveData.fullScreen = GetFullScreenFlag() ? 0 : 1;
	ChangeWindowMode(SaveData.fullScreen == 0 ? TRUE : FALSE);
	if (SaveData.fullScreen == 0)
		ApplyWindowZoom(); // back to the window's own size
}

} // namespace

void PlayerKeys()
{
	bool alt = keyPressFrames[KIT_KEY_LALT] > 0 || keyPressFrames[KIT_KEY_RALT] > 0;
	bool clicked = false;
	for (const Binding_st &b : bindings) {
		if (keyPressFrames[b.key] != 1 || (b.alt == NO_ALT && alt) || (b.alt == WITH_ALT && !alt))
			continue;
		if (b.screen != KEYS_NONE && b.screen != keyScreen)
			continue;
		switch (b.action) {
		case FULL_SCREEN: switchFullScreen(); break;
		case MUSIC_DOWN: StepMusicVolume(-1); break;
		case MUSIC_UP: StepMusicVolume(1); break;
		case EFFECTS_DOWN: StepEffectVolume(-1); break;
		case EFFECTS_UP: StepEffectVolume(1); break;
		case MUTE: ToggleMute(); break;
		case CLICK:
			// Keys pressed together: the first in the table clicks.
			if (!clicked)
				ClickAt(b.x, b.y);
			clicked = true;
			break;
		}
	}
}

void FitWindowToDisplay()
{
	int w, h;
	if (GetDisplayUsableSize(&w, &h) != 0)
		return;
	double z = std::floor(std::fmin(0.75 * w / 320.0, 0.75 * h / 240.0));
	SaveData.windowZoom = z < 1.0 ? 1.0 : z > 10.0 ? 10.0 : z;
}

double ZoomThatFits(double z)
{
	int w, h;
	if (GetDisplayUsableSize(&w, &h) != 0)
		return z;
	while (z > 1.0 && (320.0 * z > w || 240.0 * z > h))
		z = std::fmax(1.0, std::ceil(z * 2.0 - 1.0) / 2.0); // the next half step down
	return z;
}
