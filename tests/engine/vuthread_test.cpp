// The level meter: peak hold with its fall-back time, the 125 ms RMS and the clip counter.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/vuthread.h"

namespace {

using namespace engine;

// rlz is the fall-back time constant in seconds (0 keeps the hold until cleared); second switches
// on the second input.
struct Host : VuHost {
  bool second = false;
  double rlz = 0.0;
  std::int32_t mic = 1;
  bool UseSecondIn() override { return second; }
  double GetRLZ() override { return rlz; }
  std::int32_t MicConfig() override { return mic; }
};

struct Vu {
  InputRing ring;
  ClipCounter clips{0};
  RecordingSink sink;
  Host host;
  TVuThread vu{ring, clips, sink};
  Vu() { vu.SetHost(&host); }
  // Writes the same samples to both channels, then runs one tick so they are measured.
  void write(const std::vector<double>& a) {
    ring.write(a.data(), a.data(), static_cast<std::int32_t>(a.size()));
    vu.tick();
  }
  double peak1() {
    double p1, p2, r2, r1;
    vu.getLevels(p1, p2, r2, r1);
    return p1;
  }
};

TEST(VuThread, SteadySignalReadsItsLevel) {
  Vu v;
  v.vu.tick();  // re-initialise
  v.write(std::vector<double>(6000, 0.5));
  double p1, p2, r2, r1;
  v.vu.getLevels(p1, p2, r2, r1);
  EXPECT_NEAR(p1, 0.5, 1e-12);
  EXPECT_NEAR(r1, 0.5, 1e-12);
  // With the second input off, its peak and RMS stay at zero.
  EXPECT_EQ(p2, 0.0);
  EXPECT_EQ(r2, 0.0);
  EXPECT_EQ(v.sink.snapshot().back().code, kCodeVuLevels);
}

TEST(VuThread, FallBackTimeLowersTheHold) {
  Vu v;
  v.host.rlz = 1.5;
  v.vu.tick();
  std::vector<double> burst(48, 0.0);
  burst[10] = 1.0;
  v.write(burst);
  const double before = 20 * std::log10(v.peak1());
  // Exactly one second at 48 kHz, so the drop equals the per-second fall.
  v.write(std::vector<double>(48'000, 0.0));
  const double after = 20 * std::log10(v.peak1());
  // The held energy falls with a time constant of 1.5 s: 10·log10(e)/1.5 ≈ 2.9 dB per second.
  EXPECT_NEAR(before - after, 10 * std::log10(std::exp(1.0)) / 1.5, 1e-9);
}

TEST(VuThread, WithoutFallBackTheHoldStaysUntilCleared) {
  Vu v;
  v.vu.tick();
  std::vector<double> burst(48, 0.0);
  burst[3] = 0.7;
  v.write(burst);
  v.write(std::vector<double>(48'000, 0.0));
  EXPECT_NEAR(v.peak1(), 0.7, 1e-12);
  // The next tick must read the peak as 0 after the latch is cleared.
  v.vu.resetPeakLatch();
  v.write(std::vector<double>(100, 0.0));
  EXPECT_EQ(v.peak1(), 0.0);
}

TEST(VuThread, ClipCounting) {
  struct Case {
    bool second;
    std::int32_t mic;
    std::vector<double> samples;
    std::int32_t clips;
  };
  // With the second input on, a lone 1.0 is not counted but each run of them counts once; mic 3
  // counts none. The second case expects two of its three near-full-scale samples to count.
  const Case cases[] = {
      {false, 1, {0.0, 1.0, 0.0}, 1},
      {false, 1, {0.99, -0.995, 0.98}, 2},
      {true, 1, {0.0, 1.0, 0.0}, 0},
      {true, 1, {0.0, 1.0, 1.0, 0.0}, 1},
      {true, 1, {1.0, 1.0, 1.0, 0.0, 1.0}, 2},
      {false, 3, {1.0, 1.0, 1.0}, 0},
  };
  for (const auto& c : cases) {
    Vu v;
    v.host.second = c.second;
    v.host.mic = c.mic;
    v.vu.tick();
    v.write(c.samples);
    EXPECT_EQ(v.clips.load(), c.clips);
  }
}

}  // namespace
