// Start-up, the main window and the two ways of ending.
#pragma once

// 1 once the kit has started; error2 reports on screen only then.
extern int kitReady;

// The game's entry: seeds the random source, loads the save file, starts
// the kit and enters the title screen. Returns 1 only when the kit cannot
// start; otherwise the program ends inside EndProgram or error2.
int WinMain();

[[noreturn]] void EndProgram();
[[noreturn]] void ExitProgram(int code);
void ApplyWindowZoom();
void ResetFont();

// The seed of the random source for this run: HURLBAT_SEED when set (a
// decimal number 0..4294967295, so that a scripted run replays exactly),
// else the low 32 bits of the calendar time in seconds. A malformed
// HURLBAT_SEED is fatal.
unsigned int StartSeed();

// The window title: "Hurlbat -- built: " and the build's date and time.
const char *WindowTitle();

// Whether this run opens a window (1) or goes full screen (0): the saved
// fullScreen setting, unless --windowed or --fullscreen says otherwise for
// this run (the saved setting is kept as it is).
int StartsWindowed();
