// The kit's own overlay: a level indicator drawn over the frame, in the
// game's language.
#pragma once

// Shows the sound levels (0.0 .. 2.0 each) over the frame for the next
// 90 frames; muted draws them struck through.
int ShowSoundLevels(double music, double effects, int muted);

// The words of the kit's own overlay, in the game's language: the level
// indicator's names of the two levels and its word for muted, and the
// message of a first Start on a controller. Capital letters, digits, space
// and '.' only (the overlay's own small font has no others); a null word,
// or one with another character, leaves that word as it was. The kit
// starts with MUSIC, EFFECTS, MUTED and START AGAIN TO QUIT.
int SetOverlayWords(const char *music, const char *effects, const char *muted, const char *startAgainToQuit);
