// The key-input line (kit/KeyInputLine.cpp): KeyInputString runs its own
// loop; the message pump hands it the typing of the player's keyboard and
// input method.
#pragma once

#include <SDL.h>

// Text input and editing events, for a running key-input line.
void kitKeyInputLineEvent(const SDL_Event &event);
