// Placeholder until the sound part lands.
#include "kit/kitInternal.h"
#include "kit/kit.h"

void kitSoundStart() {}
void kitSoundStop() {}
void kitSoundFrameStep() {}
int LoadSoundMemByMemImage(const void *, int, int) { return -1; }
int DeleteSoundMem(int, int) { return -1; }
int DuplicateSoundMem(int, int) { return -1; }
int CheckSoundMem(int) { return -1; }
int PlaySoundMem(int, int, int) { return -1; }
int StopSoundMem(int) { return -1; }
int ChangeVolumeSoundMem(int, int) { return -1; }
int SetLoopSamplePosSoundMem(int, int) { return -1; }
int SetLoopStartTimePosSoundMem(int, int) { return -1; }
int GetSoundTotalTime(int) { return -1; }
