// Fonts and strings: the font the game chooses (SetFontSize,
// SetFontThickness, ChangeFont, ChangeFontType) and DrawString
// (kit/kitText.h), drawn into the back buffer under the drawing state.
// The debug lines (kit/DebugText.cpp) and the key-input line
// (kit/KeyInputLine.cpp) draw their texts with kitDrawUtf8.
//
// Which file holds a font family is the font lookup's business
// (kit/internal/FontLookup.h): fontconfig on Linux, a file shipped with the
// game elsewhere.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kit/internal/CallTrace.h"
#include "kit/internal/Cp932.h"
#include "kit/internal/DrawQueue.h"
#include "kit/internal/DrawState.h"
#include "kit/internal/FontLookup.h"
#include "kit/internal/Start.h"
#include "kit/internal/Text.h"
#include "kit/internal/Window.h"
#include "kit/kit.h"
#include "kit/kitTest.h"

// ---------------------------------------------------------------- CP932

// (The conversions themselves are per platform: kit/Cp932_*.cpp.)
std::string kitToUtf8(const std::string &cp932)
{
	std::vector<char> out(cp932.size() * 3 + 1);
	kitCp932ToUtf8(cp932.c_str(), out.data(), out.size());
	return out.data();
}

// ---------------------------------------------------------------- fonts

static bool textStarted = false; // between kitTextStart and kitTextStop
static bool ttfReady = false;    // the font renderer starts with the first font, not with the kit

static KitFontSettings_st font;

// Both tables, and the string cache below, live as long as the process:
// the C++ runtime never destroys them at exit, so a program that ends
// without the kit's end keeps its fonts and textures in tables that still
// hold them, rather than in tables freed under them.
static std::map<std::string, KitFontFile_st> &familyFiles = *new std::map<std::string, KitFontFile_st>; // family -> file
// One open font a face, whatever its sizes: a face's tables take some
// hundreds of KiB, so a second size is the same font set to it
// (kitOpenFont), which renders as a font opened at that size would.
struct OpenFont_st {
	TTF_Font *font;
	int size;
};
static std::map<std::string, OpenFont_st> &openFonts = *new std::map<std::string, OpenFont_st>; // file|index -> font

const KitFontSettings_st &kitFont() { return font; }

static const KitFontFile_st *resolveFamily(const std::string &family)
{
	// The page's full font has replaced its first cut: every family is
	// looked up anew (the strings drawn with the old font are kept under
	// that font's name and are not used again).
	static int fileChanges = 0;
	if (kitFontFileChanges() != fileChanges) {
		fileChanges = kitFontFileChanges();
		familyFiles.clear();
	}
	auto known = familyFiles.find(family);
	if (known != familyFiles.end())
		return &known->second;
	KitFontFile_st found;
	if (!kitFontLookup(family, &found) || found.path.empty())
		return nullptr;
	return &(familyFiles[family] = found);
}

TTF_Font *kitOpenFont(const std::string &family, int size)
{
	if (!textStarted)
		return nullptr;
	if (!ttfReady) {
		if (TTF_Init() != 0)
			return nullptr;
		ttfReady = true;
	}
	const KitFontFile_st *file = resolveFamily(family);
	if (!file)
		return nullptr;
	if (size < 1)
		size = 1;
	if (size > 400)
		size = 400;
	std::string key = file->path + "|" + std::to_string(file->index);
	auto it = openFonts.find(key);
	if (it == openFonts.end()) {
		TTF_Font *f = TTF_OpenFontIndex(file->path.c_str(), size, file->index);
		if (!f)
			return nullptr;
		it = openFonts.emplace(key, OpenFont_st{f, size}).first;
	} else if (it->second.size != size) {
		if (TTF_SetFontSize(it->second.font, size) != 0)
			return nullptr;
		it->second.size = size;
	}
	return it->second.font;
}

const char *kitResolvedFontFile(const char *utf8Family)
{
	const KitFontFile_st *file = resolveFamily(utf8Family);
	return file ? file->path.c_str() : nullptr;
}

int SetFontSize(int size)
{
	KIT_TRACE("SetFontSize(%d)", size);
	font.size = size < 1 ? 1 : size;
	return 0;
}

int SetFontThickness(int thickness)
{
	KIT_TRACE("SetFontThickness(%d)", thickness);
	font.thickness = thickness;
	return 0;
}

int ChangeFont(const char *cp932Family, int charSet)
{
	KIT_TRACE("ChangeFont(%s, %d)", kitTraceQuote(cp932Family), charSet);
	if (!cp932Family)
		return -1;
	char utf8[512];
	if (!kitCp932ToUtf8(cp932Family, utf8, sizeof utf8) || !utf8[0])
		return -1;
	font.family = utf8;
	return 0;
}

// Types: 0 plain, 1 plain with an edge, 2 anti-aliased, 3 anti-aliased
// with an edge.
int ChangeFontType(int type)
{
	KIT_TRACE("ChangeFontType(%d)", type);
	font.type = type & 3;
	return 0;
}

// ---------------------------------------------------------------- strings

// Rendered strings are kept as white textures and tinted at each draw;
// scenes draw the same few texts every frame.
static std::map<std::string, SDL_Texture *> &stringCache = *new std::map<std::string, SDL_Texture *>;

static void clearStringCache()
{
	if (!stringCache.empty())
		kitDrawSourceGoes();
	for (auto &e : stringCache)
		if (e.second)
			SDL_DestroyTexture(e.second);
	stringCache.clear();
}

// f is set to size (kitOpenFont).
static SDL_Texture *renderString(TTF_Font *f, int size, const std::string &utf8, bool smooth, bool bold, bool edge)
{
	std::string key = std::to_string(reinterpret_cast<uintptr_t>(f)) + "|" + std::to_string(size) +
	                  (smooth ? "s" : "p") + (bold ? "b" : "n") + (edge ? "e" : "t") + "|" + utf8;
	auto it = stringCache.find(key);
	if (it != stringCache.end())
		return it->second;
	if (stringCache.size() > 512)
		clearStringCache();
	TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
	TTF_SetFontOutline(f, edge ? 1 : 0);
	SDL_Color white{255, 255, 255, 255};
	SDL_Surface *s = smooth ? TTF_RenderUTF8_Blended(f, utf8.c_str(), white) : TTF_RenderUTF8_Solid(f, utf8.c_str(), white);
	TTF_SetFontOutline(f, 0);
	SDL_Texture *t = nullptr;
	if (s) {
		t = SDL_CreateTextureFromSurface(kitRenderer(), s);
		SDL_FreeSurface(s);
	}
	if (t)
		SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
	stringCache[key] = t;
	return t;
}

static void drawTinted(SDL_Texture *t, int x, int y, unsigned int colour, bool useDrawState)
{
	int w, h;
	SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
	SDL_Color c = kitSplitColour(colour);
	int alpha = 255;
	if (useDrawState) {
		const KitDrawState &state = kitDrawState();
		c.r = static_cast<Uint8>(c.r * state.brightR / 255);
		c.g = static_cast<Uint8>(c.g * state.brightG / 255);
		c.b = static_cast<Uint8>(c.b * state.brightB / 255);
		if (state.blendMode == KIT_BLEND_ALPHA)
			alpha = state.blendParam < 0 ? 0 : state.blendParam > 255 ? 255 : state.blendParam;
	}
	SDL_Rect r{x, y, w, h};
	Uint8 a = static_cast<Uint8>(alpha);
	kitDraw(KitDrawKind::Text, false, {reinterpret_cast<intptr_t>(t), c.r, c.g, c.b, a, r.x, r.y, r.w, r.h}, [t, c, a, r] {
		SDL_SetTextureColorMod(t, c.r, c.g, c.b);
		SDL_SetTextureAlphaMod(t, a);
		SDL_RenderCopy(kitRenderer(), t, nullptr, &r);
	});
}

int kitDrawUtf8(int x, int y, const std::string &utf8, const KitFontSettings_st &fs, unsigned int colour,
                unsigned int edgeColour, bool useDrawState)
{
	if (!kitStarted())
		return -1;
	if (utf8.empty())
		return 0;
	TTF_Font *f = kitOpenFont(fs.family, fs.size);
	if (!f)
		return -1;
	bool smooth = fs.type >= 2;
	bool edged = fs.type == 1 || fs.type == 3;
	bool bold = fs.thickness >= 7;
	if (edged) {
		SDL_Texture *e = renderString(f, fs.size, utf8, smooth, bold, true);
		if (e)
			drawTinted(e, x - 1, y - 1, edgeColour, useDrawState);
	}
	SDL_Texture *t = renderString(f, fs.size, utf8, smooth, bold, false);
	if (!t)
		return -1;
	drawTinted(t, x, y, colour, useDrawState);
	return 0;
}

int DrawString(int x, int y, const char *cp932, unsigned int colour, unsigned int edgeColour)
{
	KIT_TRACE("DrawString(%d, %d, %s, %u, %u)", x, y, kitTraceQuote(cp932), colour, edgeColour);
	if (!cp932)
		return -1;
	return kitDrawUtf8(x, y, kitToUtf8(cp932), font, colour, edgeColour, true);
}

int GetDrawStringWidth(const char *cp932, int bytes)
{
	if (!cp932 || !kitStarted())
		return -1;
	size_t length = strlen(cp932);
	if (bytes >= 0 && static_cast<size_t>(bytes) < length)
		length = static_cast<size_t>(bytes);
	std::string utf8 = kitToUtf8(std::string(cp932, length));
	if (utf8.empty())
		return 0;
	TTF_Font *f = kitOpenFont(font.family, font.size);
	if (!f)
		return -1;
	// Measured as drawn: in the font's style, and with its edge, which
	// reaches one pixel past the letters.
	bool edged = font.type == 1 || font.type == 3;
	TTF_SetFontStyle(f, font.thickness >= 7 ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
	int w = 0;
	if (TTF_SizeUTF8(f, utf8.c_str(), &w, nullptr) != 0)
		return -1;
	return edged ? w + 1 : w;
}

// ---------------------------------------------------------------- start, end

bool kitTextStart()
{
	textStarted = true;
	return true;
}

void kitTextStop()
{
	clearStringCache();
	for (auto &e : openFonts)
		TTF_CloseFont(e.second.font);
	openFonts.clear();
	if (ttfReady)
		TTF_Quit();
	ttfReady = false;
	textStarted = false;
}
