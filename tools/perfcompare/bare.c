/* The yardstick for tools/perfcompare: the least a 320x240 SDL program does
 * each frame. It opens a window (zoomed by argv[2]), fills a streaming
 * texture, presents it and sleeps to the next 1/60 s, for argv[1] frames
 * (0: until the window is closed). Under SDL's dummy video driver it does
 * not sleep, as the game's headless runs do not.
 *
 * Built with BARE_USES_LIBS (perfcompare-bare-used) it also does the least
 * a program that shows text and plays sound asks of the game's libraries:
 * it finds a Japanese font through fontconfig and draws one line of text
 * each frame, and after a second it reads a WAV file (argv[3]) and a PNG
 * file (argv[4]) and asks for the audio device, as the game does at its
 * first sound. It keeps none of what it reads. */
#include <SDL.h>
#include <stdlib.h>
#include <string.h>
#ifdef BARE_USES_LIBS
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <sndfile.h>

static TTF_Font *openFont(void)
{
	char path[4096] = "";
	FcConfig *config = FcInitLoadConfigAndFonts();
	FcPattern *pattern = FcNameParse((const FcChar8 *)"IPAPGothic:lang=ja");
	FcResult result;
	FcConfigSubstitute(config, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
	FcPattern *match = FcFontMatch(config, pattern, &result);
	FcChar8 *file = NULL;
	if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
		SDL_strlcpy(path, (const char *)file, sizeof path);
	if (match)
		FcPatternDestroy(match);
	FcPatternDestroy(pattern);
	FcConfigDestroy(config);
	return TTF_Init() == 0 && path[0] ? TTF_OpenFont(path, 16) : NULL;
}

static void silence(void *user, Uint8 *stream, int bytes)
{
	(void)user;
	SDL_memset(stream, 0, bytes);
}

static void readFilesAndOpenAudio(const char *wav, const char *png)
{
	SF_INFO info;
	SDL_zero(info);
	SNDFILE *sound = wav ? sf_open(wav, SFM_READ, &info) : NULL;
	if (sound) {
		short samples[4096];
		sf_readf_short(sound, samples, 4096 / info.channels);
		sf_close(sound);
	}
	SDL_FreeSurface(png ? IMG_Load(png) : NULL);
	if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
		return;
	SDL_AudioSpec want, have;
	SDL_zero(want);
	want.freq = 44100;
	want.format = AUDIO_F32SYS;
	want.channels = 2;
	want.samples = 1024;
	want.callback = silence;
	if (SDL_OpenAudioDevice(NULL, 0, &want, &have, 0) == 0)
		SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

static void drawText(SDL_Renderer *r, TTF_Font *font, int n)
{
	char line[64];
	SDL_snprintf(line, sizeof line, "\xE8\xA9\xA6\xE5\x90\x88 %d", n / 60); /* "match" and the seconds */
	SDL_Color white = {255, 255, 255, 255};
	SDL_Surface *s = font ? TTF_RenderUTF8_Blended(font, line, white) : NULL;
	SDL_Texture *t = s ? SDL_CreateTextureFromSurface(r, s) : NULL;
	if (t) {
		SDL_Rect to = {8, 8, s->w, s->h};
		SDL_RenderCopy(r, t, NULL, &to);
		SDL_DestroyTexture(t);
	}
	SDL_FreeSurface(s);
}
#endif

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
#ifdef BARE_USES_LIBS
	TTF_Font *font = openFont();
#endif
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
#ifdef BARE_USES_LIBS
		drawText(r, font, n);
		if (n == 60)
			readFilesAndOpenAudio(argc > 3 ? argv[3] : NULL, argc > 4 ? argv[4] : NULL);
#endif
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
