// Start and end of the kit (kit/Start.cpp): whether it runs, and whether
// it runs headless. The parts that behave differently without a window,
// or only while the kit runs, ask here.
#pragma once

// Between a successful start of the kit and its end. Every draw asks, so
// the flag (kit/Start.cpp's own) is read inline.
extern const bool &kitStartedRef;
inline bool kitStarted() { return kitStartedRef; }

// Whether this run of the kit is headless (no visible window, no pacing,
// no audio device), as the kit's start decided from kitHeadlessAsked;
// kept after its end.
bool kitHeadless();

// Whether HURLBAT_HEADLESS asks for a headless run: set to anything but an
// empty text or "0". The one reading of the variable, also for what must
// know before the kit starts (the sound used by tests and tools, a fatal
// report before the window opens).
bool kitHeadlessAsked();
