// The player's languages as the system reports them, and the game's
// language told to the page around it (kit/kitLanguage.h). SDL's list of
// preferred locales serves every system: on Linux the locale variables
// (LANG, then LANGUAGE), on Windows the user's display languages, in the
// browser navigator.languages. It needs no kit start, so the game can ask
// before its window opens.
#include <SDL.h>

#include <cstring>

#include "kit/internal/Platform.h"
#include "kit/kit.h"

namespace {

// More languages than anybody lists are not read; a region longer than any
// tag has is something else in the variable.
constexpr int kMostLanguages = 32;
constexpr size_t kLongestRegion = 16;

bool letters(const char *text, size_t least, size_t most)
{
	size_t n = strlen(text);
	if (n < least || n > most)
		return false;
	for (size_t i = 0; i < n; i++) {
		char c = text[i];
		if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
			return false;
	}
	return true;
}

// A region part as SDL splits it off the tag: letters, digits and the
// separators of a longer tag ("US", "419", "Hant_TW").
bool regionPart(const char *text)
{
	size_t n = strlen(text);
	if (n == 0 || n > kLongestRegion)
		return false;
	for (size_t i = 0; i < n; i++) {
		char c = text[i];
		if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
			return false;
	}
	return true;
}

} // namespace

int GetPreferredLanguage(int n, char *code, int size)
{
	if (!code || size < 4 || n < 0)
		return -1;
	SDL_Locale *list = SDL_GetPreferredLocales();
	if (!list)
		return -1;
	// The list holds the languages up to the first entry that is not a
	// language tag: a malformed or very long variable gives none, and a list
	// that SDL cut short at its buffer's end keeps the entries before the
	// cut. The C locale names no language (SDL leaves it out), nor does
	// POSIX.
	int count = 0;
	for (const SDL_Locale *l = list; l->language && count < kMostLanguages; l++, count++)
		if (!letters(l->language, 2, 3) || (l->country && !regionPart(l->country)))
			break;
	int result = -1;
	if (n < count) {
		const char *language = list[n].language;
		size_t i = 0;
		for (; language[i]; i++)
			code[i] = static_cast<char>(language[i] >= 'A' && language[i] <= 'Z' ? language[i] - 'A' + 'a' : language[i]);
		code[i] = '\0';
		result = 0;
	}
	SDL_free(list);
	return result;
}

int SetHostLanguage(const char *code)
{
	if (!code || !letters(code, 2, 3))
		return -1;
	kitPlatformLanguage(code);
	return 0;
}
