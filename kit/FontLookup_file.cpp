// Font lookup where there is no fontconfig (Windows, the browser): the game
// ships its one font, IPA P Gothic, as a file beside the executable, or the
// build names a fixed folder for it (HURLBAT_FONT_DIR). Every family the
// game asks for is drawn with that font, as the game only uses its Gothic.
#include <SDL.h>

#include "kit/FontLookup.h"

#ifndef HURLBAT_FONT_FILE
#define HURLBAT_FONT_FILE "ipagp.ttf"
#endif

static bool readable(const std::string &path)
{
	SDL_RWops *f = SDL_RWFromFile(path.c_str(), "rb");
	if (!f)
		return false;
	SDL_RWclose(f);
	return true;
}

static std::string fontFile()
{
	char *base = SDL_GetBasePath(); // ends with the path separator
	if (base) {
		std::string beside = std::string(base) + HURLBAT_FONT_FILE;
		SDL_free(base);
		if (readable(beside))
			return beside;
	}
#ifdef HURLBAT_FONT_DIR
	std::string fixed = std::string(HURLBAT_FONT_DIR) + "/" + HURLBAT_FONT_FILE;
	if (readable(fixed))
		return fixed;
#endif
	return "";
}

bool kitFontLookup(const std::string &, KitFontFile_st *found)
{
	static std::string file = fontFile();
	if (file.empty())
		return false;
	found->path = file;
	found->index = 0;
	return true;
}
