// The main window: its settings (title, size, full screen, the cursor,
// resizing), opening and closing it with its renderer, the display's
// usable size (or the one a script gives a headless run), and the log of
// window calls that tests read (kitWindowLog). The game calls the settings
// through kit/kitWindow.h, before or after the kit starts; kit/Start.cpp opens and closes the window, and every part that
// draws takes the renderer from here.
//
// A headless run has no window: its renderer draws into a surface of its
// own, and the window's settings are only kept.
#include <SDL.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "kit/internal/CallTrace.h"
#include "kit/internal/Cp932.h"
#include "kit/internal/Platform.h"
#include "kit/internal/Present.h"
#include "kit/internal/Record.h"
#include "kit/internal/ScreenSize.h"
#include "kit/internal/Start.h"
#include "kit/internal/Window.h"
#include "kit/internal/WindowIcon.h"
#include "kit/kit.h"
#include "kit/kitTest.h"

static SDL_Window *window = nullptr;
static SDL_Renderer *renderer = nullptr;
static SDL_Surface *headlessSurface = nullptr; // what the headless renderer draws on

// Settings; those made before DxLib_Init take effect when the window opens.
static std::string windowTitle = "Hurlbat";
static bool windowed = true;
static double extendRateX = 1.0, extendRateY = 1.0;
static bool resizable = true;
static bool mouseVisible = true;

static int scriptDisplayW = 0, scriptDisplayH = 0; // 0: no display
static std::string windowLog;

SDL_Window *const &kitWindowRef = window;
SDL_Renderer *const &kitRendererRef = renderer;
bool kitFullScreen() { return !windowed; }

// ---------------------------------------------------------------- log

void kitWindowLogAdd(const char *format, ...)
{
	char line[200];
	va_list args;
	va_start(args, format);
	vsnprintf(line, sizeof line, format, args);
	va_end(args);
	windowLog += line;
	windowLog += '\n';
}

const char *kitWindowLog() { return windowLog.c_str(); }

// ---------------------------------------------------------------- settings

int SetMainWindowText(const char *cp932Title)
{
	KIT_TRACE("SetMainWindowText(%s)", kitTraceQuote(cp932Title));
	if (!cp932Title)
		return -1;
	char utf8[1024];
	if (!kitCp932ToUtf8(cp932Title, utf8, sizeof utf8))
		return -1;
	windowTitle = utf8;
	if (window)
		SDL_SetWindowTitle(window, utf8);
	return 0;
}

// The screen is always 320x240 in 32-bit colour. The refresh rate asked for
// is not used: the pacing (kit/Pacing.cpp) keeps to 60 frames a second on
// any display, and full screen keeps the desktop's display mode.
int SetGraphMode(int width, int height, int colourBits, int refreshRate)
{
	KIT_TRACE("SetGraphMode(%d, %d, %d, %d)", width, height, colourBits, refreshRate);
	return width == KIT_SCREEN_W && height == KIT_SCREEN_H ? 0 : -1;
}

int ChangeWindowMode(int windowedFlag)
{
	KIT_TRACE("ChangeWindowMode(%d)", windowedFlag);
	windowed = windowedFlag != 0;
	kitWindowLogAdd("full screen %s", windowed ? "off" : "on");
	if (window) {
		SDL_SetWindowFullscreen(window, kitPlatformWindowFlags(windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP));
		kitPresentAnew();
	}
	return 0;
}

int GetFullScreenFlag() { return windowed ? 0 : 1; }

int SetMouseDispFlag(int visible)
{
	KIT_TRACE("SetMouseDispFlag(%d)", visible);
	mouseVisible = visible != 0;
	if (window)
		SDL_ShowCursor(mouseVisible ? SDL_ENABLE : SDL_DISABLE);
	return 0;
}

static void applyWindowSize()
{
	if (!window || !windowed)
		return;
	int w = static_cast<int>(std::lround(KIT_SCREEN_W * extendRateX));
	int h = static_cast<int>(std::lround(KIT_SCREEN_H * extendRateY));
	kitWindowLogAdd("window %dx%d", w, h);
	SDL_SetWindowSize(window, w, h);
	kitPresentAnew(); // before its resize event comes in
	// Keep the grown (or shrunk) window on its display.
	int display = SDL_GetWindowDisplayIndex(window);
	if (display >= 0)
		SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

int SetWindowSizeExtendRate(double rateX, double rateY)
{
	KIT_TRACE("SetWindowSizeExtendRate(%g, %g)", rateX, rateY);
	if (!(rateX > 0) || rateX > 100)
		return -1;
	if (rateY < 0)
		rateY = rateX;
	if (!(rateY > 0) || rateY > 100)
		return -1;
	extendRateX = rateX;
	extendRateY = rateY;
	if (!window && windowed)
		kitWindowLogAdd("window %ldx%ld", std::lround(KIT_SCREEN_W * rateX), std::lround(KIT_SCREEN_H * rateY));
	applyWindowSize();
	return 0;
}

int SetWindowSizeChangeEnableFlag(int enable, int fitScreen)
{
	KIT_TRACE("SetWindowSizeChangeEnableFlag(%d, %d)", enable, fitScreen);
	resizable = enable != 0;
	if (window && kitPlatformWindowFlags(SDL_WINDOW_RESIZABLE))
		SDL_SetWindowResizable(window, resizable ? SDL_TRUE : SDL_FALSE);
	return 0;
}

void kitWindowSettings(double *rate, int *resizableFlag)
{
	*rate = extendRateX;
	*resizableFlag = resizable ? 1 : 0;
}

// ---------------------------------------------------------------- display

void kitWindowSetDisplay(int width, int height)
{
	scriptDisplayW = width;
	scriptDisplayH = height;
	kitRecordDisplay(width, height);
}

int GetDisplayUsableSize(int *width, int *height)
{
	if (!width || !height)
		return -1;
	if (scriptDisplayW > 0) {
		*width = scriptDisplayW;
		*height = scriptDisplayH;
		return 0;
	}
	if (!window)
		return -1;
	int display = SDL_GetWindowDisplayIndex(window);
	SDL_Rect r;
	if (display < 0 || SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0)
		return -1;
	*width = r.w;
	*height = r.h;
	return 0;
}

bool kitWindowHidden()
{
	return window && (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

// ---------------------------------------------------------------- open, close

bool kitWindowOpen()
{
	if (kitHeadless()) {
		headlessSurface = SDL_CreateRGBSurfaceWithFormat(0, KIT_SCREEN_W, KIT_SCREEN_H, 32, SDL_PIXELFORMAT_ARGB8888);
		if (!headlessSurface)
			return false;
		renderer = SDL_CreateSoftwareRenderer(headlessSurface);
	} else {
		Uint32 flags = SDL_WINDOW_SHOWN;
		if (resizable)
			flags |= SDL_WINDOW_RESIZABLE;
		if (!windowed)
			flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
		flags = kitPlatformWindowFlags(flags);
		window = SDL_CreateWindow(windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
		                          static_cast<int>(std::lround(KIT_SCREEN_W * extendRateX)),
		                          static_cast<int>(std::lround(KIT_SCREEN_H * extendRateY)), flags);
		if (!window)
			return false;
		kitSetWindowIcon(window);
		renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
		if (!renderer)
			renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
		SDL_ShowCursor(mouseVisible ? SDL_ENABLE : SDL_DISABLE);
	}
	return renderer != nullptr;
}

void kitWindowDestroy()
{
	if (renderer)
		SDL_DestroyRenderer(renderer);
	if (window)
		SDL_DestroyWindow(window);
	if (headlessSurface)
		SDL_FreeSurface(headlessSurface);
	renderer = nullptr;
	window = nullptr;
	headlessSurface = nullptr;
	scriptDisplayW = scriptDisplayH = 0;
}
