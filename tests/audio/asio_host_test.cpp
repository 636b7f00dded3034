// The low-latency capture path on a simulated driver: start sequence choices, conversion into the
// ring, output blocks, driver messages and reset handling, and the fallback after a failed start.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "audio/asio_host.h"
#include "audio/audio_config.h"
#include "audio/backends/sim_asio.h"
#include "audio/noise.h"
#include "audio/sample_format.h"
#include "engine/input_ring.h"
#include "engine/message_sink.h"
#include "fake_host.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace audio {
namespace {

using testing::FakeHost;

// Fixture wiring one simulated card into an AsioHost with a fake host, the input ring, a recording
// sink and a noise generator, so each test starts from a fresh driver.
class AsioHostTest : public ::testing::Test {
 protected:
  // The low-latency mode reads input channel 0, takes channel 1 as the reference input, plays on
  // output channel 0 and asks for a 512-frame buffer.
  AsioHostTest() {
    state = system.add("{SIM-1}", "Sim Card");
    cfg.IoMode = kIoAsio;
    cfg.ASIOGuid = "{sim-1}";  // ids compare without case
    cfg.ASIODeviceName = "Sim Card";
    cfg.AsioInputID = 0;
    cfg.ASIOInputIDV = 1;
    cfg.ASIOOutputID = 0;
    cfg.amb = 512;
    // The table is built here because the output test copies it and the noise blocks are drawn
    // from it.
    noise.buildTable(false);
  }

  SimAsioSystem system;
  std::shared_ptr<SimAsioState> state;
  AudioConfig cfg;
  FakeHost host;
  engine::InputRing ring;
  engine::RecordingSink sink;
  NoiseGenerator noise{&sink};
  // Declared last, so every member it refers to is built before it and destroyed after it.
  AsioHost asio{system, host, ring, noise, sink};
};

TEST_F(AsioHostTest, CapturesOneInputInto48kRing) {
  ASSERT_TRUE(asio.start(cfg, false));
  EXPECT_EQ(asio.flags(), kFlagInputRunning);
  EXPECT_EQ(host.lastFlags, kFlagInputRunning);
  EXPECT_EQ(asio.bufferSize(), 512);
  EXPECT_EQ(asio.asioKanalLabel(), "In 1");
  // Because 512 is even, the parity of k*512+i is the parity of i. Each buffer therefore starts at
  // -0.25 and alternates, and four buffers move the write position to 4*512 = 2048.
  for (int k = 0; k < 4; ++k) {
    state->fillInput(0, state->index, [k](long i) { return 0.25 * ((k * 512 + i) % 2 ? 1 : -1); });
    state->switchBuffer();
  }
  EXPECT_EQ(ring.writePos(), 4 * 512);
  EXPECT_NEAR(ring.inRing1[0], -0.25, 1e-9);
  EXPECT_NEAR(ring.inRing1[1], 0.25, 1e-9);
  // Only one microphone is set up, so the second ring stays at zero.
  EXPECT_EQ(ring.inRing2[0], 0.0);
  // With true, stop also leaves the simulated driver not alive, as the last check shows.
  asio.stop(true);
  EXPECT_EQ(asio.flags(), 0);
  EXPECT_FALSE(state->alive);
}

// The driver only offers 96 kHz and prefers 480 frames. The expected 48000 needs bufferSize() to
// divide 96000: with 480 frames that is 200 buffers of 96000 frames in all, halved to 48000 ring
// values.
TEST_F(AsioHostTest, RefusedRateFallsBackTo96kAndStillFills48kPerSecond) {
  state->rates = {96000.0};
  state->preferredSize = 480;
  cfg.ASIO96 = false;
  ASSERT_TRUE(asio.start(cfg, false));
  EXPECT_TRUE(cfg.ASIO96);  // the option follows the rate the driver runs at
  EXPECT_TRUE(asio.at96k());
  EXPECT_EQ(state->rate, 96000.0);
  // the user is told, with the device and the rate filled in
  EXPECT_TRUE(host.informed("Sim Card"));
  EXPECT_TRUE(host.informed("96 kSamples"));
  // No text template may keep an unfilled placeholder.
  EXPECT_FALSE(host.informed("&s") || host.informed("%s") || host.informed("&d"));
  // one second of 96 kHz input gives 48 000 values
  const long buffers = 96000 / asio.bufferSize();
  for (long k = 0; k < buffers; ++k) {
    state->fillInput(0, state->index, [](long i) { return i % 2 ? 0.5 : 0.25; });
    state->switchBuffer();
  }
  EXPECT_EQ(ring.writePos(), 48000);
  // The pair (0.25, 0.5) gives the mean 0.375.
  EXPECT_NEAR(ring.inRing1[100], 0.375, 1e-9);  // each value is the mean of a pair
}

// With 44100 as the only rate, neither 48 kHz nor 96 kHz runs. The start fails and the
// configuration is switched to the wave mode.
TEST_F(AsioHostTest, NeitherRateFails) {
  state->rates = {44100.0};
  EXPECT_FALSE(asio.start(cfg, false));
  EXPECT_EQ(cfg.IoMode, kIoWave);
  EXPECT_FALSE(asio.hasDriver());
}

// The configured size is held between the driver's minimum and its preferred size. A configured
// 128 with a minimum of 256 rises to 256, 128 with a minimum of 64 stays at 128, and 1024 drops to
// the preferred 512.
TEST_F(AsioHostTest, BufferSizeChoice) {
  struct Case {
    int configured;
    long min, preferred;
    long expected;
  };
  for (const Case c : {Case{128, 256, 512, 256}, Case{128, 64, 512, 128}, Case{1024, 64, 512, 512},
                       Case{512, 64, 512, 512}}) {
    state->minSize = c.min;
    state->preferredSize = c.preferred;
    cfg.amb = c.configured;
    ASSERT_TRUE(asio.start(cfg, false));
    EXPECT_EQ(asio.bufferSize(), c.expected) << c.configured << " " << c.min << " " << c.preferred;
    EXPECT_EQ(state->bufferSize, c.expected);
    // Stopped without ending the driver, so the same AsioHost can start again for the next case.
    asio.stop(false);
  }
}

// The bytes 00 00 80 form the most negative little-endian 24-bit value. It must reach the ring
// sign-extended, just below -1, and not wrap to a positive value.
TEST_F(AsioHostTest, MostNegative24BitSampleReachesTheRing) {
  state->sampleType = kAsioInt24LSB;
  ASSERT_TRUE(asio.start(cfg, false));
  // Raw input buffer of channel 0 in half 0; the output test passes false for the output side.
  auto* half = static_cast<std::uint8_t*>(state->buffer(true, 0, 0));
  ASSERT_NE(half, nullptr);
  half[0] = 0x00;
  half[1] = 0x00;
  half[2] = 0x80;
  state->switchBuffer();
  EXPECT_NEAR(ring.inRing1[0], -1.0000000005, 1e-10);
}

// For an unconverted sample type, five buffers leave both the write position and the old ring
// value untouched. Across all five, exactly one error info whose text contains "2" may appear.
TEST_F(AsioHostTest, UnsupportedTypeIsReportedOnceAndLeavesTheRingAlone) {
  state->sampleType = kAsioInt32MSB;
  ASSERT_TRUE(asio.start(cfg, false));
  ring.inRing1[0] = 0.123;
  for (int k = 0; k < 5; ++k) state->switchBuffer();
  EXPECT_EQ(ring.writePos(), 0);
  EXPECT_EQ(ring.inRing1[0], 0.123);
  int reports = 0;
  for (const auto& i : host.infos()) reports += i.text.contains("2") && i.isError;
  EXPECT_EQ(reports, 1);
}

// Without direct processing the conversion runs on another thread. The test polls up to 200 times
// 5 ms, one second, for the write position to move.
TEST_F(AsioHostTest, ConvertingThreadServesDriversWithoutDirectProcessing) {
  state->directProcess = false;
  ASSERT_TRUE(asio.start(cfg, false));
  state->fillInput(0, 0, [](long) { return 0.5; });
  state->switchBuffer();
  for (int i = 0; i < 200 && ring.writePos() == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(ring.writePos(), 512);
  EXPECT_NEAR(ring.inRing1[511], 0.5, 1e-9);
  asio.stop(false);
}

// Three microphones start the second input on channel 1. Its samples go to the second ring at the
// same indices as the first.
TEST_F(AsioHostTest, TwoMicrophonesFillBothRingsAtTheSameIndex) {
  host.mics = 3;
  ASSERT_TRUE(asio.start(cfg, false));
  EXPECT_TRUE(asio.flags() & kFlagSecondInputRunning);
  EXPECT_EQ(asio.asioRefKanalLabel(), "In 2");
  state->fillInput(0, 0, [](long) { return 0.5; });
  state->fillInput(1, 0, [](long) { return -0.25; });
  state->switchBuffer();
  EXPECT_EQ(ring.writePos(), 512);
  EXPECT_NEAR(ring.inRing1[10], 0.5, 1e-9);
  EXPECT_NEAR(ring.inRing2[10], -0.25, 1e-9);
}

// While measuring, three microphones still run a single input.
TEST_F(AsioHostTest, TwoMicrophonesWhileMeasuringKeepOneInput) {
  host.mics = 3;
  host.measuring = true;
  ASSERT_TRUE(asio.start(cfg, false));
  EXPECT_FALSE(asio.twoInputs());
}

TEST_F(AsioHostTest, OutputPlaysNoiseBlocksAndZerosWhenOff) {
  state->sampleType = kAsioFloat32;
  noise.SetLevel(0);
  ASSERT_TRUE(asio.start(cfg, true));
  EXPECT_TRUE(asio.flags() & kFlagOutputRunning);
  const auto table = noise.tableCopy();
  auto* out = static_cast<float*>(state->buffer(false, 0, 0));
  ASSERT_NE(out, nullptr);

  noise.setOn(true);
  state->switchBuffer();  // half 0 gets block 1: pre-filled while the noise was off (zeros)
  EXPECT_EQ(out[5], 0.0f);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the filler refills block 1 with noise on
  state->switchBuffer();  // half 1 gets block 0
  state->switchBuffer();  // half 0 gets block 1 again, now filled with noise
  bool nonZero = false;
  for (int i = 0; i < 512; ++i) nonZero |= out[i] != 0.0f;
  EXPECT_TRUE(nonZero);
  // Each noise sample stays within full scale.
  for (int i = 0; i < 512; ++i) ASSERT_LE(std::fabs(out[i]), 1.0f);

  // After two more switches half 0 comes round again, and it must then hold only zeros.
  noise.setOn(false);
  state->switchBuffer();
  state->switchBuffer();
  for (int i = 0; i < 512; ++i) ASSERT_EQ(out[i], 0.0f);
  asio.stop(false);
  EXPECT_FALSE(asio.flags() & kFlagOutputRunning);
}

// Channel 7 is beyond the card's outputs. The input still starts, but the output flag is not set.
TEST_F(AsioHostTest, OutputChannelOutOfRangeMeansNoOutput) {
  cfg.ASIOOutputID = 7;
  ASSERT_TRUE(asio.start(cfg, true));
  EXPECT_FALSE(asio.flags() & kFlagOutputRunning);
}

TEST_F(AsioHostTest, DriverMessages) {
  ASSERT_TRUE(asio.start(cfg, false));
  AsioCallbacks* cb = state->callbacks;
  ASSERT_NE(cb, nullptr);
  struct Case {
    long selector, value, answer;
  };
  // Selector 1 answers 1 for the values 2, 3, 4 and 7 and 0 for 5 and 8. Selectors 2, 7 and 8 give
  // fixed answers, and an unknown selector gives 0.
  for (const Case c : {Case{1, 2, 1}, Case{1, 3, 1}, Case{1, 4, 1}, Case{1, 7, 1}, Case{1, 5, 0}, Case{1, 8, 0},
                       Case{2, 0, 2}, Case{7, 0, 1}, Case{8, 0, 1}, Case{99, 0, 0}})
    EXPECT_EQ(cb->asioMessage(c.selector, c.value), c.answer) << c.selector << "/" << c.value;
  // Selectors 3 to 6 answer 0, and each one is passed on to the host as a reset, in order.
  for (long s : {3, 4, 5, 6}) EXPECT_EQ(cb->asioMessage(s, 0), 0);
  EXPECT_EQ(host.resets(), (std::vector<int>{3, 4, 5, 6}));
  asio.stop(false);

  cfg.cbm1 = true;  // engine version 1, no time info
  ASSERT_TRUE(asio.start(cfg, false));
  // With this option selector 2 answers 1 instead of 2, and selector 7 answers 0 instead of 1.
  EXPECT_EQ(state->callbacks->asioMessage(2, 0), 1);
  EXPECT_EQ(state->callbacks->asioMessage(7, 0), 0);
}

// A rate report equal to the running 48 kHz only asks the host for reset 16. A different rate
// posts the rate-change code and tells the user the new rate.
TEST_F(AsioHostTest, SampleRateChangeIsReported) {
  ASSERT_TRUE(asio.start(cfg, false));
  state->callbacks->sampleRateDidChange(48000.0);
  EXPECT_EQ(host.resets(), std::vector<int>{16});
  state->callbacks->sampleRateDidChange(44100.0);
  const auto msgs = sink.take();
  ASSERT_FALSE(msgs.empty());
  EXPECT_EQ(msgs.back().code, engine::kCodeSampleRateChanged);
  EXPECT_TRUE(host.informed("44100"));
}

// With this option and an unchanged buffer size, reset 3 restarts only the driver. The input
// restart callback is not called, the driver starts once more, and one event names the device and
// the request code.
TEST_F(AsioHostTest, ResetWithUnchangedSizeRestartsTheDriverOnly) {
  cfg.arar = true;
  ASSERT_TRUE(asio.start(cfg, false));
  const int startsBefore = state->starts;
  int restarts = 0;
  asio.ResetASIODriver(3, [&] { ++restarts; });
  EXPECT_EQ(restarts, 0);
  EXPECT_EQ(state->starts, startsBefore + 1);
  ASSERT_EQ(host.events().size(), 1);
  EXPECT_EQ(host.events()[0], "Sim Card\r\nASIO Reset Request 3");
  EXPECT_EQ(asio.restartCount(), 1);
}

// 4096 is above the preferred 512, so 512 runs. When the driver's preference becomes 1024, the
// reset restarts the input once and logs the new size.
TEST_F(AsioHostTest, ResetWithChangedSizeRestartsTheInput) {
  cfg.amb = 4096;  // the driver's preferred size is used
  ASSERT_TRUE(asio.start(cfg, false));
  EXPECT_EQ(asio.bufferSize(), 512);
  state->preferredSize = 1024;
  int restarts = 0;
  asio.ResetASIODriver(3, [&] { ++restarts; });
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(host.events(), QStringList{"ASIO Buffer Size Changed to: 1024"});
}

// Measuring is switched on after the start. Code 5 then restarts the input and is logged.
TEST_F(AsioHostTest, OtherResetCodesRestartAndAreLoggedWhileMeasuring) {
  ASSERT_TRUE(asio.start(cfg, false));
  host.measuring = true;
  int restarts = 0;
  asio.ResetASIODriver(5, [&] { ++restarts; });
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(host.events(), QStringList{"ASIO Reset by Driver 5"});
}

// When the driver is no longer present, the reset restarts nothing and posts a single audio-failed
// message for a failed device.
TEST_F(AsioHostTest, ResetOfAVanishedDriverTakesTheFailingDevicePath) {
  ASSERT_TRUE(asio.start(cfg, false));
  state->present = false;  // server or card gone
  int restarts = 0;
  asio.ResetASIODriver(3, [&] { ++restarts; });
  EXPECT_EQ(restarts, 0);
  const auto msgs = sink.take();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].code, engine::kCodeAudioFailed);
  EXPECT_EQ(msgs[0].arg, kArgDeviceFailed);
  asio.stop(false);  // no hang, no crash on a dead driver
  EXPECT_FALSE(asio.hasDriver());
}

// Each case breaks one step of the start. A fresh FakeHost and AsioHost per case keep infos and
// flags from mixing between cases.
TEST_F(AsioHostTest, FailedStartsFallBackToTheWaveDriver) {
  struct Case {
    const char* what;
    std::function<void()> breakIt;
  };
  const std::vector<Case> cases = {
      {"unknown driver", [&] {
         cfg.ASIOGuid = "{other}";
         cfg.ASIODeviceName = "Other Card";
       }},
      {"init refused", [&] { state->initOk = false; }},
      {"create buffers", [&] { state->createResult = ASE_NoMemory; }},
      {"start", [&] { state->startResult = ASE_HWMalfunction; }},
      {"bad input channel", [&] { cfg.AsioInputID = 9; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AudioConfig saved = cfg;
    // Only the three result fields that the cases change are copied back from this snapshot.
    auto savedState = *state;
    c.breakIt();
    FakeHost h;
    AsioHost a{system, h, ring, noise, sink};
    EXPECT_FALSE(a.start(cfg, false));
    EXPECT_EQ(cfg.IoMode, kIoWave);
    EXPECT_EQ(a.flags(), 0);
    EXPECT_FALSE(a.hasDriver());
    EXPECT_TRUE(h.informed(texts::MainText(texts::id::kAsioStartFailed, texts::CurrentLangId())));
    cfg = saved;
    state->initOk = savedState.initOk;
    state->createResult = savedState.createResult;
    state->startResult = savedState.startResult;
  }
}

// Known codes map to their texts, and an unknown code gets a fallback text that carries the
// number.
TEST(AsioErrors, Texts) {
  EXPECT_EQ(AsioHost::asioErrorText(-994), "Not enough memory for completing the request.");
  EXPECT_EQ(AsioHost::asioErrorText(0x3F4847A0), "SUCCESS (Futurecall)");
  EXPECT_EQ(AsioHost::asioErrorText(-5), "Unknow ASIO Error, ID: -5");
}

}  // namespace
}  // namespace audio
