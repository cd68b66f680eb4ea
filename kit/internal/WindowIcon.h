// The game's icon (kit/WindowIcon.cpp), which kit/Window.cpp gives the
// window when it opens.
#pragma once

#include <SDL.h>

void kitSetWindowIcon(SDL_Window *window);
