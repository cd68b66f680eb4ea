// The window icon: the game's icon as PNG bytes, drawn by the painter when
// the game is built and kept in the executable, given to the window when it
// opens (kit/Window.cpp). A build without the icon (HURLBAT_WINDOW_ICON not
// defined) keeps the system's default. Tests read its size through
// kit/kitTest.h.
#include <SDL.h>
#include <SDL_image.h>

#include "kit/internal/WindowIcon.h"
#include "kit/kitTest.h"

#ifdef HURLBAT_WINDOW_ICON
static const unsigned char iconPng[] = {
#include "kit/WindowIcon.inc"
};

static SDL_Surface *decodeIcon()
{
	return IMG_Load_RW(SDL_RWFromConstMem(iconPng, sizeof iconPng), 1);
}
#else
static SDL_Surface *decodeIcon()
{
	return nullptr;
}
#endif

void kitSetWindowIcon(SDL_Window *window)
{
	SDL_Surface *icon = decodeIcon();
	if (!icon)
		return;
	SDL_SetWindowIcon(window, icon);
	SDL_FreeSurface(icon);
}

int kitWindowIconSize(int *w, int *h)
{
	SDL_Surface *icon = decodeIcon();
	if (!icon)
		return -1;
	*w = icon->w;
	*h = icon->h;
	SDL_FreeSurface(icon);
	return 0;
}
