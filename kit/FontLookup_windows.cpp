// Font lookup on Windows, which has no fontconfig and no Japanese Gothic
// that every system is sure to have: the game ships its one font, IPA P
// Gothic, as a file beside the executable. Every family the game asks for
// is drawn with that font, as the game only uses its Gothic.
#include <SDL.h>

#include "kit/internal/FontLookup.h"

static const char kFontFile[] = "ipagp.ttf";

static std::string baseFolder()
{
	std::string folder;
	if (char *base = SDL_GetBasePath()) { // ends with the path separator
		folder = base;
		SDL_free(base);
	}
	return folder;
}

static std::string fontFile()
{
	std::string beside = baseFolder() + kFontFile;
	SDL_RWops *f = SDL_RWFromFile(beside.c_str(), "rb");
	if (!f)
		return "";
	SDL_RWclose(f);
	return beside;
}

int kitFontFileChanges() { return 0; }

std::string kitFontProblem()
{
	if (!fontFile().empty())
		return "";
	return std::string("the font file ") + kFontFile + " is missing: it belongs beside the game, in '" +
	       baseFolder() + "'";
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
