// Fonts and strings (kit/Text.cpp): the font the game chose, and drawing a
// text in it. The debug lines (kit/DebugText.cpp) and the key-input line
// (kit/KeyInputLine.cpp) draw their texts through here too.
#pragma once

#include <string>

#include <SDL_ttf.h>

struct KitFontSettings_st {
	std::string family = "IPAPGothic"; // UTF-8
	int size = 16;
	int thickness = 5;
	int type = 2;
};

// The font as the game's settings left it.
const KitFontSettings_st &kitFont();

// The family's font at a size, opened on first use and kept; null before
// the kit starts or when the family has no file. A face has one font for
// every size, set to the size of the last call: use it before asking for
// another size of the same face.
TTF_Font *kitOpenFont(const std::string &family, int size);

// Draws UTF-8 text at (x, y) into the current target in the given font,
// with its edge when the font's type has one. useDrawState: under the
// game's brightness and blend, as DrawString; else as given. -1 when the
// kit is not started or the font cannot be had.
int kitDrawUtf8(int x, int y, const std::string &utf8, const KitFontSettings_st &font, unsigned int colour,
                unsigned int edgeColour, bool useDrawState);

// CP932 bytes to UTF-8; unconvertible characters are dropped.
std::string kitToUtf8(const std::string &cp932);

// From the kit's start and end: fonts are opened only while the kit runs.
bool kitTextStart();
void kitTextStop();
