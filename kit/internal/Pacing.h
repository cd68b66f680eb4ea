// Frame pacing (kit/Pacing.cpp): 60 frames a second, by the display's
// retrace or by the kit's own timer. kit/Flip.cpp waits here once a flip;
// kit/Present.cpp asks whether the retrace paces, since then every frame
// is presented.
#pragma once

// Chooses how the frames are paced from now on: when the kit starts, when
// the game turns the retrace wait on or off, when the window moves to
// another display. Headless runs are not paced.
void kitPacingChoose();

// Waits for the deadline of the next 1/60 s, when the timer paces.
void kitPacingWait();
// After every flip: a retrace wait that does not wait hands over to the timer.
void kitPacingWatch();

// Whether the display's retrace paces the frames: the present is what
// waits, so no present may be skipped.
bool kitPacedByRetrace();
