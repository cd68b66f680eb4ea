// The player's sound levels: volume keys and mute (see Volume.h).
#include "audio/Volume.h"

#include <cmath>

#include "audio/Music.h"
#include "audio/SoundEffect.h"
#include "kit/kit.h"
#include "save/SaveData.h"

int soundMuted = 0;

double MusicLevel() { return soundMuted ? 0.0 : SaveData.musicVolume; }
double EffectLevel() { return soundMuted ? 0.0 : SaveData.seVolume; }

// Whole tenths, so that many steps never drift off the 0.1 grid.
static double step(double level, int steps)
{
	double v = std::round(level * 10.0 + steps) / 10.0;
	return v < 0.0 ? 0.0 : v > 2.0 ? 2.0 : v;
}

static void applyAndShow()
{
	ReapplyMusicVolume();
	ReapplyEffectVolumes();
	ShowSoundLevels(SaveData.musicVolume, SaveData.seVolume, soundMuted);
}

void StepMusicVolume(int steps)
{
	SaveData.musicVolume = step(SaveData.musicVolume, steps);
	applyAndShow();
}

void StepEffectVolume(int steps)
{
	SaveData.seVolume = step(SaveData.seVolume, steps);
	applyAndShow();
}

void ToggleMute()
{
	soundMuted = !soundMuted;
	applyAndShow();
}
