// The key-input line: a line of text the player types (the name entry's
// name), with its own loop of frames until Enter or Escape. Texts are CP932
// (Shift-JIS) bytes.
#pragma once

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
