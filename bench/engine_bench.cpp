// The calculator's tick path: 1 200-sample ticks (25 ms at 48 kHz), one and two microphones, every
// filter choice; and the level meter's tick.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/calcer.h"
#include "engine/demo_signal.h"
#include "engine/vuthread.h"

namespace {

using namespace engine;

// Args: Leq filter, short-Leq filter (1 A, 2 C, 4 Z), microphones (1 or 3). Different filters for the
// Leq and the short Leq cost a second power evaluation per sample.
void BM_CalcerTick(benchmark::State& state) {
  const auto filter = static_cast<std::int32_t>(state.range(0));
  const auto kFilter = static_cast<std::int32_t>(state.range(1));
  const auto mic = static_cast<std::int32_t>(state.range(2));
  InputRing ring;
  ManualClock clock(1'767'268'800'000);
  TWertCreate store(clock);
  NullSink sink;
  CalcerSettings s;
  s.filter[0] = filter;
  s.filter[1] = kFilter;
  s.filter[2] = filter == 1 ? 2 : filter;
  s.micConfig = mic;
  TCalcer calcer(ring, store, sink, clock);
  calcer.SetHost(&s);
  calcer.ResetCalculation(0);
  calcer.onTimer();
  const auto noise = makePinkNoise(48'000, 3);
  std::size_t at = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (at + 1200 > noise.size()) at = 0;
    ring.write(noise.data() + at, mic == 3 ? noise.data() + at : nullptr, 1200);
    at += 1200;
    clock.advance(25);
    state.ResumeTiming();
    calcer.onTimer();
  }
  state.SetItemsProcessed(state.iterations() * 1200);
  // Real-time factor: seconds of audio per second of processing.
  state.counters["x_realtime"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 0.025, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CalcerTick)
    ->ArgNames({"filter", "kfilter", "mic"})
    ->Args({1, 1, 1})
    ->Args({2, 2, 1})
    ->Args({4, 4, 1})
    ->Args({1, 2, 1})
    ->Args({1, 1, 3})
    ->Args({2, 2, 3})
    ->Args({4, 4, 3});

void BM_VuTick(benchmark::State& state) {
  InputRing ring;
  ClipCounter clips{0};
  NullSink sink;
  TVuThread vu(ring, clips, sink);
  const auto noise = makePinkNoise(48'000, 5);
  vu.tick();
  std::size_t at = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (at + 2400 > noise.size()) at = 0;
    ring.write(noise.data() + at, noise.data() + at, 2400);
    at += 2400;
    state.ResumeTiming();
    vu.tick();
  }
  state.SetItemsProcessed(state.iterations() * 2400);
}
BENCHMARK(BM_VuTick);

}  // namespace

BENCHMARK_MAIN();
