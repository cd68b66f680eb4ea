// Choosing and changing the game's language (see Language.h).
#include "core/Language.h"

#include <cstdio>
#include <cstdlib>

#include "core/CommandLine.h"
#include "graphics/Picture.h"
#include "kit/kit.h"
#include "save/SaveData.h"

// Returns the first code the game has, so {"fr", "en", "ja"} skips "fr" and gives English; only a
// list where no code is known reaches the English at the end.
Language LanguageOfPreferences(const char *const *codes, int count)
{
	if (!codes || count <= 0)
		return LANGUAGE_JA;
	for (int i = 0; i < count; i++) {
		Language l = LanguageOfCode(codes[i]);
		if (l != LANGUAGE_NONE)
			return l;
	}
	return LANGUAGE_EN;
}

Language SystemLanguage()
{
	// Codes are two or three letters; a few more than anybody lists.
	constexpr int kMost = 32;
	char codes[kMost][8];
	const char *list[kMost];
	int count = 0;
	// Each code gets its own 8-byte row, so the pointers in list stay valid; reading stops at the
	// kit's first nonzero answer or after 32 codes.
	while (count < kMost && GetPreferredLanguage(count, codes[count], sizeof codes[count]) == 0) {
		list[count] = codes[count];
		count++;
	}
	return LanguageOfPreferences(list, count);
}

int ChooseStartLanguage()
{
	Language language = LANGUAGE_NONE;
	const char *given = OptionArgument("language");
	if (given) {
		language = LanguageOfCode(given);
		// An unknown --language ends start-up here, before HURLBAT_LANGUAGE is looked at.
		if (language == LANGUAGE_NONE) {
			fprintf(stderr, "hurlbat: unknown language '%s' (ja or en)\n", given);
			PrintUsage(stderr);
			return kUsageExitCode;
		}
	}
	const char *variable = getenv("HURLBAT_LANGUAGE");
	if (language == LANGUAGE_NONE && variable && variable[0]) {
		language = LanguageOfCode(variable);
		if (language == LANGUAGE_NONE)
			fprintf(stderr, "hurlbat: HURLBAT_LANGUAGE '%s' is no language of the game (ja or en); left aside\n",
			        variable);
	}
	// A save without a choice holds LANGUAGE_NONE (0), which falls through to the system's
	// languages.
	if (language == LANGUAGE_NONE)
		language = static_cast<Language>(SaveData.language);
	if (language == LANGUAGE_NONE)
		language = SystemLanguage();
	SetGameLanguage(language);
	return 0;
}

void UseLanguage(Language language)
{
	SetGameLanguage(language);
	// Uses GameLanguage rather than the argument, because SetGameLanguage has already turned
	// LANGUAGE_NONE into Japanese.
	UsePictureLanguage(GameLanguage());
	SetOverlayWords(Text(TXT_OVERLAY_MUSIC), Text(TXT_OVERLAY_EFFECTS), Text(TXT_OVERLAY_MUTED),
	                Text(TXT_OVERLAY_START_AGAIN));
	SetHostLanguage(LanguageCode(GameLanguage()));
}

void SwitchLanguage()
{
	Language other = GameLanguage() == LANGUAGE_EN ? LANGUAGE_JA : LANGUAGE_EN;
	SaveData.language = other;
	UseLanguage(other);
}
