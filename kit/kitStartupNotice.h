// The start-up notice (kit/StartupNotice_*.cpp): a fatal report made before
// the window opens, shown where the player can see it.
#pragma once

// A message box on Windows (a GUI program has no terminal), nothing more
// elsewhere, where the report's terminal line is enough. Headless runs
// never show a box. Text in CP932.
void kitShowStartupFailure(const char *cp932Text);
