// What the match's music costs, in the two forms a long sound can take in
// the kit: a WAV, decoded whole when it is loaded (as the music was packed
// before), and Ogg Vorbis, as the music is packed now, which the kit reads
// through once when it is loaded (for its exact length) and then decodes a
// piece at a time as it plays, from its own copy of the file. The piece is
// like the batting music: 13 s of 16-bit mono at the mix rate, looping.
// MusicLoad is the load and release, its counter the time per second of
// music; MusicPlay is one second of play (60 frame steps of the headless
// mixer, the mixing included), so the difference between its two forms is
// the decoding done while playing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/kitSound.h"
#include "kit/kitSoundTest.h"
#include "support/SoundFixture.h"

namespace {

constexpr int kSeconds = 13;

const std::string &music(bool vorbis)
{
	static const std::vector<int16_t> samples = [] {
		std::vector<int16_t> s(44100 * kSeconds);
		for (size_t i = 0; i < s.size(); i++)
			s[i] = static_cast<int16_t>(6000 * std::sin(static_cast<double>(i) * (0.02 + 1e-8 * i)));
		return s;
	}();
	static const std::string wav = makeWav(44100, 1, samples);
	static const std::string ogg =
		makeVorbis(44100, 1, samples, "/tmp/hurlbat-bench-" + std::to_string(getpid()) + ".ogg");
	return vorbis ? ogg : wav;
}

int load(bool vorbis)
{
	const std::string &bytes = music(vorbis);
	return LoadSoundMemByMemImage(bytes.data(), static_cast<int>(bytes.size()), -1);
}

const char *formOf(benchmark::State &state) { return state.range(0) ? "Ogg Vorbis, streamed" : "WAV, decoded whole"; }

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
