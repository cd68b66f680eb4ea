// The player's keys beyond the mouse: one table of bindings for full
// screen, the sound levels, the how-to-play card, and keys that press the
// scenes' buttons and panels. A key that stands for a button clicks the
// button's centre through the kit, so it counts in the same frame a mouse
// click there would, under the same rules. Also the window's fit to the
// display.
#pragma once

// Which scene's buttons the keys press; every scene sets it as it runs.
enum KeyScreen : int { KEYS_NONE, KEYS_TITLE, KEYS_NAME, KEYS_MATCH, KEYS_RECORDS, KEYS_HOW_TO_PLAY };
extern int keyScreen;

// Run by EndFrame after the input has been sampled: acts on the keys
// pressed in this frame (their keyPressFrames count is 1).
void PlayerKeys();

// Whether a key that opens the how-to-play card (H, F1) was pressed in this
// frame. The title asks, since the card is a scene of its own.
bool HowToPlayKeyPressed();

// Whether a key that leaves the how-to-play card was pressed in this frame:
// any key but Escape (which quits) and the keys that act on every screen
// (zoom, full screen, sound levels, debug mode, the modifier keys alone),
// so that the card stays while the player sets the window or the sound.
bool LeaveKeyPressed();

// A start without a save file on a display: the largest whole zoom whose
// window fits in three quarters of the display's usable area.
void FitWindowToDisplay();

// The zoom z, or if its window would not fit the display's usable area,
// the largest zoom in half steps (not below 1.0) that does.
double ZoomThatFits(double z);
