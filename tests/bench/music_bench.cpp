// What the match's music costs per second of play, in the two ways the kit
// can hold a long sound: decoded whole when it is loaded (bytes lent, as
// every sound was held before), or streamed (bytes handed over: read
// through once when loaded, then decoded a piece at a time as it plays).
// The piece is like the batting music: 13 s of 16-bit mono at the mix rate,
// looping. MusicLoad is the load and release, its counter the time per
// second of music; MusicPlay is one second of play (60 frame steps of the
// headless mixer, the mixing included), so the difference between its two
// forms is the decoding done while playing.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/kitSound.h"
#include "kit/kitSoundTest.h"
#include "support/SoundFixture.h"

namespace {

constexpr int kSeconds = 13;

const std::string &musicWav()
{
	static const std::string wav = [] {
		std::vector<int16_t> samples(44100 * kSeconds);
		for (size_t i = 0; i < samples.size(); i++)
			samples[i] = static_cast<int16_t>(6000 * std::sin(static_cast<double>(i) * (0.02 + 1e-8 * i)));
		return makeWav(44100, 1, samples);
	}();
	return wav;
}

// The bytes handed over stay the benchmark's: each load borrows them again.
void keepOurs(void *) {}

int load(bool streamed)
{
	const std::string &wav = musicWav();
	static std::vector<unsigned char> image(wav.begin(), wav.end());
	int size = static_cast<int>(wav.size());
	return streamed ? LoadSoundMemByKeptImage(image.data(), size, keepOurs)
	                : LoadSoundMemByMemImage(wav.data(), size, -1);
}

const char *formOf(benchmark::State &state) { return state.range(0) ? "streamed" : "decoded whole"; }

} // namespace

static void MusicLoad(benchmark::State &state)
{
	for (auto _ : state)
		DeleteSoundMem(load(state.range(0) != 0), 0);
	state.counters["per_s_of_music"] =
		benchmark::Counter(kSeconds, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
	state.SetLabel(formOf(state));
	kitSoundStop();
}
BENCHMARK(MusicLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

static void MusicPlay(benchmark::State &state)
{
	int h = load(state.range(0) != 0);
	ChangeVolumeSoundMem(255, h);
	PlaySoundMem(h, KIT_PLAY_LOOP, 1);
	for (auto _ : state)
		for (int f = 0; f < 60; f++)
			kitSoundFrameStep();
	state.SetLabel(std::string(formOf(state)) + ", per second of play");
	kitSoundStop();
}
BENCHMARK(MusicPlay)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
