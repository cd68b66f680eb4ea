// Text: the on-screen debug text, and strings in the current font. Texts
// are CP932 (Shift-JIS) bytes.
#pragma once

// Adds text to the on-screen lines, drawn over the frame at each flip.
int printfDx(const char *format, ...) __attribute__((format(printf, 1, 2)));
int clsDx();

// Whether a byte of a CP932 text starts a two-byte character: the game
// and the kit both walk texts character by character with it.
inline bool kitIsCp932Lead(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

int DrawString(int x, int y, const char *cp932, unsigned int colour, unsigned int edgeColour);
// How many pixels wide DrawString draws the first `bytes` bytes of the text
// (the whole text when bytes is -1, up to its terminator either way) in the
// current font: the distance from its x to the right end of its letters.
// -1 before the kit starts or when the font cannot be had.
int GetDrawStringWidth(const char *cp932, int bytes);
int SetFontSize(int size);
int SetFontThickness(int thickness);
// Family name in CP932; its file is found by the kit's font lookup.
int ChangeFont(const char *cp932Family, int charSet);
int ChangeFontType(int type);
