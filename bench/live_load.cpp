// Live load of the measuring threads: a writer feeds the input ring with two inputs at 48 kHz in
// 1 200-sample buffers (as a capture callback would), the calculator runs on its 25 ms thread and the
// level meter on its 50 ms thread. Prints the CPU time the process used per second of audio.
//
//   live_load [seconds]   (default 20)

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "engine/calcer.h"
#include "engine/demo_signal.h"
#include "engine/vuthread.h"

namespace {
double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Vu : engine::VuHost {
  bool UseSecondIn() override { return false; }
  double GetRLZ() override { return 1.5; }
  std::int32_t MicConfig() override { return 3; }
};
}  // namespace

int main(int argc, char** argv) {
  using namespace engine;
  using namespace std::chrono;
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 20;
  InputRing ring;
  TWertCreate store;
  NullSink sink;
  CalcerSettings s;
  s.micConfig = 3;
  TCalcer calcer(ring, store, sink, SystemClock::instance());
  calcer.SetHost(&s);
  calcer.ResetCalculation(0);
  ClipCounter clips{0};
  Vu vuHost;
  TVuThread vu(ring, clips, sink);
  vu.SetHost(&vuHost);
  const auto a = makePinkNoise(48'000, 1), b = makePinkNoise(48'000, 2);

  const double cpu0 = cpuSeconds();
  {
    CalcerThread calcThread(calcer, SystemClock::instance());
    VuThreadRunner vuThread(vu);
    auto next = steady_clock::now();
    std::size_t at = 0;
    for (int i = 0; i < seconds * 40; ++i) {
      next += milliseconds(25);
      std::this_thread::sleep_until(next);
      if (at + 1200 > a.size()) at = 0;
      ring.write(a.data() + at, b.data() + at, 1200);
      at += 1200;
    }
  }
  const double cpu = cpuSeconds() - cpu0;
  double leq, f;
  store.GetLeq(leq, f);
  std::printf("%d s of two-input audio at 48 kHz: %.3f s CPU = %.3f %% of one core (writer included)\n", seconds, cpu,
              100.0 * cpu / seconds);
  return 0;
}
