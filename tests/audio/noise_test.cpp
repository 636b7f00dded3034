// The test-noise table and level: a fixed table with peak 1.0, the gain of a level, and the ramp.

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "audio/audio_host.h"
#include "audio/noise.h"
#include "engine/message_sink.h"

namespace audio {
namespace {

double peak(const std::vector<double>& t) {
  double p = 0;
  for (double v : t) p = std::max(p, std::fabs(v));
  return p;
}

TEST(NoiseTable, IsTheSameEveryTimeWithPeakOne) {
  NoiseGenerator a, b;
  a.buildTable(false);
  b.buildTable(false);
  const auto ta = a.tableCopy();
  ASSERT_EQ(ta.size(), 192'000u);
  EXPECT_EQ(ta, b.tableCopy());
  EXPECT_EQ(peak(ta), 1.0);
  // pink noise carries no DC to speak of and is not silence
  const double mean = std::accumulate(ta.begin(), ta.end(), 0.0) / ta.size();
  double rms = 0;
  for (double v : ta) rms += v * v;
  rms = std::sqrt(rms / ta.size());
  EXPECT_LT(std::fabs(mean), 0.1);
  EXPECT_GT(rms, 0.1);
  // a fingerprint that catches any change of the generator (seed, sections, warm-up, scaling)
  EXPECT_NEAR(ta[0], -0.0036745750974497607, 1e-15);
  EXPECT_NEAR(ta[1000], -0.07617417016724097, 1e-15);
  EXPECT_NEAR(ta[191999], 0.15497877785335878, 1e-15);
  double energy = 0;
  for (double v : ta) energy += v * v;
  EXPECT_NEAR(energy, 8489.037539780611, 1e-6);
}

TEST(NoiseTable, At96kIsTwiceAsLongLowPassedAndStillPeaksAtOne) {
  NoiseGenerator n;
  n.buildTable(true);
  const auto t = n.tableCopy();
  ASSERT_EQ(t.size(), 384'000u);
  EXPECT_TRUE(n.tableAt96k());
  EXPECT_NEAR(peak(t), 1.0, 1e-12);
  // the low-pass smooths the doubled values: neighbours are no longer equal pairs
  int equalPairs = 0;
  for (size_t i = 0; i + 1 < 2000; i += 2) equalPairs += t[i] == t[i + 1];
  EXPECT_LT(equalPairs, 10);
}

TEST(NoiseLevel, GainFollowsTheLevelAndOffMeansSilence) {
  engine::RecordingSink sink;
  NoiseGenerator n(&sink);
  n.SetLevel(-6.0);
  EXPECT_NEAR(n.levelGain(), 0.501, 0.0005);
  EXPECT_EQ(n.OutLevelDB(), -6);
  EXPECT_EQ(n.currentGain(), 0.0);  // switched off
  n.setOn(true);
  EXPECT_NEAR(n.currentGain(), 0.501, 0.0005);
  n.SetLevel(-12.6);
  EXPECT_EQ(n.OutLevelDB(), -13);
  const auto msgs = sink.take();
  ASSERT_EQ(msgs.size(), 2u);
  EXPECT_EQ(msgs[0].code, engine::kCodeNoiseChanged);

  n.buildTable(false);
  n.setOn(false);
  std::vector<double> out(100, 1.0);
  n.fill(100, [&](int i, double v) { out[static_cast<size_t>(i)] = v; });
  for (double v : out) EXPECT_EQ(v, 0.0);
}

TEST(NoiseRamp, TenStepsFromMinus20ToMinus10ThenStops) {
  engine::RecordingSink sink;
  NoiseGenerator n;
  n.SetLevel(-20);
  NoiseRamp ramp(n, sink);
  ramp.start(NoiseRamp::kTagUp);
  int ticks = 0;
  // the program applies each posted level before the next 125 ms tick; stop the ramp at -10
  while (ramp.tick()) {
    ++ticks;
    for (const auto& m : sink.take()) {
      ASSERT_EQ(m.code, engine::kCodeNoiseLevel);
      n.SetLevel(static_cast<double>(m.arg));
    }
    if (n.OutLevelDB() == -10) ramp.stop();
  }
  EXPECT_EQ(ticks, 10);
  EXPECT_EQ(n.OutLevelDB(), -10);
}

TEST(NoiseRamp, StopsAtTheLimits) {
  struct Case {
    int start, tag, end, steps;
  };
  for (const Case c : {Case{-3, NoiseRamp::kTagUp, 0, 3}, Case{-78, NoiseRamp::kTagDown, -80, 2},
                       Case{0, NoiseRamp::kTagUp, 0, 0}}) {
    engine::RecordingSink sink;
    NoiseGenerator n;
    n.SetLevel(c.start);
    NoiseRamp ramp(n, sink);
    ramp.start(c.tag);
    int steps = 0;
    while (ramp.tick()) {
      ++steps;
      for (const auto& m : sink.take()) n.SetLevel(static_cast<double>(m.arg));
      ASSERT_LT(steps, 100);
    }
    EXPECT_EQ(steps, c.steps) << c.start;
    EXPECT_EQ(n.OutLevelDB(), c.end);
    EXPECT_FALSE(ramp.running());
  }
}

}  // namespace
}  // namespace audio
