// The platform's hooks (kit/internal/Platform.h) on a desktop: the kit
// owns its window outright, paces its own frames and learns of a close
// from SDL's events, so there is nothing to add; it has no page whose
// lines would follow the game's language, nor a page's button asking for
// the game's help, either. The browser's versions are in Platform_web.cpp.
#include <SDL.h>

#include "kit/internal/Platform.h"

Uint32 kitPlatformWindowFlags(Uint32 flags) { return flags; }
bool kitPlatformPacesFrames() { return false; }
void kitPlatformFrameEnd() {}
bool kitPlatformCloseRequested() { return false; }
void kitPlatformLanguage(const char *) {}
bool kitPlatformHelpAsked() { return false; }
