/*
 * Tests the recorder that copies samples out of a RecordingRing into a mono 16-bit 48 kHz WAV
 * file. It covers the double-to-PCM16 conversion, the RIFF byte layout with its LIST/INFO tail,
 * and the recording life cycle. That life cycle is Init, Begin, then Tick until it returns false,
 * then Finish; or Start, StopRec and Join on the recorder's own thread. feed advances the ring's
 * write position as the calculator would, and drive calls Tick once for every 12 000 samples fed.
 * The outcome reaches the RecordingSink either as kCodeRecordDone with the track number given to
 * Init or as kCodeRecordFailed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/input_ring.h"
#include "engine/message_sink.h"
#include "engine/record_it.h"

namespace {

using engine::RecordingRing;
using engine::TRecordIt;

// Little-endian read; the top byte is widened to 32 bits before the 24-bit shift, so a byte of
// 0x80 or more does not overflow int.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

TEST(RecordIt, SampleConversion) {
  struct Case {
    double in;
    std::int16_t out;
  };
  // Scaling is by 32767 with clamping: ±1.0 gives ±32767, 0.5·32767 = 16383.5 gives 16384, −2.0
  // clamps to −32768, and 1e-6 (0.033) rounds to 0.
  const Case cases[] = {{1.0, 32767}, {-1.0, -32767}, {0.0, 0},       {0.5, 16384},
                        {-0.5, -16384}, {2.0, 32767}, {-2.0, -32768}, {1e-6, 0}};
  for (const auto& c : cases) EXPECT_EQ(TRecordIt::ToPcm16(c.in), c.out) << c.in;
}

TEST(RecordIt, WavLayoutWithAndWithoutTitle) {
  const std::vector<std::int16_t> samples = {1, -1, 32767, -32767, 0};
  struct Case {
    std::string title;
    std::int32_t track;
    const char trk[5];
  };
  // ITRK is a fixed 5-byte field: track 3 is '3' followed by four zero bytes, and 12345 fills all
  // five with no terminator.
  const Case cases[] = {{"Open Air", 3, {'3', 0, 0, 0, 0}}, {"", 12345, {'1', '2', '3', '4', '5'}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    const auto b = TRecordIt::BuildWav(samples, c.title, c.track);
    const std::size_t n = samples.size() * 2;
    EXPECT_EQ(tag(b, 0), "RIFF");
    // The RIFF size counts everything after its own 8-byte header.
    EXPECT_EQ(u32(b, 4), b.size() - 8);
    EXPECT_EQ(tag(b, 8), "WAVE");
    EXPECT_EQ(tag(b, 12), "fmt ");
    EXPECT_EQ(u32(b, 16), 16u);
    EXPECT_EQ(u16(b, 20), 1);
    EXPECT_EQ(u16(b, 22), 1);
    EXPECT_EQ(u32(b, 24), 48000u);
    // Byte rate = 48 000 Hz · 1 channel · 2 bytes = 96 000; the block align is 2.
    EXPECT_EQ(u32(b, 28), 96000u);
    EXPECT_EQ(u16(b, 32), 2);
    EXPECT_EQ(u16(b, 34), 16);
    EXPECT_EQ(tag(b, 36), "data");
    EXPECT_EQ(u32(b, 40), n);
    // Samples 2 and 3 sit at byte offsets 48 and 50, after the 44-byte header.
    EXPECT_EQ(static_cast<std::int16_t>(u16(b, 44 + 4)), 32767);
    EXPECT_EQ(static_cast<std::int16_t>(u16(b, 44 + 6)), -32767);
    EXPECT_EQ(tag(b, 44 + n), "LIST");
    // The LIST size counts from just after its own size field, which is byte 52 + n.
    EXPECT_EQ(u32(b, 48 + n), b.size() - (52 + n));
    EXPECT_EQ(tag(b, 52 + n), "INFO");
    std::size_t at = 56 + n;
    if (!c.title.empty()) {
      EXPECT_EQ(tag(b, at), "INAM");
      // The INAM size includes the terminating zero: "Open Air" is 8 characters, so 9.
      EXPECT_EQ(u32(b, at + 4), c.title.size() + 1);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[at + 8])), c.title);
      at += 8 + c.title.size() + 1;  // no pad byte after an odd size
    }
    EXPECT_EQ(tag(b, at), "ITRK");
    EXPECT_EQ(u32(b, at + 4), 5u);
    EXPECT_EQ(std::memcmp(&b[at + 8], c.trk, 5), 0);
    // An ITRK chunk is 8 header bytes plus the 5-byte field, 13 in all.
    at += 13;
    EXPECT_EQ(tag(b, at), "IART");
    EXPECT_EQ(u32(b, at + 4), 12u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[at + 8])).size(), 11u);
    // IART holds an 11-character string plus its zero and must be the final chunk.
    EXPECT_EQ(at + 20, b.size());
  }
}

// Writes `n` samples of `value` into the ring as the calculator would.
void feed(RecordingRing& ring, std::int32_t n, double value) {
  std::int32_t pos = ring.recWritePos.load();
  for (std::int32_t i = 0; i < n; ++i) {
    ring.recRing[static_cast<std::size_t>(pos)] = value;
    if (++pos >= RecordingRing::kSize) pos = 0;
  }
  // The position is published in one store after the samples are written, so a reader that sees it
  // also sees the data.
  ring.recWritePos.store(pos);
}

constexpr std::int32_t kTick = 12'000;  // 250 ms at 48 kHz

struct RunResult {
  std::size_t samples;
  std::int32_t ticks;
};

// Drives a recording tick by tick; `retriggerAt` lists the ticks after which an exceedance re-triggers.
RunResult drive(TRecordIt& rec, RecordingRing& ring, const std::vector<int>& retriggerAt, int maxTicks = 100000) {
  // Tick is called once per 12 000 fed samples, and any re-trigger comes after that tick; the loop
  // ends when Tick returns false or at maxTicks.
  EXPECT_TRUE(rec.Begin());
  int t = 0;
  for (;;) {
    feed(ring, kTick, 0.25);
    ++t;
    bool more = rec.Tick();
    for (int r : retriggerAt)
      if (r == t) rec.ReTrigger();
    if (!more || t >= maxTicks) break;
  }
  return {rec.SampleCount(), t};
}

TEST(RecordIt, PreRunRunOnAndMaximumLength) {
  RecordingRing ring;
  ring.allocate();
  engine::RecordingSink sink;
  // Ring filled and wrapped once, so the pre-run is copied in two pieces.
  feed(ring, RecordingRing::kSize - 1000, -0.5);
  // The write position wraps to 29 000 (kSize − 1000 + 30 000 − kSize), so the 48 000-sample
  // pre-run is 19 000 samples from the ring's end plus 29 000 from its start.
  feed(ring, 30'000, 0.5);

  {  // Defaults: 1 s pre-run, 4 s run-on, one trigger: pre-run + 17 visits (the 17th ends it).
    TRecordIt rec(ring, sink);
    rec.Init("/dev/null", 48'000, 4, 1, 60);
    RunResult r = drive(rec, ring, {});
    // 4 s of run-on is 16 ticks of 250 ms; the 17th returns false. Samples = 48 000 + 17·12 000 =
    // 252 000.
    EXPECT_EQ(r.ticks, 17);
    EXPECT_EQ(r.samples, 48'000u + 17u * kTick);
  }
  {  // A re-trigger after 10 visits extends the run-on from there.
    TRecordIt rec(ring, sink);
    rec.Init("/dev/null", 48'000, 4, 2, 60);
    RunResult r = drive(rec, ring, {10});
    EXPECT_EQ(r.ticks, 10 + 17);
  }
  {  // Re-triggered all the time: never longer than the maximum (60 s) plus the pre-run.
    std::vector<int> always;
    for (int i = 1; i < 1000; ++i) always.push_back(i);
    TRecordIt rec(ring, sink);
    rec.Init("/dev/null", 48'000, 4, 3, 60);
    RunResult r = drive(rec, ring, always);
    // 60 s is 240 ticks; the 241st ends the recording despite the re-triggers.
    EXPECT_EQ(r.ticks, 241);
    EXPECT_LE(r.samples, 48'000u + 60u * 48'000u + kTick);
  }
  {  // StopRec ends at the next visit.
    TRecordIt rec(ring, sink);
    rec.Init("/dev/null", 0, 4, 4, 60);
    ASSERT_TRUE(rec.Begin());
    feed(ring, kTick, 0.1);
    EXPECT_TRUE(rec.Tick());
    rec.StopRec();
    feed(ring, kTick, 0.1);
    EXPECT_FALSE(rec.Tick());
    // With no pre-run, both fed ticks are counted, including the one whose Tick returned false.
    EXPECT_EQ(rec.SampleCount(), 2u * kTick);
  }
}

TEST(RecordIt, PreRunTakesTheSamplesBeforeTheTriggerAcrossTheWrap) {
  RecordingRing ring;
  ring.allocate();
  engine::RecordingSink sink;
  // The three zeros before the marks leave 0.1–0.3 in the last three slots and put 0.4–0.6 in
  // slots 0–2 after the wrap.
  feed(ring, RecordingRing::kSize - 3, 0.0);
  // 6 marked samples straddling the end of the ring.
  const double marks[] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
  for (double m : marks) feed(ring, 1, m);
  const std::string path = testing::TempDir() + "/rec_wrap.wav";
  TRecordIt rec(ring, sink);
  rec.Init(path, 6, 0, 7, 60);
  ASSERT_TRUE(rec.Begin());
  // The && skips the second Tick if the first returns false, so this passes only if the recording
  // ends within two ticks.
  EXPECT_FALSE(rec.Tick() && rec.Tick());
  rec.Finish();
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), {});
  ASSERT_GE(b.size(), 44u + 12u);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(static_cast<std::int16_t>(u16(b, 44 + 2 * static_cast<std::size_t>(i))), TRecordIt::ToPcm16(marks[i]));
  auto msgs = sink.take();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].code, engine::kCodeRecordDone);
  EXPECT_EQ(msgs[0].arg, 7);
}

TEST(RecordIt, FailuresPostTheFailureCode) {
  engine::RecordingSink sink;
  RecordingRing noRing;  // never allocated: the audio input did not start
  {
    TRecordIt rec(noRing, sink);
    rec.Init(testing::TempDir() + "/never.wav", 48'000, 4, 1, 60);
    // An unallocated ring makes Begin fail; Finish still reports.
    EXPECT_FALSE(rec.Begin());
    rec.Finish();
  }
  RecordingRing ring;
  ring.allocate();
  {
    TRecordIt rec(ring, sink);
    rec.Init("/nonexistent-folder/x/rec.wav", 10, 0, 2, 60);
    rec.Begin();
    rec.Finish();
  }
  auto msgs = sink.take();
  // Exactly one failure message per recorder, both carrying kRecordFailedArg.
  ASSERT_EQ(msgs.size(), 2u);
  for (auto& m : msgs) {
    EXPECT_EQ(m.code, engine::kCodeRecordFailed);
    EXPECT_EQ(m.arg, TRecordIt::kRecordFailedArg);
  }
}

TEST(RecordIt, LiveThreadRecordsUntilStopped) {
  RecordingRing ring;
  ring.allocate();
  engine::RecordingSink sink;
  const std::string path = testing::TempDir() + "/rec_live.wav";
  TRecordIt rec(ring, sink);
  // With 60 s of run-on, only StopRec can end this run; Join waits for the thread before the
  // message and file are checked.
  rec.Init(path, 4800, 60, 9, 60);
  rec.SetTitle("Live");
  rec.Start();
  EXPECT_TRUE(rec.Running());
  feed(ring, 4800, 0.3);
  rec.StopRec();
  rec.Join();
  EXPECT_FALSE(rec.Running());
  auto msgs = sink.take();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].code, engine::kCodeRecordDone);
  EXPECT_EQ(msgs[0].arg, 9);
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good());
}

}  // namespace
