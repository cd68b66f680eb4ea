// The window and its frames: the settings made before the kit starts, the
// kit's start and end, the cursor, the drawing target and the retrace
// wait, the window's size, full screen and the display it is on, the flip
// that shows each frame and paces the game, and the window's messages.
#pragma once

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

constexpr int KIT_SCREEN_BACK = -2; // SetDrawScreen: draw into the back buffer

// Settings made before DxLib_Init take effect when the kit starts.
int SetOutApplicationLogValidFlag(int flag);
int SetAlwaysRunFlag(int flag);
int SetMainWindowText(const char *cp932Title);
// 320x240 only (-1 for another size). The refresh rate changes nothing:
// the kit paces at 60 frames a second whatever the display's rate is, and
// full screen keeps the desktop's display mode.
int SetGraphMode(int width, int height, int colourBits, int refreshRate);
int ChangeWindowMode(int windowed);

// Starts the kit: 0 on success, -1 when no window can be had.
// HURLBAT_HEADLESS=1: no visible window, no pacing, no audio device.
// HURLBAT_SCRIPT=FILE: input comes from a script (see docs/script.md).
int DxLib_Init();
int DxLib_End();

int SetMouseDispFlag(int visible);
int SetDrawScreen(int screen);
int SetWaitVSyncFlag(int wait);
// Window size 320x240 times the rate; a vertical rate of -1 follows the
// horizontal one.
int SetWindowSizeExtendRate(double rateX, double rateY);
int SetWindowSizeChangeEnableFlag(int enable, int fitScreen);
// Nonzero while the window is in full-screen mode (as asked for with
// ChangeWindowMode).
int GetFullScreenFlag();
// The usable area of the display the window is on (without task bars), in
// pixels; -1 when there is no display (headless runs, unless a script
// gives one).
int GetDisplayUsableSize(int *width, int *height);

// Shows the back buffer (and the on-screen text) and paces to 60 frames a
// second. In scripted runs it also advances the script by one frame.
int ScreenFlip();
// Handles the window's messages; -1 once the window has been closed.
int ProcessMessage();
// Nonzero while the main window is the active window.
int GetWindowActiveFlag();
