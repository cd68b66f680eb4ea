/* The yardstick for tools/perfcompare: the least a 320x240 SDL program does
 * each frame. It opens a window (zoomed by argv[2]), fills a streaming
 * texture, presents it and sleeps to the next 1/60 s, for argv[1] frames
 * (0: until the window is closed). Under SDL's dummy video driver it does
 * not sleep, as the game's headless runs do not. */
#include <SDL.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char **argv)
{
	int frames = argc > 1 ? atoi(argv[1]) : 0;
	int zoom = argc > 2 ? atoi(argv[2]) : 1;
	if (SDL_Init(SDL_INIT_VIDEO) != 0)
		return 1;
	SDL_Window *w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * zoom, 240 * zoom, 0);
	SDL_Renderer *r = w ? SDL_CreateRenderer(w, -1, 0) : NULL;
	SDL_Texture *t = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 320, 240) : NULL;
	if (!t)
		return 1;
	const char *driver = SDL_GetCurrentVideoDriver();
	int paced = !driver || strcmp(driver, "dummy") != 0;
	Uint32 next = SDL_GetTicks();
	for (int n = 0; frames == 0 || n < frames; n++) {
		SDL_Event e;
		while (SDL_PollEvent(&e))
			if (e.type == SDL_QUIT)
				goto done;
		void *pixels;
		int pitch;
		if (SDL_LockTexture(t, NULL, &pixels, &pitch) == 0) {
			for (int y = 0; y < 240; y++)
				SDL_memset4((Uint8 *)pixels + y * pitch, 0xFF000000u | (Uint32)(n * 0x010101), 320);
			SDL_UnlockTexture(t);
		}
		SDL_RenderCopy(r, t, NULL, NULL);
		SDL_RenderPresent(r);
		if (!paced)
			continue;
		next += n % 3 == 0 ? 17 : 16;
		Uint32 now = SDL_GetTicks();
		if (SDL_TICKS_PASSED(next, now))
			SDL_Delay(next - now);
		else
			next = now;
	}
done:
	SDL_Quit();
	return 0;
}
