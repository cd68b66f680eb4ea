// Font lookup in the browser. The page's data holds the game's one font at
// the top of its file system (HURLBAT_PAGE_FONT: the Gothic cut down to
// the characters CP932 can encode); the Node build of the page (the
// headless replay) reads the system's full copy from the folder the build
// names (HURLBAT_FONT_DIR). Every family the game asks for is drawn with
// that font, as the game only uses its Gothic.
//
// The page fetches the font while the player looks at the title, which
// draws no text (web/game-side.js): until it is there, no text is drawn, and the
// lookup looks again at every text, so that the first one after its
// arrival is drawn. The page holds back the player's clicks on the title
// until then, so that no scene with text starts without it.
#include <SDL.h>
#include <emscripten.h>

#include "kit/internal/FontLookup.h"

#ifndef HURLBAT_PAGE_FONT
#define HURLBAT_PAGE_FONT "letters.ttf"
#endif

// Whether the page is fetching the font, or has it.
EM_JS(int, kitWebFontComing, (), {
	var font = hurlbatHook('hurlbatFont');
	return font && font.state !== "failed" ? 1 : 0;
});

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
	std::string inPage = std::string("/") + HURLBAT_PAGE_FONT;
	if (readable(inPage))
		return inPage;
#if defined(HURLBAT_FONT_DIR) && defined(HURLBAT_FONT_NAME)
	std::string fixed = std::string(HURLBAT_FONT_DIR) + "/" + HURLBAT_FONT_NAME;
	if (readable(fixed))
		return fixed;
#endif
	return "";
}

std::string kitFontProblem()
{
	if (!fontFile().empty() || kitWebFontComing())
		return "";
	return std::string("the font file ") + HURLBAT_PAGE_FONT + " is missing from the page's data";
}

bool kitFontLookup(const std::string &, KitFontFile_st *found)
{
	static std::string file;
	if (file.empty())
		file = fontFile();
	if (file.empty())
		return false;
	found->path = file;
	found->index = 0;
	return true;
}
