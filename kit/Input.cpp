// The kit's input part: keyboard and mouse state as the game samples it
// once a frame (CheckHitKey, GetHitKeyStateAll, GetMousePoint,
// GetMouseInput, GetWindowActiveFlag in kit/kitInput.h and kit/kitWindow.h),
// and clicks made for keys (ClickAt, kit/kitInput.h). The message pump
// feeds it the device events; in scripted runs the script feeds it
// instead, and the controller too, through the same entry points, so the
// game cannot tell them apart.
//
// Quick actions are latched: a key that goes down and up between two
// samples still reads as newly pressed once, and a mouse button pressed and
// released between two frames reads as down in one sample and up in the
// next, so a quick tap or an automated click is never lost.
#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "kit/internal/Input.h"
#include "kit/internal/Present.h"
#include "kit/internal/Record.h"
#include "kit/internal/Script.h"
#include "kit/internal/Window.h"
#include "kit/kit.h"

static unsigned char keyDown[256];    // the key is down now
static unsigned char keyTapped[256];  // went down since the last full sample
static unsigned char keyFresh[256];   // went down (or repeated) since the key-input line asked
static unsigned char keyTyped[256];   // held since the key-input line closed: not the game's
static bool keyboardFailed = false;
static bool scriptFocus = true;

static int mouseX = 0, mouseY = 0;

// Per button: the state the game saw last, the state of the device, and
// the changes not yet shown to the game, oldest first.
struct ButtonLatch_st {
	bool shown;
	bool actual;
	int pending;
	bool queue[8];
};
static ButtonLatch_st buttons[3];

void kitInputReset()
{
	memset(keyDown, 0, sizeof keyDown);
	memset(keyTapped, 0, sizeof keyTapped);
	memset(keyFresh, 0, sizeof keyFresh);
	memset(keyTyped, 0, sizeof keyTyped);
	memset(buttons, 0, sizeof buttons);
	keyboardFailed = false;
	scriptFocus = true;
	mouseX = mouseY = 0;
}

// ---------------------------------------------------------------- key codes

int kitKeyCodeOfScancode(int sc)
{
	if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) {
		static const unsigned char letters[26] = {
			KIT_KEY_A, KIT_KEY_B, KIT_KEY_C, KIT_KEY_D, KIT_KEY_E, KIT_KEY_F, KIT_KEY_G,
			KIT_KEY_H, KIT_KEY_I, KIT_KEY_J, KIT_KEY_K, KIT_KEY_L, KIT_KEY_M, KIT_KEY_N,
			KIT_KEY_O, KIT_KEY_P, KIT_KEY_Q, KIT_KEY_R, KIT_KEY_S, KIT_KEY_T, KIT_KEY_U,
			KIT_KEY_V, KIT_KEY_W, KIT_KEY_X, KIT_KEY_Y, KIT_KEY_Z};
		return letters[sc - SDL_SCANCODE_A];
	}
	if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0)
		return KIT_KEY_1 + (sc - SDL_SCANCODE_1); // 1..9 then 0, as on the keyboard
	if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F10)
		return KIT_KEY_F1 + (sc - SDL_SCANCODE_F1);
	switch (sc) {
	case SDL_SCANCODE_F11: return KIT_KEY_F11;
	case SDL_SCANCODE_F12: return KIT_KEY_F12;
	case SDL_SCANCODE_ESCAPE: return KIT_KEY_ESCAPE;
	case SDL_SCANCODE_RETURN: return KIT_KEY_RETURN;
	case SDL_SCANCODE_KP_ENTER: return KIT_KEY_NUMPADENTER;
	case SDL_SCANCODE_BACKSPACE: return KIT_KEY_BACK;
	case SDL_SCANCODE_TAB: return KIT_KEY_TAB;
	case SDL_SCANCODE_SPACE: return KIT_KEY_SPACE;
	case SDL_SCANCODE_MINUS: return 0x0C;
	case SDL_SCANCODE_EQUALS: return 0x0D;
	case SDL_SCANCODE_LEFTBRACKET: return 0x1A;
	case SDL_SCANCODE_RIGHTBRACKET: return 0x1B;
	case SDL_SCANCODE_SEMICOLON: return 0x27;
	case SDL_SCANCODE_APOSTROPHE: return 0x28;
	case SDL_SCANCODE_GRAVE: return 0x29;
	case SDL_SCANCODE_BACKSLASH: return 0x2B;
	case SDL_SCANCODE_COMMA: return 0x33;
	case SDL_SCANCODE_PERIOD: return 0x34;
	case SDL_SCANCODE_SLASH: return 0x35;
	case SDL_SCANCODE_CAPSLOCK: return 0x3A;
	case SDL_SCANCODE_LSHIFT: return KIT_KEY_LSHIFT;
	case SDL_SCANCODE_RSHIFT: return KIT_KEY_RSHIFT;
	case SDL_SCANCODE_LCTRL: return KIT_KEY_LCONTROL;
	case SDL_SCANCODE_RCTRL: return KIT_KEY_RCONTROL;
	case SDL_SCANCODE_LALT: return KIT_KEY_LALT;
	case SDL_SCANCODE_RALT: return KIT_KEY_RALT;
	case SDL_SCANCODE_HOME: return KIT_KEY_HOME;
	case SDL_SCANCODE_END: return KIT_KEY_END;
	case SDL_SCANCODE_PAGEUP: return KIT_KEY_PGUP;
	case SDL_SCANCODE_PAGEDOWN: return KIT_KEY_PGDN;
	case SDL_SCANCODE_INSERT: return 0xD2;
	case SDL_SCANCODE_DELETE: return KIT_KEY_DELETE;
	case SDL_SCANCODE_UP: return KIT_KEY_UP;
	case SDL_SCANCODE_DOWN: return KIT_KEY_DOWN;
	case SDL_SCANCODE_LEFT: return KIT_KEY_LEFT;
	case SDL_SCANCODE_RIGHT: return KIT_KEY_RIGHT;
	case SDL_SCANCODE_KP_7: return KIT_KEY_NUMPAD7;
	case SDL_SCANCODE_KP_8: return KIT_KEY_NUMPAD8;
	case SDL_SCANCODE_KP_9: return KIT_KEY_NUMPAD9;
	case SDL_SCANCODE_KP_4: return KIT_KEY_NUMPAD4;
	case SDL_SCANCODE_KP_5: return KIT_KEY_NUMPAD5;
	case SDL_SCANCODE_KP_6: return KIT_KEY_NUMPAD6;
	case SDL_SCANCODE_KP_1: return KIT_KEY_NUMPAD1;
	case SDL_SCANCODE_KP_2: return KIT_KEY_NUMPAD2;
	case SDL_SCANCODE_KP_3: return KIT_KEY_NUMPAD3;
	case SDL_SCANCODE_KP_0: return KIT_KEY_NUMPAD0;
	default: return 0;
	}
}

int kitKeyCodeOfName(const char *name)
{
	if (!name || !name[0])
		return -1;
	if (name[0] == '0' && (name[1] == 'x' || name[1] == 'X')) {
		char *end;
		long v = strtol(name + 2, &end, 16);
		return (*end || end == name + 2 || v < 1 || v > 255) ? -1 : static_cast<int>(v);
	}
	if (!name[1]) { // a single letter or digit
		SDL_Scancode sc = SDL_GetScancodeFromName(name);
		int code = kitKeyCodeOfScancode(sc);
		return code ? code : -1;
	}
	static const struct {
		const char *name;
		int code;
	} names[] = {
		{"escape", KIT_KEY_ESCAPE}, {"esc", KIT_KEY_ESCAPE}, {"return", KIT_KEY_RETURN},
		{"enter", KIT_KEY_RETURN}, {"numpadenter", KIT_KEY_NUMPADENTER}, {"space", KIT_KEY_SPACE},
		{"backspace", KIT_KEY_BACK}, {"back", KIT_KEY_BACK}, {"tab", KIT_KEY_TAB},
		{"home", KIT_KEY_HOME}, {"end", KIT_KEY_END}, {"pageup", KIT_KEY_PGUP},
		{"pgup", KIT_KEY_PGUP}, {"pagedown", KIT_KEY_PGDN}, {"pgdn", KIT_KEY_PGDN},
		{"delete", KIT_KEY_DELETE}, {"up", KIT_KEY_UP}, {"down", KIT_KEY_DOWN},
		{"left", KIT_KEY_LEFT}, {"right", KIT_KEY_RIGHT}, {"shift", KIT_KEY_LSHIFT},
		{"lshift", KIT_KEY_LSHIFT}, {"rshift", KIT_KEY_RSHIFT}, {"ctrl", KIT_KEY_LCONTROL},
		{"lctrl", KIT_KEY_LCONTROL}, {"rctrl", KIT_KEY_RCONTROL}, {"alt", KIT_KEY_LALT},
		{"lalt", KIT_KEY_LALT}, {"ralt", KIT_KEY_RALT},
		{"f1", KIT_KEY_F1}, {"f2", KIT_KEY_F2}, {"f3", KIT_KEY_F3}, {"f4", KIT_KEY_F4},
		{"f5", KIT_KEY_F5}, {"f6", KIT_KEY_F6}, {"f7", KIT_KEY_F7}, {"f8", KIT_KEY_F8},
		{"f9", KIT_KEY_F9}, {"f10", KIT_KEY_F10}, {"f11", KIT_KEY_F11}, {"f12", KIT_KEY_F12},
		{"numpad0", KIT_KEY_NUMPAD0}, {"numpad1", KIT_KEY_NUMPAD1}, {"numpad2", KIT_KEY_NUMPAD2},
		{"numpad3", KIT_KEY_NUMPAD3}, {"numpad4", KIT_KEY_NUMPAD4}, {"numpad5", KIT_KEY_NUMPAD5},
		{"numpad6", KIT_KEY_NUMPAD6}, {"numpad7", KIT_KEY_NUMPAD7}, {"numpad8", KIT_KEY_NUMPAD8},
		{"numpad9", KIT_KEY_NUMPAD9},
	};
	for (const auto &n : names)
		if (strcasecmp(n.name, name) == 0)
			return n.code;
	return -1;
}

// ---------------------------------------------------------------- feeding

void kitInputKey(int code, bool down)
{
	if (code < 1 || code > 255)
		return;
	kitRecordKey(code, down);
	if (!down)
		keyTyped[code] = 0;
	if (down) {
		keyTapped[code] = 1;
		keyFresh[code] = 1;
	}
	keyDown[code] = down ? 1 : 0;
}

void kitInputMouseMove(int x, int y)
{
	kitRecordMouseMove(x, y);
	mouseX = x;
	mouseY = y;
}

void kitInputMouseButton(int bit, bool down)
{
	int i = bit == KIT_MOUSE_LEFT ? 0 : bit == KIT_MOUSE_RIGHT ? 1 : bit == KIT_MOUSE_MIDDLE ? 2 : -1;
	if (i < 0)
		return;
	ButtonLatch_st &b = buttons[i];
	if (b.actual == down)
		return;
	kitRecordMouseButton(bit, down);
	b.actual = down;
	if (b.pending == static_cast<int>(sizeof b.queue)) {
		// Far more changes than frames: forget the oldest press and release.
		memmove(b.queue, b.queue + 2, sizeof b.queue - 2);
		b.pending -= 2;
	}
	b.queue[b.pending++] = down;
}

void kitInputSetFocus(bool focused)
{
	kitRecordFocus(focused);
	scriptFocus = focused;
	if (!focused)
		memset(keyDown, 0, sizeof keyDown);
}

void kitInputFailKeyboard() { keyboardFailed = true; }

bool kitInputTakeKeyPress(int code)
{
	if (code < 1 || code > 255 || !keyFresh[code])
		return false;
	keyFresh[code] = 0;
	return true;
}

void kitInputForgetTyping()
{
	for (int i = 0; i < 256; i++) {
		if (i == KIT_KEY_ESCAPE)
			continue; // the game guards the Escape that cancelled
		keyTapped[i] = 0;
		keyTyped[i] = keyDown[i];
	}
}

void kitInputSettleButtons()
{
	for (ButtonLatch_st &b : buttons) {
		b.shown = b.actual;
		b.pending = 0;
	}
}

static int buttonBit(Uint8 sdlButton)
{
	switch (sdlButton) {
	case SDL_BUTTON_LEFT: return KIT_MOUSE_LEFT;
	case SDL_BUTTON_RIGHT: return KIT_MOUSE_RIGHT;
	case SDL_BUTTON_MIDDLE: return KIT_MOUSE_MIDDLE;
	default: return 0;
	}
}

void kitInputDeviceEvent(const SDL_Event &e)
{
	if (kitScriptActive())
		return; // the script is the only input
	int x, y;
	switch (e.type) {
	case SDL_KEYDOWN:
		if (e.key.repeat) {
			int code = kitKeyCodeOfScancode(e.key.keysym.scancode);
			if (code) {
				keyFresh[code] = 1; // held Backspace keeps erasing in the key-input line
				kitRecordKey(code, true);
			}
		} else {
			kitInputKey(kitKeyCodeOfScancode(e.key.keysym.scancode), true);
		}
		break;
	case SDL_KEYUP:
		kitInputKey(kitKeyCodeOfScancode(e.key.keysym.scancode), false);
		break;
	case SDL_MOUSEMOTION:
		kitWindowToScreen(e.motion.x, e.motion.y, &x, &y);
		kitInputMouseMove(x, y);
		break;
	case SDL_MOUSEBUTTONDOWN:
	case SDL_MOUSEBUTTONUP:
		kitWindowToScreen(e.button.x, e.button.y, &x, &y);
		kitInputMouseMove(x, y);
		kitInputMouseButton(buttonBit(e.button.button), e.type == SDL_MOUSEBUTTONDOWN);
		break;
	case SDL_WINDOWEVENT:
		if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
			memset(keyDown, 0, sizeof keyDown); // key releases elsewhere never reach us
		break;
	default:
		break;
	}
}

// ---------------------------------------------------------------- sampling

int CheckHitKey(int keyCode)
{
	if (keyCode < 1 || keyCode > 255)
		return 0;
	return (keyDown[keyCode] && !keyTyped[keyCode]) || keyTapped[keyCode] ? 1 : 0;
}

int GetHitKeyStateAll(char *keys256)
{
	if (!keys256 || keyboardFailed)
		return -1;
	for (int i = 0; i < 256; i++)
		keys256[i] = keyTapped[i] ? KIT_KEY_PRESSED : keyDown[i] && !keyTyped[i] ? KIT_KEY_HELD : 0;
	memset(keyTapped, 0, sizeof keyTapped);
	return 0;
}

int GetMousePoint(int *x, int *y)
{
	if (!x || !y)
		return -1;
	*x = mouseX;
	*y = mouseY;
	return 0;
}

// Each sample shows at most one change per button, so a press and a
// release that came between two frames are seen in two frames.
int GetMouseInput()
{
	static const int bits[3] = {KIT_MOUSE_LEFT, KIT_MOUSE_RIGHT, KIT_MOUSE_MIDDLE};
	int result = 0;
	for (int i = 0; i < 3; i++) {
		ButtonLatch_st &b = buttons[i];
		if (b.pending > 0) {
			b.shown = b.queue[0];
			memmove(b.queue, b.queue + 1, sizeof b.queue - 1);
			b.pending--;
		}
		if (b.shown)
			result |= bits[i];
	}
	return result;
}

int GetWindowActiveFlag()
{
	if (kitScriptActive() || !kitWindow())
		return scriptFocus ? 1 : 0;
	return (SDL_GetWindowFlags(kitWindow()) & SDL_WINDOW_INPUT_FOCUS) ? 1 : 0;
}

// ---------------------------------------------------------------- clicks

int ClickAt(int x, int y)
{
	kitRecordPause(true);
	kitInputMouseMove(x, y);
	kitInputMouseButton(KIT_MOUSE_LEFT, true);
	kitInputMouseButton(KIT_MOUSE_LEFT, false);
	kitRecordPause(false);
	return 0;
}
