// Sound: handles over decoded sample data, mixed by the kit. A duplicate
// shares the samples and plays, stops and takes a volume on its own.
#pragma once

constexpr int KIT_PLAY_BACK = 1; // play once in the background
constexpr int KIT_PLAY_LOOP = 3; // loop in the background

// WAV or Ogg Vorbis file bytes, read during the call only (the kit keeps a
// copy of a long compressed sound, to decode it as it plays); -1 when they
// cannot be decoded.
int LoadSoundMemByMemImage(const void *data, int size, int unionHandle);
int DeleteSoundMem(int handle, int logFlag);
int DuplicateSoundMem(int src, int bufferNum);
// 1 while playing, 0 when not, -1 on error.
int CheckSoundMem(int handle);
int PlaySoundMem(int handle, int playType, int topPositionFlag);
int StopSoundMem(int handle);
// 255 full, 0 silent; the curve in between sounds even to the ear.
int ChangeVolumeSoundMem(int volume, int handle);
// Where looping playback goes back to: this sample of the sound's own
// (the start when none was set). -1 for a bad handle or a sample outside
// the sound.
int SetLoopSamplePosSoundMem(int samplePosition, int handle);
// Where looping playback turns back: on reaching this many milliseconds
// from the sound's start it goes back to the point SetLoopSamplePosSoundMem
// set instead of playing on to the end. -1 for a bad handle, a time of 0 or
// less, or one past the sound's end.
int SetLoopStartTimePosSoundMem(int milliseconds, int handle);
// Length in milliseconds.
int GetSoundTotalTime(int handle);
