// Languages: the ones the player prefers, as the system reports them, and
// the one the game speaks, told to the page around it in a browser.
#pragma once

// The player's n-th preferred language (0 the first) as the system reports
// it: the desktop's locale settings, Windows' display languages, the
// browser's languages. Its code, two or three small letters ("ja", "en"),
// goes into code (room for at least 4 bytes). -1 when there is no n-th
// one: the system reports fewer, none, or only the C locale, or the list
// holds something that is not a language tag before it (so a malformed,
// empty or very long locale setting is no preference). Needs no kit start.
int GetPreferredLanguage(int n, char *code, int size);

// Tells the page around the game (in a browser) the code of the language
// the game speaks now, so that its own lines speak it too; elsewhere there
// is nothing to tell. -1 for a code that is not two or three letters.
int SetHostLanguage(const char *code);
