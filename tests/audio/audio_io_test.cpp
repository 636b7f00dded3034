// Starting and stopping the audio I/O, the fallback after a failed low-latency start, the noise
// switch and output, and the texts that describe the input.

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "audio/asio_host.h"
#include "audio/audio_config.h"
#include "audio/audio_io.h"
#include "audio/backends/sim_asio.h"
#include "audio/backends/sim_session.h"
#include "audio/backends/sim_wave.h"
#include "audio/was_audio.h"
#include "audio/wave_driver.h"
#include "engine/input_ring.h"
#include "engine/message_sink.h"
#include "fake_host.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace audio {
namespace {

using testing::FakeHost;

// Fixture with simulated wave, low-latency and session backends. It sets up a wave device named
// "default", a driver "jack:default" named "JACK", a stereo default capture endpoint "mic", a mono
// capture endpoint "mono" and a render endpoint "spk".
class AudioIOTest : public ::testing::Test {
 protected:
  AudioIOTest() {
    waveIn = waveSys.addIn("default");
    waveOut = waveSys.addOut("default");
    asioState = asioSys.add("jack:default", "JACK");
    auto mic = sessionSys.add("mic", "USB Mic", true);
    mic->accepts = {{false, 2, 16, true}};
    auto mono = sessionSys.add("mono", "Headset", true);
    mono->accepts = {{false, 1, 16, true}};
    speakers = sessionSys.add("spk", "Speakers", false);
    speakers->accepts = {{false, 2, 16, true}};
    sessionSys.defaultIn = "mic";
    cfg.ASIOGuid = "jack:default";
    cfg.ASIODeviceName = "JACK";
  }
  // Built on the first call, so a test can set cfg before that call. Later calls reuse the same
  // instance.
  AudioIO& io() {
    if (!io_)
      io_ = std::make_unique<AudioIO>(cfg, host, sink, ring, rec, AudioBackends{&waveSys, &asioSys, &sessionSys});
    return *io_;
  }
  // Drains the sink and returns its codes in posting order, so each call sees only new messages.
  std::vector<int> codes() {
    std::vector<int> c;
    for (const auto& m : sink.take()) c.push_back(m.code);
    return c;
  }

  SimWaveSystem waveSys;
  SimAsioSystem asioSys;
  SimSessionSystem sessionSys;
  std::shared_ptr<SimWaveState> waveIn, waveOut;
  std::shared_ptr<SimAsioState> asioState;
  std::shared_ptr<SimEndpoint> speakers;
  AudioConfig cfg;
  FakeHost host;
  engine::RecordingSink sink;
  engine::InputRing ring;
  engine::RecordingRing rec;
  std::unique_ptr<AudioIO> io_;
};

TEST_F(AudioIOTest, StartSequenceResetsAndPosts) {
  // A stale write position shows that the start resets the ring to 0.
  ring.publish(1234);
  ASSERT_TRUE(io().IOStart());
  EXPECT_EQ(ring.writePos(), 0);
  EXPECT_TRUE(rec.allocated());
  EXPECT_EQ(host.ioStartFlags, (std::vector<bool>{true, false}));
  EXPECT_EQ(host.calcResets, 1);
  EXPECT_EQ(host.meterResets, 1);
  EXPECT_EQ(host.jitterResets, 1);
  // The start posts exactly these four codes, in this order.
  EXPECT_EQ(codes(), (std::vector<int>{27, 45, 31, 16}));
  EXPECT_TRUE(io().inputRunning());
  EXPECT_TRUE(io().noise().hasTable());
  // The wave input text is the device name, the channel, the sample width and "EXT".
  EXPECT_EQ(io().soundCardText(), "default" + texts::MainText(texts::id::kLeftChannel) + ", 32Bit, EXT");

  host.measuring = true;  // while measuring the calculator keeps running
  ASSERT_TRUE(io().IOStart());
  EXPECT_EQ(host.calcResets, 1);
}

// The driver offers only 44100, so the low-latency start fails. IOStart still succeeds through the
// wave driver, and the host is last told it is not in that mode.
TEST_F(AudioIOTest, FailedLowLatencyStartMeasuresWithTheWaveDriver) {
  cfg.IoMode = kIoAsio;
  asioState->rates = {44100.0};
  EXPECT_TRUE(io().IOStart());
  EXPECT_EQ(cfg.IoMode, kIoWave);
  EXPECT_TRUE(waveIn->started);
  EXPECT_TRUE(io().inputRunning());
  EXPECT_EQ(host.ioStartFlags.back(), false);
}

TEST_F(AudioIOTest, LowLatencyPathAndItsResetRestart) {
  cfg.IoMode = kIoAsio;
  ASSERT_TRUE(io().IOStart());
  EXPECT_EQ(io().GetSampleRate(), 48000);
  EXPECT_EQ(io().soundCardText(), "JACK" + texts::MainText(texts::id::kInputChannelMic) + "In 1 (" + texts::MainText(texts::id::kAsio) + ")");
  const int before = asioState->starts;
  // The driver starts once more, and the input is running again afterwards.
  io().ResetASIODriver(kResetResync);  // restarts the whole input
  EXPECT_EQ(asioState->starts, before + 1);
  EXPECT_TRUE(io().inputRunning());
}

TEST_F(AudioIOTest, AudioSessionStartAndMonoRefusal) {
  cfg.IoMode = kIoWas;
  // An empty endpoint id picks the session system's default input, "mic".
  ASSERT_TRUE(io().IOStart());  // empty endpoint id: the default endpoint
  EXPECT_EQ(io().was().GetInInfo().Name, "USB Mic");
  EXPECT_EQ(io().soundCardText(), texts::MainText(texts::id::kCoreAudio) + ": USB Mic," + texts::MainText(texts::id::kLeftChannel));

  // A mono endpoint cannot feed two microphones. The start is refused, the user is told why, and
  // the card text reads as not running.
  cfg.wasIn = "mono";
  host.mics = 3;
  EXPECT_FALSE(io().IOStart());
  EXPECT_TRUE(host.informed(texts::MainText(texts::id::kMonoInputNoTwoMics)));
  EXPECT_EQ(io().soundCardText(), texts::MainText(texts::id::kAudioNotRunning));
}

// An endpoint added after the first start is found by the next start, with its 24-bit format.
TEST_F(AudioIOTest, AnEndpointPluggedInLaterIsFound) {
  cfg.IoMode = kIoWas;
  ASSERT_TRUE(io().IOStart());
  auto usb = sessionSys.add("usb2", "Second USB Mic", true);
  usb->accepts = {{false, 2, 24, true}};
  cfg.wasIn = "usb2";
  ASSERT_TRUE(io().IOStart());
  EXPECT_EQ(io().was().GetInInfo().Name, "Second USB Mic");
  EXPECT_EQ(io().was().GetInInfo().bits, 24);
}

// Without a GUID, the name "jack" matches the driver "JACK" regardless of case, and the config
// receives the driver's GUID. The friendly name "headset" likewise resolves to the endpoint id
// "mono".
TEST_F(AudioIOTest, DevicesGivenByTheirNamesOnly) {
  cfg.IoMode = kIoAsio;
  cfg.ASIOGuid.clear();
  cfg.ASIODeviceName = "jack";  // the driver's name, any case
  ASSERT_TRUE(io().IOStart());
  EXPECT_EQ(io().ioMode(), kIoAsio);
  EXPECT_EQ(cfg.ASIOGuid, "jack:default");

  cfg.IoMode = kIoWas;
  cfg.wasIn = "headset";  // the endpoint's friendly name
  ASSERT_TRUE(io().IOStart());
  EXPECT_EQ(io().was().GetInInfo().Guid, "mono");
}

TEST_F(AudioIOTest, NoiseSwitchIsHonouredOnlyWhenAllowed) {
  cfg.WaveOutName = "default";
  ASSERT_TRUE(io().IOStart());
  ASSERT_TRUE(io().StartPinkNoise());
  EXPECT_FALSE(io().noise().isOn());  // started switched off
  struct Case {
    engine::MeasureState state;
    bool correction;
    bool on;
  };
  // Only the loudest-place search (or a running correction) may switch the noise.
  for (const Case c : {Case{engine::kStateMeasuring, false, false}, Case{engine::kStateSearch, false, true},
                       Case{engine::kStateSearchNoise, false, true}, Case{engine::kStateMeasuring, true, true},
                       Case{engine::kStateIdle, false, false}, Case{engine::kStateDialogOpen, false, false}}) {
    // Each case starts from noise off, so the result shows only whether the switch message was
    // honoured.
    io().noise().setOn(false);
    host.state = c.state;
    host.correction = c.correction;
    io().onMessage(engine::kCodeNoiseSwitch, 1);
    EXPECT_EQ(io().noise().isOn(), c.on) << c.state << " " << c.correction;
  }
  // The level message carries the level in dB.
  io().onMessage(engine::kCodeNoiseLevel, -12);
  EXPECT_EQ(io().noise().OutLevelDB(), -12);

  // Stopping the output moves the noise search state back to plain search. It stops the output and
  // leaves the input running.
  host.state = engine::kStateSearchNoise;
  io().StopAudioOut();
  EXPECT_EQ(host.state, engine::kStateSearch);
  EXPECT_FALSE(io().outputRunning());
  EXPECT_TRUE(io().inputRunning());
}

TEST_F(AudioIOTest, SessionNoiseOutputAndItsFailure) {
  cfg.IoMode = kIoWas;
  cfg.wasOut = "spk";
  ASSERT_TRUE(io().IOStart());
  ASSERT_TRUE(io().StartPinkNoise());
  EXPECT_TRUE(io().outputRunning());
  io().StopAudioOut();
  EXPECT_FALSE(io().outputRunning());

  // If the speakers cannot be activated, the noise start fails and logs the output-start-failed
  // text as an event.
  speakers->activatable = false;
  EXPECT_FALSE(io().StartPinkNoise());
  EXPECT_EQ(host.events(), QStringList{texts::MainText(texts::id::kOutputStartFailed)});
}

TEST_F(AudioIOTest, LowLatencyNoiseOutputRestartsWithTheOutputChannel) {
  cfg.IoMode = kIoAsio;
  // The input starts without output. Starting noise restarts with the output channel, and stopping
  // it keeps the input running.
  cfg.ASIOOutputID = 1;
  ASSERT_TRUE(io().IOStart());
  EXPECT_FALSE(io().outputRunning());
  ASSERT_TRUE(io().StartPinkNoise());
  EXPECT_TRUE(io().outputRunning());
  io().StopAudioOut();
  EXPECT_FALSE(io().outputRunning());
  EXPECT_TRUE(io().inputRunning());
}

}  // namespace
}  // namespace audio

namespace {
// The audio settings share the store with the rest of the program: names match without regard to
// case, and booleans are kept as 0/1.
TEST(AudioConfigStore, NamesWithoutCaseAndBooleansAsNumbers) {
  QTemporaryDir dir;
  // A throwaway INI file outside the user's settings.
  QSettings s(dir.filePath("a.ini"), QSettings::IniFormat);
  // Keys are written in lower and upper case, and one boolean as the text "true", to check that
  // load ignores case and accepts both forms.
  s.setValue("iomode", 2);
  s.setValue("kanal", 1);
  s.setValue("HIGHRES", "0");
  s.setValue("ASIO96", "true");
  audio::AudioConfig c;
  c.load(s);
  EXPECT_EQ(c.IoMode, 2);
  EXPECT_TRUE(c.Kanal);
  EXPECT_FALSE(c.HighRes);
  EXPECT_TRUE(c.ASIO96);
  c.IoMode = 1;
  c.save(s);
  // Save writes the canonical key name and removes the lower-case one instead of keeping both.
  EXPECT_FALSE(s.contains("iomode"));
  EXPECT_EQ(s.value("IoMode").toInt(), 1);
  EXPECT_EQ(s.value("Kanal").toString(), "1");
  EXPECT_EQ(s.value("HighRes").toString(), "0");
}
}  // namespace
