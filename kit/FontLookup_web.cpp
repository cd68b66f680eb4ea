// Font lookup in the browser: the page's data holds the game's one font,
// IPA P Gothic, at the top of its file system; the Node build of the page
// (the headless replay) reads the system's copy from the folder the build
// names (HURLBAT_FONT_DIR). Every family the game asks for is drawn with
// that font, as the game only uses its Gothic.
#include <SDL.h>

#include "kit/internal/FontLookup.h"

static const char kFontFile[] = "ipagp.ttf";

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
	std::string inPage = std::string("/") + kFontFile;
	if (readable(inPage))
		return inPage;
#ifdef HURLBAT_FONT_DIR
	std::string fixed = std::string(HURLBAT_FONT_DIR) + "/" + kFontFile;
	if (readable(fixed))
		return fixed;
#endif
	return "";
}

std::string kitFontProblem()
{
	if (!fontFile().empty())
		return "";
	return std::string("the font file ") + kFontFile + " is missing from the page's data";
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
