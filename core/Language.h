// Which language the game speaks, and changing it.
//
// At start-up: --language (or HURLBAT_LANGUAGE, for launchers) for this run
// alone; else the player's own choice from the save file; else the
// system's preferred languages: Japanese when the first of them that the
// game has is Japanese, English when it is English or when the system
// prefers only languages the game does not have, and Japanese when the
// system names no language at all (the C locale).
//
// The title's language switch (and its key, L) changes the language at
// once and keeps it in the save file as the player's choice.
#pragma once

#include "core/Texts.h"

// The language a list of preferred language codes ("ja", "en", "fr", in
// the system's order, lower case) asks for, by the rule above.
Language LanguageOfPreferences(const char *const *codes, int count);

// The language the system prefers (the kit's list of the player's
// languages through LanguageOfPreferences).
Language SystemLanguage();

// Chooses the language of this run before the window opens and speaks it.
// Returns 0, or, for a --language the game does not have, prints a line
// and the usage on stderr and returns the exit code of a wrong command
// line. An unknown HURLBAT_LANGUAGE is said on stderr and left aside.
int ChooseStartLanguage();

// Speaks the language from now on: the texts, the pictures, the kit's
// overlay words and the page around the game.
void UseLanguage(Language language);

// The title switch: the other language, at once, kept as the player's
// choice.
void SwitchLanguage();
