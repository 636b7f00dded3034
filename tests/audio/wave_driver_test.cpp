// The wave capture path and the wave noise output on simulated devices.

#include <gtest/gtest.h>

#include <cmath>

#include "audio/audio_config.h"
#include "audio/backends/sim_wave.h"
#include "audio/noise.h"
#include "audio/wave_driver.h"
#include "engine/input_ring.h"
#include "engine/message_sink.h"
#include "fake_host.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace audio {
namespace {

using testing::FakeHost;

class WaveTest : public ::testing::Test {
 protected:
  WaveTest() {
    def = system.addIn("default");
    card = system.addIn("hw:1");
    out = system.addOut("default");
  }
  SimWaveSystem system;
  std::shared_ptr<SimWaveState> def, card, out;
  AudioConfig cfg;
  FakeHost host;
  engine::InputRing ring;
  engine::RecordingSink sink;
  NoiseGenerator noise{&sink};
  WaveDriver wave{system, host, ring, noise, sink};
};

// With HighRes off, the format is 16 bits at 48 kHz, and blockAlign 4 means two channels of two
// bytes.
TEST_F(WaveTest, OpensByNameWithTheConfiguredFormat) {
  cfg.WaveInName = "hw:1";
  cfg.HighRes = false;
  cfg.SoundEXT = false;
  ASSERT_TRUE(wave.startInput(cfg));
  EXPECT_TRUE(card->started);
  EXPECT_EQ(card->format.bits, 16);
  EXPECT_EQ(card->format.blockAlign(), 4);
  EXPECT_EQ(card->format.sampleRate, 48000);
  EXPECT_EQ(card->queue.size(), 2u);  // two buffers in circulation
  EXPECT_EQ(wave.deviceName(), "hw:1");
  wave.stopInput();
  // stopInput closes the device as well as stopping it.
  EXPECT_FALSE(card->open);

  cfg.WaveInName = "gone";  // an unknown device means the first one
  cfg.HighRes = true;
  ASSERT_TRUE(wave.startInput(cfg));
  EXPECT_TRUE(def->started);
  EXPECT_EQ(def->format.bits, 32);
}

// With Kanal set, channel 0 (0.5) goes to inRing1; with it clear, channel 1 (-0.25) does. With
// three mics the other channel fills inRing2; with one it stays 0. Each case stops input so the
// shared default device can be opened again.
TEST_F(WaveTest, ChannelAssignment) {
  struct Case {
    bool kanal;
    int mics;
    double ring1, ring2;
  };
  for (const Case c : {Case{true, 1, 0.5, 0.0}, Case{false, 1, -0.25, 0.0}, Case{true, 3, 0.5, -0.25},
                       Case{false, 3, -0.25, 0.5}}) {
    FakeHost h;
    h.mics = c.mics;
    engine::InputRing r;
    WaveDriver w{system, h, r, noise, sink};
    cfg.Kanal = c.kanal;
    ASSERT_TRUE(w.startInput(cfg));
    // A delivered buffer is handled before deliver returns, so writePos can be checked at once
    // without waiting.
    ASSERT_TRUE(def->deliver(2048, [](int, int ch) { return ch == 0 ? 0.5 : -0.25; }));
    EXPECT_EQ(r.writePos(), 2048);
    EXPECT_NEAR(r.inRing1[7], c.ring1, 1e-9) << c.kanal << " " << c.mics;
    EXPECT_NEAR(r.inRing2[7], c.ring2, 1e-9);
    EXPECT_EQ(def->queue.size(), 2u);  // the buffer went back to the device
    w.stopInput();
  }
}

TEST_F(WaveTest, SixteenBitFullScaleIsOne) {
  cfg.HighRes = false;
  ASSERT_TRUE(wave.startInput(cfg));
  // The first frame's left sample is the largest positive 16-bit value and the second frame's is
  // its negative, so reading exactly ±1.0 shows the scale divides by 32767.
  ASSERT_TRUE(def->deliverRaw({0xFF, 0x7F, 0x00, 0x00, 0x01, 0x80, 0, 0}));
  EXPECT_EQ(ring.inRing1[0], 1.0);
  EXPECT_EQ(ring.inRing1[1], -1.0);
}

// While capture is suppressed, nothing reaches the ring, but each buffer is still handed back to
// the device.
TEST_F(WaveTest, SuppressedCaptureKeepsBuffersMoving) {
  ASSERT_TRUE(wave.startInput(cfg));
  wave.setCaptureSuppressed(true);
  ASSERT_TRUE(def->deliver(2048, [](int, int) { return 0.5; }));
  EXPECT_EQ(ring.writePos(), 0);
  EXPECT_EQ(def->queue.size(), 2u);
}

// Each case breaks one step. SoundEXT selects the extensible open, so a failing plain open is
// reported as "Open Wave In Normal". On any failure the device ends closed, the name is reset, and
// the host is told the device and the step.
TEST_F(WaveTest, FailingStepsAreNamed) {
  struct Case {
    const char* step;
    std::function<void(SimWaveState&)> breakIt;
    bool ext;
  };
  const std::vector<Case> cases = {
      {"Open Wave In", [](SimWaveState& s) { s.openResult = kWaveAllocated; }, true},
      {"Open Wave In Normal", [](SimWaveState& s) { s.openResult = kWaveBadFormat; }, false},
      {"Prep Header 1", [](SimWaveState& s) { s.prepareResult = kWaveError; }, true},
      {"Add buffer 1", [](SimWaveState& s) { s.addResult = kWaveError; }, true},
      {"Start Waveinput", [](SimWaveState& s) { s.startResult = kWaveNoDriver; }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    SimWaveSystem sys;
    auto dev = sys.addIn("default");
    c.breakIt(*dev);
    FakeHost h;
    WaveDriver w{sys, h, ring, noise, sink};
    cfg.SoundEXT = c.ext;
    EXPECT_FALSE(w.startInput(cfg));
    EXPECT_FALSE(w.inputRunning());
    EXPECT_EQ(w.failedStep().trimmed(), c.step);
    EXPECT_EQ(w.deviceName(), texts::MainText(texts::id::kNoAudioDeviceSelected));
    EXPECT_TRUE(h.informed("default: " + QString(c.step)));  // the device and the step
    EXPECT_FALSE(dev->open);
  }
}

TEST_F(WaveTest, NoDeviceAtAll) {
  SimWaveSystem empty;
  FakeHost h;
  WaveDriver w{empty, h, ring, noise, sink};
  EXPECT_FALSE(w.startInput(cfg));
  EXPECT_TRUE(h.informed(texts::MainText(texts::id::kNoAudioDeviceFound)));
}

// Only the first failure posts a message and stops input; the second finds capture already
// stopped. The failing call's name is kept in failedStep.
TEST_F(WaveTest, DeviceFailureWhileCapturingIsPostedOnce) {
  ASSERT_TRUE(wave.startInput(cfg));
  def->inClient->waveInFailed(-19, "snd_pcm_readi");
  def->inClient->waveInFailed(-19, "snd_pcm_readi");
  const auto msgs = sink.take();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].code, engine::kCodeAudioFailed);
  EXPECT_EQ(msgs[0].arg, kArgDeviceFailed);
  EXPECT_FALSE(wave.inputRunning());
  EXPECT_TRUE(wave.failedStep().contains("snd_pcm_readi"));
}

// The table's largest magnitude is exactly 1.0, so at level 0 that sample must render as ±32767.
TEST_F(WaveTest, SixteenBitNoiseOutputScaling) {
  noise.buildTable(false);
  const auto table = noise.tableCopy();
  size_t peakAt = 0;
  for (size_t i = 0; i < table.size(); ++i)
    if (std::fabs(table[i]) > std::fabs(table[peakAt])) peakAt = i;
  ASSERT_EQ(std::fabs(table[peakAt]), 1.0);

  cfg.HighRes = false;
  cfg.WaveOutName = "default";
  noise.SetLevel(0);
  noise.setOn(true);
  ASSERT_TRUE(wave.startOutput(cfg));
  EXPECT_TRUE(wave.outputRunning());
  EXPECT_EQ(out->queue.size(), 2u);
  // Each buffer holds 4096 frames of four bytes, 16-bit stereo.
  EXPECT_EQ(out->queue.front()->bufferLength, 4096u * 4);
  // play until the buffer holding the peak value has gone through
  const size_t bufferOfPeak = peakAt / 4096;
  for (size_t k = 0; k <= bufferOfPeak; ++k) ASSERT_TRUE(out->playOne());
  const size_t f = peakAt % 4096;
  const int l = static_cast<std::int16_t>(out->lastPlayed[4 * f] | out->lastPlayed[4 * f + 1] << 8);
  const int r = static_cast<std::int16_t>(out->lastPlayed[4 * f + 2] | out->lastPlayed[4 * f + 3] << 8);
  EXPECT_EQ(std::abs(l), 32767);
  EXPECT_EQ(l, r);

  noise.setOn(false);  // the output keeps running and writes zeros
  // The two buffers already queued were filled while noise was on; only the third play shows a
  // buffer refilled after setOn(false).
  ASSERT_TRUE(out->playOne());
  ASSERT_TRUE(out->playOne());
  ASSERT_TRUE(out->playOne());
  for (auto b : out->lastPlayed) ASSERT_EQ(b, 0);
  wave.stopOutput();
  EXPECT_FALSE(out->open);
  EXPECT_FALSE(wave.outputRunning());
}

}  // namespace
}  // namespace audio
