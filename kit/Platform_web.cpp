// The window part's hooks in the browser. The game's frame loop never
// returns to the browser on its own, so at the end of every flip the kit
// suspends it (Asyncify) until the page's next animation frame: the page
// (web/pre.js) keeps the 60-a-second timeline and resolves the wait.
// The canvas is the window; its size on the page is the page's business,
// so the kit never makes it resizable or full screen itself. Closing or
// reloading the page is the window's close: the page sets a flag and wakes
// the waiting frame, and the game ends as it does when a window closes.
//
// Under Node (the headless build) there is no page: nothing waits and
// nothing closes but the script.
#include <emscripten.h>

#include "kit/internal/Platform.h"
#include "kit/internal/Start.h"

EM_JS(int, kitWebHasPage, (), { return typeof Module.hurlbatNextFrame === 'function' ? 1 : 0; });
EM_JS(int, kitWebClosing, (), { return Module.hurlbatClosing ? 1 : 0; });
EM_ASYNC_JS(void, kitWebNextFrame, (), { await Module.hurlbatNextFrame(); });

Uint32 kitPlatformWindowFlags(Uint32 flags) { return flags & ~(SDL_WINDOW_RESIZABLE | SDL_WINDOW_FULLSCREEN_DESKTOP); }

bool kitPlatformPacesFrames() { return kitWebHasPage() != 0; }

void kitPlatformFrameEnd()
{
	if (!kitHeadless() && kitWebHasPage() && !kitWebClosing())
		kitWebNextFrame();
}

bool kitPlatformCloseRequested() { return kitWebClosing() != 0; }
