// The English texts fit where the game draws them: every label, name and
// number at its largest ends before the next text or the screen's edge, in
// the game's own font. Drawn widths are measured by the kit, as drawn.
#include <string>
#include <vector>

#include "core/Main.h"
#include "core/Texts.h"
#include "core/Tools.h"
#include "core/System.h"
#include "kit/kit.h"
#include "kit/kitTest.h"
#include "match/_Tools.h"
#include "support/TestSupport.h"

namespace {

class EnglishFit : public ::testing::Test {
      protected:
	void SetUp() override
	{
		kitScriptLines("5000 close\n");
		ASSERT_EQ(DxLib_Init(), 0);
		ResetFont();
		SetGameLanguage(LANGUAGE_EN);
	}
	void TearDown() override
	{
		SetGameLanguage(LANGUAGE_JA);
		DxLib_End();
	}

	// The right end of a text drawn at x: the column after its last
	// letter's, 320 for a text that ends at the screen's edge.
	static int rightEnd(int x, const std::string &text) { return x + GetDrawStringWidth(text.c_str(), -1); }
};

std::string formatted(const char *format, int value)
{
	char *text = xcout(format, value);
	std::string s = text;
	memFree(text);
	return s;
}

std::string taken(char *text)
{
	std::string s = text;
	memFree(text);
	return s;
}

} // namespace

TEST_F(EnglishFit, ScoreboardLabelsEndBeforeTheirNumbers)
{
	// Runs' and counts' three digits start at x 296, the rates at x 285.
	struct Row {
		TextId id;
		int before;
	};
	for (Row r : {Row{TXT_CPU_TEAM, 296}, Row{TXT_HIT_POINTS, 296}, Row{TXT_STRIKES, 296},
	              Row{TXT_BATTING_AVERAGE, 285}, Row{TXT_EARNED_RUN_AVERAGE, 285}}) {
		int end = rightEnd(228, Text(r.id));
		EXPECT_GT(end, 228) << Text(r.id);
		EXPECT_LE(end, r.before - 2) << Text(r.id);
	}
	// Both halves of every inning, within the screen.
	for (int inning = 1; inning <= 9; inning++)
		for (TextId half : {TXT_INNING_TOP, TXT_INNING_BOTTOM})
			EXPECT_LE(rightEnd(255, formatted(Text(half), inning)), 320) << inning;
}

TEST_F(EnglishFit, NumbersAtTheirLargestStayOnTheScreen)
{
	// Counts as the scoreboard places them (one digit at 307, two at 298,
	// three at 296), the largest of each width.
	EXPECT_LE(rightEnd(307, "9"), 320);
	EXPECT_LE(rightEnd(298, "99"), 320);
	EXPECT_LE(rightEnd(296, "999"), 320);
	// The rates in each of their forms, with the widest digits: ".888",
	// "1.000", "-.--", "88.88", "888.8", "999+".
	std::vector<std::string> rates = {taken(GetRateText(888, 1000)), taken(GetRateText(1, 1)),
	                                  taken(GetEraText(0, 0)),         taken(GetEraText(8888, 900)),
	                                  taken(GetEraText(8888, 90)),     taken(GetEraText(kSizeLimit, 1))};
	for (const std::string &rate : rates)
		EXPECT_LE(rightEnd(285, ShownNumber(rate.c_str())), 320) << rate;
	// The records' counts at x 160, up to the largest kept, with separators.
	EXPECT_EQ(taken(GetCountText(kSizeLimit)), "2,100,000,000");
	EXPECT_LE(rightEnd(160, taken(GetCountText(kSizeLimit))), 320);
}

TEST_F(EnglishFit, TheLongestNameIsCutBeforeTheRuns)
{
	// Ten of the widest letters: the scoreboard writes what fits before x 296.
	const char *name = "WWWWWWWWWW";
	int bytes = FittingBytes(name, 295 - 228);
	EXPECT_GT(bytes, 0);
	EXPECT_LT(bytes, 10);
	EXPECT_LE(228 + GetDrawStringWidth(name, bytes), 295);
	EXPECT_GT(228 + GetDrawStringWidth(name, bytes + 1), 295);
	// A name that fits is written whole; a two-byte letter is never split.
	EXPECT_EQ(FittingBytes("Ann", 67), 3);
	const std::string kana = sjis("あああああ");
	EXPECT_EQ(FittingBytes(kana.c_str(), 67) % 2, 0);
}

TEST_F(EnglishFit, TheNameEntrysDefaultAndTheSwitchFitTheirPlaces)
{
	// The name box reaches from x 75 to 270 in the 36-pixel font.
	SetFontSize(36);
	EXPECT_LE(rightEnd(75, Text(TXT_DEFAULT_NAME)), 270);
	ResetFont();
	// The switch's label, right-aligned at 316, stays in its corner.
	for (Language l : {LANGUAGE_JA, LANGUAGE_EN}) {
		int width = GetDrawStringWidth(LanguageName(l), -1);
		EXPECT_GT(width, 0);
		EXPECT_GE(316 - width, 266) << LanguageCode(l);
	}
}

// The report and save lines are written in the debug lines' small edged
// Gothic, which wraps a line wider than the screen: each fixed line fits
// whole, so that none breaks inside a word.
TEST_F(EnglishFit, TheReportsFixedLinesFitTheScreenInTheDebugFont)
{
	ChangeFont("IPAGothic", -1);
	SetFontSize(12);
	ChangeFontType(3);
	for (TextId id : {TXT_FATAL_HEADLINE, TXT_FATAL_PLEASE_REPORT, TXT_FATAL_PRESS_ESCAPE, TXT_SAVE_NOT_WRITTEN,
	                  TXT_SAVE_LOST}) {
		int width = GetDrawStringWidth(Text(id), -1);
		EXPECT_GT(width, 0) << Text(id);
		EXPECT_LE(width, 318) << Text(id);
	}
	ResetFont();
}
