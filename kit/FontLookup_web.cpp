// Font lookup in the browser. The page puts the game's one font at the top
// of its file system in two steps (web/game-side.js): first a small cut
// with the characters of the game's own texts and the commonest typing
// (HURLBAT_PAGE_FONT_TEXTS), later the Gothic cut down to every character
// CP932 can encode (HURLBAT_PAGE_FONT), which replaces it. The Node build
// of the page (the headless replay) reads the system's full copy from the
// folder the build names (HURLBAT_FONT_DIR). Every family the game asks
// for is drawn with that font, as the game only uses its Gothic.
//
// The page fetches the font while the player looks at the title, which
// draws no text: until the first step is there, no text is drawn, and the
// lookup looks again at every text, so that the first one after its
// arrival is drawn. The page holds back the player's clicks on the title
// until then, so that no scene with text starts without it. When the full
// font arrives, kitFontFileChanges moves on and the kit's text looks the
// font up again: a name typed with characters the first cut lacks shows
// them from then on.
#include <SDL.h>
#include <emscripten.h>

#include "kit/internal/FontLookup.h"

#ifndef HURLBAT_PAGE_FONT
#define HURLBAT_PAGE_FONT "letters.ttf"
#endif
#ifndef HURLBAT_PAGE_FONT_TEXTS
#define HURLBAT_PAGE_FONT_TEXTS "letters-texts.ttf"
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
	for (const char *name : {HURLBAT_PAGE_FONT, HURLBAT_PAGE_FONT_TEXTS}) {
		std::string inPage = std::string("/") + name;
		if (readable(inPage))
			return inPage;
	}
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

// How many of the font's two steps the page has put in place.
EM_JS(int, kitWebFontSteps, (), {
	var first = hurlbatHook('hurlbatFont');
	var rest = hurlbatHook('hurlbatFontRest');
	return (first && first.state === "ready" ? 1 : 0) + (rest && rest.state === "ready" ? 1 : 0);
});

int kitFontFileChanges() { return kitWebFontSteps(); }

bool kitFontLookup(const std::string &, KitFontFile_st *found)
{
	std::string file = fontFile();
	if (file.empty())
		return false;
	found->path = file;
	found->index = 0;
	return true;
}
