// CP932 <-> UTF-8 through the C library's iconv (Linux). A character the
// other side has no place for is dropped; the text goes on after it.
#include <iconv.h>

#include <cerrno>
#include <cstring>

#include "kit/internal/Cp932.h"

// The two converters are opened on first use and kept: every DrawString
// converts, and opening one costs far more than a short conversion.
static iconv_t converter(bool fromCp932)
{
	static iconv_t toUtf8 = reinterpret_cast<iconv_t>(-1);
	static iconv_t toCp932 = reinterpret_cast<iconv_t>(-1);
	iconv_t &cd = fromCp932 ? toUtf8 : toCp932;
	if (cd == reinterpret_cast<iconv_t>(-1))
		cd = fromCp932 ? iconv_open("UTF-8", "CP932") : iconv_open("CP932", "UTF-8");
	return cd;
}

static bool convert(const char *from, const char *in, char *out, size_t outSize)
{
	if (!out || outSize == 0)
		return false;
	out[0] = 0;
	if (!in)
		return false;
	iconv_t cd = converter(strcmp(from, "CP932") == 0);
	if (cd == reinterpret_cast<iconv_t>(-1))
		return false;
	iconv(cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
	char *src = const_cast<char *>(in);
	size_t srcLeft = strlen(in);
	char *dst = out;
	size_t dstLeft = outSize - 1;
	bool ok = true;
	while (srcLeft > 0) {
		if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1))
			break;
		if (errno == E2BIG) {
			ok = false;
			break;
		}
		// A byte or character the other side has no place for: skip it.
		size_t skip = 1;
		if (strcmp(from, "UTF-8") == 0) {
			unsigned char c = static_cast<unsigned char>(*src);
			skip = kitUtf8Length(c);
		}
		if (skip > srcLeft)
			skip = srcLeft;
		src += skip;
		srcLeft -= skip;
	}
	*dst = 0;
	return ok;
}

bool kitCp932ToUtf8(const char *cp932, char *out, size_t outSize)
{
	return convert("CP932", cp932, out, outSize);
}

bool kitUtf8ToCp932(const char *utf8, char *out, size_t outSize)
{
	return convert("UTF-8", utf8, out, outSize);
}

