// Text formatting into pool memory, and text lines over byte queues.
#include "core/Tools.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/System.h"

// The buffer starts a little larger than the format and doubles until the
// formatted text fits; texts are short, so the first try nearly always wins.
char *xcout(const char *format, ...)
{
	long long n = static_cast<long long>(strlen(format)) + 128;
	for (;;) {
		char *buffer = static_cast<char *>(memAlloc(static_cast<int>(n + 20)));
		va_list args;
		va_start(args, format);
		int length = vsnprintf(buffer, n + 10, format, args);
		va_end(args);
		buffer[n + 10] = 0;
		if (length >= 0 && length <= n)
			return buffer;
		memFree(buffer);
		if (n > 1050000000)
			error2("Tools", __LINE__, "xcout");
		n *= 2;
	}
}
