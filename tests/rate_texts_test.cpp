// The rate texts of the scoreboard and the records screen, and the
// full-width digits they are shown with; the English game's forms of the
// same numbers.
#include <string>

#include "core/System.h"
#include "core/Texts.h"
#include "match/_Tools.h"
#include "support/TestSupport.h"

namespace {

// Shift-JIS texts of the scoreboard: 表 ends in the byte of an ASCII
// backslash, ぽるかんど is five two-byte letters.
const char kHalfTopText[] = "\225\134";                                  /* 表 */
const char kCpuTeamName[] = "\202\333\202\351\202\251\202\361\202\307"; /* ぽるかんど */

// Takes a new text from the rate functions and releases it.
std::string Take(char *text)
{
	std::string s = text;
	memFree(text);
	return s;
}

std::string FullWidth(const std::string &digits)
{
	std::string out;
	for (char c : digits) {
		out += '\202';
		out += static_cast<char>(0x4F + (c - '0'));
	}
	return out;
}

} // namespace

TEST(RateTexts, BattingAverage)
{
	struct Case {
		int n, d;
		const char *text;
	} cases[] = {
		{0, 0, ".000"},
		{1, 3, ".333"},
		{2, 3, ".666"},
		{3, 3, "1."},
		{5, 3, "1."},
		{-4, 10, ".000"},
		{7, 0, ".000"},
		{1, 1000, ".001"},
		{999, 1000, ".999"},
		{5, -3, ".000"},
		// Large career counts: the product needs more than 32 bits.
		{3000000, 4000000, ".750"},
		{2099999999, 2100000000, ".999"},
		{2147483647, 2147483647, "1."},
	};
	for (const Case &c : cases)
		EXPECT_EQ(Take(GetDaritsu(c.n, c.d)), c.text) << c.n << " / " << c.d;
}

TEST(RateTexts, EarnedRunAverage)
{
	struct Case {
		int runs, innings;
		const char *text;
	} cases[] = {
		{0, 0, "----"},
		{7, 0, "----"},
		{7, -2, "----"},
		{0, 9, "0.00"},
		{1, 2, "4.50"},
		{1, 7, "1.28"},
		{3, 1, "27.0"},
		{12, 1, "108."},
		{200, 1, "999."},
		{-5, 9, "0.00"},
		{1, 9, "1.00"},
		{10, 9, "10.0"},
		{100, 9, "100."},
		// Large career counts: the product needs more than 32 bits.
		{3000000, 2700000, "10.0"},
		{2147483647, 2147483647, "9.00"},
		{2147483647, 1, "999."},
	};
	for (const Case &c : cases)
		EXPECT_EQ(Take(GetBougyoritsu(c.runs, c.innings)), c.text) << c.runs << " / " << c.innings;
}

TEST(RateTexts, FullWidthDigits)
{
	// Expected texts are built by appending: GCC 12 reads a text put in
	// front of a temporary string as an overlapping copy (-Wrestrict).
	EXPECT_EQ(std::string(ToZenkaku(".333")), std::string(".").append(FullWidth("333")));
	EXPECT_EQ(std::string(ToZenkaku("0123456789")), FullWidth("0123456789"));
	EXPECT_EQ(std::string(ToZenkaku("----")), "----");
	EXPECT_EQ(std::string(ToZenkaku("")), "");
	// Shift-JIS characters pass through byte for byte, whatever their bytes.
	std::string mixed = std::string(kHalfTopText) + "1" + kCpuTeamName;
	EXPECT_EQ(std::string(ToZenkaku(mixed.c_str())), std::string(kHalfTopText) + FullWidth("1") + kCpuTeamName);
	// The rate texts as the board shows them.
	EXPECT_EQ(std::string(ToZenkaku("1.")), FullWidth("1") + ".");
	EXPECT_EQ(std::string(ToZenkaku("27.0")), FullWidth("27") + "." + FullWidth("0"));
	// One buffer for the whole run, overwritten by each call.
	char *first = ToZenkaku("12");
	char *second = ToZenkaku("3");
	EXPECT_EQ(first, second);
	EXPECT_EQ(std::string(second), FullWidth("3"));
}

TEST(RateTexts, FullWidthTextMustFitItsBuffer)
{
	// 499 digits become 998 bytes and the terminator: the largest that fits.
	std::string fits(499, '7');
	EXPECT_EQ(std::string(ToZenkaku(fits.c_str())), FullWidth(fits));
	std::string tooLong(500, '7');
	EXPECT_FATAL(ToZenkaku(tooLong.c_str()), "_Tools", "ToZenkaku");
	std::string plain(1000, 'a');
	EXPECT_FATAL(ToZenkaku(plain.c_str()), "_Tools", "ToZenkaku");
}

// The English game's numbers, as box scores print them; the Japanese game
// keeps its own forms through the same calls.
TEST(RateTexts, EnglishNumbersAsFansReadThem)
{
	struct Case {
		const char *call;
		int a, b, c;
		const char *text;
	} cases[] = {
		{"rate", 0, 0, 0, ".000"},
		{"rate", 2, 5, 0, ".400"},
		{"rate", 1, 3, 0, ".333"},
		{"rate", 2, 3, 0, ".667"},      // rounded, not cut
		{"rate", 1, 2000, 0, ".001"},   // half a thousandth rounds up
		{"rate", 1, 2001, 0, ".000"},
		{"rate", 3, 3, 0, "1.000"},
		{"rate", 5, 3, 0, "1.000"},
		{"rate", 9999, 10000, 0, ".999"}, // short of perfect never reads 1.000
		{"rate", -4, 10, 0, ".000"},
		{"rate", 2099999999, 2100000000, 0, ".999"},
		// Wins over decisions: draws count for neither side of it.
		{"win", 1, 1, 3, ".500"},
		{"win", 0, 0, 2, ".000"},
		{"win", 3, 0, 5, "1.000"},
		{"win", 2100000000, 2100000000, 2100000000, ".500"}, // the sum needs more than 32 bits
		{"era", 0, 0, 0, "-.--"},
		{"era", 7, 0, 0, "-.--"},
		{"era", 0, 9, 0, "0.00"},
		{"era", 1, 2, 0, "4.50"},
		{"era", 1, 7, 0, "1.29"},
		{"era", 3, 1, 0, "27.00"},
		{"era", 10, 9, 0, "10.00"},
		{"era", 100, 9, 0, "100.0"},
		{"era", 12, 1, 0, "108.0"},
		{"era", 1111, 10, 0, "999.9"},
		{"era", 11111, 100, 0, "999+"}, // 999.99 rounds to 1000.0
		{"era", 200, 1, 0, "999+"},
		{"era", 2147483647, 1, 0, "999+"},
		{"count", 0, 0, 0, "0"},
		{"count", 999, 0, 0, "999"},
		{"count", 1000, 0, 0, "1,000"},
		{"count", 1234567, 0, 0, "1,234,567"},
		{"count", 2100000000, 0, 0, "2,100,000,000"},
		{"count", -1000, 0, 0, "-1,000"},
	};
	SetGameLanguage(LANGUAGE_EN);
	for (const Case &c : cases) {
		std::string call = c.call;
		char *text = call == "rate"  ? GetRateText(c.a, c.b)
		             : call == "win" ? GetWinRateText(c.a, c.b, c.c)
		             : call == "era" ? GetEraText(c.a, c.b)
		                             : GetCountText(c.a);
		EXPECT_EQ(Take(text), c.text) << c.call << " " << c.a << " " << c.b << " " << c.c;
	}
	SetGameLanguage(LANGUAGE_JA);
	EXPECT_EQ(Take(GetRateText(2, 3)), ".666");
	EXPECT_EQ(Take(GetWinRateText(1, 1, 3)), ".333"); // the draw counts as a game not won
	EXPECT_EQ(Take(GetEraText(12, 1)), "108.");
	EXPECT_EQ(Take(GetEraText(0, 0)), "----");
	EXPECT_EQ(Take(GetCountText(3)), "003");
	EXPECT_EQ(Take(GetCountText(1000)), "1000");
}
