// Texts of the match shared by the scoreboard and the records screen: the
// rate texts (batting average, earned-run average) and the digits every
// shown number uses, full-width in the Japanese game. (The words around
// them are in core/Texts.h.)
//
// The Japanese game shows its numbers as it always has (GetDaritsu,
// GetBougyoritsu, counts of at least three digits). The English game shows
// them as a baseball fan reads them in a box score: rates with three
// decimals, rounded (".400", ".667", "1.000"), earned-run averages with two
// ("4.50", "27.00"), counts with thousands separators ("2,100,000,000").
// The Get...Text functions below give each number in the language the
// game speaks.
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

// A rate n / d in the game's language: GetDaritsu's text in Japanese; in
// English ".000" to ".999" rounded to the nearest thousandth, "1.000" only
// for a perfect rate (n at least d), ".000" when d is 0. New text; release
// it with memFree.
char *GetRateText(int numerator, int denominator);

// The career's winning rate. Japanese: wins over games, a draw counting as
// a game not won. English: the "PCT" of the standings, wins over decisions
// (wins + losses), a draw counting for neither. New text; release it with
// memFree.
char *GetWinRateText(int wins, int losses, int games);

// Runs allowed per nine innings in the game's language: GetBougyoritsu's
// text in Japanese. English: rounded to two decimals below 100 ("4.50",
// "27.00"), to one from 100 ("108.0"), "999+" from 999.95 on, and "-.--"
// before any inning was pitched; never wider than five characters. New
// text; release it with memFree.
char *GetEraText(int runs, int innings);

// A career count on the records screen: at least three digits in Japanese
// ("003"), with thousands separators in English ("1,000"). New text;
// release it with memFree.
char *GetCountText(int count);
