// Reading back what the kit showed: the frame of the last flip as tests
// (kit/kitTest.h) and the script's capture lines (kit/Script.cpp) read it,
// what the window holds, and captures written and read as PNG files.
// Reading a frame makes the draws that wait for it.
#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "kit/internal/Capture.h"
#include "kit/internal/DrawQueue.h"
#include "kit/internal/Flip.h"
#include "kit/internal/ScreenSize.h"
#include "kit/internal/Start.h"
#include "kit/internal/Window.h"
#include "kit/kitTest.h"

static int readShownFrame(unsigned int *pixels)
{
	if (!kitStarted() || kitFlipCount() == 0) // nothing is shown before the first flip
		return -1;
	kitDrawWaitingNow();
	SDL_Renderer *renderer = kitRenderer();
	SDL_SetRenderTarget(renderer, kitShownFrame());
	int rc = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels, KIT_SCREEN_W * 4);
	SDL_SetRenderTarget(renderer, kitBackBuffer());
	if (rc != 0)
		return -1;
	for (int i = 0; i < KIT_SCREEN_W * KIT_SCREEN_H; i++)
		pixels[i] |= 0xFF000000u; // the screen has no transparency
	return 0;
}

int kitCaptureFrame(unsigned int *pixels) { return pixels ? readShownFrame(pixels) : -1; }

int kitReadWindow(unsigned int *pixels)
{
	if (!kitStarted() || !kitWindow() || !pixels)
		return -1;
	kitDrawWaitingNow();
	SDL_Renderer *renderer = kitRenderer();
	SDL_Texture *previous = SDL_GetRenderTarget(renderer);
	SDL_SetRenderTarget(renderer, nullptr);
	SDL_Rect r{0, 0, KIT_SCREEN_W, KIT_SCREEN_H};
	int rc = SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, pixels, KIT_SCREEN_W * 4);
	SDL_SetRenderTarget(renderer, previous);
	if (rc != 0)
		return -1;
	for (int i = 0; i < KIT_SCREEN_W * KIT_SCREEN_H; i++)
		pixels[i] |= 0xFF000000u;
	return 0;
}

int kitSaveFramePng(const char *path)
{
	static unsigned int pixels[KIT_SCREEN_W * KIT_SCREEN_H];
	if (readShownFrame(pixels) != 0)
		return -1;
	SDL_Surface *s = SDL_CreateRGBSurfaceWithFormatFrom(pixels, KIT_SCREEN_W, KIT_SCREEN_H, 32, KIT_SCREEN_W * 4,
	                                                    SDL_PIXELFORMAT_ARGB8888);
	if (!s)
		return -1;
	int rc = IMG_SavePNG(s, path);
	SDL_FreeSurface(s);
	return rc == 0 ? 0 : -1;
}

int kitLoadCapture(const char *path, unsigned int *pixels)
{
	SDL_Surface *loaded = path && pixels ? IMG_Load(path) : nullptr;
	if (!loaded)
		return -1;
	SDL_Surface *s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
	SDL_FreeSurface(loaded);
	if (!s)
		return -1;
	int rc = -1;
	if (s->w == KIT_SCREEN_W && s->h == KIT_SCREEN_H && SDL_LockSurface(s) == 0) {
		for (int y = 0; y < KIT_SCREEN_H; y++)
			memcpy(pixels + y * KIT_SCREEN_W, static_cast<const char *>(s->pixels) + y * s->pitch, KIT_SCREEN_W * 4);
		SDL_UnlockSurface(s);
		rc = 0;
	}
	SDL_FreeSurface(s);
	return rc;
}
