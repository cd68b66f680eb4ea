// The kit's own overlay: the sound levels (ShowSoundLevels) and one-line
// messages (ShowKitMessage, kit/kitTest.h), drawn over the frame shown
// for a second and a half in a small font of the kit's own, so that they
// need no font file. The game's volume keys and the controller's Start
// show them; kit/Flip.cpp draws them over each frame while they last. The
// words are the game's, in its language (SetOverlayWords); the font has
// capital letters only, so both of the game's languages say them in
// English.
#include <SDL.h>

#include <cstdio>
#include <string>

#include "kit/internal/Overlay.h"
#include "kit/internal/ScreenSize.h"
#include "kit/internal/Window.h"
#include "kit/kit.h"
#include "kit/kitTest.h"

// Capital letters, digits and '.', five dots high, one row of bits per
// line with the leftmost dot in the highest bit. Three dots wide, except M
// and W (five) and N (four): narrower, M and W read as H and N as a small n.
struct OverlayGlyph_st {
	int width;
	unsigned char rows[5];
};
static const OverlayGlyph_st glyphs[] = {
	{3, {2, 5, 7, 5, 5}}, {3, {6, 5, 6, 5, 6}}, {3, {3, 4, 4, 4, 3}}, {3, {6, 5, 5, 5, 6}}, // A B C D
	{3, {7, 4, 6, 4, 7}}, {3, {7, 4, 6, 4, 4}}, {3, {3, 4, 5, 5, 3}}, {3, {5, 5, 7, 5, 5}}, // E F G H
	{3, {7, 2, 2, 2, 7}}, {3, {1, 1, 1, 5, 2}}, {3, {5, 5, 6, 5, 5}}, {3, {4, 4, 4, 4, 7}}, // I J K L
	{5, {17, 27, 21, 17, 17}}, {4, {9, 13, 11, 9, 9}}, {3, {2, 5, 5, 5, 2}}, {3, {6, 5, 6, 4, 4}}, // M N O P
	{3, {2, 5, 5, 6, 3}}, {3, {6, 5, 6, 5, 5}}, {3, {3, 4, 2, 1, 6}}, {3, {7, 2, 2, 2, 2}}, // Q R S T
	{3, {5, 5, 5, 5, 7}}, {3, {5, 5, 5, 5, 2}}, {5, {17, 17, 21, 27, 17}}, {3, {5, 5, 2, 5, 5}}, // U V W X
	{3, {5, 5, 2, 2, 2}}, {3, {7, 1, 2, 4, 7}}, {3, {7, 5, 5, 5, 7}}, {3, {2, 6, 2, 2, 7}}, // Y Z 0 1
	{3, {6, 1, 2, 4, 7}}, {3, {6, 1, 2, 1, 6}}, {3, {5, 5, 7, 1, 1}}, {3, {7, 4, 6, 1, 6}}, // 2 3 4 5
	{3, {3, 4, 7, 5, 7}}, {3, {7, 1, 2, 2, 2}}, {3, {7, 5, 7, 5, 7}}, {3, {7, 5, 7, 1, 6}}, // 6 7 8 9
	{3, {0, 0, 0, 0, 2}}, // .
};

constexpr int kOverlayFrames = 90; // a second and a half
constexpr int kPixel = 2;          // each glyph dot is 2 by 2
constexpr int kAdvance = 4 * kPixel; // a three-dot letter and its gap; also a space

static int overlayLeft = 0;
static bool overlayLevels = false;
static double levelMusic = 0, levelEffects = 0;
static bool levelsMuted = false;
static std::string overlayText;

// The overlay's words, in the game's language (SetOverlayWords).
static std::string words[KIT_OVERLAY_WORDS] = {"MUSIC", "EFFECTS", "MUTED", "START AGAIN TO QUIT"};

static void fill(int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
	SDL_Renderer *renderer = kitRenderer();
	SDL_SetRenderDrawBlendMode(renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
	SDL_SetRenderDrawColor(renderer, r, g, b, a);
	SDL_Rect rect{x, y, w, h};
	SDL_RenderFillRect(renderer, &rect);
}

// The glyph of a character; null for those without one (a space).
static const OverlayGlyph_st *glyphOf(char ch)
{
	int c = static_cast<unsigned char>(ch);
	if (c >= 'A' && c <= 'Z')
		return &glyphs[c - 'A'];
	if (c >= '0' && c <= '9')
		return &glyphs[26 + c - '0'];
	if (c == '.')
		return &glyphs[36];
	return nullptr;
}

// How far the next character starts: the glyph and a dot's gap.
static int advanceOf(const OverlayGlyph_st *g) { return g ? (g->width + 1) * kPixel : kAdvance; }

static void drawText(int x, int y, const char *text, Uint8 shade)
{
	for (; *text; text++) {
		const OverlayGlyph_st *g = glyphOf(*text);
		if (g)
			for (int row = 0; row < 5; row++)
				for (int col = 0; col < g->width; col++)
					if (g->rows[row] & (1 << (g->width - 1 - col)))
						fill(x + col * kPixel, y + row * kPixel, kPixel, kPixel, shade, shade, shade, 255);
		x += advanceOf(g);
	}
}

static int textWidth(const char *text)
{
	int width = 0;
	for (; *text; text++)
		width += advanceOf(glyphOf(*text));
	return width - kPixel;
}

// The names of the levels stand in a column as wide as the longer of them,
// and the bars start a little after it.
static int nameColumn()
{
	int a = textWidth(words[KIT_WORD_MUSIC].c_str());
	int b = textWidth(words[KIT_WORD_EFFECTS].c_str());
	return (a > b ? a : b) + 6;
}

// One row: the name, twenty cells (one per 0.1 of 0.0 .. 2.0) and the value.
static void drawLevelRow(int x, int y, const char *name, double level)
{
	Uint8 shade = levelsMuted ? 128 : 255;
	drawText(x, y, name, shade);
	int cells = static_cast<int>(level * 10 + 0.5);
	int barX = x + nameColumn();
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
		int w = nameColumn() + 20 * 4 + 4 + textWidth("0.0") + 2 * pad;
		int rows = levelsMuted ? 3 : 2;
		int h = rows * (5 * kPixel) + (rows - 1) * 6 + 2 * pad;
		int x = (KIT_SCREEN_W - w) / 2, y = 8;
		fill(x, y, w, h, 0, 0, 0, 192);
		drawLevelRow(x + pad, y + pad, words[KIT_WORD_MUSIC].c_str(), levelMusic);
		drawLevelRow(x + pad, y + pad + 16, words[KIT_WORD_EFFECTS].c_str(), levelEffects);
		if (levelsMuted) {
			const char *muted = words[KIT_WORD_MUTED].c_str();
			drawText(x + (w - textWidth(muted)) / 2, y + pad + 32, muted, 255);
		}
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

// Only words the overlay's font can draw.
static bool drawable(const char *word)
{
	if (!word || !word[0])
		return false;
	for (const char *c = word; *c; c++)
		if (*c != ' ' && !glyphOf(*c))
			return false;
	return true;
}

int SetOverlayWords(const char *music, const char *effects, const char *muted, const char *startAgainToQuit)
{
	const char *given[KIT_OVERLAY_WORDS] = {music, effects, muted, startAgainToQuit};
	int result = 0;
	for (int i = 0; i < KIT_OVERLAY_WORDS; i++) {
		if (drawable(given[i]))
			words[i] = given[i];
		else if (given[i])
			result = -1;
	}
	return result;
}

const char *kitOverlayWord(KitOverlayWord word) { return words[word].c_str(); }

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
