// Hooks for tests and tools into the kit's sound (kit/Sound.cpp).
#pragma once

// What DxLib_Init and DxLib_End do for the sound part, kitSoundStart and
// kitSoundStop (ready the output, or, headless, the capture, and close it,
// releasing every sound), and kitSoundFrameStep, which mixes the next
// 1/60 s as every ScreenFlip of a headless run does (tests that never start
// the kit call it to let time pass), are the kit's own.
#include "kit/internal/Sound.h"

// Whether an audio device is open: a window run opens it for the first
// sound played.
bool kitSoundDeviceOpen();

// Stops (or lets go) the open device's requests for sound behind the
// mixer's back, as a browser does while its audio is suspended.
void kitSoundHoldOutput(bool held);

// The rate every sound is converted to and mixed at (frames per second).
int kitSoundMixRate();

// Frames of a handle's sound at the mix rate; -1 for a bad handle.
long long kitSoundLength(int handle);

// Whether a handle's sound is decoded as it plays (a long compressed one)
// rather than held decoded.
bool kitSoundStreamed(int handle);

// A handle's volume 0..255 as last set; -1 for a bad handle.
int kitSoundVolume(int handle);
