// Fatal reports before the window opens, on Windows: a GUI program started
// from Explorer has no terminal for the report's line, so it also shows in
// a message box (which SDL can show before it is started).
#include <SDL.h>

#include "kit/internal/Cp932.h"
#include "kit/internal/Start.h"
#include "kit/kitStartupNotice.h"

void kitShowStartupFailure(const char *cp932Text)
{
	if (kitHeadlessAsked() || !cp932Text)
		return;
	char utf8[1024];
	kitCp932ToUtf8(cp932Text, utf8, sizeof utf8);
	SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Hurlbat", utf8, nullptr);
}
