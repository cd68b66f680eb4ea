// What the window's handling needs of the platform (kit/Platform_none.cpp
// on desktops, kit/Platform_web.cpp in the browser), for kit/Window.cpp,
// kit/Pacing.cpp, kit/Flip.cpp and kit/EventPump.cpp.
#pragma once

#include <SDL.h>

// The window flags the platform allows (the browser's page sizes the canvas).
Uint32 kitPlatformWindowFlags(Uint32 flags);
// Whether the platform paces the flips itself (the browser's animation frames).
bool kitPlatformPacesFrames();
// The end of every flip: in the browser, hands control back to the page
// until its next frame.
void kitPlatformFrameEnd();
// Whether the player closed the game outside SDL's events (the page).
bool kitPlatformCloseRequested();
// The game's language (its code) for the page's own lines, in the browser.
void kitPlatformLanguage(const char *code);
// Whether the player asked for the game's help outside SDL's events (the
// page's How to play button) since the last call.
bool kitPlatformHelpAsked();
