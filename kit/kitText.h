// Text: the on-screen debug text, strings in the current font, and the
// key-input line. Texts are CP932 (Shift-JIS) bytes.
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

// Colours of the key-input line; the all-ones value keeps a default.
int SetKeyInputStringColor(unsigned long normal, unsigned long normalCursor,
                           unsigned long imeBack, unsigned long imeCursor, unsigned long imeLine,
                           unsigned long imeSelect, unsigned long imeMode, unsigned long normalEdge,
                           unsigned long imeSelectEdge, unsigned long imeModeEdge,
                           unsigned long extra1, unsigned long extra2, unsigned long extra3,
                           unsigned long extra4, unsigned long extra5);

// Runs its own input loop over the current back buffer (drawing, flipping,
// message handling) until Enter or Escape. The line starts empty and holds
// at most maxBytes bytes of CP932 (plus the terminator in buffer).
// Returns 1 after Enter, 2 after Escape (when cancelling is allowed), -1
// when the window was closed or on failure.
int KeyInputString(int x, int y, int maxBytes, char *buffer, int cancelValid);
// The widest, in pixels, the key-input line draws its text and cursor: a
// text that would be wider is drawn in a smaller size of the font (not
// below 8), its bottom where the font's size puts it. 0, as the kit
// starts, draws every text in the font's size.
int SetKeyInputStringWidth(int pixels);
