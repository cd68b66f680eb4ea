// The message pump: every pending window event is handled here and handed
// to the part it is for (the controller, the input, the key-input line),
// and a closed window is noted, as is the web page's asking for the game's
// help. While the window is minimised or hidden the pump waits: the game's
// frames stand still, the sound is paused and the process sleeps. The game pumps with ProcessMessage (kit/kitWindow.h);
// the key-input line pumps through it too.
#include <SDL.h>

#include "kit/internal/Controller.h"
#include "kit/internal/EventPump.h"
#include "kit/internal/Flip.h"
#include "kit/internal/Input.h"
#include "kit/internal/KeyInputLine.h"
#include "kit/internal/Pacing.h"
#include "kit/internal/Platform.h"
#include "kit/internal/Present.h"
#include "kit/internal/Record.h"
#include "kit/internal/Script.h"
#include "kit/internal/Sound.h"
#include "kit/internal/Start.h"
#include "kit/internal/Window.h"
#include "kit/kit.h"

static bool windowClosed = false; // the player (or the script) closed the window
static int inPump = 0;            // above 0 while the window's messages are handled
static int scriptHideTicks = 0;
static bool waitingHidden = false;

bool kitWindowClosed() { return windowClosed; }
void kitMarkWindowClosed() { windowClosed = true; }
bool kitInPump() { return inPump > 0; }
void kitPumpHideWindow(int ticks) { scriptHideTicks = ticks; }

void kitPumpStart()
{
	windowClosed = false;
	waitingHidden = false;
}

void kitPumpStop() { scriptHideTicks = 0; }

// While the window cannot be seen the game's frames stand still: this
// returns only when it is shown again (or closed), and meanwhile the
// process sleeps in the event wait and the sound is paused.
static void waitWhileHidden()
{
	if (windowClosed)
		kitRecordClose();
	if (waitingHidden || !kitStarted())
		return;
	if (scriptHideTicks <= 0 && !kitWindowHidden())
		return;
	waitingHidden = true;
	kitSoundPause(true);
	kitWindowLogAdd("hidden at frame %d", kitFlipCount());
	if (scriptHideTicks > 0) {
		// A scripted minimise lasts its ticks of 1/60 s.
		for (; scriptHideTicks > 0; scriptHideTicks--)
			SDL_Delay(1000 / 60);
	} else {
		while (!windowClosed && kitWindowHidden()) {
			SDL_WaitEventTimeout(nullptr, 500);
			kitPumpEvents();
		}
	}
	kitWindowLogAdd("shown at frame %d", kitFlipCount());
	kitSoundPause(false);
	waitingHidden = false;
}

void kitPumpEvents()
{
	inPump++;
	kitScriptMessages();
	if (kitPlatformCloseRequested())
		windowClosed = true;
	// The page's How to play button: a tap of the help key, seen at the
	// next sample (a script stays the only input, as for a controller).
	if (kitPlatformHelpAsked() && !kitScriptActive()) {
		kitInputKey(KIT_KEY_HELP, true);
		kitInputKey(KIT_KEY_HELP, false);
	}
	SDL_Event e;
	while (SDL_PollEvent(&e)) {
		// A recording notes the window's focus as the player changes it.
		if (e.type == SDL_WINDOWEVENT && !kitScriptActive() &&
		    (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST))
			kitRecordFocus(e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
		kitControllerEvent(e);
		switch (e.type) {
		case SDL_QUIT:
			windowClosed = true;
			break;
		case SDL_WINDOWEVENT:
			kitPresentAnew(); // shown, exposed, resized, moved: present the next frame anew
			if (e.window.event == SDL_WINDOWEVENT_CLOSE)
				windowClosed = true;
			else if (e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
				kitPacingChoose();
			kitInputDeviceEvent(e);
			break;
		case SDL_TEXTINPUT:
		case SDL_TEXTEDITING:
			if (!kitScriptActive())
				kitKeyInputLineEvent(e);
			break;
		default:
			kitInputDeviceEvent(e);
			break;
		}
	}
	inPump--;
	waitWhileHidden();
}

int ProcessMessage()
{
	if (!kitStarted())
		return -1;
	kitPumpEvents();
	return windowClosed ? -1 : 0;
}
