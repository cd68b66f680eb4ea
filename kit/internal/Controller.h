// The game controller (kit/Controller.cpp): the kit's start and end start
// and stop it, the message pump hands it the controllers' events, the flip
// moves the cursor once a frame, and scripts drive it with their pad lines.
#pragma once

#include <SDL.h>

void kitControllerStart();
void kitControllerStop();
// Every event, before the pump's own handling: controllers come and go,
// press buttons and tilt sticks.
void kitControllerEvent(const SDL_Event &event);
// After every flip (the script has acted): the cursor follows the stick and the pad.
void kitControllerFrame();

enum {
	KIT_PAD_A,
	KIT_PAD_B,
	KIT_PAD_START,
	KIT_PAD_UP,
	KIT_PAD_DOWN,
	KIT_PAD_LEFT,
	KIT_PAD_RIGHT,
	KIT_PAD_BACK,
	KIT_PAD_BUTTONS
};
void kitPadAttach(bool attached);
void kitPadButton(int button, bool down); // KIT_PAD_*
void kitPadAxis(int axis, int value);     // 0 x, 1 y; -32768..32767
int kitPadButtonOfName(const char *name); // -1 if unknown
int kitPadAxisOfName(const char *name);   // -1 if unknown
