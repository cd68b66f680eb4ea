// The tables of the game's texts (see Texts.h). Each table lists every
// TextId once, in the enum's order, which the compiler checks. The
// Japanese texts are CP932 bytes written as octal escapes, the text itself
// in a comment beside each (tools/sjis.py prints them).
//
// The English texts are written for a player who has never seen the game,
// in baseball's own words, and each fits where its Japanese stands on the
// 320x240 screen (the fit test draws every one at its longest). Where the
// Japanese game shows English already (the notices over a fatal report,
// the overlay's words in its capital-letter font, the debug lines) both
// tables hold the same words.
#include "core/Texts.h"

#include "core/System.h"

namespace {

struct TextRow_st {
	TextId id;
	const char *text;
};

constexpr TextRow_st kJapanese[] = {
	{TXT_INNING_TOP, "%d\211\361\225\134"},                             /* %d回表 */
	{TXT_INNING_BOTTOM, "%d\211\361\227\240"},                          /* %d回裏 */
	{TXT_CPU_TEAM, "\202\333\202\351\202\251\202\361\202\307"},         /* ぽるかんど */
	{TXT_HIT_POINTS, "\203q\203b\203g"},                                /* ヒット */
	{TXT_STRIKES, "\203X\203g\203\211\203C\203N"},                      /* ストライク */
	{TXT_BATTING_AVERAGE, "\221\305\227\246"},                          /* 打率 */
	{TXT_EARNED_RUN_AVERAGE, "\226h\214\344\227\246"},                  /* 防御率 */
	{TXT_DEFAULT_NAME, "\202\240\202\240\202\240\202\240\202\240"},     /* あああああ */
	{TXT_RECORD_COUNT, "%03d"},
	{TXT_DEBUG_MODE, "DEBUG-MODE"},
	{TXT_DEBUG_CPU_PANEL, "CPU:%d"},
	{TXT_DEBUG_FINAL_INNING, "\217I:%d"},                               /* 終:%d */
	{TXT_FATAL_RULE, "----"},
	{TXT_FATAL_HEADLINE, "\222v\226\275\223I\202\310\203G\203\211\201[\202\252\224\255\220\266\202\265\202\334"
			     "\202\265\202\275\201B"}, /* 致命的なエラーが発生しました。 */
	{TXT_FATAL_PLEASE_REPORT, "\211\272\213L(\213y\202\321\217\343\213L)\203\201\203b\203Z\201[\203W\202\306\225"
				  "\271\202\271\202\304\202\262\230A\227\215\202\242\202\275\202\276\202\257\202\351"
				  "\202\306\215K\202\242\202\305\202\267\201B"}, /* 下記(及び上記)メッセージと併せてご連絡いただけると幸いです。 */
	{TXT_FATAL_PRESS_ESCAPE, "\203G\203X\203P\201[\203v\203L\201[\202\360\211\237\202\265\202\304\201A\202\261\202"
				 "\314\203A\203v\203\212\203P\201[\203V\203\207\203\223\202\360\217I\227\271\202\265"
				 "\202\304\211\272\202\263\202\242\201B"}, /* エスケープキーを押して、このアプリケーションを終了して下さい。 */
	{TXT_FATAL_LOCATION, "\217\352\217\212: %s (%d) %s"},               /* 場所: %s (%d) %s */
	{TXT_DATA_MISSING, "Game data (%s) not found"},
	{TXT_DATA_MISSING_HERE, "in the working folder %s"},
	{TXT_DATA_MISSING_THERE, "nor in %s"},
	{TXT_SAVE_NOT_WRITTEN, "The save file could not be written:"},
	{TXT_SAVE_LOST, "This session was not kept."},
	{TXT_OVERLAY_MUSIC, "MUSIC"},
	{TXT_OVERLAY_EFFECTS, "EFFECTS"},
	{TXT_OVERLAY_MUTED, "MUTED"},
	{TXT_OVERLAY_START_AGAIN, "START AGAIN TO QUIT"},
};

constexpr TextRow_st kEnglish[] = {
	{TXT_INNING_TOP, "Top %d"},
	{TXT_INNING_BOTTOM, "Bottom %d"},
	{TXT_CPU_TEAM, "Porcando"},
	// The row counts the points of the half-inning's hits, as the panel's
	// legend below it says ("4 points = 1 run").
	{TXT_HIT_POINTS, "Points"},
	{TXT_STRIKES, "Strikes"},
	{TXT_BATTING_AVERAGE, "AVG"},
	{TXT_EARNED_RUN_AVERAGE, "ERA"},
	{TXT_DEFAULT_NAME, "Player"},
	// Counts as numbers are written in English, without leading zeros.
	{TXT_RECORD_COUNT, "%d"},
	{TXT_DEBUG_MODE, "DEBUG MODE"},
	{TXT_DEBUG_CPU_PANEL, "CPU panel: %d"},
	{TXT_DEBUG_FINAL_INNING, "Last inning: %d"},
	{TXT_FATAL_RULE, "----"},
	// The report's lines stay within the screen's width in its small font,
	// so that none breaks inside a word.
	{TXT_FATAL_HEADLINE, "A fatal error has occurred."},
	{TXT_FATAL_PLEASE_REPORT, "Please report it with every line on this screen."},
	{TXT_FATAL_PRESS_ESCAPE, "Press Esc to close the game."},
	{TXT_FATAL_LOCATION, "Where: %s (%d) %s"},
	{TXT_DATA_MISSING, "Game data (%s) not found"},
	{TXT_DATA_MISSING_HERE, "in the working folder %s"},
	// "... not found in the working folder X or in Y", over three lines.
	{TXT_DATA_MISSING_THERE, "or in %s"},
	{TXT_SAVE_NOT_WRITTEN, "The save file could not be written:"},
	{TXT_SAVE_LOST, "This session's stats and settings are lost."},
	{TXT_OVERLAY_MUSIC, "MUSIC"},
	{TXT_OVERLAY_EFFECTS, "EFFECTS"},
	{TXT_OVERLAY_MUTED, "MUTED"},
	// A first Start on a controller: the second one quits.
	{TXT_OVERLAY_START_AGAIN, "PRESS START AGAIN TO QUIT"},
};

template <size_t N>
constexpr bool complete(const TextRow_st (&table)[N])
{
	if (N != TXT_COUNT)
		return false;
	for (size_t i = 0; i < N; i++)
		if (table[i].id != static_cast<TextId>(i) || !table[i].text)
			return false;
	return true;
}
static_assert(complete(kJapanese), "the Japanese table lists every text once, in the enum's order");
static_assert(complete(kEnglish), "the English table lists every text once, in the enum's order");

Language spoken = LANGUAGE_JA;

} // namespace

const char *TextIn(Language language, TextId id)
{
	int i = static_cast<int>(id);
	if (i < 0 || i >= TXT_COUNT)
		error2("Texts", __LINE__, "Text");
	return language == LANGUAGE_EN ? kEnglish[i].text : kJapanese[i].text;
}

const char *Text(TextId id) { return TextIn(spoken, id); }

Language GameLanguage() { return spoken; }

void SetGameLanguage(Language language) { spoken = language == LANGUAGE_EN ? LANGUAGE_EN : LANGUAGE_JA; }

const char *LanguageCode(Language language)
{
	switch (language) {
	case LANGUAGE_JA: return "ja";
	case LANGUAGE_EN: return "en";
	default: return nullptr;
	}
}

Language LanguageOfCode(const char *code)
{
	if (!code)
		return LANGUAGE_NONE;
	if (code[0] == 'j' && code[1] == 'a' && code[2] == '\0')
		return LANGUAGE_JA;
	if (code[0] == 'e' && code[1] == 'n' && code[2] == '\0')
		return LANGUAGE_EN;
	return LANGUAGE_NONE;
}

const char *LanguageName(Language language)
{
	return language == LANGUAGE_EN ? "English" : "\223\372\226{\214\352"; /* 日本語 */
}
