// The main window and its renderer (kit/Window.cpp). kit/Start.cpp opens
// and closes them; every other part draws through kitRenderer and asks
// kitWindow whether there is a window at all. Also here: the log of window
// calls that tests read, and the display a script gives a headless run.
#pragma once

#include <SDL.h>

// Null in headless runs, which draw into a surface of their own.
SDL_Window *kitWindow();
// Null while the kit is not started.
SDL_Renderer *kitRenderer();

// Opens the window (or, headless, the surface) and its renderer with the
// settings made so far; false when there is none to be had. kitWindowClose
// releases what was opened and forgets a script's display.
bool kitWindowOpen();
void kitWindowClose();

// Whether the game asked for full screen (ChangeWindowMode).
bool kitFullScreen();
// Whether the window is minimised or hidden.
bool kitWindowHidden();

// One line for the tests' log of window calls (kitWindowLog).
void kitWindowLogAdd(const char *format, ...) __attribute__((format(printf, 1, 2)));

// A script's display line: GetDisplayUsableSize gives this size from now on.
void kitScriptDisplay(int width, int height);
