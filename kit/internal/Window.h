// The main window and its renderer (kit/Window.cpp). kit/Start.cpp opens
// and closes them; every other part draws through kitRenderer and asks
// kitWindow whether there is a window at all. Also here: the log of window
// calls that tests read, and the display a script gives a headless run.
#pragma once

#include <SDL.h>

// Every draw asks for the renderer, so these are read inline: the
// pointers belong to kit/Window.cpp, and these references to them let no
// other file change them.
extern SDL_Window *const &kitWindowRef;
extern SDL_Renderer *const &kitRendererRef;

// Null in headless runs, which draw into a surface of their own.
inline SDL_Window *kitWindow() { return kitWindowRef; }
// Null while the kit is not started.
inline SDL_Renderer *kitRenderer() { return kitRendererRef; }

// Opens the window (or, headless, the surface) and its renderer with the
// settings made so far; false when there is none to be had. kitWindowDestroy
// releases what was opened and forgets a script's display (a close by the
// player only marks the window closed: kitMarkWindowClosed).
bool kitWindowOpen();
void kitWindowDestroy();

// Whether the game asked for full screen (ChangeWindowMode).
bool kitFullScreen();
// Whether the window is minimised or hidden.
bool kitWindowHidden();

// One line for the tests' log of window calls (kitWindowLog).
void kitWindowLogAdd(const char *format, ...) __attribute__((format(printf, 1, 2)));

// A script's display line: GetDisplayUsableSize gives this size from now on.
void kitWindowSetDisplay(int width, int height);
