// The synthesizer's Ogg Vorbis writer (tools/synth/Vorbis.cpp): the form the
// music is packed in, small enough to travel with the game on every
// platform.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The encoder's quality, -0.1..1.0 (0.3 is its "quality 3"). At 0.3 the
// four pieces take 264 KB instead of 2.45 MB as WAV (1.3 MB as FLAC), and
// what the coding changes lies 30-40 dB under the tunes' notes; only the
// noise drums and cymbals come back as noise of the same colour rather
// than the same noise, which is most of the difference a sample-by-sample
// comparison counts (23-29 dB signal to noise a piece). Each step up adds
// about a tenth to the size for 2-3 dB.
constexpr float kMusicVorbisQuality = 0.3f;

// Writes 16-bit mono samples at `rate` as an Ogg Vorbis file. The same
// samples give the same bytes every time (the stream's serial number is
// fixed), so the packed music is the same in every build. False when the
// encoder refuses the settings or the file cannot be written.
bool writeVorbis(const std::string &path, const std::vector<int16_t> &pcm, int rate, float quality);
