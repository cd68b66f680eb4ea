// The player's sound levels: the music and effect volumes of the save
// record, changed by keys in steps of 0.1 within 0.0 .. 2.0, and a mute
// that silences both without touching them. A change is heard at once,
// on what is playing too, and shown over the frame by the kit.
#pragma once

// 1 while muted; not kept in the save.
extern int soundMuted;

// The factors the music and the effects are played at: the saved volumes,
// or 0.0 while muted.
double MusicLevel();
double EffectLevel();

// steps of 0.1, up (+1) or down (-1).
void StepMusicVolume(int steps);
void StepEffectVolume(int steps);
void ToggleMute();
