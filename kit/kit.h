// The game kit: window, drawing, text, input and sound for the game, over
// SDL2 and a few system libraries. The game includes only these headers,
// one a service; no SDL type appears in them. Every operation returns 0 (or
// a handle) on success and -1 on failure, as the game's checks expect. All
// coordinates are in the game's 320x240 screen, whatever the window's size.
// What only tests and tools call is in kit/kitTest.h and kit/kitSoundTest.h.
#pragma once

#include "kit/kitGraph.h"
#include "kit/kitInput.h"
#include "kit/kitKeyInputLine.h"
#include "kit/kitLanguage.h"
#include "kit/kitOverlay.h"
#include "kit/kitRecord.h"
#include "kit/kitSound.h"
#include "kit/kitStartupNotice.h"
#include "kit/kitText.h"
#include "kit/kitWindow.h"
