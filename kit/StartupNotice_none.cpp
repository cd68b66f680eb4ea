// Fatal reports before the window opens, everywhere but on Windows (Linux,
// the browser): the report's line on the terminal, the log or the page's
// console is all there is, so nothing more is shown.
#include "kit/kitStartupNotice.h"

void kitShowStartupFailure(const char *) {}
