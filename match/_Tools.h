// Texts of the match shared by the scoreboard and the records screen: the
// rate texts (batting average, earned-run average) and the digits every
// shown number uses, full-width in the Japanese game. (The words around
// them are in core/Texts.h.)
#pragma once

// A three-decimal rate n / d, truncated: ".000" to ".999", or "1." from one
// up. New text; release it with memFree.
char *GetDaritsu(int numerator, int denominator);

// Runs per nine innings, always four characters ("4.50", "27.0", "108."),
// or "----" before any inning was pitched. New text; release it with memFree.
char *GetBougyoritsu(int runs, int innings);

// The text with its ASCII digits made full-width. The result lives in one
// buffer that the next call overwrites; never release it.
char *ToZenkaku(const char *text);

// A number's text as the game shows it: through ToZenkaku in the Japanese
// game, whose numbers are full-width, and as it is (the same text) in the
// English one. Valid until the next call and as long as text is.
const char *ShownNumber(const char *text);
