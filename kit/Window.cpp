// The kit's comforts around the window: the display's usable size (or the
// one a script gives a headless run), the full-screen flag, the wait while
// the window is minimised or hidden (no frames, no sound, the process
// asleep), the level indicator and short messages drawn over the frame for
// a second and a half, clicks made for keys, and the log of window calls
// that tests read (kitWindowLog).
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "kit/kit.h"
#include "kit/kitComfort.h"
#include "kit/kitInternal.h"
#include "kit/kitTest.h"

bool kitFullScreen = false;

static std::string windowLog;
static int scriptDisplayW = 0, scriptDisplayH = 0; // 0: no display
static int scriptHideTicks = 0;
static bool waitingHidden = false;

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

// ---------------------------------------------------------------- display

void kitScriptDisplay(int width, int height)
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
	if (!kitWindow)
		return -1;
	int display = SDL_GetWindowDisplayIndex(kitWindow);
	SDL_Rect r;
	if (display < 0 || SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0)
		return -1;
	*width = r.w;
	*height = r.h;
	return 0;
}

int GetFullScreenFlag() { return kitFullScreen ? 1 : 0; }

// ---------------------------------------------------------------- hidden

void kitScriptHide(int ticks) { scriptHideTicks = ticks; }

static bool windowHidden()
{
	return kitWindow && (SDL_GetWindowFlags(kitWindow) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

// While the window cannot be seen the game's frames stand still: this
// returns only when it is shown again (or closed), and meanwhile the
// process sleeps in the event wait and the sound is paused.
void kitComfortPump()
{
	if (kitWindowClosed)
		kitRecordClose();
	if (waitingHidden || !kitStarted)
		return;
	if (scriptHideTicks <= 0 && !windowHidden())
		return;
	waitingHidden = true;
	kitSoundPause(true);
	kitWindowLogAdd("hidden at frame %d", kitFlipCount);
	if (scriptHideTicks > 0) {
		// A scripted minimise lasts its ticks of 1/60 s.
		for (; scriptHideTicks > 0; scriptHideTicks--)
			SDL_Delay(1000 / 60);
	} else {
		while (!kitWindowClosed && windowHidden()) {
			SDL_WaitEventTimeout(nullptr, 500);
			kitPumpEvents();
		}
	}
	kitWindowLogAdd("shown at frame %d", kitFlipCount);
	kitSoundPause(false);
	waitingHidden = false;
}

// ---------------------------------------------------------------- overlay

// Capital letters, digits and '.', 3 by 5, one row of three bits per line.
static const unsigned short glyphs[][5] = {
	{2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7}, {7, 4, 6, 4, 4},
	{3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2}, {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7},
	{5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2}, {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5},
	{3, 4, 2, 1, 6}, {7, 2, 2, 2, 2}, {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5},
	{5, 5, 2, 2, 2}, {7, 1, 2, 4, 7}, {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {6, 1, 2, 4, 7}, {6, 1, 2, 1, 6},
	{5, 5, 7, 1, 1}, {7, 4, 6, 1, 6}, {3, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 6},
	{0, 0, 0, 0, 2},
};

constexpr int kOverlayFrames = 90; // a second and a half
constexpr int kPixel = 2;          // each glyph dot is 2 by 2
constexpr int kAdvance = 4 * kPixel;

static int overlayLeft = 0;
static bool overlayLevels = false;
static double levelMusic = 0, levelEffects = 0;
static bool levelsMuted = false;
static std::string overlayText;

static void fill(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
	SDL_SetRenderDrawBlendMode(kitRenderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
	SDL_SetRenderDrawColor(kitRenderer, r, g, b, a);
	SDL_Rect rect{x, y, w, h};
	SDL_RenderFillRect(kitRenderer, &rect);
}

static void drawText(int x, int y, const char *text, Uint8 shade)
{
	for (; *text; text++, x += kAdvance) {
		int c = static_cast<unsigned char>(*text), g = -1;
		if (c >= 'A' && c <= 'Z')
			g = c - 'A';
		else if (c >= '0' && c <= '9')
			g = 26 + c - '0';
		else if (c == '.')
			g = 36;
		if (g < 0)
			continue;
		for (int row = 0; row < 5; row++)
			for (int col = 0; col < 3; col++)
				if (glyphs[g][row] & (4 >> col))
					fill(x + col * kPixel, y + row * kPixel, kPixel, kPixel, shade, shade, shade, 255);
	}
}

static int textWidth(const char *text) { return static_cast<int>(strlen(text)) * kAdvance - kPixel; }

// One row: the name, twenty cells (one per 0.1 of 0.0 .. 2.0) and the value.
static void drawLevelRow(int x, int y, const char *name, double level)
{
	Uint8 shade = levelsMuted ? 128 : 255;
	drawText(x, y, name, shade);
	int cells = static_cast<int>(level * 10 + 0.5);
	int barX = x + 7 * kAdvance + 4;
	for (int i = 0; i < 20; i++) {
		bool on = i < cells;
		Uint8 v = on ? shade : 64;
		fill(barX + i * 4, y, 3, 5 * kPixel, v, on && !levelsMuted ? 224 : v, on && !levelsMuted ? 96 : v, 255);
	}
	char value[8];
	snprintf(value, sizeof value, "%.1f", level);
	drawText(barX + 20 * 4 + 4, y, value, shade);
}

bool kitComfortHasOverlay() { return overlayLeft > 0; }

void kitComfortDrawOverlay()
{
	if (overlayLeft <= 0)
		return;
	const int pad = 6;
	if (overlayLevels) {
		int w = 7 * kAdvance + 4 + 20 * 4 + 4 + textWidth("0.0") + 2 * pad;
		int rows = levelsMuted ? 3 : 2;
		int h = rows * (5 * kPixel) + (rows - 1) * 6 + 2 * pad;
		int x = (KIT_SCREEN_W - w) / 2, y = 8;
		fill(x, y, w, h, 0, 0, 0, 192);
		drawLevelRow(x + pad, y + pad, "MUSIC", levelMusic);
		drawLevelRow(x + pad, y + pad + 16, "EFFECTS", levelEffects);
		if (levelsMuted)
			drawText(x + (w - textWidth("MUTED")) / 2, y + pad + 32, "MUTED", 255);
	} else {
		int w = textWidth(overlayText.c_str()) + 2 * pad;
		int x = (KIT_SCREEN_W - w) / 2, y = 8;
		fill(x, y, w, 5 * kPixel + 2 * pad, 0, 0, 0, 192);
		drawText(x + pad, y + pad, overlayText.c_str(), 255);
	}
	overlayLeft--;
}

static double clampLevel(double v) { return v < 0 ? 0 : v > 2 ? 2 : v; }

int ShowSoundLevels(double music, double effects, int muted)
{
	overlayLevels = true;
	levelMusic = clampLevel(music);
	levelEffects = clampLevel(effects);
	levelsMuted = muted != 0;
	overlayLeft = kOverlayFrames;
	kitWindowLogAdd("levels %.1f %.1f%s", levelMusic, levelEffects, levelsMuted ? " muted" : "");
	return 0;
}

int ShowKitMessage(const char *text)
{
	if (!text)
		return -1;
	overlayLevels = false;
	overlayText = text;
	overlayLeft = kOverlayFrames;
	kitWindowLogAdd("message %s", text);
	return 0;
}

// ---------------------------------------------------------------- clicks

int ClickAt(int x, int y)
{
	kitRecordPaused = true;
	kitInputMouseMove(x, y);
	kitInputMouseButton(KIT_MOUSE_LEFT, true);
	kitInputMouseButton(KIT_MOUSE_LEFT, false);
	kitRecordPaused = false;
	return 0;
}

// ---------------------------------------------------------------- start, end

void kitComfortStart()
{
	overlayLeft = 0;
	waitingHidden = false;
	kitControllerStart();
	int w, h;
	if (kitWindow && GetDisplayUsableSize(&w, &h) == 0)
		kitRecordDisplay(w, h);
}

void kitComfortStop()
{
	kitControllerStop();
	kitRecordStop();
	scriptDisplayW = scriptDisplayH = 0;
	scriptHideTicks = 0;
	overlayLeft = 0;
}
