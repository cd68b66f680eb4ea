// The on-screen debug lines: printfDx and clsDx (kit/kitText.h) write
// them, kit/Flip.cpp draws them over each frame shown (captures included),
// and tests read them back with kitDebugText (kit/kitTest.h). The lines
// are drawn in a small white Gothic with a dark edge, wrapped at the
// screen's width; when they overflow the screen the oldest are not shown.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/internal/CallTrace.h"
#include "kit/internal/Cp932.h"
#include "kit/internal/DebugText.h"
#include "kit/internal/ScreenSize.h"
#include "kit/internal/Text.h"
#include "kit/internal/Window.h"
#include "kit/kit.h"
#include "kit/kitTest.h"

// Finished lines and the line still being written.
static std::vector<std::string> debugLines;
static std::string debugPartial;
static bool debugDirty = true;
static SDL_Texture *linesTexture = nullptr;
static std::string shownDebugText; // what linesTexture holds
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
		size_t len = kitUtf8Length(c);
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

static void redrawLines()
{
	std::string all;
	for (const std::string &l : debugLines)
		all += l + "\n";
	all += debugPartial;
	debugDirty = false;
	if (all == shownDebugText && (linesTexture || all.empty()))
		return;
	shownDebugText = all;
	if (all.empty())
		return; // nothing to draw: no texture, no font
	SDL_Renderer *renderer = kitRenderer();
	if (!linesTexture) {
		linesTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, KIT_SCREEN_W,
		                            KIT_SCREEN_H);
		if (!linesTexture)
			return;
		SDL_SetTextureBlendMode(linesTexture, SDL_BLENDMODE_BLEND);
	}
	SDL_Texture *previous = SDL_GetRenderTarget(renderer);
	SDL_SetRenderTarget(renderer, linesTexture);
	SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
	SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
	SDL_RenderClear(renderer);
	KitFontSettings_st fs;
	fs.family = "IPAGothic";
	fs.size = kDebugFontSize;
	fs.type = 3;
	TTF_Font *f = kitOpenFont(fs.family, fs.size);
	if (f) {
		std::vector<std::string> rows;
		std::vector<std::string> lines = debugLines;
		if (!debugPartial.empty())
			lines.push_back(debugPartial);
		for (const std::string &l : lines)
			for (const std::string &piece : wrapLine(f, kitToUtf8(l)))
				rows.push_back(piece);
		int lineHeight = TTF_FontLineSkip(f);
		size_t fit = static_cast<size_t>(KIT_SCREEN_H / (lineHeight > 0 ? lineHeight : 1));
		size_t first = rows.size() > fit ? rows.size() - fit : 0;
		int y = 1;
		for (size_t i = first; i < rows.size(); i++, y += lineHeight)
			kitDrawUtf8(1, y, rows[i], fs, 0xFFFFFF, 0x000000, false);
	} else {
		// A font that is not there yet (the page's, still on its way):
		// the lines are drawn at the first frame that has it.
		shownDebugText.clear();
		debugDirty = true;
	}
	SDL_SetRenderTarget(renderer, previous);
}

bool kitDebugTextShowing()
{
	if (debugDirty)
		redrawLines();
	return linesTexture && !shownDebugText.empty();
}

void kitDebugTextDraw()
{
	if (debugDirty)
		redrawLines();
	if (linesTexture && !shownDebugText.empty())
		SDL_RenderCopy(kitRenderer(), linesTexture, nullptr, nullptr);
}

void kitDebugTextStart()
{
	debugDirty = true;
	shownDebugText.clear();
}

void kitDebugTextStop()
{
	if (linesTexture)
		SDL_DestroyTexture(linesTexture);
	linesTexture = nullptr;
}
