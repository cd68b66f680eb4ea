// CP932 <-> UTF-8 through the Windows code page tables. As with iconv on
// Linux, a character the other side has no place for is dropped and the
// text goes on after it; a text that does not fit stops at the last whole
// character and the conversion reports false.
#include <windows.h>

#include <cstring>

#include "kit/internal/Cp932.h"

constexpr UINT kCp932 = 932;

// Length of the character starting at s (at most left bytes) in the source
// encoding: CP932 lead bytes take a second byte, UTF-8 by its first byte.
static size_t charLength(UINT page, const unsigned char *s, size_t left)
{
	size_t n = 1;
	if (page == kCp932)
		n = kitIsCp932Lead(s[0]) ? 2 : 1;
	else
		n = kitUtf8Length(s[0]);
	return n > left ? left : n;
}

// The code page table gives the single bytes 0x80, 0xA0 and 0xFD to 0xFF
// private characters of their own, where iconv's CP932 has none: both
// directions drop them, so the same text converts the same on every system.
static bool unassigned(wchar_t c) { return c == 0x80 || (c >= 0xF8F0 && c <= 0xF8F3); }

static bool convert(UINT from, UINT to, const char *in, char *out, size_t outSize)
{
	if (!out || outSize == 0)
		return false;
	out[0] = 0;
	if (!in)
		return false;
	const unsigned char *src = reinterpret_cast<const unsigned char *>(in);
	size_t left = strlen(in);
	size_t used = 0;
	while (left > 0) {
		size_t n = charLength(from, src, left);
		wchar_t wide[2];
		int wn = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, reinterpret_cast<const char *>(src),
		                             static_cast<int>(n), wide, 2);
		if (wn <= 0 && from == kCp932)
			n = 1; // not a character after all: drop the lead byte alone
		src += n;
		left -= n;
		if (wn <= 0 || unassigned(wide[0]))
			continue;
		char bytes[8];
		BOOL lost = FALSE;
		int bn = WideCharToMultiByte(to, to == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS, wide, wn, bytes, sizeof bytes,
		                             nullptr, to == CP_UTF8 ? nullptr : &lost);
		if (bn <= 0 || lost)
			continue;
		if (used + bn > outSize - 1) {
			out[used] = 0;
			return false;
		}
		memcpy(out + used, bytes, bn);
		used += bn;
	}
	out[used] = 0;
	return true;
}

bool kitCp932ToUtf8(const char *cp932, char *out, size_t outSize)
{
	return convert(kCp932, CP_UTF8, cp932, out, outSize);
}

bool kitUtf8ToCp932(const char *utf8, char *out, size_t outSize)
{
	return convert(CP_UTF8, kCp932, utf8, out, outSize);
}
