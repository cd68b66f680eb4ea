// The game's texts in its two languages, and the language it speaks now.
//
// Every text the game draws or prints on its screens comes from one table
// per language, looked up by its number: the scenes, the match, the
// scoreboard, the records, the debug lines, the fatal report and the
// notices name a TextId and never hold words of their own. The Japanese
// table is the game's own, CP932 bytes; the English one is plain ASCII
// (which CP932 holds as it is). A text with printf fields takes the same
// fields in the same order in both languages.
//
// Start-up chooses the language (core/Language.h); until then, and in
// programs that never choose (tests, tools), the game speaks Japanese.
#pragma once

enum Language {
	LANGUAGE_NONE = 0, // no choice made (a save without one)
	LANGUAGE_JA = 1,
	LANGUAGE_EN = 2,
};

enum TextId {
	// The scoreboard: the inning with its half (%d the inning), the CPU's
	// team, the row labels.
	TXT_INNING_TOP,
	TXT_INNING_BOTTOM,
	TXT_CPU_TEAM,
	TXT_HIT_POINTS,
	TXT_STRIKES,
	TXT_BATTING_AVERAGE,
	TXT_EARNED_RUN_AVERAGE,
	// The name the player gets until typing one, and back after Escape.
	TXT_DEFAULT_NAME,
	// The records screen's counts (%d the count).
	TXT_RECORD_COUNT,
	// Debug mode's lines (%d the CPU's panel, the final inning).
	TXT_DEBUG_MODE,
	TXT_DEBUG_CPU_PANEL,
	TXT_DEBUG_FINAL_INNING,
	// The fatal report, line by line (the last with the failed check's
	// source, line and function), and its first line alone in the message
	// box of a failure before the window opens.
	TXT_FATAL_RULE,
	TXT_FATAL_HEADLINE,
	TXT_FATAL_PLEASE_REPORT,
	TXT_FATAL_PRESS_ESCAPE,
	TXT_FATAL_LOCATION,
	// Lines over the fatal report: the game's data missing (%s a folder),
	// the save file that could not be written.
	TXT_DATA_MISSING,
	TXT_DATA_MISSING_HERE,
	TXT_DATA_MISSING_THERE,
	TXT_SAVE_NOT_WRITTEN,
	TXT_SAVE_LOST,
	// The kit's overlay: the level indicator and the controller's notice.
	TXT_OVERLAY_MUSIC,
	TXT_OVERLAY_EFFECTS,
	TXT_OVERLAY_MUTED,
	TXT_OVERLAY_START_AGAIN,
	TXT_COUNT
};

// The text in the language the game speaks now.
const char *Text(TextId id);
// The text in a given language (LANGUAGE_JA or LANGUAGE_EN).
const char *TextIn(Language language, TextId id);

// The language the game speaks now: LANGUAGE_JA or LANGUAGE_EN.
Language GameLanguage();
// Speaks the language from now on (LANGUAGE_NONE is Japanese).
void SetGameLanguage(Language language);

// "ja" or "en"; nullptr for LANGUAGE_NONE.
const char *LanguageCode(Language language);
// The language of a code ("ja", "en"; exactly those), LANGUAGE_NONE for
// anything else.
Language LanguageOfCode(const char *code);
// The language's own name in its own script, as a switch to it is labelled
// ("日本語", "English"), in CP932.
const char *LanguageName(Language language);
