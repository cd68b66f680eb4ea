// The kit's text part: the on-screen debug lines (printfDx, clsDx) that
// the window part draws over each flipped frame, strings in the current
// font (DrawString and the font settings), CP932 <-> UTF-8 conversion for
// SDL_ttf and the window title, and the key-input line (KeyInputString).
//
// Which file holds a font family is the font lookup's business
// (kit/FontLookup.h): fontconfig on Linux, a file shipped with the game
// elsewhere.
#include <SDL_ttf.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/FontLookup.h"
#include "kit/kitInternal.h"

// ---------------------------------------------------------------- CP932

// (The conversions themselves are per platform: kit/Cp932_*.cpp.)
static std::string toUtf8(const std::string &cp932)
{
	std::vector<char> out(cp932.size() * 3 + 1);
	kitCp932ToUtf8(cp932.c_str(), out.data(), out.size());
	return out.data();
}

// ---------------------------------------------------------------- fonts

static bool textStarted = false; // between kitTextStart and kitTextStop
static bool ttfReady = false;    // the font renderer starts with the first font, not with the kit

struct FontSettings_st {
	std::string family = "IPAPGothic"; // UTF-8
	int size = 16;
	int thickness = 5;
	int type = 2;
};
static FontSettings_st font;

static std::map<std::string, KitFontFile_st> familyFiles; // family -> file
static std::map<std::string, TTF_Font *> openFonts;      // file|index|size -> font

static const KitFontFile_st *resolveFamily(const std::string &family)
{
	auto known = familyFiles.find(family);
	if (known != familyFiles.end())
		return &known->second;
	KitFontFile_st found;
	if (!kitFontLookup(family, &found) || found.path.empty())
		return nullptr;
	return &(familyFiles[family] = found);
}

static TTF_Font *openFont(const std::string &family, int size)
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
	std::string key = file->path + "|" + std::to_string(file->index) + "|" + std::to_string(size);
	auto it = openFonts.find(key);
	if (it != openFonts.end())
		return it->second;
	TTF_Font *f = TTF_OpenFontIndex(file->path.c_str(), size, file->index);
	if (!f)
		return nullptr;
	openFonts[key] = f;
	return f;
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
static std::map<std::string, SDL_Texture *> stringCache;

static void clearStringCache()
{
	if (!stringCache.empty())
		kitDrawSourceGoes();
	for (auto &e : stringCache)
		if (e.second)
			SDL_DestroyTexture(e.second);
	stringCache.clear();
}

static SDL_Texture *renderString(TTF_Font *f, const std::string &utf8, bool smooth, bool bold, bool edge)
{
	std::string key = std::to_string(reinterpret_cast<uintptr_t>(f)) + (smooth ? "s" : "p") + (bold ? "b" : "n") +
	                  (edge ? "e" : "t") + "|" + utf8;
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
		t = SDL_CreateTextureFromSurface(kitRenderer, s);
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
		c.r = static_cast<Uint8>(c.r * kitDraw.brightR / 255);
		c.g = static_cast<Uint8>(c.g * kitDraw.brightG / 255);
		c.b = static_cast<Uint8>(c.b * kitDraw.brightB / 255);
		if (kitDraw.blendMode == KIT_BLEND_ALPHA)
			alpha = kitDraw.blendParam < 0 ? 0 : kitDraw.blendParam > 255 ? 255 : kitDraw.blendParam;
	}
	if (SDL_GetRenderTarget(kitRenderer) == kitBackBuffer)
		kitBackBufferWillChange(false);
	SDL_Rect r{x, y, w, h};
	Uint8 a = static_cast<Uint8>(alpha);
	kitDrawOrWait({4, reinterpret_cast<intptr_t>(t), c.r, c.g, c.b, a, r.x, r.y, r.w, r.h}, [t, c, a, r] {
		SDL_SetTextureColorMod(t, c.r, c.g, c.b);
		SDL_SetTextureAlphaMod(t, a);
		SDL_RenderCopy(kitRenderer, t, nullptr, &r);
	});
}

static int drawUtf8(int x, int y, const std::string &utf8, const FontSettings_st &fs, unsigned int colour,
                    unsigned int edgeColour, bool useDrawState)
{
	if (!kitStarted)
		return -1;
	if (utf8.empty())
		return 0;
	TTF_Font *f = openFont(fs.family, fs.size);
	if (!f)
		return -1;
	bool smooth = fs.type >= 2;
	bool edged = fs.type == 1 || fs.type == 3;
	bool bold = fs.thickness >= 7;
	if (edged) {
		SDL_Texture *e = renderString(f, utf8, smooth, bold, true);
		if (e)
			drawTinted(e, x - 1, y - 1, edgeColour, useDrawState);
	}
	SDL_Texture *t = renderString(f, utf8, smooth, bold, false);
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
	return drawUtf8(x, y, toUtf8(cp932), font, colour, edgeColour, true);
}

// ---------------------------------------------------------------- debug lines

// printfDx text: finished lines and the line still being written. The
// lines are drawn at each flip in a small white Gothic with a dark edge,
// wrapped at the screen's width; when they overflow the screen the oldest
// are not shown.
static std::vector<std::string> debugLines;
static std::string debugPartial;
static bool debugDirty = true;
static SDL_Texture *overlay = nullptr;
constexpr int kDebugFontSize = 12;
constexpr size_t kDebugLinesKept = 200;

int printfDx(const char *format, ...)
{
	if (!format)
		return -1;
	va_list args;
	va_start(args, format);
	char small[512];
	va_list copy;
	va_copy(copy, args);
	int n = vsnprintf(small, sizeof small, format, copy);
	va_end(copy);
	std::string text;
	if (n >= static_cast<int>(sizeof small)) {
		std::vector<char> big(n + 1);
		vsnprintf(big.data(), big.size(), format, args);
		text.assign(big.data(), n);
	} else if (n > 0) {
		text.assign(small, n);
	}
	va_end(args);
	if (n < 0)
		return -1;
	KIT_TRACE("printfDx(%s)", kitTraceQuote(text.c_str()));
	for (char c : text) {
		if (c == '\n') {
			debugLines.push_back(debugPartial);
			debugPartial.clear();
		} else {
			debugPartial += c;
		}
	}
	if (debugLines.size() > kDebugLinesKept)
		debugLines.erase(debugLines.begin(), debugLines.end() - kDebugLinesKept);
	debugDirty = true;
	return n;
}

const char *kitDebugText()
{
	static std::string text;
	text.clear();
	for (const std::string &line : debugLines)
		text += line + "\n";
	text += debugPartial;
	return text.c_str();
}

int clsDx()
{
	KIT_TRACE("clsDx()");
	debugDirty = debugDirty || !debugLines.empty() || !debugPartial.empty();
	debugLines.clear();
	debugPartial.clear();
	return 0;
}

// Splits a UTF-8 line into pieces no wider than the screen.
static std::vector<std::string> wrapLine(TTF_Font *f, const std::string &utf8)
{
	std::vector<std::string> pieces;
	std::string piece;
	for (size_t i = 0; i < utf8.size();) {
		unsigned char c = static_cast<unsigned char>(utf8[i]);
		size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
		std::string ch = utf8.substr(i, len);
		i += len;
		int w = 0;
		TTF_SizeUTF8(f, (piece + ch).c_str(), &w, nullptr);
		if (w > KIT_SCREEN_W - 2 && !piece.empty()) {
			pieces.push_back(piece);
			piece.clear();
		}
		piece += ch;
	}
	pieces.push_back(piece);
	return pieces;
}

static std::string shownDebugText; // what the overlay texture holds

static void rebuildOverlay()
{
	std::string all;
	for (const std::string &l : debugLines)
		all += l + "\n";
	all += debugPartial;
	debugDirty = false;
	if (all == shownDebugText && (overlay || all.empty()))
		return;
	shownDebugText = all;
	if (all.empty())
		return; // nothing to draw: no texture, no font
	if (!overlay) {
		overlay = SDL_CreateTexture(kitRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, KIT_SCREEN_W,
		                            KIT_SCREEN_H);
		if (!overlay)
			return;
		SDL_SetTextureBlendMode(overlay, SDL_BLENDMODE_BLEND);
	}
	SDL_Texture *previous = SDL_GetRenderTarget(kitRenderer);
	SDL_SetRenderTarget(kitRenderer, overlay);
	SDL_SetRenderDrawBlendMode(kitRenderer, SDL_BLENDMODE_NONE);
	SDL_SetRenderDrawColor(kitRenderer, 0, 0, 0, 0);
	SDL_RenderClear(kitRenderer);
	FontSettings_st fs;
	fs.family = "IPAGothic";
	fs.size = kDebugFontSize;
	fs.type = 3;
	TTF_Font *f = openFont(fs.family, fs.size);
	if (f) {
		std::vector<std::string> rows;
		std::vector<std::string> lines = debugLines;
		if (!debugPartial.empty())
			lines.push_back(debugPartial);
		for (const std::string &l : lines)
			for (const std::string &piece : wrapLine(f, toUtf8(l)))
				rows.push_back(piece);
		int lineHeight = TTF_FontLineSkip(f);
		size_t fit = static_cast<size_t>(KIT_SCREEN_H / (lineHeight > 0 ? lineHeight : 1));
		size_t first = rows.size() > fit ? rows.size() - fit : 0;
		int y = 1;
		for (size_t i = first; i < rows.size(); i++, y += lineHeight)
			drawUtf8(1, y, rows[i], fs, 0xFFFFFF, 0x000000, false);
	}
	SDL_SetRenderTarget(kitRenderer, previous);
}

bool kitTextHasOverlay()
{
	if (debugDirty)
		rebuildOverlay();
	return overlay && !shownDebugText.empty();
}

void kitTextDrawOverlay()
{
	if (debugDirty)
		rebuildOverlay();
	if (overlay && !shownDebugText.empty())
		SDL_RenderCopy(kitRenderer, overlay, nullptr, nullptr);
}

// ---------------------------------------------------------------- start, end

bool kitTextStart()
{
	textStarted = true;
	debugDirty = true;
	shownDebugText.clear();
	return true;
}

void kitTextStop()
{
	clearStringCache();
	if (overlay)
		SDL_DestroyTexture(overlay);
	overlay = nullptr;
	for (auto &e : openFonts)
		TTF_CloseFont(e.second);
	openFonts.clear();
	if (ttfReady)
		TTF_Quit();
	ttfReady = false;
	textStarted = false;
}

// ---------------------------------------------------------------- key input

struct KeyInputColours_st {
	unsigned int normal = 0xFFFFFF, cursor = 0xFFFFFF, imeBack = 0x404040, imeCursor = 0xFFFFFF,
		     imeLine = 0xFFFFFF, imeSelect = 0xFFFF00, imeMode = 0xFFFFFF, normalEdge = 0,
		     imeSelectEdge = 0, imeModeEdge = 0;
};
static KeyInputColours_st inputColours;

static void keepOrSet(unsigned int &slot, unsigned long value)
{
	if (static_cast<unsigned int>(value) != 0xFFFFFFFFu)
		slot = static_cast<unsigned int>(value);
}

int SetKeyInputStringColor(unsigned long normal, unsigned long normalCursor, unsigned long imeBack,
                           unsigned long imeCursor, unsigned long imeLine, unsigned long imeSelect,
                           unsigned long imeMode, unsigned long normalEdge, unsigned long imeSelectEdge,
                           unsigned long imeModeEdge, unsigned long extra1, unsigned long extra2,
                           unsigned long extra3, unsigned long extra4, unsigned long extra5)
{
	KIT_TRACE("SetKeyInputStringColor(%lu, %lu, %lu, %lu, %lu, %lu, %lu, %lu, %lu, %lu, %lu, %lu, %lu, %lu, %lu)",
	           normal, normalCursor, imeBack, imeCursor, imeLine, imeSelect, imeMode, normalEdge, imeSelectEdge,
	           imeModeEdge, extra1, extra2, extra3, extra4, extra5);
	keepOrSet(inputColours.normal, normal);
	keepOrSet(inputColours.cursor, normalCursor);
	keepOrSet(inputColours.imeBack, imeBack);
	keepOrSet(inputColours.imeCursor, imeCursor);
	keepOrSet(inputColours.imeLine, imeLine);
	keepOrSet(inputColours.imeSelect, imeSelect);
	keepOrSet(inputColours.imeMode, imeMode);
	keepOrSet(inputColours.normalEdge, normalEdge);
	keepOrSet(inputColours.imeSelectEdge, imeSelectEdge);
	keepOrSet(inputColours.imeModeEdge, imeModeEdge);
	return 0;
}

// The running key-input line: what has been typed (CP932), and the input
// method's composition not yet committed (UTF-8, with its cursor and the
// length of the selected part).
static bool inputOpen = false;
static std::string inputLine;
static int inputLimit = 0;
static std::string composition;
static int compositionCursor = 0, compositionSelect = 0;

static int cp932CharLength(unsigned char lead)
{
	return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
}

// Adds UTF-8 text character by character while it fits the byte limit; a
// double-byte character that would not fit whole is not split.
static void typeText(const char *utf8)
{
	std::vector<char> cp(strlen(utf8) * 2 + 1);
	kitUtf8ToCp932(utf8, cp.data(), cp.size());
	for (size_t i = 0; cp[i];) {
		int n = cp932CharLength(static_cast<unsigned char>(cp[i]));
		if (n == 2 && !cp[i + 1])
			break;
		if (static_cast<int>(inputLine.size()) + n > inputLimit)
			break;
		if (static_cast<unsigned char>(cp[i]) >= 0x20)
			inputLine.append(&cp[i], n);
		i += n;
	}
}

// Removes the last whole character.
static void eraseLastChar()
{
	size_t last = 0;
	for (size_t i = 0; i < inputLine.size(); i += cp932CharLength(static_cast<unsigned char>(inputLine[i])))
		last = i;
	inputLine.erase(last);
}

void kitTextEvent(const SDL_Event &e)
{
	if (!inputOpen)
		return;
	if (e.type == SDL_TEXTINPUT) {
		kitRecordText(e.text.text, false);
		typeText(e.text.text);
		composition.clear();
	} else if (e.type == SDL_TEXTEDITING) {
		composition = e.edit.text;
		compositionCursor = e.edit.start;
		compositionSelect = e.edit.length;
	}
}

static int textWidth(const std::string &utf8)
{
	TTF_Font *f = openFont(font.family, font.size);
	int w = 0;
	if (f && !utf8.empty()) {
		TTF_SetFontStyle(f, font.thickness >= 7 ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
		TTF_SizeUTF8(f, utf8.c_str(), &w, nullptr);
	}
	return w;
}

// Byte offset of the n-th UTF-8 character.
static size_t utf8Offset(const std::string &s, int n)
{
	size_t i = 0;
	while (i < s.size() && n-- > 0) {
		unsigned char c = static_cast<unsigned char>(s[i]);
		i += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
	}
	return i < s.size() ? i : s.size();
}

// The typed text, the composition on its own background with an
// underline, and a blinking cursor.
static void drawInputLine(int x, int y, int frame)
{
	TTF_Font *f = openFont(font.family, font.size);
	int height = f ? TTF_FontHeight(f) : font.size;
	std::string typed = toUtf8(inputLine);
	drawUtf8(x, y, typed, font, inputColours.normal, inputColours.normalEdge, false);
	int at = x + textWidth(typed);
	bool blinkOn = (frame / 30) % 2 == 0;
	if (composition.empty()) {
		if (blinkOn) {
			SDL_SetRenderDrawBlendMode(kitRenderer, SDL_BLENDMODE_NONE);
			SDL_Color c = kitSplitColour(inputColours.cursor);
			SDL_SetRenderDrawColor(kitRenderer, c.r, c.g, c.b, 255);
			SDL_Rect r{at, y, 2, height};
			SDL_RenderFillRect(kitRenderer, &r);
		}
		return;
	}
	int width = textWidth(composition);
	SDL_SetRenderDrawBlendMode(kitRenderer, SDL_BLENDMODE_NONE);
	SDL_Color back = kitSplitColour(inputColours.imeBack);
	SDL_SetRenderDrawColor(kitRenderer, back.r, back.g, back.b, 255);
	SDL_Rect box{at, y, width, height};
	SDL_RenderFillRect(kitRenderer, &box);
	drawUtf8(at, y, composition, font, inputColours.normal, inputColours.normalEdge, false);
	if (compositionSelect > 0) {
		size_t from = utf8Offset(composition, compositionCursor);
		size_t to = utf8Offset(composition, compositionCursor + compositionSelect);
		int sx = at + textWidth(composition.substr(0, from));
		drawUtf8(sx, y, composition.substr(from, to - from), font, inputColours.imeSelect, inputColours.imeSelectEdge,
		         false);
	}
	SDL_Color line = kitSplitColour(inputColours.imeLine);
	SDL_SetRenderDrawColor(kitRenderer, line.r, line.g, line.b, 255);
	SDL_Rect underline{at, y + height - 1, width, 1};
	SDL_RenderFillRect(kitRenderer, &underline);
	if (blinkOn) {
		SDL_Color c = kitSplitColour(inputColours.imeCursor);
		SDL_SetRenderDrawColor(kitRenderer, c.r, c.g, c.b, 255);
		SDL_Rect r{at + textWidth(composition.substr(0, utf8Offset(composition, compositionCursor))), y, 2, height};
		SDL_RenderFillRect(kitRenderer, &r);
	}
}

int KeyInputString(int x, int y, int maxBytes, char *buffer, int cancelValid)
{
	if (!kitStarted || !buffer || maxBytes < 0 || inputOpen)
		return -1;
	// The screen under the line is the one the caller left in the back
	// buffer; every pass starts again from it. Drawing here is made at once.
	KitDrawAtOnce atOnce;
	SDL_Texture *under = SDL_CreateTexture(kitRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
	                                       KIT_SCREEN_W, KIT_SCREEN_H);
	if (!under)
		return -1;
	SDL_SetTextureBlendMode(under, SDL_BLENDMODE_NONE);
	SDL_SetRenderTarget(kitRenderer, under);
	SDL_RenderCopy(kitRenderer, kitBackBuffer, nullptr, nullptr);
	SDL_SetRenderTarget(kitRenderer, kitBackBuffer);

	inputOpen = true;
	inputLine.clear();
	inputLimit = maxBytes;
	composition.clear();
	// Only keys pressed from now on act on the line.
	const int keys[] = {KIT_KEY_RETURN, KIT_KEY_NUMPADENTER, KIT_KEY_ESCAPE, KIT_KEY_BACK};
	for (int k : keys)
		kitInputTakeKeyPress(k);
	bool deviceText = kitWindow && !kitScriptActive();
	if (deviceText) {
		int wx, wy;
		kitScreenToWindow(x, y, &wx, &wy);
		SDL_Rect r{wx, wy, 1, font.size};
		SDL_SetTextInputRect(&r);
		SDL_StartTextInput();
	}

	int result = -1;
	bool enterTyped = false;
	for (int frame = 0;; frame++) {
		if (enterTyped) {
			result = 1;
			break;
		}
		if (ProcessMessage() == -1)
			break;
		char typed[1024];
		bool enterAfter = false;
		if (kitScriptTakeText(typed, sizeof typed, &enterAfter)) {
			kitRecordText(typed, enterAfter);
			typeText(typed);
			enterTyped = enterAfter; // shown for one frame, then Enter
		}
		// While the input method composes, these keys are its own.
		bool composing = !composition.empty();
		bool escape = kitInputTakeKeyPress(KIT_KEY_ESCAPE);
		bool enter = kitInputTakeKeyPress(KIT_KEY_RETURN);
		enter = kitInputTakeKeyPress(KIT_KEY_NUMPADENTER) || enter;
		bool back = kitInputTakeKeyPress(KIT_KEY_BACK);
		if (!composing && escape && cancelValid) {
			result = 2;
			break;
		}
		if (!composing && enter) {
			result = 1;
			break;
		}
		if (!composing && back)
			eraseLastChar();
		kitBackBufferWillChange(true);
		SDL_SetRenderTarget(kitRenderer, kitBackBuffer);
		SDL_RenderCopy(kitRenderer, under, nullptr, nullptr);
		drawInputLine(x, y, frame);
		ScreenFlip();
	}

	if (deviceText)
		SDL_StopTextInput();
	if (result == 1)
		memcpy(buffer, inputLine.c_str(), inputLine.size() + 1);
	kitBackBufferWillChange(true);
	SDL_SetRenderTarget(kitRenderer, kitBackBuffer);
	SDL_RenderCopy(kitRenderer, under, nullptr, nullptr);
	SDL_DestroyTexture(under);
	inputOpen = false;
	composition.clear();
	kitInputSettleButtons();
	kitInputForgetTyping();
	return result;
}
