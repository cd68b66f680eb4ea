// Texts of the match shared by the scoreboard and the records screen: the
// CPU team's name, the inning halves, the rate texts (batting average,
// earned-run average) and the full-width digits every shown number uses.
#pragma once

// Shift-JIS texts.
inline constexpr char kCpuTeamName[] = "\202\333\202\351\202\251\202\361\202\307"; /* ぽるかんど */
inline constexpr char kHalfTopText[] = "\225\134";                                  /* 表 */
inline constexpr char kHalfBottomText[] = "\227\240";                               /* 裏 */

// A three-decimal rate n / d, truncated: ".000" to ".999", or "1." from one
// up. New text; release it with memFree.
char *GetDaritsu(int numerator, int denominator);

// Runs per nine innings, always four characters ("4.50", "27.0", "108."),
// or "----" before any inning was pitched. New text; release it with memFree.
char *GetBougyoritsu(int runs, int innings);

// The text with its ASCII digits made full-width. The result lives in one
// buffer that the next call overwrites; never release it.
char *ToZenkaku(const char *text);
