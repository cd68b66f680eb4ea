// The sound part (kit/Sound.cpp) as the rest of the kit drives it: the
// kit's start and end start and stop it, every flip lets 1/60 s pass,
// and the pump pauses it while the window is hidden. (Tests reach the first
// three through kit/kitSoundTest.h, which includes this.)
#pragma once

void kitSoundStart();
void kitSoundStop();
// Headless runs mix 1/60 s here.
void kitSoundFrameStep();
void kitSoundPause(bool paused);
