// Player comforts the kit offers beside the classic calls: the display's
// size, full screen, a level indicator drawn over the frame, clicks made
// for keys, and a recording of the session's input. A game controller
// needs no call: the kit lets it steer the cursor (see kit/Controller.cpp).
#pragma once

// The usable area of the display the window is on (without task bars), in
// pixels; -1 when there is no display (headless runs, unless a script
// gives one).
int GetDisplayUsableSize(int *width, int *height);

// Nonzero while the window is in full-screen mode (as asked for with
// ChangeWindowMode).
int GetFullScreenFlag();

// Shows the sound levels (0.0 .. 2.0 each) over the frame for the next
// 90 frames; muted draws them struck through.
int ShowSoundLevels(double music, double effects, int muted);
// Shows a one-line message (capital letters, digits, space and '.') over
// the frame for the next 90 frames.
int ShowKitMessage(const char *text);

// A left click at (x, y) in screen units, through the same path as the
// mouse's: the cursor moves there, the button goes down in the next
// sample and up in the one after. Not written to a session recording
// (the key that made it is).
int ClickAt(int x, int y);

// Writes every input from now on to path as a script (docs/script.md),
// headed by the seed; 0 on success, -1 (with errno set) when the file
// cannot be written. Call before DxLib_Init.
int StartInputRecord(const char *path, unsigned int seed);
