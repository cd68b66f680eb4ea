// The kit's own overlay: the sound levels (ShowSoundLevels) and one-line
// messages (ShowKitMessage, kit/kitComfort.h), drawn over the frame shown
// for a second and a half in a small font of the kit's own, so that they
// need no font file. The game's volume keys and the controller's Start
// show them; kit/Flip.cpp draws them over each frame while they last.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "kit/internal/Overlay.h"
#include "kit/internal/ScreenSize.h"
#include "kit/internal/Window.h"
#include "kit/kit.h"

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
	SDL_Renderer *renderer = kitRenderer();
	SDL_SetRenderDrawBlendMode(renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
	SDL_SetRenderDrawColor(renderer, r, g, b, a);
	SDL_Rect rect{x, y, w, h};
	SDL_RenderFillRect(renderer, &rect);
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

bool kitOverlayShowing() { return overlayLeft > 0; }

void kitOverlayDraw()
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

void kitOverlayReset() { overlayLeft = 0; }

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
