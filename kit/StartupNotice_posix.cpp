// Fatal reports before the window opens, on Linux and other POSIX systems:
// the report's line on the terminal (and in the log) is all there is.
#include "kit/kitStartupNotice.h"

void kitShowStartupFailure(const char *) {}
