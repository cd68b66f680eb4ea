// The cost of the kit's mixer: one iteration mixes one second of sound
// (60 frame steps) with a number of voices playing, so the time per
// iteration is the processor time one second of audio costs.
#include <benchmark/benchmark.h>

#include <cmath>

#include "kit/kitSound.h"
#include "kit/kitSoundTest.h"
#include "support/SoundFixture.h"

static void MixOneSecond(benchmark::State &state)
{
	const int voices = static_cast<int>(state.range(0));
	const int channels = static_cast<int>(state.range(1));
	std::vector<int16_t> samples(static_cast<size_t>(44100 * channels));
	for (size_t i = 0; i < samples.size(); i++)
		samples[i] = static_cast<int16_t>(3000 * std::sin(static_cast<double>(i) * 0.01));
	std::string wav = makeWav(44100, channels, samples);
	int first = LoadSoundMemByMemImage(wav.data(), static_cast<int>(wav.size()), -1);
	std::vector<int> handles{first};
	for (int i = 1; i < voices; i++)
		handles.push_back(DuplicateSoundMem(first, 3));
	for (size_t i = 0; i < handles.size(); i++) {
		ChangeVolumeSoundMem(128 + static_cast<int>(i), handles[i]);
		PlaySoundMem(handles[i], KIT_PLAY_LOOP, 1);
	}
	for (auto _ : state)
		for (int f = 0; f < 60; f++)
			kitSoundFrameStep();
	state.SetLabel(std::to_string(voices) + " voices, " + (channels == 2 ? "stereo" : "mono") +
		       ", per second of audio");
	kitSoundStop();
}
BENCHMARK(MixOneSecond)->Args({16, 2})->Args({16, 1})->Args({1, 2})->Unit(benchmark::kMicrosecond);
