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

enum Action { FULL_SCREEN, MUSIC_DOWN, MUSIC_UP, EFFECTS_DOWN, EFFECTS_UP, MUTE, CLICK, HOW_TO_PLAY };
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
	// Title: the how-to-play card, on H and on the usual help key (which in
	// a match in debug mode moves the final inning instead). A controller's
	// Back button and the web page's button press H (kit/kitInput.h).
	{KIT_KEY_H, NO_ALT, KEYS_TITLE, HOW_TO_PLAY, 0, 0},
	{KIT_KEY_F1, NO_ALT, KEYS_TITLE, HOW_TO_PLAY, 0, 0},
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

bool altHeld() { return keyPressFrames[KIT_KEY_LALT] > 0 || keyPressFrames[KIT_KEY_RALT] > 0; }

// The binding's key was pressed in this frame, with or without Alt as it asks.
bool pressedNow(const Binding_st &b, bool alt)
{
	return keyPressFrames[b.key] == 1 && !(b.alt == NO_ALT && alt) && !(b.alt == WITH_ALT && !alt);
}

} // namespace

void PlayerKeys()
{
	bool alt = altHeld();
	bool clicked = false;
	for (const Binding_st &b : bindings) {
		if (!pressedNow(b, alt))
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
		case HOW_TO_PLAY: break; // the title asks for it (HowToPlayKeyPressed)
		}
	}
}

bool HowToPlayKeyPressed()
{
	bool alt = altHeld();
	for (const Binding_st &b : bindings)
		if (b.action == HOW_TO_PLAY && pressedNow(b, alt))
			return true;
	return false;
}

bool LeaveKeyPressed()
{
	bool alt = altHeld();
	for (int key = 1; key < 256; key++) {
		if (keyPressFrames[key] != 1)
			continue;
		switch (key) {
		case KIT_KEY_ESCAPE: // quits, in EndFrame
		case KIT_KEY_LSHIFT:
		case KIT_KEY_RSHIFT:
		case KIT_KEY_LCONTROL:
		case KIT_KEY_RCONTROL:
		case KIT_KEY_LALT:
		case KIT_KEY_RALT:
		case KIT_KEY_PGUP: // the zoom and debug keys of EndFrame
		case KIT_KEY_PGDN:
		case KIT_KEY_HOME:
		case KIT_KEY_D:
			continue;
		default: break;
		}
		bool everywhere = false;
		for (const Binding_st &b : bindings)
			everywhere = everywhere || (b.key == key && b.screen == KEYS_NONE && pressedNow(b, alt));
		if (!everywhere)
			return true;
	}
	return false;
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
