// The audio-session path on simulated endpoints: format probing and the exclusive/shared choice, the
// aligned-buffer retry, channel assignment, volumes, session events and the noise render.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "audio/audio_host.h"
#include "audio/backends/sim_session.h"
#include "audio/noise.h"
#include "audio/sample_format.h"
#include "audio/was_audio.h"
#include "engine/input_ring.h"
#include "engine/message_sink.h"

namespace audio {
namespace {

using Accept = SimEndpoint::Accept;

// Each frame's samples go out in order, two bytes each as writePcmSample produces them, so a
// stereo frame takes four bytes and a mono frame two.
std::vector<std::uint8_t> frames16(const std::vector<std::vector<double>>& frames) {
  std::vector<std::uint8_t> out;
  for (const auto& f : frames)
    for (double v : f) {
      std::uint8_t b[2];
      writePcmSample(16, v, b);
      out.push_back(b[0]);
      out.push_back(b[1]);
    }
  return out;
}

// Polls up to 400 times at 5 ms, about two seconds in all, then checks once more so a condition
// that turns true during the last sleep still counts.
bool waitFor(const std::function<bool()>& cond) {
  for (int i = 0; i < 400; ++i) {
    if (cond()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return cond();
}

// Every test shares one simulated system; `was` is declared last because it is built from the
// system, ring, noise generator and sink above it.
class WasTest : public ::testing::Test {
 protected:
  // The third argument to add marks a capture endpoint; `accepts` lists the formats the simulated
  // endpoint agrees to open.
  std::shared_ptr<SimEndpoint> addIn(const QString& id, std::vector<Accept> accepts) {
    auto ep = system.add(id, "Mic " + id, true);
    ep->accepts = std::move(accepts);
    return ep;
  }
  // A single render endpoint, shared 16-bit stereo; Init reports false without one.
  void addOut() {
    auto ep = system.add("out", "Speakers", false);
    ep->accepts = {{false, 2, 16, true}};
  }

  SimSessionSystem system;
  engine::InputRing ring;
  engine::RecordingSink sink;
  NoiseGenerator noise;
  TWasAudio was{system, ring, noise, sink};
};

// The Accept entries read as exclusive, channels, bits and extensible, which is how the checks
// below use them. Ids are matched without regard to case ("B" finds "b", "A" finds index 0), but
// GetInDefault returns the id as registered.
TEST_F(WasTest, ListsProbesAndFindsTheDefault) {
  addIn("a", {{true, 2, 24, true}, {false, 2, 16, true}});
  addIn("b", {{false, 1, 16, false}});
  addOut();
  system.defaultIn = "B";
  ASSERT_TRUE(was.Init(engine::kCodeSessionEvent, 3));
  ASSERT_EQ(was.Num_in(), 2);
  EXPECT_EQ(was.Get_Info_In(0).max48E, 24);
  EXPECT_EQ(was.Get_Info_In(0).max48S, 16);
  EXPECT_FALSE(was.Get_Info_In(0).IsMono);
  const TDeviceInfo mono = was.Get_Info_In(1);
  EXPECT_TRUE(mono.IsMono);
  EXPECT_EQ(mono.max48S, 16);
  EXPECT_FALSE(mono.isExtensible);
  EXPECT_EQ(was.defaultInId, 1);
  EXPECT_EQ(was.GetInDefault(), "b");
  EXPECT_EQ(was.GetInId("A"), 0);
  EXPECT_EQ(was.GetInId("zz"), -1);
  // Out-of-range ids return a descriptive name instead of failing, for capture and render alike.
  EXPECT_EQ(was.Name_in(5), "Invalid WSA - In - Device, id: 5");
  EXPECT_EQ(was.Get_Info_Out(-1).DeviceName, "Invalid Id (WASAudio Out) -1");
}

// Init still enumerates the capture endpoints before it finds that no render endpoint exists.
TEST_F(WasTest, WithoutRenderEndpointsInitReportsFalse) {
  addIn("a", {{false, 2, 16, true}});
  EXPECT_FALSE(was.Init(engine::kCodeSessionEvent, 3));
  EXPECT_EQ(was.Num_in(), 1);
}

TEST_F(WasTest, ExclusiveOrSharedChoice) {
  struct Case {
    const char* what;
    std::vector<Accept> accepts;
    bool exclusive;
    int bits;
    RefTime duration;
  };
  const std::vector<Case> cases = {
      {"24 exclusive beats 16 shared", {{true, 2, 24, true}, {false, 2, 16, true}}, true, 24, 100'000},
      {"only 16 shared", {{false, 2, 16, true}}, false, 16, 9'600'000},
      {"plain PCM only", {{false, 2, 32, false}}, false, 32, 9'600'000},
  };
  // Each case gets its own system and TWasAudio, so the endpoint's last* fields record only that
  // case's Initialize.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SimSessionSystem sys;
    auto ep = sys.add("x", "X", true);
    ep->accepts = c.accepts;
    sys.add("o", "O", false)->accepts = {{false, 2, 16, true}};
    TWasAudio w{sys, ring, noise, sink};
    ASSERT_TRUE(w.Init(engine::kCodeSessionEvent, 3));
    ASSERT_EQ(w.Init_Capture("x"), kS_OK);
    EXPECT_EQ(w.GetInInfo().isEx, c.exclusive);
    EXPECT_EQ(w.GetInInfo().bits, c.bits);
    EXPECT_EQ(ep->lastExclusive, c.exclusive);
    EXPECT_EQ(ep->lastFormat.bits, c.bits);
    EXPECT_EQ(ep->lastDuration, c.duration);
    EXPECT_EQ(w.GetInInfo().sr, 48000u);
  }
}

// alignFirstInit makes the first exclusive Initialize fail as misaligned and report 448 frames as
// the aligned period.
TEST_F(WasTest, MisalignedExclusiveBufferIsRetriedWithTheAlignedPeriod) {
  auto ep = addIn("a", {{true, 2, 32, true}});
  ep->alignFirstInit = true;
  ep->alignedFrames = 448;
  addOut();
  ASSERT_TRUE(was.Init(engine::kCodeSessionEvent, 3));
  const int activationsBefore = ep->activations;
  ASSERT_EQ(was.Init_Capture("a"), kS_OK);
  EXPECT_EQ(ep->initializeCalls, 2);
  EXPECT_EQ(ep->activations, activationsBefore + 2);  // a new client for the second try
  // 10'000'000 / 48'000 × 448 = 93'333.33; adding 0.5 gives 93'333.83, and lround gives 93'334,
  // which must arrive as both duration and periodicity.
  const RefTime aligned = std::lround(10'000'000.0 / 48'000.0 * 448 + 0.5);
  EXPECT_EQ(ep->lastDuration, aligned);
  EXPECT_EQ(ep->lastPeriodicity, aligned);
}

// Init_Capture before Init returns -1. After Init, an endpoint that cannot be activated and an
// unknown id both give kOpenFailed.
TEST_F(WasTest, UnreachableEndpointAndUninitialised) {
  auto ep = addIn("a", {{false, 2, 16, true}});
  addOut();
  EXPECT_EQ(was.Init_Capture("a"), -1);
  ASSERT_TRUE(was.Init(engine::kCodeSessionEvent, 3));
  ep->activatable = false;
  EXPECT_EQ(was.Init_Capture("a"), kOpenFailed);
  EXPECT_EQ(was.Init_Capture("missing"), kOpenFailed);
}

// Every frame is (0.25, -0.5). `right` sends the second channel to inRing1, and `two` sends the
// remaining channel to inRing2. With one mic, inRing2 stays 0.0.
TEST_F(WasTest, ChannelAssignment) {
  struct Case {
    const char* what;
    bool right;
    bool two;
    double ring1, ring2;
  };
  const std::vector<Case> cases = {
      {"left, one mic", false, false, 0.25, 0.0},
      {"right, one mic", true, false, -0.5, 0.0},
      {"two mics", false, true, 0.25, -0.5},
      {"two mics swapped", true, true, -0.5, 0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SimSessionSystem sys;
    auto ep = sys.add("x", "X", true);
    ep->accepts = {{false, 2, 16, true}};
    sys.add("o", "O", false)->accepts = {{false, 2, 16, true}};
    engine::InputRing r;
    TWasAudio w{sys, r, noise, sink};
    ASSERT_TRUE(w.Init(engine::kCodeSessionEvent, 3));
    ASSERT_EQ(w.Init_Capture("x"), kS_OK);
    ASSERT_TRUE(w.StartIn(c.right, c.two));
    // Three stereo frames, so index 2 in each ring is the last sample written.
    ep->push(frames16({{0.25, -0.5}, {0.25, -0.5}, {0.25, -0.5}}));
    // Capture runs on its own thread, so the ring is polled until all three frames have arrived.
    ASSERT_TRUE(waitFor([&] { return r.writePos() == 3; }));
    EXPECT_NEAR(r.inRing1[2], c.ring1, 1e-4);
    EXPECT_NEAR(r.inRing2[2], c.ring2, 1e-4);
    w.StopIn();
  }
}

TEST_F(WasTest, MonoEndpointCapturesItsOnlyChannel) {
  auto ep = addIn("m", {{false, 1, 16, true}});
  addOut();
  ASSERT_TRUE(was.Init(engine::kCodeSessionEvent, 3));
  ASSERT_EQ(was.Init_Capture("m"), kS_OK);
  EXPECT_TRUE(was.GetInInfo().isMono);
  EXPECT_EQ(ep->lastFormat.channels, 1);
  ASSERT_TRUE(was.StartIn(true, false));  // the right-channel choice means nothing on mono
  ep->push(frames16({{0.5}, {-0.5}}));
  ASSERT_TRUE(waitFor([&] { return ring.writePos() == 2; }));
  // Frame 1 carries -0.5, so the only channel lands in inRing1 even though the right channel was
  // asked for.
  EXPECT_NEAR(ring.inRing1[1], -0.5, 1e-4);
}

// With volume 0.5, 20·log10(0.5) ≈ -6.02 dB gives -60. Muting reports -100 whatever the level. A
// zero volume, where the logarithm has no value, and an endpoint without volume both give
// kNoVolume.
TEST_F(WasTest, Volumes) {
  struct Case {
    bool hasVolume;
    float volume;
    bool muted;
    std::int32_t tenths;
  };
  for (const Case c : {Case{true, 1.0f, false, 0}, Case{true, 0.5f, false, -60}, Case{true, 0.5f, true, -100},
                       Case{true, 0.0f, false, kNoVolume}, Case{false, 1.0f, false, kNoVolume}}) {
    SimSessionSystem sys;
    auto ep = sys.add("x", "X", true);
    ep->accepts = {{false, 2, 16, true}};
    ep->hasVolume = c.hasVolume;
    ep->volume = c.volume;
    ep->muted = c.muted;
    sys.add("o", "O", false)->accepts = {{false, 2, 16, true}};
    TWasAudio w{sys, ring, noise, sink};
    ASSERT_TRUE(w.Init(engine::kCodeSessionEvent, 3));
    EXPECT_EQ(w.GetInVol(), kNoVolume);  // nothing open yet
    ASSERT_EQ(w.Init_Capture("x"), kS_OK);
    EXPECT_EQ(w.GetInVol(), c.tenths) << c.volume << " muted " << c.muted;
  }
}

// Four events are sent but only three messages arrive, so the display-name event posts nothing.
// Each message carries the code given to Init, and its argument identifies the event.
TEST_F(WasTest, SessionEventsArePostedAndALostDeviceFailsOnce) {
  auto ep = addIn("a", {{false, 2, 16, true}});
  addOut();
  ASSERT_TRUE(was.Init(engine::kCodeSessionEvent, 3));
  ASSERT_EQ(was.Init_Capture("a"), kS_OK);
  ASSERT_TRUE(was.StartIn(false, false));
  ASSERT_NE(ep->events, nullptr);
  ep->events->onSessionEvent(kEventSimpleVolume);
  ep->events->onSessionEvent(kEventChannelVolume);
  ep->events->onSessionEvent(kEventState);
  ep->events->onSessionEvent(kEventDisplayName);
  auto msgs = sink.take();
  ASSERT_EQ(msgs.size(), 3u);
  EXPECT_EQ(msgs[0].code, engine::kCodeSessionEvent);
  EXPECT_EQ(msgs[0].arg, 1);
  EXPECT_EQ(msgs[2].arg, 3);

  // The capture thread sees the invalidation and posts the failure itself, so the test waits for
  // the message. The later disconnect event adds no second one.
  ep->fail(kAUDCLNT_E_DEVICE_INVALIDATED);
  ASSERT_TRUE(waitFor([&] { return !sink.snapshot().empty(); }));
  ep->events->onSessionEvent(kEventDisconnected);
  msgs = sink.take();
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].code, engine::kCodeAudioFailed);
  EXPECT_EQ(msgs[0].arg, kArgDeviceFailed);
  was.StopIn();  // the capture thread has ended on its own; stopping must not hang
  EXPECT_FALSE(was.inputRunning());
}

// Level 0 plays the table unscaled; each rendered frame is four bytes, two 16-bit channels.
TEST_F(WasTest, RenderPlaysScaledNoiseOnBothChannels) {
  addIn("a", {{false, 2, 16, true}});
  auto out = system.add("out", "Speakers", false);
  out->accepts = {{false, 2, 16, true}};
  ASSERT_TRUE(was.Init(engine::kCodeSessionEvent, 3));
  noise.buildTable(false);
  noise.SetLevel(0);
  noise.setOn(true);
  ASSERT_EQ(was.Init_Render("out"), kS_OK);
  EXPECT_EQ(out->lastDuration, 2 * out->defaultPeriod);  // shared: twice the default period
  ASSERT_TRUE(was.Start_Render());
  ASSERT_TRUE(waitFor([&] {
    std::lock_guard lock(out->m);
    return out->rendered.size() >= 4 * 100;
  }));
  was.Stop_Render();
  const auto table = noise.tableCopy();
  std::lock_guard lock(out->m);
  for (int i = 0; i < 100; ++i) {
    const auto* f = out->rendered.data() + 4 * i;
    // The bytes are combined low byte first, and the cast to int16_t restores the sign.
    const int l = static_cast<std::int16_t>(f[0] | f[1] << 8);
    const int r = static_cast<std::int16_t>(f[2] | f[3] << 8);
    ASSERT_EQ(l, r);
    // The first 100 rendered frames follow the table from index 0, each value times 32767,
    // rounded, and the same on left and right.
    ASSERT_EQ(l, std::lround(table[static_cast<size_t>(i)] * 32767.0));
  }
}

}  // namespace
}  // namespace audio
