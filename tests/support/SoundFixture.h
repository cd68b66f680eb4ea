// Small sound files made in the tests, and the reading of captured output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A 16-bit PCM WAV file image of interleaved samples.
std::string makeWav(int rate, int channels, const std::vector<int16_t> &samples);

// A stereo WAV whose frame n holds n itself (left n & 0x7FFF, right n >> 15),
// so any captured frame tells which source frame it came from.
std::string makeCountingWav(int rate, int frames);
// The source frame a captured frame of a counting sound came from.
inline int countingFrame(const std::vector<int16_t> &stereo, size_t frame)
{
	return (stereo[2 * frame + 1] << 15) | stereo[2 * frame];
}

// An Ogg Vorbis file image of interleaved samples, written by the sound-file
// library through a file at `scratchPath`; empty when it cannot be made.
std::string makeVorbis(int rate, int channels, const std::vector<int16_t> &samples, const std::string &scratchPath);

// A mono WAV holding `frames` frames of the constant value `level`.
std::string makeLevelWav(int rate, int frames, int16_t level);

// Reads a WAV file written by the kit's audio capture into samples
// (interleaved stereo, 16-bit); false when it is not a complete capture at
// 44,100 Hz whose header sizes match the file.
bool readCapture(const std::string &path, std::vector<int16_t> &samples);
