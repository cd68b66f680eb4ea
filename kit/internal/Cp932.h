// CP932 <-> UTF-8 (kit/Cp932_*.cpp, one per platform), for the texts the
// game hands the kit: strings, font names, the window title, fatal reports.
// kit/kitTest.h gives the conversions to tests too. Where a CP932
// character starts is kitIsCp932Lead (kit/kitText.h), which the game uses
// as well.
#pragma once

#include <cstddef>

#include "kit/kitText.h"

// The length in bytes of the UTF-8 character that starts with this byte (1
// for a byte that starts none, so that a walk over damaged text goes on).
inline int kitUtf8Length(unsigned char c) { return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1; }

// False when the text does not fit in outSize bytes with its terminator;
// unconvertible characters are dropped.
bool kitCp932ToUtf8(const char *cp932, char *out, size_t outSize);
bool kitUtf8ToCp932(const char *utf8, char *out, size_t outSize);
