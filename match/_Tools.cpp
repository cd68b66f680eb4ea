// The rate texts of the scoreboard and the records screen, and the
// full-width digit conversion they are shown through: the Japanese game's
// own forms, and the box-score forms of the English game. The scoreboard
// and the records screen call them every frame they draw.
#include "match/_Tools.h"

#include <cstring>

#include "core/System.h"
#include "core/Texts.h"
#include "core/Tools.h"

namespace {

constexpr int kZenkakuBufferSize = 1000;

// Counts from the save record or the match are shown as they are; a value
// outside 0..2,100,000,000 is pulled back into that range first.
long long ClampCount(int value)
{
	if (value < 0)
		return 0;
	if (value > kSizeLimit)
		return kSizeLimit;
	return value;
}

char *Copied(const char *text) { return static_cast<char *>(memClone(static_cast<int>(strlen(text)) + 1, text)); }

// A rate as box scores print it. Rounded to the nearest thousandth (a fan
// knows two hits in three at-bats as .667), but a rate short of perfect
// never reads 1.000. The counts come clamped; their sum for a winning rate
// needs 64 bits, as n * 2000 does.
char *FanRate(long long n, long long d)
{
	if (d == 0)
		return Copied(".000");
	if (n >= d)
		return Copied("1.000");
	long long r = (n * 2000 + d) / (2 * d);
	if (r > 999)
		r = 999;
	return xcout(".%03d", static_cast<int>(r));
}

// An earned-run average as box scores print it: two decimals, rounded. The
// scoreboard's slot holds five characters, so from 100 on it keeps one
// decimal, and from 1000 it shows only that the average is that high.
char *FanEra(long long runs, long long innings)
{
	if (innings == 0)
		return Copied("-.--");
	long long hundredths = (runs * 1800 + innings) / (2 * innings);
	if (hundredths < 10000)
		return xcout("%d.%02d", static_cast<int>(hundredths / 100), static_cast<int>(hundredths % 100));
	long long tenths = (runs * 180 + innings) / (2 * innings);
	if (tenths < 10000)
		return xcout("%d.%d", static_cast<int>(tenths / 10), static_cast<int>(tenths % 10));
	return Copied("999+");
}

bool English() { return GameLanguage() == LANGUAGE_EN; }

} // namespace

char *GetDaritsu(int numerator, int denominator)
{
	long long n = ClampCount(numerator);
	long long d = ClampCount(denominator);
	// 64 bits hold n * 1000 for every count the game keeps.
	long long r = d == 0 ? 0 : n * 1000 / d;
	if (r >= 1000)
		return static_cast<char *>(memClone(3, "1."));
	// Truncated, never rounded: two hits in three at-bats are .666.
	return xcout(".%03d", static_cast<int>(r));
}

char *GetBougyoritsu(int runs, int innings)
{
	long long r = ClampCount(runs);
	long long n = ClampCount(innings);
	if (n == 0)
		return static_cast<char *>(memClone(5, "----"));
	long long e = r * 900 / n; // the average times 100
	if (e > 99999)
		e = 99999;
	char *t = xcout("%d.%02d", static_cast<int>(e / 100), static_cast<int>(e % 100));
	int length = 0;
	while (t[length] != '\0')
		length++;
	if (length < 4)
		error2("_Tools", __LINE__, "GetBougyoritsu");
	// Four characters always: two decimals below 10, one below 100, none
	// from 100 on.
	t[4] = '\0';
	return t;
}

char *GetRateText(int numerator, int denominator)
{
	if (!English())
		return GetDaritsu(numerator, denominator);
	return FanRate(ClampCount(numerator), ClampCount(denominator));
}

char *GetWinRateText(int wins, int losses, int games)
{
	if (!English())
		return GetDaritsu(wins, games); // draws count as not won
	return FanRate(ClampCount(wins), ClampCount(wins) + ClampCount(losses));
}

char *GetEraText(int runs, int innings)
{
	if (!English())
		return GetBougyoritsu(runs, innings);
	return FanEra(ClampCount(runs), ClampCount(innings));
}

char *GetCountText(int count)
{
	char *text = xcout(Text(TXT_RECORD_COUNT), count);
	if (!English())
		return text;
	// A comma before every group of three digits from the right.
	int digits = static_cast<int>(strlen(text));
	int sign = text[0] == '-' ? 1 : 0;
	char grouped[32];
	int k = 0;
	for (int i = 0; i < digits && k < static_cast<int>(sizeof grouped) - 2; i++) {
		if (i > sign && (digits - i) % 3 == 0)
			grouped[k++] = ',';
		grouped[k++] = text[i];
	}
	grouped[k] = '\0';
	memFree(text);
	return Copied(grouped);
}

const char *ShownNumber(const char *text)
{
	if (English())
		return text;
	return ToZenkaku(text);
}

char *ToZenkaku(const char *text)
{
	static char *buffer = nullptr;
	if (!text)
		error2("_Tools", __LINE__, "ToZenkaku");
	if (!buffer)
		buffer = static_cast<char *>(memAlloc(kZenkakuBufferSize));
	int length = 0;
	for (const char *p = text; *p != '\0'; p++) {
		bool digit = *p >= '0' && *p <= '9';
		// Room for this character and the terminator; a longer text would
		// run past the buffer.
		if (length + (digit ? 2 : 1) >= kZenkakuBufferSize)
			error2("_Tools", __LINE__, "ToZenkaku");
		if (digit) {
			// Full-width zero is 0x82 0x4F; the other digits follow it.
			buffer[length++] = static_cast<char>(0x82);
			buffer[length++] = static_cast<char>(0x4F + (*p - '0'));
		} else {
			buffer[length++] = *p;
		}
	}
	buffer[length] = '\0';
	return buffer;
}
