// The flip (kit/Flip.cpp): ScreenFlip shows the frame drawn and counts it.
// The parts that note when something happened (the session recording, the
// controller, the window log) read the count here.
#pragma once

// Flips shown since the kit started: the frame number of scripts and
// session recordings.
int kitFlipCount();
// The kit starts counting from 0.
void kitFlipStart();
