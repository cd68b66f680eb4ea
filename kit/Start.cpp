// Start and end of the kit: the start brings up every part in order and
// the end takes them down again; the game calls both through
// kit/kitWindow.h. Here too are the two settings that change nothing (the
// kit never writes a log, and its frames always run, active or not).
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kit/internal/CallTrace.h"
#include "kit/internal/Controller.h"
#include "kit/internal/DebugText.h"
#include "kit/internal/DrawQueue.h"
#include "kit/internal/EventPump.h"
#include "kit/internal/Flip.h"
#include "kit/internal/FontLookup.h"
#include "kit/internal/Graph.h"
#include "kit/internal/Heap.h"
#include "kit/internal/Input.h"
#include "kit/internal/Overlay.h"
#include "kit/internal/Pacing.h"
#include "kit/internal/Present.h"
#include "kit/internal/Record.h"
#include "kit/internal/Script.h"
#include "kit/internal/Sound.h"
#include "kit/internal/Start.h"
#include "kit/internal/Text.h"
#include "kit/internal/Window.h"
#include "kit/kit.h"

static bool started = false;
static bool headless = false;

const bool &kitStartedRef = started;
bool kitHeadless() { return headless; }

int SetOutApplicationLogValidFlag(int flag)
{
	KIT_TRACE("SetOutApplicationLogValidFlag(%d)", flag);
	return 0;
}

int SetAlwaysRunFlag(int flag)
{
	KIT_TRACE("SetAlwaysRunFlag(%d)", flag);
	return 0;
}

bool kitHeadlessAsked()
{
	const char *v = getenv("HURLBAT_HEADLESS");
	return v && v[0] && strcmp(v, "0") != 0;
}

// Everything the screen needs, in the order it is made; released in reverse.
static bool openScreen() { return kitWindowOpen() && kitFrameOpen(); }

static void closeScreen()
{
	kitPresentClose();
	kitFrameClose();
	kitWindowDestroy();
}

int DxLib_Init()
{
	KIT_TRACE("DxLib_Init()");
	if (started)
		return -1;
	kitHeapSettle();
	headless = kitHeadlessAsked();
	if (headless && !getenv("SDL_VIDEODRIVER"))
		SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
	if (!kitScriptStart())
		return -1;
	if (SDL_Init(SDL_INIT_VIDEO) != 0) {
		fprintf(stderr, "kit: cannot start the video: %s\n", SDL_GetError());
		kitScriptStop();
		return -1;
	}
	// Without a display SDL falls back to drawing off screen, and the game
	// would run where nobody can see or stop it. Only a headless run, or a
	// driver asked for by name, may do that.
	const char *driver = SDL_GetCurrentVideoDriver();
	const char *asked = getenv("SDL_VIDEODRIVER");
	if (!headless && (!asked || !asked[0]) && driver &&
	    (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0)) {
		fprintf(stderr, "hurlbat: no display to show the game on (DISPLAY and WAYLAND_DISPLAY are not set; "
		                "HURLBAT_HEADLESS=1 runs without one)\n");
		kitScriptStop();
		SDL_Quit();
		return -1;
	}
	if (!openScreen() || !kitTextStart()) {
		fprintf(stderr, "kit: cannot open the screen: %s\n", SDL_GetError());
		closeScreen();
		kitScriptStop();
		SDL_Quit();
		return -1;
	}
	kitDebugTextStart();
	std::string fontProblem = kitFontProblem();
	if (!fontProblem.empty()) {
		std::string line = "hurlbat: " + fontProblem;
		fprintf(stderr, "%s\n", line.c_str());
		kitShowStartupFailure(line.c_str());
		closeScreen();
		kitScriptStop();
		SDL_Quit();
		return -1;
	}
	kitFrameStart();
	started = true;
	kitPumpStart();
	kitFlipStart();
	kitInputReset();
	kitSoundStart();
	kitPacingChoose();
	kitOverlayReset();
	kitControllerStart();
	// The display decided the first window's size, so a recording names it.
	int w, h;
	if (kitWindow() && GetDisplayUsableSize(&w, &h) == 0)
		kitRecordDisplay(w, h);
	kitScriptFrame(0);
	return 0;
}

int DxLib_End()
{
	KIT_TRACE("DxLib_End()");
	if (!started)
		return -1;
	kitControllerStop();
	kitRecordStop();
	kitPumpStop();
	kitOverlayReset();
	kitSoundStop();
	kitDropWaitingDraws(); // the frames they make will never be read
	kitGraphReleaseAll();
	kitDebugTextStop();
	kitTextStop();
	closeScreen();
	kitScriptStop();
	SDL_Quit();
	started = false;
	return 0;
}
