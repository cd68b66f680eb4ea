// Sounds: the kit's sound handles with every answer checked. Called by the
// sound effects (audio/SoundEffect.cpp) and the music (audio/Music.cpp).
#include "audio/Sound.h"

#include "core/System.h"
#include "kit/kit.h"

int LoadSound(autoList<unsigned char> *image)
{
	if (!image)
		error2("Sound", __LINE__, "LoadSound");
	// An empty image stops here, in the list's own check, before the kit.
	unsigned char *bytes = image->ElementAt(0);
	int handle = LoadSoundMemByMemImage(bytes, image->count, -1);
	if (handle == -1)
		error2("Sound", __LINE__, "LoadSound");
	return handle;
}

void UnloadSound(int handle)
{
	if (DeleteSoundMem(handle, 0) != 0)
		error2("Sound", __LINE__, "UnloadSound");
}

int DuplSound(int handle)
{
	int copy = DuplicateSoundMem(handle, 3);
	if (copy == -1)
		error2("Sound", __LINE__, "DuplSound");
	return copy;
}

void SoundPlay(int handle, int loop, int topPosition)
{
	int state = CheckSoundMem(handle);
	if (state == 1)
		return; // a sound that still sounds is not started again
	if (state != 0)
		error2("Sound", __LINE__, "SoundPlay");
	if (PlaySoundMem(handle, loop ? KIT_PLAY_LOOP : KIT_PLAY_BACK, topPosition) != 0)
		error2("Sound", __LINE__, "SoundPlay");
}

void SetVolume(int handle, double factor)
{
	// Written so that a factor that is not a number is silence too.
	if (!(factor >= 0.0))
		factor = 0.0;
	if (factor >= 1.0)
		factor = 1.0;
	int volume = static_cast<int>(factor * 255.0 + 0.5);
	if (ChangeVolumeSoundMem(volume, handle) != 0)
		error2("Sound", __LINE__, "SetVolume");
}

void SoundStop(int handle)
{
	if (StopSoundMem(handle) != 0)
		error2("Sound", __LINE__, "SoundStop");
}
