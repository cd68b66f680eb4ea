// Sounds: the checked layer between the game and the kit's sound handles.
// Sound effects (audio/SoundEffect.cpp) and music (audio/Music.cpp) go
// through these six operations; each one tests the kit's answer and stops
// the game through error2 when the kit fails, so a sound failure is never
// silent and the game never goes on after one.
#pragma once

#include "core/autoList.h"

// A new kit handle from a whole sound file held in image. The image is only
// read: its owner (the resource table) releases it after the load, and the
// kit keeps what it needs of a piece of music to decode it as it plays.
int LoadSound(autoList<unsigned char> *image);
void UnloadSound(int handle);
// A copy that shares the sound's samples but plays, stops and takes a
// volume on its own.
int DuplSound(int handle);
// Starts the sound unless it is already playing (then nothing changes,
// whatever the flags say): looping when loop is nonzero, from the start
// when topPosition is nonzero, else from where it stopped.
void SoundPlay(int handle, int loop, int topPosition);
// Volume factor 0.0..1.0 (clamped) → kit volume 0..255: 0.5 gives 128.
void SetVolume(int handle, double factor);
void SoundStop(int handle);
