// The rate texts of the scoreboard and the records screen, and the
// full-width digit conversion they are shown through. The scoreboard and
// the records screen call them every frame they draw.
#include "match/_Tools.h"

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

const char *ShownNumber(const char *text)
{
	if (GameLanguage() == LANGUAGE_EN)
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
