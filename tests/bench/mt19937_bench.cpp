// The start-up warm-up: 100,000,000 plain draws against the jump that
// leaves the same state.
#include <benchmark/benchmark.h>

#include "core/mt19937.h"

static void PlainWarmUpDraws(benchmark::State &state)
{
	for (auto _ : state) {
		init_genrand(1765432109u);
		uint32_t sink = 0;
		for (int i = 0; i < kMtWarmUpDraws; i++)
			sink ^= genrand_int32();
		benchmark::DoNotOptimize(sink);
	}
}
BENCHMARK(PlainWarmUpDraws)->Unit(benchmark::kMillisecond);

static void JumpWarmUp(benchmark::State &state)
{
	for (auto _ : state) {
		init_genrand(1765432109u);
		DiscardWarmUpDraws();
		benchmark::DoNotOptimize(genrand_int32());
	}
}
BENCHMARK(JumpWarmUp)->Unit(benchmark::kMicrosecond);
