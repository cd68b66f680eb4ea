// CP932 <-> UTF-8 (kit/Cp932_*.cpp, one per platform), for the texts the
// game hands the kit: strings, font names, the window title, fatal reports.
// (Also in kit/kitTest.h, for tests.)
#pragma once

#include <cstddef>

// False when the text does not fit in outSize bytes with its terminator;
// unconvertible characters are dropped.
bool kitCp932ToUtf8(const char *cp932, char *out, size_t outSize);
bool kitUtf8ToCp932(const char *utf8, char *out, size_t outSize);
