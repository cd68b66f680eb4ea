// Presenting frames in the window (kit/Present.cpp): where the 320x240
// picture sits in the window (fitted and centred, black around it), its
// crisp enlargement, and the present skipped when the window already holds
// the frame. kit/Flip.cpp presents; the input parts, the key-input line and
// the controller map positions between the window and the screen.
#pragma once

#include "kit/internal/DrawQueue.h"

// Whether the window holds a frame drawn exactly as this one, and may keep
// it without a new present.
bool kitWindowHoldsFrame(const KitDrawnFrame_st &frame);
// Presents the frame just shown, unless the window holds it already.
// overlay: debug text or the level indicator lies over it.
void kitPresent(const KitDrawnFrame_st &frame, bool overlay);

// The window's pixels may be gone (shown, exposed, resized, full screen
// on or off): the next frame is presented whatever it holds.
void kitPresentAnew();
// A texture the window's frame was drawn from goes: no later frame is
// taken as equal to it by its draw key.
void kitForgetHeldFrameKey();
// The kit ends: the scaling textures go and the window holds nothing.
void kitPresentClose();

// Window pixel position to screen units, through the current fit, and back.
void kitWindowToScreen(int wx, int wy, int *sx, int *sy);
void kitScreenToWindow(int sx, int sy, int *wx, int *wy);
