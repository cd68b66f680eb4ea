// CP932 <-> UTF-8 in the browser build. Its C library knows plain Shift-JIS
// but not code page 932, which differs in a few characters of the first
// row (the full-width tilde, minus, backslash and friends); those come from
// the table here, every other character from the C library, one at a time,
// so that the texts read and draw as on a desktop. Characters neither side
// knows are dropped, as the desktop's conversion does.
#include <iconv.h>

#include <cstring>

#include "kit/internal/Cp932.h"
#include "kit/kitText.h"

namespace {

struct Cp932Override {
	unsigned short code; // the two CP932 bytes
	unsigned int unicode;
};
constexpr Cp932Override kOverrides[] = {
	{0x815F, 0xFF3C}, {0x8160, 0xFF5E}, {0x8161, 0x2225}, {0x817C, 0xFF0D},
	{0x8191, 0xFFE0}, {0x8192, 0xFFE1}, {0x81CA, 0xFFE2},
};

// Appends n bytes; false when they do not fit (the last byte is kept for the NUL).
bool put(char *&dst, size_t &left, const char *bytes, size_t n)
{
	if (n >= left)
		return false;
	memcpy(dst, bytes, n);
	dst += n;
	left -= n;
	return true;
}

// One character through the C library's Shift-JIS: its bytes in out, or 0
// bytes when the character has no place on the other side.
size_t viaLibrary(iconv_t cd, const char *in, size_t n, char *out, size_t outSize)
{
	char *src = const_cast<char *>(in);
	char *dst = out;
	size_t srcLeft = n, dstLeft = outSize;
	iconv(cd, nullptr, nullptr, nullptr, nullptr);
	// The C library writes '*' for a character Shift-JIS has no place for
	// and counts it as a conversion it could not reverse: that is a
	// character dropped too, not a '*' the player typed.
	size_t irreversible = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
	if (irreversible == static_cast<size_t>(-1) || irreversible != 0 || srcLeft != 0)
		return 0;
	return static_cast<size_t>(dst - out);
}

size_t encodeUtf8(unsigned int u, char *out)
{
	if (u < 0x800) {
		out[0] = static_cast<char>(0xC0 | (u >> 6));
		out[1] = static_cast<char>(0x80 | (u & 0x3F));
		return 2;
	}
	out[0] = static_cast<char>(0xE0 | (u >> 12));
	out[1] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
	out[2] = static_cast<char>(0x80 | (u & 0x3F));
	return 3;
}

unsigned int decodeUtf8(const unsigned char *s, int n)
{
	if (n == 2)
		return ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
	if (n == 3)
		return ((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
	return 0;
}

// The two converters are opened on first use and kept, as on Linux: every
// DrawString converts.
iconv_t converter(bool fromCp932)
{
	static iconv_t toUtf8 = reinterpret_cast<iconv_t>(-1);
	static iconv_t fromUtf8 = reinterpret_cast<iconv_t>(-1);
	iconv_t &cd = fromCp932 ? toUtf8 : fromUtf8;
	if (cd == reinterpret_cast<iconv_t>(-1))
		cd = fromCp932 ? iconv_open("UTF-8", "SHIFT_JIS") : iconv_open("SHIFT_JIS", "UTF-8");
	return cd;
}

} // namespace

bool kitCp932ToUtf8(const char *cp932, char *out, size_t outSize)
{
	if (!out || outSize == 0)
		return false;
	out[0] = 0;
	if (!cp932)
		return false;
	iconv_t cd = converter(true);
	if (cd == reinterpret_cast<iconv_t>(-1))
		return false;
	const unsigned char *s = reinterpret_cast<const unsigned char *>(cp932);
	size_t n = strlen(cp932);
	char *dst = out;
	size_t left = outSize;
	bool ok = true;
	for (size_t i = 0; i < n && ok;) {
		size_t len = kitIsCp932Lead(s[i]) && i + 1 < n ? 2 : 1;
		char buf[8];
		size_t got = 0;
		if (len == 2) {
			unsigned short code = static_cast<unsigned short>(s[i] << 8 | s[i + 1]);
			for (const Cp932Override &o : kOverrides)
				if (o.code == code)
					got = encodeUtf8(o.unicode, buf);
		}
		if (got == 0)
			got = viaLibrary(cd, cp932 + i, len, buf, sizeof buf);
		ok = put(dst, left, buf, got);
		i += len;
	}
	*dst = 0;
	return ok;
}

bool kitUtf8ToCp932(const char *utf8, char *out, size_t outSize)
{
	if (!out || outSize == 0)
		return false;
	out[0] = 0;
	if (!utf8)
		return false;
	iconv_t cd = converter(false);
	if (cd == reinterpret_cast<iconv_t>(-1))
		return false;
	const unsigned char *s = reinterpret_cast<const unsigned char *>(utf8);
	size_t n = strlen(utf8);
	char *dst = out;
	size_t left = outSize;
	bool ok = true;
	for (size_t i = 0; i < n && ok;) {
		size_t len = static_cast<size_t>(kitUtf8Length(s[i]));
		if (i + len > n)
			len = n - i;
		unsigned int u = decodeUtf8(s + i, static_cast<int>(len));
		char buf[8];
		size_t got = 0;
		for (const Cp932Override &o : kOverrides)
			if (u != 0 && o.unicode == u) {
				buf[0] = static_cast<char>(o.code >> 8);
				buf[1] = static_cast<char>(o.code & 0xFF);
				got = 2;
			}
		if (got == 0)
			got = viaLibrary(cd, utf8 + i, len, buf, sizeof buf);
		ok = put(dst, left, buf, got);
		i += len;
	}
	*dst = 0;
	return ok;
}
