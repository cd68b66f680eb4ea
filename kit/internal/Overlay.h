// The level indicator and short messages (kit/Overlay.cpp), drawn by
// kit/Flip.cpp over the frame shown for a second and a half after
// ShowSoundLevels or ShowKitMessage.
#pragma once

// Whether something is to be drawn over the next frame shown.
bool kitOverlayShowing();
// Draws it over the current render target, and counts the frame.
void kitOverlayDraw();
// Nothing shows when the kit starts or after it ends.
void kitOverlayReset();

// The overlay's words in the game's language (SetOverlayWords).
enum KitOverlayWord { KIT_WORD_MUSIC, KIT_WORD_EFFECTS, KIT_WORD_MUTED, KIT_WORD_START_AGAIN, KIT_OVERLAY_WORDS };
const char *kitOverlayWord(KitOverlayWord word);
