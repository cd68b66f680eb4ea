// The window part's hooks in the browser. The game's frame loop never
// returns to the browser on its own, so at the end of every flip the kit
// suspends it (Asyncify) until the page's next animation frame: the page
// (web/game-side.js) keeps the 60-a-second timeline and resolves the wait.
// The canvas is the window; its size on the page is the page's business,
// so the kit never makes it resizable or full screen itself. Closing or
// reloading the page is the window's close: the page sets a flag and wakes
// the waiting frame, and the game ends as it does when a window closes.
//
// The page's own lines (the sound and storage notices, the full-screen
// button) follow the game's language, which the game tells the kit. The
// page's How to play button sets the hook hurlbatHelpAsked; the message pump
// takes it as a tap of the help key, so the game shows its own card.
//
// Under Node (the headless build) there is no page: nothing waits and
// nothing closes but the script.
#include <emscripten.h>

#include "kit/internal/Platform.h"
#include "kit/internal/Start.h"

// The page's hooks are named in web/hooks.js.
EM_JS(int, kitWebHasPage, (), { return hurlbatHook('hurlbatNextFrame') ? 1 : 0; });
EM_JS(int, kitWebClosing, (), { return hurlbatHook('hurlbatClosing') ? 1 : 0; });
EM_ASYNC_JS(void, kitWebNextFrame, (), { await hurlbatHook('hurlbatNextFrame')(); });
// The page (web/page.js) says its own lines in the game's language; under
// Node nobody listens.
EM_JS(void, kitWebLanguage, (const char *code), {
	var language = hurlbatHook('hurlbatLanguage');
	if (language)
		language(UTF8ToString(code));
});

// Read and cleared: one press of the page's button is one tap.
EM_JS(int, kitWebHelpAsked, (), {
	var asked = hurlbatHook('hurlbatHelpAsked') ? 1 : 0;
	if (asked)
		Module.hurlbatHelpAsked = false;
	return asked;
});

Uint32 kitPlatformWindowFlags(Uint32 flags) { return flags & ~(SDL_WINDOW_RESIZABLE | SDL_WINDOW_FULLSCREEN_DESKTOP); }

bool kitPlatformPacesFrames() { return kitWebHasPage() != 0; }

void kitPlatformFrameEnd()
{
	if (!kitHeadless() && kitWebHasPage() && !kitWebClosing())
		kitWebNextFrame();
}

bool kitPlatformCloseRequested() { return kitWebClosing() != 0; }

void kitPlatformLanguage(const char *code) { kitWebLanguage(code); }

bool kitPlatformHelpAsked() { return kitWebHelpAsked() != 0; }
