// The frame engine: EndFrame finishes every frame of every scene (audio
// steps, flip, quit test, frame count, input sampling, the zoom and debug
// keys), and the input values it samples, which the scenes read directly.
// Scenes call EndFrame through their frame tail, and ResetInput before
// every wait for a click.
#pragma once

// Cursor position in 320x240 screen units, sampled once a frame.
extern int mouseX, mouseY;
// Button counters: n in the n-th frame of holding, 0 in the frame of the
// release (the game's click), then -1, -2, ...
extern int mouseLeft, mouseRight;
// Per kit key code: consecutive frames the key has been down, 0 when up.
extern int keyPressFrames[256];
extern int frameCount;
extern int windowActive;
// Frames during which Escape does not end the program (set by name entry
// after a cancelled input).
extern int escapeGuard;
extern int debugMode;
// 1 while the kit's retrace wait paces the frames; set at start-up.
extern int vsyncPacing;

void EndFrame();
void KeyFrame();
void ResetInput();
