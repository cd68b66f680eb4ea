// Font lookup through fontconfig (Linux). The game's default Gothic
// family is not known to fontconfig, so the kit loads alias rules of its
// own that send it to IPA P Gothic (Debian's fonts-ipafont-gothic).
// fontconfig starts at the first lookup, not with the kit, and is let go
// after each: the kit asks once a family (kit/Text.cpp keeps the answers),
// and its configuration and font lists would otherwise stay in memory for
// the whole game.
#include <fontconfig/fontconfig.h>

#include <cstdio>

#include "kit/internal/FontLookup.h"

// The default family spelled as the game passes it, in UTF-8.
static const char aliasRules[] =
	"<?xml version=\"1.0\"?>\n"
	"<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
	"<fontconfig>\n"
	"  <alias binding=\"same\">\n"
	"    <family>\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF</family>\n"
	"    <prefer><family>IPAPGothic</family></prefer>\n"
	"  </alias>\n"
	"</fontconfig>\n";

// fontconfig's configuration with the alias rules; null when it cannot load.
static FcConfig *loadConfig()
{
	FcConfig *config = FcInitLoadConfigAndFonts();
	if (config && !FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8 *>(aliasRules), FcTrue))
		fprintf(stderr, "kit: the font alias rules were not accepted\n");
	return config;
}

// The file fontconfig picks for a family, preferring fonts with Japanese.
// fontconfig always offers some font (its own fallback when the family is
// not installed), and asking it at start would cost the start its speed.
int kitFontFileChanges() { return 0; }

std::string kitFontProblem() { return ""; }

bool kitFontLookup(const std::string &family, KitFontFile_st *found)
{
	FcConfig *config = loadConfig();
	if (!config)
		return false;
	FcPattern *pattern = FcPatternCreate();
	FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family.c_str()));
	FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8 *>("ja"));
	FcConfigSubstitute(config, pattern, FcMatchPattern);
	FcDefaultSubstitute(pattern);
	FcResult result;
	FcPattern *match = FcFontMatch(config, pattern, &result);
	FcPatternDestroy(pattern);
	if (!match) {
		FcConfigDestroy(config);
		return false;
	}
	FcChar8 *file = nullptr;
	int index = 0;
	if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
		found->path = reinterpret_cast<const char *>(file);
		if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch)
			found->index = index;
	}
	FcPatternDestroy(match);
	FcConfigDestroy(config);
	return !found->path.empty();
}

