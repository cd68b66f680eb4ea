// Frame pacing and the kit's clock. Frames are shown 60 times a second. On
// a 60 Hz display the renderer's wait for the retrace paces them; anywhere
// else (another refresh rate, a driver that ignores the wait, a virtual
// display) the kit's own timer does. Headless runs are not paced at all,
// nor are frames the platform paces itself (the browser's). kit/Flip.cpp
// waits here once a flip; the game turns the retrace wait on with
// SetWaitVSyncFlag and tests read the clock with GetNowCount (kit/kitTest.h).
#include <SDL.h>

#include "kit/internal/CallTrace.h"
#include "kit/internal/Pacing.h"
#include "kit/internal/Platform.h"
#include "kit/internal/Start.h"
#include "kit/internal/Window.h"
#include "kit/kit.h"
#include "kit/kitTest.h"

enum PaceMode { PACE_NONE, PACE_VSYNC, PACE_TIMER };
static PaceMode paceMode = PACE_NONE;
static bool waitVSync = false; // as the game last asked
static Uint64 timerBase = 0;   // counter value of frame 0 of the current run of frames
static long long timerFrames = 0;
static Uint64 vsyncWindowStart = 0;
static int vsyncWindowFrames = 0;

static bool displayIs60Hz()
{
	SDL_Window *window = kitWindow();
	if (!window)
		return false;
	SDL_DisplayMode mode;
	int display = SDL_GetWindowDisplayIndex(window);
	if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
		return false;
	return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

void kitPacingChoose()
{
	timerBase = SDL_GetPerformanceCounter();
	timerFrames = 0;
	vsyncWindowStart = timerBase;
	vsyncWindowFrames = 0;
	if (kitHeadless() || !kitWindow() || kitPlatformPacesFrames()) {
		paceMode = PACE_NONE;
		return;
	}
	if (waitVSync && displayIs60Hz() && SDL_RenderSetVSync(kitRenderer(), 1) == 0) {
		paceMode = PACE_VSYNC;
		return;
	}
	SDL_RenderSetVSync(kitRenderer(), 0);
	paceMode = PACE_TIMER;
}

bool kitPacedByRetrace() { return paceMode == PACE_VSYNC; }

int SetWaitVSyncFlag(int wait)
{
	KIT_TRACE("SetWaitVSyncFlag(%d)", wait);
	waitVSync = wait != 0;
	if (kitStarted())
		kitPacingChoose();
	return 0;
}

// Waits for the deadline of the next 1/60 s step. A run that has fallen far
// behind (a stall, a dragged window) starts a new run instead of racing.
// One sleep, rounded up to the next whole millisecond: a frame may be shown
// up to a millisecond late, but the deadlines after it do not move, and the
// processor rests instead of polling the clock.
void kitPacingWait()
{
	if (paceMode != PACE_TIMER)
		return;
	Uint64 freq = SDL_GetPerformanceFrequency();
	timerFrames++;
	Uint64 deadline = timerBase + static_cast<Uint64>(timerFrames * static_cast<long double>(freq) / 60);
	Uint64 now = SDL_GetPerformanceCounter();
	if (now > deadline + freq / 10) {
		timerBase = now;
		timerFrames = 0;
		return;
	}
	if (now < deadline)
		SDL_Delay(static_cast<Uint32>(((deadline - now) * 1000 + freq - 1) / freq));
}

// A retrace wait that does not block (some drivers accept the request and
// ignore it) shows up as frames far faster than 60 a second; the timer then
// takes over for the rest of the run.
void kitPacingWatch()
{
	if (paceMode != PACE_VSYNC)
		return;
	if (++vsyncWindowFrames < 60)
		return;
	Uint64 now = SDL_GetPerformanceCounter();
	double seconds = static_cast<double>(now - vsyncWindowStart) / SDL_GetPerformanceFrequency();
	vsyncWindowStart = now;
	vsyncWindowFrames = 0;
	if (seconds < 0.85) {
		SDL_RenderSetVSync(kitRenderer(), 0);
		paceMode = PACE_TIMER;
		timerBase = now;
		timerFrames = 0;
	}
}

int GetNowCount() { return static_cast<int>(SDL_GetTicks() & 0x7FFFFFFF); }
