// The kit's window part: start and end of the kit, the main window and its
// settings, the 320x240 back buffer, the flip (with the printfDx lines on
// top, crisp scaling into the window and the 60 Hz pacing), the message
// pump, the clock, GetColor and DrawBox. The game calls these through
// kit/kitScreen.h; the other kit parts share the state in kitInternal.h.
//
// A flip composes the back buffer and the on-screen text into the "shown"
// frame, which is what captures read back, and only then scales that frame
// into the window. The back buffer itself is left as the game drew it.
// Without on-screen text the back buffer is shown as it is, and the shown
// frame gets its own copy only when the next frame starts drawing over
// something (kitBackBufferWillChange); a next frame that starts with a
// full-screen opaque picture just swaps the two.
#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kit/FontLookup.h"
#include "kit/kit.h"
#include "kit/kitInternal.h"
#include "kit/kitTest.h"

SDL_Window *kitWindow = nullptr;
SDL_Renderer *kitRenderer = nullptr;
SDL_Texture *kitBackBuffer = nullptr;
bool kitHeadless = false;
bool kitStarted = false;
bool kitWindowClosed = false;
int kitFlipCount = 0;

static SDL_Surface *headlessSurface = nullptr; // what the headless renderer draws on
static SDL_Texture *shownFrame = nullptr;      // the last frame shown, text included
static bool shownIsBackBuffer = false;          // ... or still the back buffer itself
static SDL_Texture *scaledFrame = nullptr;     // the whole-multiple enlargement
static int scaledFactor = 0;
static SDL_Texture *windowFormatFrame = nullptr; // the shown frame in the window's own pixel layout
static bool windowNeedsFrame = true;            // the window's pixels may be gone (exposed, resized)
static uint64_t heldHash = 0;                   // of the pixels the window holds...
static bool heldHashValid = false;              // ...when it was taken for them
static bool heldOverlay = false;                // the window holds a frame with text over it
static bool frameShown = false;

// Settings; those made before DxLib_Init take effect when the window opens.
static std::string windowTitle = "Hurlbat";
static bool windowed = true;
static double extendRateX = 1.0, extendRateY = 1.0;
static bool resizable = true;
static bool mouseVisible = true;
static bool waitVSync = false;

// ---------------------------------------------------------------- waiting draws

// A headless run shows its frames to nobody unless something reads them,
// so draws into the back buffer wait in order in a list, and are made when
// a frame is read (a capture, text over the frame, the name entry's copy of
// the screen), when a texture they use is about to go, or when the list
// grows long. A frame that starts by covering the whole screen swaps the
// two buffers: the waiting draws then belong to the shown frame, and are
// dropped unread when the next such frame comes. The same calls run in the
// same order on the same pixels, so what is read is what drawing at once
// gives.
static std::vector<std::function<void()>> backDraws;  // waiting for kitBackBuffer
static std::vector<std::function<void()>> shownDraws; // waiting for shownFrame
static int drawAtOnce = 0;
constexpr size_t kMaxWaitingDraws = 1024;

// What the frame being drawn is made of: a hash of its draws' keys, valid
// when the frame started by covering the whole screen (swapping the
// buffers) and every draw since waited. A window that holds a frame with
// the same hash is left alone and the new frame is never drawn.
static uint64_t frameKey = 0;
static bool frameKeyValid = false;
static bool drawnSinceFlip = false;
static uint64_t heldKey = 0;
static bool heldKeyValid = false;
static int64_t sourceEpoch = 0;

static uint64_t mixKey(uint64_t h, uint64_t v)
{
	h ^= v * 0xFF51AFD7ED558CCDull;
	return (h << 29 | h >> 35) * 0xC4CEB9FE1A85EC53ull;
}

void kitDrawSourceGoes()
{
	kitDrawWaitingNow();
	sourceEpoch++;
	heldKeyValid = false;
}

KitDrawAtOnce::KitDrawAtOnce()
{
	kitDrawWaitingNow();
	drawAtOnce++;
}

KitDrawAtOnce::~KitDrawAtOnce() { drawAtOnce--; }

static void makeDraws(std::vector<std::function<void()>> &draws, SDL_Texture *target)
{
	if (draws.empty())
		return;
	SDL_SetRenderTarget(kitRenderer, target);
	for (auto &draw : draws)
		draw();
	draws.clear();
}

void kitDrawWaitingNow()
{
	if (backDraws.empty() && shownDraws.empty())
		return;
	SDL_Texture *previous = SDL_GetRenderTarget(kitRenderer);
	makeDraws(shownDraws, shownFrame);
	makeDraws(backDraws, kitBackBuffer);
	SDL_SetRenderTarget(kitRenderer, previous);
}

void kitDrawOrWait(std::initializer_list<int64_t> key, std::function<void()> draw)
{
	bool intoBackBuffer = SDL_GetRenderTarget(kitRenderer) == kitBackBuffer;
	if (intoBackBuffer) {
		for (int64_t k : key)
			frameKey = mixKey(frameKey, static_cast<uint64_t>(k));
		frameKey = mixKey(frameKey, static_cast<uint64_t>(sourceEpoch));
		if (drawAtOnce > 0)
			frameKeyValid = false;
	}
	if (drawAtOnce == 0 && intoBackBuffer) {
		backDraws.push_back(std::move(draw));
		if (backDraws.size() >= kMaxWaitingDraws)
			kitDrawWaitingNow();
		return;
	}
	if (intoBackBuffer)
		kitDrawWaitingNow();
	draw();
}

static void dropWaitingDraws()
{
	backDraws.clear();
	shownDraws.clear();
}

// ---------------------------------------------------------------- pacing

// Frames are shown 60 times a second. On a 60 Hz display the renderer's
// wait for the retrace paces them; anywhere else (another refresh rate, a
// driver that ignores the wait, a virtual display) the kit's own timer
// does. Headless runs are not paced at all.
enum PaceMode { PACE_NONE, PACE_VSYNC, PACE_TIMER };
static PaceMode paceMode = PACE_NONE;
static Uint64 timerBase = 0;   // counter value of frame 0 of the current run of frames
static long long timerFrames = 0;
static Uint64 vsyncWindowStart = 0;
static int vsyncWindowFrames = 0;

static bool displayIs60Hz()
{
	if (!kitWindow)
		return false;
	SDL_DisplayMode mode;
	int display = SDL_GetWindowDisplayIndex(kitWindow);
	if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0)
		return false;
	return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

static void choosePacing()
{
	timerBase = SDL_GetPerformanceCounter();
	timerFrames = 0;
	vsyncWindowStart = timerBase;
	vsyncWindowFrames = 0;
	if (kitHeadless || !kitWindow || kitPlatformPacesFrames()) {
		paceMode = PACE_NONE;
		return;
	}
	if (waitVSync && displayIs60Hz() && SDL_RenderSetVSync(kitRenderer, 1) == 0) {
		paceMode = PACE_VSYNC;
		return;
	}
	SDL_RenderSetVSync(kitRenderer, 0);
	paceMode = PACE_TIMER;
}

// Waits for the deadline of the next 1/60 s step. A run that has fallen far
// behind (a stall, a dragged window) starts a new run instead of racing.
// One sleep, rounded up to the next whole millisecond: a frame may be shown
// up to a millisecond late, but the deadlines after it do not move, and the
// processor rests instead of polling the clock.
static void timerWait()
{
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
static void vsyncWatch()
{
	if (++vsyncWindowFrames < 60)
		return;
	Uint64 now = SDL_GetPerformanceCounter();
	double seconds = static_cast<double>(now - vsyncWindowStart) / SDL_GetPerformanceFrequency();
	vsyncWindowStart = now;
	vsyncWindowFrames = 0;
	if (seconds < 0.85) {
		SDL_RenderSetVSync(kitRenderer, 0);
		paceMode = PACE_TIMER;
		timerBase = now;
		timerFrames = 0;
	}
}

// ---------------------------------------------------------------- fitting

// Where the 320x240 picture sits in an area of w by h pixels: as large as
// fits with its aspect kept, centred, the rest black.
static SDL_Rect fitRect(int w, int h)
{
	double scale = std::fmin(static_cast<double>(w) / KIT_SCREEN_W, static_cast<double>(h) / KIT_SCREEN_H);
	if (scale <= 0)
		scale = 1;
	if (kitFullScreen && scale >= 1)
		scale = std::floor(scale); // full screen: whole factors only, black around
	int dw = static_cast<int>(std::lround(KIT_SCREEN_W * scale));
	int dh = static_cast<int>(std::lround(KIT_SCREEN_H * scale));
	return SDL_Rect{(w - dw) / 2, (h - dh) / 2, dw, dh};
}

void kitWindowToScreen(int wx, int wy, int *sx, int *sy)
{
	if (!kitWindow) {
		*sx = wx;
		*sy = wy;
		return;
	}
	int w, h;
	SDL_GetWindowSize(kitWindow, &w, &h);
	SDL_Rect r = fitRect(w, h);
	*sx = static_cast<int>(std::floor(static_cast<double>(wx - r.x) * KIT_SCREEN_W / r.w));
	*sy = static_cast<int>(std::floor(static_cast<double>(wy - r.y) * KIT_SCREEN_H / r.h));
}

void kitScreenToWindow(int sx, int sy, int *wx, int *wy)
{
	if (!kitWindow) {
		*wx = sx;
		*wy = sy;
		return;
	}
	int w, h;
	SDL_GetWindowSize(kitWindow, &w, &h);
	SDL_Rect r = fitRect(w, h);
	*wx = r.x + sx * r.w / KIT_SCREEN_W;
	*wy = r.y + sy * r.h / KIT_SCREEN_H;
}

// Whether the frame just shown is the one the window already holds, which
// then needs no new present: a still title or a match waiting for a click
// costs next to nothing, at any window size. Retrace pacing always
// presents, since the present is what waits. The frames are compared by a
// 64-bit hash read in strips, so no copy of the held frame is kept.
static bool windowHoldsShownFrame(SDL_Texture *shown)
{
	constexpr int kStripRows = 16;
	Uint32 strip[KIT_SCREEN_W * kStripRows];
	if (SDL_SetRenderTarget(kitRenderer, shown) != 0)
		return false;
	// Two lanes of multiply and rotate, so the processor can work on both at once.
	uint64_t a = 0x9E3779B97F4A7C15ull, b = 0xD6E8FEB86659FD93ull;
	for (int y = 0; y < KIT_SCREEN_H; y += kStripRows) {
		SDL_Rect rows{0, y, KIT_SCREEN_W, kStripRows};
		if (SDL_RenderReadPixels(kitRenderer, &rows, SDL_PIXELFORMAT_ARGB8888, strip, KIT_SCREEN_W * 4) != 0)
			return false;
		for (int i = 0; i < KIT_SCREEN_W * kStripRows; i += 4) {
			a = mixKey(a, static_cast<uint64_t>(strip[i]) << 32 | strip[i + 1]);
			b = mixKey(b, static_cast<uint64_t>(strip[i + 2]) << 32 | strip[i + 3]);
		}
	}
	uint64_t hash = mixKey(a, b);
	bool same = heldHashValid && !windowNeedsFrame && paceMode != PACE_VSYNC && hash == heldHash;
	heldHash = hash;
	heldHashValid = true;
	windowNeedsFrame = false;
	return same;
}

// An enlargement between textures of one pixel layout is a plain stretch;
// between two layouts it goes pixel by pixel. So the frame is first turned
// into the window's layout at its own size.
static SDL_Texture *inWindowFormat(SDL_Texture *source)
{
	if (!windowFormatFrame) {
		Uint32 format = SDL_GetWindowPixelFormat(kitWindow);
		if (format == SDL_PIXELFORMAT_UNKNOWN)
			return source;
		windowFormatFrame = SDL_CreateTexture(kitRenderer, format, SDL_TEXTUREACCESS_TARGET, KIT_SCREEN_W, KIT_SCREEN_H);
		if (!windowFormatFrame)
			return source;
		SDL_SetTextureScaleMode(windowFormatFrame, SDL_ScaleModeNearest);
		SDL_SetTextureBlendMode(windowFormatFrame, SDL_BLENDMODE_NONE);
	}
	if (SDL_SetRenderTarget(kitRenderer, windowFormatFrame) != 0 ||
	    SDL_RenderCopy(kitRenderer, source, nullptr, nullptr) != 0)
		return source;
	return windowFormatFrame;
}

// Whole-number enlargements stay sharp: the frame is first enlarged with
// nearest-neighbour sampling to the largest whole multiple that fits, and
// only the remaining step to the window size is smoothed.
// changed: the frame is known to differ from the one the window holds.
static void presentToWindow(bool changed)
{
	SDL_Texture *source = shownIsBackBuffer ? kitBackBuffer : shownFrame;
	if (changed) {
		heldHashValid = false; // a later frame is not compared with the hash of an earlier one
		windowNeedsFrame = false;
	} else if (windowHoldsShownFrame(source)) {
		return;
	}
	int ow, oh;
	SDL_SetRenderTarget(kitRenderer, nullptr); // the output size is the target's while one is set
	if (SDL_GetRendererOutputSize(kitRenderer, &ow, &oh) != 0)
		return;
	SDL_Rect dest = fitRect(ow, oh);
	int factor = dest.w / KIT_SCREEN_W < dest.h / KIT_SCREEN_H ? dest.w / KIT_SCREEN_W : dest.h / KIT_SCREEN_H;
	if (factor < 1)
		factor = 1;
	if (dest.w > KIT_SCREEN_W || dest.h > KIT_SCREEN_H)
		source = inWindowFormat(source);
	if (dest.w != factor * KIT_SCREEN_W || dest.h != factor * KIT_SCREEN_H) {
		if (factor != scaledFactor) {
			if (scaledFrame)
				SDL_DestroyTexture(scaledFrame);
			Uint32 format = windowFormatFrame ? SDL_GetWindowPixelFormat(kitWindow) : Uint32{SDL_PIXELFORMAT_ARGB8888};
			scaledFrame = SDL_CreateTexture(kitRenderer, format, SDL_TEXTUREACCESS_TARGET,
			                                factor * KIT_SCREEN_W, factor * KIT_SCREEN_H);
			scaledFactor = scaledFrame ? factor : 0;
			if (scaledFrame) {
				SDL_SetTextureScaleMode(scaledFrame, SDL_ScaleModeLinear);
				SDL_SetTextureBlendMode(scaledFrame, SDL_BLENDMODE_NONE);
			}
		}
		if (scaledFrame && SDL_SetRenderTarget(kitRenderer, scaledFrame) == 0) {
			SDL_RenderCopy(kitRenderer, source, nullptr, nullptr);
			source = scaledFrame;
		}
	}
	SDL_SetRenderTarget(kitRenderer, nullptr);
	if (dest.x > 0 || dest.y > 0 || dest.w < ow || dest.h < oh) { // black bars around the picture
		SDL_SetRenderDrawColor(kitRenderer, 0, 0, 0, 255);
		SDL_SetRenderDrawBlendMode(kitRenderer, SDL_BLENDMODE_NONE);
		SDL_RenderClear(kitRenderer);
	}
	SDL_RenderCopy(kitRenderer, source, nullptr, &dest);
	SDL_RenderPresent(kitRenderer);
}

// ---------------------------------------------------------------- settings

// The kit never writes a log, and its frames always run, active or not.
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

int SetMainWindowText(const char *cp932Title)
{
	KIT_TRACE("SetMainWindowText(%s)", kitTraceQuote(cp932Title));
	if (!cp932Title)
		return -1;
	char utf8[1024];
	if (!kitCp932ToUtf8(cp932Title, utf8, sizeof utf8))
		return -1;
	windowTitle = utf8;
	if (kitWindow)
		SDL_SetWindowTitle(kitWindow, utf8);
	return 0;
}

// The screen is always 320x240 in 32-bit colour; the refresh rate asked for
// is the one the pacing keeps to.
int SetGraphMode(int width, int height, int colourBits, int refreshRate)
{
	KIT_TRACE("SetGraphMode(%d, %d, %d, %d)", width, height, colourBits, refreshRate);
	return width == KIT_SCREEN_W && height == KIT_SCREEN_H ? 0 : -1;
}

int ChangeWindowMode(int windowedFlag)
{
	KIT_TRACE("ChangeWindowMode(%d)", windowedFlag);
	windowed = windowedFlag != 0;
	kitFullScreen = !windowed;
	kitWindowLogAdd("full screen %s", windowed ? "off" : "on");
	if (kitWindow) {
		SDL_SetWindowFullscreen(kitWindow, kitPlatformWindowFlags(windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP));
		windowNeedsFrame = true;
	}
	return 0;
}

int SetMouseDispFlag(int visible)
{
	KIT_TRACE("SetMouseDispFlag(%d)", visible);
	mouseVisible = visible != 0;
	if (kitWindow)
		SDL_ShowCursor(mouseVisible ? SDL_ENABLE : SDL_DISABLE);
	return 0;
}

int SetDrawScreen(int screen)
{
	KIT_TRACE("SetDrawScreen(%d)", screen);
	if (screen != KIT_SCREEN_BACK)
		return -1;
	if (kitRenderer)
		SDL_SetRenderTarget(kitRenderer, kitBackBuffer);
	return 0;
}

int SetWaitVSyncFlag(int wait)
{
	KIT_TRACE("SetWaitVSyncFlag(%d)", wait);
	waitVSync = wait != 0;
	if (kitStarted)
		choosePacing();
	return 0;
}

static void applyWindowSize()
{
	if (!kitWindow || !windowed)
		return;
	int w = static_cast<int>(std::lround(KIT_SCREEN_W * extendRateX));
	int h = static_cast<int>(std::lround(KIT_SCREEN_H * extendRateY));
	kitWindowLogAdd("window %dx%d", w, h);
	SDL_SetWindowSize(kitWindow, w, h);
	windowNeedsFrame = true; // before its resize event comes in
	// Keep the grown (or shrunk) window on its display.
	int display = SDL_GetWindowDisplayIndex(kitWindow);
	if (display >= 0)
		SDL_SetWindowPosition(kitWindow, SDL_WINDOWPOS_CENTERED_DISPLAY(display), SDL_WINDOWPOS_CENTERED_DISPLAY(display));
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
	if (!kitWindow && windowed)
		kitWindowLogAdd("window %ldx%ld", std::lround(KIT_SCREEN_W * rateX), std::lround(KIT_SCREEN_H * rateY));
	applyWindowSize();
	return 0;
}

int SetWindowSizeChangeEnableFlag(int enable, int fitScreen)
{
	KIT_TRACE("SetWindowSizeChangeEnableFlag(%d, %d)", enable, fitScreen);
	resizable = enable != 0;
	if (kitWindow && kitPlatformWindowFlags(SDL_WINDOW_RESIZABLE))
		SDL_SetWindowResizable(kitWindow, resizable ? SDL_TRUE : SDL_FALSE);
	return 0;
}

void kitWindowSettings(double *rate, int *resizableFlag)
{
	*rate = extendRateX;
	*resizableFlag = resizable ? 1 : 0;
}

// ---------------------------------------------------------------- start, end

static bool envFlag(const char *name)
{
	const char *v = getenv(name);
	return v && v[0] && strcmp(v, "0") != 0;
}

static void releaseVideo()
{
	dropWaitingDraws();
	if (scaledFrame)
		SDL_DestroyTexture(scaledFrame);
	if (windowFormatFrame)
		SDL_DestroyTexture(windowFormatFrame);
	windowFormatFrame = nullptr;
	windowNeedsFrame = true;
	heldHashValid = heldKeyValid = heldOverlay = false;
	drawnSinceFlip = false;
	if (shownFrame)
		SDL_DestroyTexture(shownFrame);
	if (kitBackBuffer)
		SDL_DestroyTexture(kitBackBuffer);
	if (kitRenderer)
		SDL_DestroyRenderer(kitRenderer);
	if (kitWindow)
		SDL_DestroyWindow(kitWindow);
	if (headlessSurface)
		SDL_FreeSurface(headlessSurface);
	scaledFrame = shownFrame = kitBackBuffer = nullptr;
	kitRenderer = nullptr;
	kitWindow = nullptr;
	headlessSurface = nullptr;
	scaledFactor = 0;
}

static SDL_Texture *makeScreenTexture()
{
	SDL_Texture *t = SDL_CreateTexture(kitRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
	                                   KIT_SCREEN_W, KIT_SCREEN_H);
	if (!t)
		return nullptr;
	SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
	SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
	SDL_SetRenderTarget(kitRenderer, t);
	SDL_SetRenderDrawColor(kitRenderer, 0, 0, 0, 255);
	SDL_RenderClear(kitRenderer);
	return t;
}

static bool openVideo()
{
	if (kitHeadless) {
		headlessSurface = SDL_CreateRGBSurfaceWithFormat(0, KIT_SCREEN_W, KIT_SCREEN_H, 32, SDL_PIXELFORMAT_ARGB8888);
		if (!headlessSurface)
			return false;
		kitRenderer = SDL_CreateSoftwareRenderer(headlessSurface);
	} else {
		Uint32 flags = SDL_WINDOW_SHOWN;
		if (resizable)
			flags |= SDL_WINDOW_RESIZABLE;
		if (!windowed)
			flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
		flags = kitPlatformWindowFlags(flags);
		kitWindow = SDL_CreateWindow(windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
		                             static_cast<int>(std::lround(KIT_SCREEN_W * extendRateX)),
		                             static_cast<int>(std::lround(KIT_SCREEN_H * extendRateY)), flags);
		if (!kitWindow)
			return false;
		kitSetWindowIcon(kitWindow);
		kitRenderer = SDL_CreateRenderer(kitWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
		if (!kitRenderer)
			kitRenderer = SDL_CreateRenderer(kitWindow, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
		SDL_ShowCursor(mouseVisible ? SDL_ENABLE : SDL_DISABLE);
	}
	if (!kitRenderer)
		return false;
	shownFrame = makeScreenTexture();
	kitBackBuffer = makeScreenTexture();
	return shownFrame && kitBackBuffer;
}

int DxLib_Init()
{
	KIT_TRACE("DxLib_Init()");
	if (kitStarted)
		return -1;
	kitHeadless = envFlag("HURLBAT_HEADLESS");
	if (kitHeadless && !getenv("SDL_VIDEODRIVER"))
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
	if (!kitHeadless && (!asked || !asked[0]) && driver &&
	    (strcmp(driver, "offscreen") == 0 || strcmp(driver, "dummy") == 0)) {
		fprintf(stderr, "hurlbat: no display to show the game on (DISPLAY and WAYLAND_DISPLAY are not set; "
		                "HURLBAT_HEADLESS=1 runs without one)\n");
		kitScriptStop();
		SDL_Quit();
		return -1;
	}
	if (!openVideo() || !kitTextStart()) {
		fprintf(stderr, "kit: cannot open the screen: %s\n", SDL_GetError());
		releaseVideo();
		kitScriptStop();
		SDL_Quit();
		return -1;
	}
	std::string fontProblem = kitFontProblem();
	if (!fontProblem.empty()) {
		std::string line = "hurlbat: " + fontProblem;
		fprintf(stderr, "%s\n", line.c_str());
		kitShowStartupFailure(line.c_str());
		releaseVideo();
		kitScriptStop();
		SDL_Quit();
		return -1;
	}
	SDL_SetRenderTarget(kitRenderer, kitBackBuffer);
	kitStarted = true;
	kitWindowClosed = false;
	kitFlipCount = 0;
	frameShown = false;
	shownIsBackBuffer = false;
	kitInputReset();
	kitSoundStart();
	choosePacing();
	kitComfortStart();
	kitScriptFrame(0);
	return 0;
}

int DxLib_End()
{
	KIT_TRACE("DxLib_End()");
	if (!kitStarted)
		return -1;
	kitComfortStop();
	kitSoundStop();
	dropWaitingDraws(); // the frames they make will never be read
	kitGraphReleaseAll();
	kitTextStop();
	releaseVideo();
	kitScriptStop();
	SDL_Quit();
	kitStarted = false;
	return 0;
}

// ---------------------------------------------------------------- frames

int ScreenFlip()
{
	KIT_TRACE("ScreenFlip()");
	if (!kitStarted)
		return -1;
	bool overlay = kitTextHasOverlay() || kitComfortHasOverlay();
	// A frame drawn as the window's: the buffers go back as they were (the
	// one now shown holds the same pixels), its draws are never made.
	bool asHeld = kitWindow && !overlay && drawnSinceFlip && frameKeyValid && heldKeyValid && frameKey == heldKey &&
	              !windowNeedsFrame && paceMode != PACE_VSYNC;
	if (asHeld) {
		std::swap(kitBackBuffer, shownFrame);
		backDraws.swap(shownDraws);
		shownDraws.clear();
	}
	if (overlay) {
		kitDrawWaitingNow();
		SDL_SetRenderTarget(kitRenderer, shownFrame);
		SDL_RenderCopy(kitRenderer, kitBackBuffer, nullptr, nullptr);
		kitTextDrawOverlay();
		kitComfortDrawOverlay();
		shownIsBackBuffer = false;
	} else {
		shownIsBackBuffer = true;
	}
	frameShown = true;
	kitSoundFrameStep();
	if (paceMode == PACE_TIMER)
		timerWait();
	// Nothing drawn and no text over it, before or now: the window holds it.
	bool unchanged = !drawnSinceFlip && !overlay && !heldOverlay;
	if (kitWindow && !asHeld && (!unchanged || windowNeedsFrame || paceMode == PACE_VSYNC)) {
		kitDrawWaitingNow();
		bool known = !overlay && drawnSinceFlip && frameKeyValid;
		presentToWindow(known);
		heldKey = frameKey;
		heldKeyValid = known;
		heldOverlay = overlay;
	}
	drawnSinceFlip = false;
	if (paceMode == PACE_VSYNC)
		vsyncWatch();
	SDL_SetRenderTarget(kitRenderer, kitBackBuffer);
	kitFlipCount++;
	kitScriptFrame(kitFlipCount);
	kitComfortFlip();
	kitPlatformFrameEnd();
	return 0;
}

void kitBackBufferWillChange(bool replacesAll)
{
	if (!drawnSinceFlip) {
		drawnSinceFlip = true;
		frameKey = 0x9E3779B97F4A7C15ull;
		frameKeyValid = replacesAll && shownIsBackBuffer && drawAtOnce == 0;
	} else if (drawAtOnce > 0) {
		frameKeyValid = false;
	}
	if (!shownIsBackBuffer)
		return;
	shownIsBackBuffer = false;
	if (replacesAll) {
		std::swap(kitBackBuffer, shownFrame);
		shownDraws.swap(backDraws);
		backDraws.clear(); // drawn on what is now the back buffer, which is covered next
	} else {
		kitDrawWaitingNow();
		SDL_SetRenderTarget(kitRenderer, shownFrame);
		SDL_RenderCopy(kitRenderer, kitBackBuffer, nullptr, nullptr);
	}
	SDL_SetRenderTarget(kitRenderer, kitBackBuffer);
}

void kitPumpEvents()
{
	kitInPump++;
	kitScriptMessages();
	if (kitPlatformCloseRequested())
		kitWindowClosed = true;
	SDL_Event e;
	while (SDL_PollEvent(&e)) {
		kitComfortEvent(e);
		switch (e.type) {
		case SDL_QUIT:
			kitWindowClosed = true;
			break;
		case SDL_WINDOWEVENT:
			windowNeedsFrame = true; // shown, exposed, resized, moved: present the next frame anew
			if (e.window.event == SDL_WINDOWEVENT_CLOSE)
				kitWindowClosed = true;
			else if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
				choosePacing();
			kitInputDeviceEvent(e);
			break;
		case SDL_TEXTINPUT:
		case SDL_TEXTEDITING:
			if (!kitScriptActive())
				kitTextEvent(e);
			break;
		default:
			kitInputDeviceEvent(e);
			break;
		}
	}
	kitInPump--;
	kitComfortPump();
}

int ProcessMessage()
{
	if (!kitStarted)
		return -1;
	kitPumpEvents();
	return kitWindowClosed ? -1 : 0;
}

int GetNowCount() { return static_cast<int>(SDL_GetTicks() & 0x7FFFFFFF); }

// ---------------------------------------------------------------- drawing

// Colours are 0x00RRGGBB, so that the all-ones value some settings take as
// "keep the default" never equals a real colour.
unsigned int GetColor(int red, int green, int blue)
{
	return (static_cast<unsigned int>(red & 255) << 16) | (static_cast<unsigned int>(green & 255) << 8) |
	       static_cast<unsigned int>(blue & 255);
}

static Uint8 clampByte(int v) { return static_cast<Uint8>(v < 0 ? 0 : v > 255 ? 255 : v); }

void kitApplyDrawColour(unsigned int colour, const KitDrawState &state)
{
	SDL_Color c = kitSplitColour(colour);
	Uint8 r = clampByte(c.r * state.brightR / 255);
	Uint8 g = clampByte(c.g * state.brightG / 255);
	Uint8 b = clampByte(c.b * state.brightB / 255);
	if (state.blendMode == KIT_BLEND_ALPHA) {
		SDL_SetRenderDrawBlendMode(kitRenderer, SDL_BLENDMODE_BLEND);
		SDL_SetRenderDrawColor(kitRenderer, r, g, b, clampByte(state.blendParam));
	} else {
		SDL_SetRenderDrawBlendMode(kitRenderer, SDL_BLENDMODE_NONE);
		SDL_SetRenderDrawColor(kitRenderer, r, g, b, 255);
	}
}

int DrawBox(int x1, int y1, int x2, int y2, unsigned int colour, int fill)
{
	KIT_TRACE("DrawBox(%d, %d, %d, %d, %u, %d)", x1, y1, x2, y2, colour, fill);
	if (!kitStarted)
		return -1;
	if (x2 <= x1 || y2 <= y1)
		return 0;
	SDL_Rect r{x1, y1, x2 - x1, y2 - y1};
	kitBackBufferWillChange(fill && kitDraw.blendMode != KIT_BLEND_ALPHA && x1 <= 0 && y1 <= 0 &&
	                        x2 >= KIT_SCREEN_W && y2 >= KIT_SCREEN_H);
	KitDrawState state = kitDraw;
	kitDrawOrWait({3, r.x, r.y, r.w, r.h, fill, colour, state.blendMode, state.blendParam, state.brightR, state.brightG,
	               state.brightB},
	              [r, fill, colour, state] {
		kitApplyDrawColour(colour, state);
		if (fill)
			SDL_RenderFillRect(kitRenderer, &r);
		else
			SDL_RenderDrawRect(kitRenderer, &r);
	});
	return 0;
}

// ---------------------------------------------------------------- read-back

static int readShownFrame(unsigned int *pixels)
{
	if (!kitStarted || !frameShown)
		return -1;
	kitDrawWaitingNow();
	SDL_SetRenderTarget(kitRenderer, shownIsBackBuffer ? kitBackBuffer : shownFrame);
	int rc = SDL_RenderReadPixels(kitRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, KIT_SCREEN_W * 4);
	SDL_SetRenderTarget(kitRenderer, kitBackBuffer);
	if (rc != 0)
		return -1;
	for (int i = 0; i < KIT_SCREEN_W * KIT_SCREEN_H; i++)
		pixels[i] |= 0xFF000000u; // the screen has no transparency
	return 0;
}

int kitCaptureFrame(unsigned int *pixels) { return pixels ? readShownFrame(pixels) : -1; }

int kitReadWindow(unsigned int *pixels)
{
	if (!kitStarted || !kitWindow || !pixels)
		return -1;
	kitDrawWaitingNow();
	SDL_Texture *previous = SDL_GetRenderTarget(kitRenderer);
	SDL_SetRenderTarget(kitRenderer, nullptr);
	SDL_Rect r{0, 0, KIT_SCREEN_W, KIT_SCREEN_H};
	int rc = SDL_RenderReadPixels(kitRenderer, &r, SDL_PIXELFORMAT_ARGB8888, pixels, KIT_SCREEN_W * 4);
	SDL_SetRenderTarget(kitRenderer, previous);
	if (rc != 0)
		return -1;
	for (int i = 0; i < KIT_SCREEN_W * KIT_SCREEN_H; i++)
		pixels[i] |= 0xFF000000u;
	return 0;
}

int kitSaveFramePng(const char *path)
{
	static unsigned int pixels[KIT_SCREEN_W * KIT_SCREEN_H];
	if (readShownFrame(pixels) != 0)
		return -1;
	SDL_Surface *s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, KIT_SCREEN_W, KIT_SCREEN_H, 32, KIT_SCREEN_W * 4,
	                                                    SDL_PIXELFORMAT_ARGB8888);
	if (!s)
		return -1;
	int rc = IMG_SavePNG(s, path);
	SDL_FreeSurface(s);
	return rc == 0 ? 0 : -1;
}

int kitLoadCapture(const char *path, unsigned int *pixels)
{
	SDL_Surface *loaded = path && pixels ? IMG_Load(path) : nullptr;
	if (!loaded)
		return -1;
	SDL_Surface *s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
	SDL_FreeSurface(loaded);
	if (!s)
		return -1;
	int rc = -1;
	if (s->w == KIT_SCREEN_W && s->h == KIT_SCREEN_H && SDL_LockSurface(s) == 0) {
		for (int y = 0; y < KIT_SCREEN_H; y++)
			memcpy(pixels + y * KIT_SCREEN_W, static_cast<const char *>(s->pixels) + y * s->pitch, KIT_SCREEN_W * 4);
		SDL_UnlockSurface(s);
		rc = 0;
	}
	SDL_FreeSurface(s);
	return rc;
}
