// Decoded sound data shared by the kit's sound sources (kit/Sound.cpp holds
// the handles and the mixer, kit/SoundDecode.cpp turns file bytes into this
// record).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The one rate the kit mixes at; every sound is converted to it when it is
// loaded. A frame of the game (1/60 s) is exactly 735 sample frames.
constexpr int kitMixRate = 44100;
constexpr int kitMixFramesPerFrame = kitMixRate / 60;

// The samples of one loaded sound, at the mix rate, shared by the handle
// that loaded it and all its copies. Never changed after decoding, so the
// mixer reads it without a lock.
struct KitSoundData {
	std::vector<int16_t> samples; // interleaved, `channels` per frame
	int channels = 0;             // 1 or 2
	int64_t frames = 0;           // frames at the mix rate
	int sourceRate = 0;           // the file's own rate
	int64_t sourceFrames = 0;     // the file's own length in frames
};

// Decodes a WAV, Ogg Vorbis (or any other format the decoder knows) file
// image held in memory and converts it to the mix rate. Null when the bytes
// are not a sound the kit can read.
std::shared_ptr<const KitSoundData> kitDecodeSound(const void *data, int size);

// Position `sourcePosition` of a sound at `sourceRate` expressed at the mix
// rate, rounded to the nearest frame.
int64_t kitToMixFrames(int64_t sourcePosition, int sourceRate);
