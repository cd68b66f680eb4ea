// Keyboard and mouse state (kit/Input.cpp). The message pump feeds it the
// devices' events; the script and the controller feed it through the same
// calls, so the game cannot tell them apart. The key-input line takes its
// keys from here.
#pragma once

#include <SDL.h>

// At the kit's start: nothing held, the cursor at (0, 0).
void kitInputReset();
// A device's event from the message pump (ignored while a script drives the input).
void kitInputDeviceEvent(const SDL_Event &event);

void kitInputKey(int code, bool down);
void kitInputMouseMove(int x, int y); // screen units
void kitInputMouseButton(int bit, bool down);
void kitInputSetFocus(bool focused);
void kitInputFailKeyboard();

// Kit scan code of an SDL scancode, 0 for keys the game has no code for.
int kitKeyCodeOfScancode(int scancode);
// Kit scan code of a script key name ("escape", "a", "pageup", "0x20"); -1 if unknown.
int kitKeyCodeOfName(const char *name);

// Whether the key went down since the key-input line last asked (one-shot).
bool kitInputTakeKeyPress(int code);
// Drops button changes not yet shown: clicks made while the key-input line
// ran are not the game's.
void kitInputSettleButtons();
// Keys typed into the key-input line are not the game's: their taps are
// dropped and those still held count as up until let go (Escape aside).
void kitInputForgetTyping();
