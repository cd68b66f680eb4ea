// Window, back buffer, flip and pacing, the kit's clock, filled boxes.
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

// Shows the back buffer (and the on-screen text) and paces to 60 frames a
// second. In scripted runs it also advances the script by one frame.
int ScreenFlip();
// Handles the window's messages; -1 once the window has been closed.
int ProcessMessage();
// Nonzero while the main window is the active window.
int GetWindowActiveFlag();
// Milliseconds of the kit's clock.
int GetNowCount();

unsigned int GetColor(int red, int green, int blue);
// Filled (fill TRUE) or outlined box from (x1, y1) to (x2, y2), right and
// bottom edges excluded; honours the blend mode and brightness.
int DrawBox(int x1, int y1, int x2, int y2, unsigned int colour, int fill);

// A fatal report made before the window opens, where the player can see
// it: a message box on Windows (a GUI program has no terminal), nothing
// more elsewhere, where the report's terminal line is enough. Headless
// runs never show a box. Text in CP932.
void kitShowStartupFailure(const char *cp932Text);
