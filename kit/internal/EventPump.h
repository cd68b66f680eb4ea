// The message pump (kit/EventPump.cpp): every window event is handled
// here and handed to the part it is for, and while the window is hidden
// the pump waits. ProcessMessage and the key-input line pump; the script
// and the pump itself close the window.
#pragma once

// Handles every pending window event.
void kitPumpEvents();

// Whether the window has been closed: by the player, the page, a script's
// close line or the end of a script. Marking it closed only notes the
// close for the game's next ProcessMessage; the window itself goes with
// the kit's end (kitWindowDestroy, kit/Window.cpp).
bool kitWindowClosed();
void kitMarkWindowClosed();

// Whether the window's messages are being handled now (keys that arrive
// then are recorded as coming from the keyboard).
bool kitInPump();

// A script's minimize line: the window counts as hidden for these ticks
// of 1/60 s at the next pump.
void kitPumpHideWindow(int ticks);

// From the kit's start and end: the window opens unclosed and not waiting;
// a pending scripted minimize goes with the run.
void kitPumpStart();
void kitPumpStop();
