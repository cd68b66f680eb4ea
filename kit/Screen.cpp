// Placeholder until the window part lands: the kit cannot start.
#include "kit/kitInternal.h"
#include "kit/kit.h"
#include "kit/kitTest.h"

SDL_Window *kitWindow = nullptr;
SDL_Renderer *kitRenderer = nullptr;
SDL_Texture *kitBackBuffer = nullptr;
bool kitHeadless = false;

int SetOutApplicationLogValidFlag(int) { return 0; }
int SetAlwaysRunFlag(int) { return 0; }
int SetMainWindowText(const char *) { return 0; }
int SetGraphMode(int, int, int, int) { return 0; }
int ChangeWindowMode(int) { return 0; }
int DxLib_Init() { return -1; }
int DxLib_End() { return 0; }
int SetMouseDispFlag(int) { return 0; }
int SetDrawScreen(int) { return 0; }
int SetWaitVSyncFlag(int) { return 0; }
int SetWindowSizeExtendRate(double, double) { return 0; }
int SetWindowSizeChangeEnableFlag(int, int) { return 0; }
int ScreenFlip() { return -1; }
int ProcessMessage() { return -1; }
int GetWindowActiveFlag() { return 0; }
int GetNowCount() { return 0; }
unsigned int GetColor(int r, int g, int b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }
int DrawBox(int, int, int, int, unsigned int, int) { return -1; }
int kitCaptureFrame(unsigned int *) { return -1; }
