// The rate texts of the scoreboard and the records screen, and the
// full-width digits they are shown with.
#include <string>

#include "core/System.h"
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
