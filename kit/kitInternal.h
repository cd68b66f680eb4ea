// Shared state of the kit's sources. Only kit/*.cpp include this; SDL
// types are allowed here and nowhere outside kit/.
#pragma once

#include <SDL.h>

extern SDL_Window *kitWindow;     // null in headless runs
extern SDL_Renderer *kitRenderer; // renders into kitBackBuffer
extern SDL_Texture *kitBackBuffer; // the 320x240 back buffer (render target)
extern bool kitHeadless;

// Drawing state kept by the graphics part, read by every drawing call.
struct KitDrawState {
	int blendMode = 0;
	int blendParam = 255;
	int brightR = 255, brightG = 255, brightB = 255;
};
extern KitDrawState kitDraw;

// Sound part, driven by the window part.
void kitSoundStart();      // from DxLib_Init
void kitSoundStop();       // from DxLib_End
void kitSoundFrameStep();  // from ScreenFlip: headless runs mix 1/60 s here

// Graphics part: releases every graphic (from DxLib_End).
void kitGraphReleaseAll();
