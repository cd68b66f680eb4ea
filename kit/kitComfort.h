// Player comforts the kit offers beside the classic calls: the display's
// size, full screen, a level indicator drawn over the frame, clicks made
// for keys, and a recording of the session's input. A game controller
// needs no call: the kit lets it steer the cursor (see kit/Controller.cpp),
// and its Back button, like the web page's How to play button, is a tap of
// KIT_KEY_HELP (kit/kitInput.h).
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

// The player's n-th preferred language (0 the first) as the system reports
// it: the desktop's locale settings, Windows' display languages, the
// browser's languages. Its code, two or three small letters ("ja", "en"),
// goes into code (room for at least 4 bytes). -1 when there is no n-th
// one: the system reports fewer, none, or only the C locale, or the list
// holds something that is not a language tag before it (so a malformed,
// empty or very long locale setting is no preference). Needs no kit start.
int GetPreferredLanguage(int n, char *code, int size);

// Tells the page around the game (in a browser) the code of the language
// the game speaks now, so that its own lines speak it too; elsewhere there
// is nothing to tell. -1 for a code that is not two or three letters.
int SetHostLanguage(const char *code);

// The words of the kit's own overlay, in the game's language: the level
// indicator's names of the two levels and its word for muted, and the
// message of a first Start on a controller. Capital letters, digits, space
// and '.' only (the overlay's own small font has no others); a null word,
// or one with another character, leaves that word as it was. The kit
// starts with MUSIC, EFFECTS, MUTED and START AGAIN TO QUIT.
int SetOverlayWords(const char *music, const char *effects, const char *muted, const char *startAgainToQuit);

// Writes every input from now on to path as a script (docs/script.md),
// headed by the seed; 0 on success, -1 (with errno set) when the file
// cannot be written. Call before DxLib_Init.
int StartInputRecord(const char *path, unsigned int seed);
