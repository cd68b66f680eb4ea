// The on-screen debug lines (kit/DebugText.cpp), written by printfDx and
// drawn by kit/Flip.cpp over each frame shown.
#pragma once

// Whether there are lines to show; without them no font is needed.
bool kitDebugTextShowing();
// Draws the lines over the current render target.
void kitDebugTextDraw();

// From the kit's start and end.
void kitDebugTextStart();
void kitDebugTextStop();
