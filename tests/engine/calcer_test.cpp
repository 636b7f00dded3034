// The level calculator and the value store, driven tick by tick on a hand-set clock.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>
#include <vector>

#include "engine/calcer.h"
#include "engine/demo_signal.h"
#include "engine/level_math.h"
#include "engine/offline_analysis.h"
#include "engine/sound_file.h"
#include "engine/wertcreate.h"

namespace {

using namespace engine;

constexpr std::int64_t kNoon = 1'767'268'800'000;  // 2026-01-01T12:00:00Z

std::int64_t at(int h, int m, double s) { return kNoon + ((h - 12) * 3600LL + m * 60LL) * 1000 + std::llround(s * 1000); }
TDateTime local(std::int64_t utcMs) { return msToDateTime(utcMs); }  // the tests run with zone offset 0

// A calculator on a ManualClock whose time moves with the samples fed (1 200 samples = 25 ms).
struct Meter {
  InputRing ring;
  ManualClock clock;
  TWertCreate store{clock};
  RecordingSink sink;
  CalcerSettings settings;
  TCalcer calcer{ring, store, sink, clock};

  explicit Meter(std::int64_t startUtc) : clock(startUtc) { calcer.SetHost(&settings); }

  void reset() {
    calcer.ResetCalculation(0);
    calcer.onTimer();
  }
  // Feeds n samples of f(i) in 1 200-sample ticks.
  template <class F>
  void feed(std::int64_t n, F f, std::int64_t& i) {
    std::vector<double> buf(1200);
    while (n > 0) {
      const int k = static_cast<int>(std::min<std::int64_t>(n, 1200));
      for (int j = 0; j < k; ++j) buf[static_cast<std::size_t>(j)] = f(i++);
      ring.write(buf.data(), nullptr, k);
      clock.advance(k * 1000 / 48'000);
      calcer.onTimer();
      n -= k;
    }
  }
  void feedConst(std::int64_t n, double v) {
    std::int64_t i = 0;
    feed(n, [v](std::int64_t) { return v; }, i);
  }
  std::vector<RecordingSink::Message> codes(int code) {
    std::vector<RecordingSink::Message> out;
    for (const auto& m : sink.snapshot())
      if (m.code == code) out.push_back(m);
    return out;
  }
};

double dbOfEnergy(double e) { return TWertCreate::EnergyToDb(e); }

TEST(EnergyPow, AgreesWithThePlainFormula) {
  const auto& p = EnergyPow::instance();
  const double c = EnergyPow::exponent();
  double worst = 0;
  for (double m = 1e-300; m < 1e10; m *= 1.37) {
    const double plain = std::pow(10.0, 10.0 * std::log10(m) / kQ);
    worst = std::max(worst, std::fabs(p(m) / plain - 1.0));
    ASSERT_NEAR(p(m) / std::pow(m, c), 1.0, 1e-12) << m;
  }
  EXPECT_LT(worst, 1e-12);
  EXPECT_NEAR(p(1.0), 1.0, 1e-15);
  EXPECT_NEAR(p(4.9e-320) / std::pow(4.9e-320, c), 1.0, 1e-6);  // subnormal
}

// A steady level of 94 dB in a moving 30 min window: the Leq rises as 94 + q·log10(k/14 400) while the
// window fills, and the expected Leq shows 94 dB from the first block on.
TEST(Calcer, MovingWindowFillsFromSilence) {
  Meter m(at(12, 0, 0));
  m.settings.leqSamples = -14'400;
  m.settings.filter[0] = m.settings.filter[1] = 4;  // unweighted
  // A constant 0.5 reads −6.02 dBFS; the offset brings it to 94 dB.
  const double offset = 94.0 - 20 * std::log10(0.5);
  m.settings.korr[0] = m.settings.korr[1] = offset;
  m.reset();
  m.feedConst(100 * 6000, 0.5);
  double leq, factor;
  m.store.GetLeq(leq, factor);
  EXPECT_NEAR(leq, 94.0 + kQ * std::log10(100.0 / 14'400), 1e-9);
  EXPECT_NEAR(factor, 100.0 / 14'400, 1e-12);
  EXPECT_NEAR(m.store.GetErwartungLeq(), 94.0, 1e-9);
  // The short Leq window (10 s = 80 blocks) is full: 94 dB.
  double leqk;
  std::int32_t count;
  m.store.GetLeqk(leqk, count);
  EXPECT_EQ(count, 80);
  EXPECT_NEAR(leqk, 94.0, 1e-9);
}

TEST(Calcer, MovingWindowSlidesOnceFull) {
  Meter m(at(12, 0, 0));
  m.settings.leqSamples = -80;  // 10 s
  m.settings.filter[0] = 4;
  m.reset();
  m.feedConst(80 * 6000, 0.5);
  double leq, factor;
  m.store.GetLeq(leq, factor);
  EXPECT_NEAR(leq, 20 * std::log10(0.5), 1e-9);
  EXPECT_DOUBLE_EQ(factor, 1.0);
  // Ten more seconds of silence push the level out of the window entirely.
  m.feedConst(80 * 6000, 0.0);
  m.store.GetLeq(leq, factor);
  EXPECT_TRUE(leq == 0.0 || leq < -100.0) << leq;  // nothing (or float dust) is left
  EXPECT_NEAR(m.store.GetMaxLeq(), 20 * std::log10(0.5), 1e-9);
}

TEST(Calcer, WholeMeasurementMode) {
  Meter m(at(12, 0, 0));
  m.settings.leqSamples = -2;
  m.settings.filter[0] = 4;
  m.reset();
  std::int64_t i = 0;
  m.feed(40 * 6000, [](std::int64_t k) { return k < 20 * 6000 ? 0.5 : 0.25; }, i);
  double leq, factor;
  m.store.GetLeq(leq, factor);
  EXPECT_EQ(factor, 1.0);
  EXPECT_DOUBLE_EQ(leq, m.store.GetLeqFull());
  // The mean of two equally long halves at −6.02 and −12.04 dBFS.
  const double e = (std::pow(0.25, 10 / kQ) + std::pow(0.0625, 10 / kQ)) / 2;
  EXPECT_NEAR(leq, dbOfEnergy(e), 1e-9);
}

// The displayed peak falls by 0.362 dB per 25 ms tick in the peak and impulse modes and holds in the
// others.
TEST(Calcer, PeakHoldDecay) {
  struct Case {
    std::int32_t window;
    bool decays;
  };
  for (const Case c : {Case{2, true}, Case{1680, true}, Case{6000, false}, Case{48000, false}}) {
    SCOPED_TRACE(c.window);
    Meter m(at(12, 0, 0));
    m.settings.peakSamples = c.window;
    m.settings.filter[2] = 4;
    m.reset();
    m.feedConst(c.window, 0.5);  // a burst that fills the window
    m.feedConst(48'000 - (c.window % 1200), 0.0);
    m.feedConst(1200, 0.0);
    // Reading leaves the hold; the driver ends it where the blocks close, as the displays do.
    double p1, p2, again1, again2;
    m.store.GetPeak(p1, p2);
    m.store.GetPeak(again1, again2);
    EXPECT_EQ(again1, p1);
    m.store.ClosePeakHold(again1, again2);
    EXPECT_EQ(again1, p1);
    const double first = 20 * std::log10(p1);
    m.feedConst(1200, 0.0);
    m.store.ClosePeakHold(p1, p2);
    if (c.decays) {
      EXPECT_NEAR(first - 20 * std::log10(p1), 10 * std::log10(std::exp(1.0)) / 12, 1e-9);
    } else {
      EXPECT_EQ(p1, 0.0);  // the hold was closed and no new peak arrived
      EXPECT_NEAR(m.store.GetMaxPeak(), 20 * std::log10(0.5), 1e-9);
    }
  }
}

TEST(Calcer, SaveIntervalsAlignToTheClock) {
  Meter m(at(12, 0, 37.4));
  m.settings.saveIntervalSec = 10;
  m.reset();
  m.feedConst(48'000 * 25, 0.1);
  auto saves = m.codes(kCodeSaveClosed);
  ASSERT_EQ(saves.size(), 3u);  // 12:00:40, 12:00:50 and 12:01:00 passed by 12:01:02.4
  EXPECT_EQ(saves[0].arg, 1);
  EXPECT_EQ(saves[2].arg, 3);
  const auto first = m.store.GetSaveData(1);
  EXPECT_EQ(+first.id, 1);
  EXPECT_NEAR(+first.TimeStamp, local(at(12, 0, 40)), 1e-9);
  EXPECT_NEAR(+m.store.GetSaveData(2).TimeStamp, local(at(12, 0, 50)), 1e-9);
  EXPECT_NEAR(+m.store.GetSaveData(3).TimeStamp, local(at(12, 1, 0)), 1e-9);
  EXPECT_EQ(+m.store.GetSaveData(-1).id, 3);

  // Minute intervals align to the hour.
  Meter h(at(12, 7, 12));
  h.settings.saveIntervalSec = 300;
  h.reset();
  h.feedConst(48'000 * 60 * 4, 0.1);
  EXPECT_EQ(h.codes(kCodeSaveClosed).size(), 1u);
  EXPECT_NEAR(+h.store.GetSaveData(1).TimeStamp, local(at(12, 10, 0)), 1e-9);
}

TEST(Calcer, ValueStoreKeepsTheLastTwentyIntervals) {
  Meter m(at(12, 0, 0));
  m.settings.saveIntervalSec = 1;
  EXPECT_EQ(+m.store.GetSaveData(-1).id, -1);
  m.reset();
  EXPECT_EQ(+m.store.GetSaveData(-1).id, -1);
  EXPECT_EQ(+m.store.GetSaveData(-1).leq, -1.0);
  m.feedConst(48'000 * 25, 0.1);
  const std::int32_t newest = m.store.GetSaveData(-1).id;
  ASSERT_EQ(newest, 25);
  EXPECT_EQ(+m.store.GetSaveData(newest - 19).id, newest - 19);
  const auto gone = m.store.GetSaveData(newest - 20);
  EXPECT_EQ(+gone.id, -1);
  EXPECT_EQ(+gone.leq, -1.0);
  EXPECT_EQ(+gone.LeqK, -1.0);
}

TEST(Calcer, FixedBlocksEndOnWholeMinutesAndStopClosesTheLastOne) {
  Meter m(at(12, 10, 0));
  m.settings.leqSamples = 1800 * 8;  // 30 min blocks
  m.settings.saveIntervalSec = 60;
  m.reset();
  EXPECT_TRUE(m.calcer.isLeqBlock());
  EXPECT_NEAR(m.store.GetNextBlockTimeLocal(), local(at(12, 30, 0)), 1e-9);
  m.feedConst(48'000LL * 60 * 21, 0.1);  // past 12:30
  auto blocks = m.codes(kCodeNewBlock);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0].arg, 0);  // right after the reset
  EXPECT_EQ(blocks[1].arg, 1);
  auto b = m.store.GetBlockData();
  EXPECT_EQ(+b.id, 1);
  EXPECT_NEAR(+b.start, local(at(12, 10, 0)), 1e-9);
  EXPECT_NEAR(+b.next, local(at(12, 30, 0)), 1e-9);
  EXPECT_NEAR(+b.ende, local(at(12, 30, 0.025)), 1e-9);
  EXPECT_EQ(b.remark.str(), "---");
  EXPECT_NEAR(m.store.GetNextBlockTimeLocal(), local(at(13, 0, 0)), 1e-9);

  // Stop: one last save record and one last block, and no new block begins.
  const auto savesBefore = m.codes(kCodeSaveClosed).size();
  m.calcer.StopIt();
  m.feedConst(1200, 0.1);
  EXPECT_TRUE(m.calcer.WaitStopped(0));
  EXPECT_FALSE(m.calcer.IsStopping());
  EXPECT_EQ(m.codes(kCodeSaveClosed).size(), savesBefore + 1);
  EXPECT_EQ(m.codes(kCodeNewBlock).size(), 2u);
  b = m.store.GetBlockData();
  EXPECT_EQ(+b.id, 2);
  EXPECT_EQ(+b.currentCount, 1);
  EXPECT_NEAR(+b.start, local(at(12, 30, 0.025)), 1e-9);
  EXPECT_NEAR(+b.next, local(at(13, 0, 0)), 1e-9);
}

// A stop must close the interval and the block even when the capture has stalled.
TEST(Calcer, StopIsHandledWithoutNewSamples) {
  Meter m(at(12, 0, 5));
  m.settings.leqSamples = 600 * 8;
  m.reset();
  m.feedConst(48'000 * 3, 0.1);
  m.calcer.StopIt();
  m.clock.advance(25);
  m.calcer.onTimer();
  EXPECT_TRUE(m.calcer.WaitStopped(0));
  EXPECT_EQ(+m.store.GetBlockData().id, 1);
  EXPECT_EQ(m.codes(kCodeSaveClosed).size(), 1u);
}

// A block that counted too few 125 ms blocks for its length carries the deviation in its remark.
TEST(Calcer, BlockRemarkReportsLostAudio) {
  struct Case {
    int lostSeconds;
    const char* remark;
  };
  for (const Case c : {Case{0, "---"}, Case{1, "---"}, Case{5, "Delta: 8.3%"}}) {
    SCOPED_TRACE(c.lostSeconds);
    Meter m(at(12, 0, 0));
    m.settings.leqSamples = 60 * 8;  // one-minute blocks
    m.reset();
    m.feedConst(48'000 * 20, 0.1);
    m.clock.advance(c.lostSeconds * 1000);  // the capture stalls: time passes, no samples come
    m.feedConst(48'000LL * (41 - c.lostSeconds), 0.1);
    const auto b = m.store.GetBlockData();
    ASSERT_EQ(b.id, 1);
    EXPECT_EQ(b.remark.str(), c.remark);
    EXPECT_EQ(+b.valDif, 480 - (480 - c.lostSeconds * 8));
  }
}

TEST(Calcer, SilenceGivesZeroNotLogarithmOfZero) {
  Meter m(at(12, 0, 0));
  m.reset();
  m.feedConst(48'000 * 12, 0.0);
  double leq, factor, leqk, p1, p2, rs, rf;
  std::int32_t count;
  m.store.GetLeq(leq, factor);
  m.store.GetLeqk(leqk, count);
  m.store.GetPeak(p1, p2);
  m.store.GetRMS(rs, rf);
  EXPECT_EQ(leq, 0.0);
  EXPECT_EQ(leqk, 0.0);
  EXPECT_EQ(p1, 0.0);
  EXPECT_EQ(rs, 0.0);
  EXPECT_EQ(rf, 0.0);
  EXPECT_EQ(m.store.GetMaxPeak(), 0.0);
  const auto v = m.store.GetSaveData(-1);
  EXPECT_EQ(+v.id, 1);
  EXPECT_EQ(+v.leq, 0.0);
  EXPECT_EQ(+v.Peak, 0.0);
  EXPECT_FALSE(std::isnan(m.store.GetLeq120()));
}

TEST(Calcer, LimitStatesAndFirstExceedance) {
  // A limit of 0 (not set) makes any level an alarm.
  Meter m(at(12, 0, 0));
  m.settings.limit[0] = 0;
  m.settings.warn[0] = 0;
  m.settings.leqSamples = 60 * 8;
  m.reset();
  m.feedConst(6000, 0.001);
  auto states = m.codes(kCodeLeqState);
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back().arg, 2);
  ASSERT_EQ(m.codes(kCodeLeqFirstOver).size(), 1u);

  // A signal that rises through warning and limit and falls back is reported once per change.
  Meter r(at(12, 0, 0));
  r.settings.leqKSamples = 8;  // 1 s short Leq
  r.settings.filter[1] = 4;
  r.settings.korr[1] = 100;
  r.settings.warn[1] = 90;
  r.settings.limit[1] = 95;
  r.reset();
  r.feedConst(48'000 * 3, 0.01);  // 60 dB
  r.feedConst(48'000 * 3, 0.2);   // 86 dB
  r.feedConst(48'000 * 3, 0.4);   // 92 dB
  r.feedConst(48'000 * 3, 0.8);   // 98 dB
  r.feedConst(48'000 * 3, 0.01);
  std::vector<std::int64_t> seq;
  for (const auto& c : r.codes(kCodeLeqKState)) seq.push_back(c.arg);
  EXPECT_EQ(seq, (std::vector<std::int64_t>{0, 1, 2, 1, 0}));
}

// The energy of a partial block from before a reset must not reach the first block after it.
TEST(Calcer, ResetDropsThePartialBlock) {
  Meter m(at(12, 0, 0));
  m.settings.leqSamples = -8;
  m.settings.filter[0] = 4;
  m.reset();
  m.feedConst(3600, 0.9);
  m.reset();
  m.feedConst(6000, 0.0);
  double leq, factor;
  m.store.GetLeq(leq, factor);
  EXPECT_EQ(leq, 0.0);
  EXPECT_EQ(m.store.GetMaxLeq(), 0.0);
}

TEST(Calcer, CorrectionRunSums) {
  Meter m(at(12, 0, 0));
  m.reset();
  double a, c, z;
  EXPECT_FALSE(m.calcer.GetKorrVal(a, c, z));
  m.calcer.StartGetKorr();
  std::int64_t i = 0;
  m.feed(48'000, [](std::int64_t k) { return std::sin(2 * std::numbers::pi * 1000 * k / 48'000.0); }, i);
  m.feed(48'000 * 2, [](std::int64_t k) { return std::sin(2 * std::numbers::pi * 1000 * k / 48'000.0); }, i);
  EXPECT_TRUE(m.calcer.GetKorrVal(a, c, z));
  EXPECT_NEAR(20 * std::log10(a / std::sqrt(0.5)), 0.0, 0.01);
  EXPECT_NEAR(20 * std::log10(c / std::sqrt(0.5)), 0.0, 0.01);
  EXPECT_NEAR(z, std::sqrt(0.5), 1e-6);
  double a2, c2, z2;
  m.calcer.StopGetKorr(a2, c2, z2);
  EXPECT_NEAR(a2, a, 1e-4);
  m.calcer.GetKorrVgl(a2, c2, z2);
  EXPECT_EQ(a2, 0.0);  // no second input
}

TEST(Calcer, TwoMicrophonesMeasureBothInputs) {
  Meter m(at(12, 0, 0));
  m.settings.micConfig = 3;
  m.settings.filter[0] = m.settings.filter[1] = 4;
  m.reset();
  std::vector<double> a(1200, 0.5), b(1200, 0.25);
  for (int t = 0; t < 400; ++t) {
    m.ring.write(a.data(), b.data(), 1200);
    m.clock.advance(25);
    m.calcer.onTimer();
  }
  EXPECT_NEAR(m.store.GetRmsSlow(false), 0.5, 1e-9);
  EXPECT_NEAR(m.store.GetRmsSlow(true), 0.25, 1e-9);
  EXPECT_NEAR(dbOfEnergy(m.store.GetCalLeqK2()), 20 * std::log10(0.25), 1e-9);
  EXPECT_NEAR(dbOfEnergy(m.store.GetCalLeqK1()), 20 * std::log10(0.5), 1e-9);
}

// The calculator against a plain evaluation of the formulas on pink noise: every save interval and
// the final values agree to 1e-9 dB.
TEST(Calcer, AgreesWithAPlainEvaluationOfTheFormulas) {
  AnalysisOptions o;
  o.settings.leqSamples = -40 * 8;  // moving 40 s
  o.settings.leqKSamples = 5 * 8;
  o.settings.filter[0] = 1;
  o.settings.filter[1] = 2;
  o.settings.korr[0] = 101.3;
  o.settings.korr[1] = 97.1;
  o.settings.saveIntervalSec = 10;
  o.startLocal = local(at(12, 0, 0));
  auto noise = makePinkNoise(48'000 * 60, 7);
  for (std::size_t i = 0; i < noise.size(); ++i) noise[i] *= 0.1 * (1.0 + 0.8 * std::sin(i / 40'000.0));
  OfflineMeter meter(o);
  meter.feed(noise.data(), nullptr, static_cast<std::int64_t>(noise.size()));
  const auto r = meter.finish();

  // Plain: weight the whole signal once, then per 125 ms block sum 10^((10·log10(x²) + K)/q)/6000.
  TdBFilter f;
  std::vector<double> a = noise, c(noise.size());
  f.DoACFilterNew(a.data(), c.data(), static_cast<int>(a.size()));
  std::vector<double> leqBlocks, kBlocks;
  for (std::size_t b = 0; b + 6000 <= a.size(); b += 6000) {
    double e = 0, k = 0;
    for (std::size_t i = b; i < b + 6000; ++i) {
      if (a[i] != 0) e += std::pow(10.0, (10 * std::log10(a[i] * a[i]) + 101.3) / kQ) / 6000;
      if (c[i] != 0) k += std::pow(10.0, (10 * std::log10(c[i] * c[i]) + 97.1) / kQ) / 6000;
    }
    leqBlocks.push_back(e);
    kBlocks.push_back(k);
  }
  auto windowDb = [](const std::vector<double>& blocks, std::size_t end, std::size_t w) {
    double s = 0;
    for (std::size_t i = end > w ? end - w : 0; i < end; ++i) s += blocks[i];
    return kQ * std::log10(s / static_cast<double>(w));
  };
  const std::size_t nb = leqBlocks.size();
  EXPECT_NEAR(r.leq, windowDb(leqBlocks, nb, 320), 1e-9);
  EXPECT_NEAR(r.leqk, windowDb(kBlocks, nb, 40), 1e-9);
  double full = 0;
  for (double e : leqBlocks) full += e;
  EXPECT_NEAR(r.leqFull, kQ * std::log10(full / static_cast<double>(nb)), 1e-9);
  // The highest Leq of each 10 s interval is the window value after its last block (the signal's
  // level only rises in the first minute here, so the last value is the interval's maximum).
  ASSERT_GE(r.values.size(), 6u);
  for (int v = 0; v < 6; ++v) {
    double best = 0;
    for (std::size_t b = static_cast<std::size_t>(v) * 80 + 1; b <= static_cast<std::size_t>(v + 1) * 80; ++b)
      best = std::max(best, windowDb(leqBlocks, b, 320));
    EXPECT_NEAR(r.values[static_cast<std::size_t>(v)].leq, best, 1e-9) << v;
  }
}

// Two microphones offline: a two-channel file, measurement microphone on one channel and reference
// microphone on the other, measured by analyzeFile and by the calculator fed tick by tick as the
// capture path feeds it with both inputs. Both give the same numbers, bit for bit; the measurement
// microphone's are those of a one-microphone run on its channel, the reference's those of its own channel.
TEST(Calcer, TwoMicrophonesOfflineMeasureAsTheLivePath) {
  const auto dir = std::filesystem::temp_directory_path() / ("two_mics_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "mr.wav").string();
  // Pink noise on the left, 1 kHz louder for a second from 20 s on; the right 14 dB lower with its own
  // loud second from 40 s on.
  const std::int64_t frames = 48'000 * 63;
  auto noise = makePinkNoise(static_cast<std::size_t>(frames), 11);
  std::vector<float> interleaved(static_cast<std::size_t>(frames) * 2);
  for (std::int64_t i = 0; i < frames; ++i) {
    const double tone = std::sin(2 * std::numbers::pi * 1000.0 * static_cast<double>(i) / 48'000.0);
    const double sec = static_cast<double>(i) / 48'000.0;
    const double n = noise[static_cast<std::size_t>(i)];
    const double left = 0.1 * n + (sec >= 20 && sec < 21 ? 0.5 * tone : 0.0);
    const double right = 0.02 * n + (sec >= 40 && sec < 41 ? 0.05 * tone : 0.0);
    interleaved[static_cast<std::size_t>(2 * i)] = static_cast<float>(left);
    interleaved[static_cast<std::size_t>(2 * i + 1)] = static_cast<float>(right);
  }
  {
    SF_INFO info{};
    info.samplerate = 48'000;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    sf_writef_float(f, interleaved.data(), frames);
    sf_close(f);
  }

  AnalysisOptions o;
  o.settings.leqSamples = -30 * 8;
  o.settings.leqKSamples = 5 * 8;
  o.settings.korr[0] = o.settings.korr[1] = o.settings.korr[2] = 104.2;
  o.settings.saveIntervalSec = 10;
  o.startLocal = local(at(12, 0, 0));
  std::string error;
  AnalysisResult one;
  ASSERT_EQ(analyzeFile(path, o, one, error), AnalysisOutcome::Done) << error;
  EXPECT_FALSE(one.reference.measured);
  o.settings.micConfig = 3;
  AnalysisResult two;
  ASSERT_EQ(analyzeFile(path, o, two, error), AnalysisOutcome::Done) << error;
  ASSERT_TRUE(two.reference.measured);

  // The live path: both inputs into the ring, one tick per 25 ms, the stop at the end.
  Meter live(at(12, 0, 0));
  live.settings = o.settings;
  live.reset();
  auto file = SoundFile::open(path, error);
  ASSERT_TRUE(file);
  std::vector<double> m(1200), r(1200);
  double liveMaxLeqKE2 = 0;
  TDateTime liveMaxLeqKTime2 = 0;
  for (std::int64_t got; (got = file->read48k(0, m.data(), 1, r.data(), 1200)) > 0;) {
    live.ring.write(m.data(), r.data(), static_cast<std::int32_t>(got));
    live.clock.advance(got * 1000 / 48'000);
    live.calcer.onTimer();
    if (live.store.GetCalLeqK2() > liveMaxLeqKE2) {
      liveMaxLeqKE2 = live.store.GetCalLeqK2();
      liveMaxLeqKTime2 = live.clock.nowLocal();
    }
  }
  live.calcer.StopIt();
  live.calcer.onTimer();
  double peak1, peak2;
  live.store.GetPeak(peak1, peak2);  // nothing ended the hold: the highest peak of the run

  double leqk;
  std::int32_t count;
  live.store.GetLeqk(leqk, count);
  EXPECT_EQ(two.leqk, leqk);
  EXPECT_EQ(two.maxPeak, live.store.GetMaxPeak());
  EXPECT_EQ(two.maxPeakTime, live.store.GetMaxPeakTime());
  EXPECT_EQ(two.reference.leqk, dbOfEnergy(live.store.GetCalLeqK2()));
  EXPECT_EQ(two.reference.maxLeqK, dbOfEnergy(liveMaxLeqKE2));
  EXPECT_EQ(two.reference.maxLeqKTime, liveMaxLeqKTime2);
  EXPECT_EQ(two.reference.maxPeak, 20 * std::log10(peak2) + 104.2);

  // The measurement microphone measures as it would alone.
  for (auto [a, b] : {std::pair{one.leq, two.leq}, {one.leqFull, two.leqFull}, {one.leqk, two.leqk},
                      {one.maxLeq, two.maxLeq}, {one.maxLeqK, two.maxLeqK}, {one.maxPeak, two.maxPeak}})
    EXPECT_EQ(a, b);
  ASSERT_EQ(one.values.size(), two.values.size());
  for (std::size_t i = 0; i < one.values.size(); ++i) {
    EXPECT_EQ(+one.values[i].leq, +two.values[i].leq) << i;
    EXPECT_EQ(+one.values[i].Peak, +two.values[i].Peak) << i;
  }
  // Each microphone's loud second is its own: the maxima fall into it, 14 dB apart on the noise.
  const TDateTime sec = 1.0 / 86'400;
  EXPECT_GE(two.maxPeakTime, o.startLocal + 20 * sec);
  EXPECT_LE(two.maxPeakTime, o.startLocal + 21.1 * sec);
  EXPECT_GE(two.reference.maxPeakTime, o.startLocal + 40 * sec);
  EXPECT_LE(two.reference.maxPeakTime, o.startLocal + 41.1 * sec);
  EXPECT_NEAR(two.leqk - two.reference.leqk, 20 * std::log10(0.1 / 0.02), 0.05);

  // A file of one channel has no reference microphone.
  const std::string mono = (dir / "m.wav").string();
  {
    SF_INFO info{};
    info.samplerate = 48'000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(mono.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    sf_writef_float(f, interleaved.data(), 48'000);
    sf_close(f);
  }
  AnalysisResult none;
  EXPECT_EQ(analyzeFile(mono, o, none, error), AnalysisOutcome::Unreadable);
  EXPECT_NE(error.find("two channels"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

}  // namespace
