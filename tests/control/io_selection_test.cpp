// The audio configuration's model against simulated devices of the three driver kinds: what is
// offered, a device that goes away and the reset to the default one, whether the stored calibration
// fits a choice, what OK makes of an incomplete choice and what it stores, and the preview input that
// lets the user see the chosen channel's signal.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <cmath>

#include "audio/backends/sim_asio.h"
#include "audio/backends/sim_session.h"
#include "audio/backends/sim_wave.h"
#include "control/io_preview.h"
#include "control/io_selection.h"
#include "control/readiness.h"
#include "control/settings.h"
#include "engine/message_sink.h"

namespace {

using control::IoSelection;

QMap<QString, QVariant> Snapshot(const QString& file) {
  QSettings s(file, QSettings::IniFormat);
  QMap<QString, QVariant> m;
  for (const QString& k : s.allKeys()) m.insert(k, s.value(k));
  return m;
}

// Simulated devices of the three kinds and a settings file of their own.
struct Rig {
  Rig() {
    waveSys.addIn("default");
    usb = waveSys.addIn("hw:1,0");
    waveSys.addOut("default");
    jack = asioSys.add("jack:default", "JACK");
    jack->numInputs = 4;
    jack->rates = {48000.0, 96000.0};
    asioSys.add("jack:studio", "JACK (studio)")->numInputs = 2;
    sessionSys.add("mic", "USB Mic", true)->accepts = {{false, 2, 16, true}};
    sessionSys.add("line", "Line In", true)->accepts = {{false, 2, 16, true}};
    sessionSys.add("spk", "Speakers", false)->accepts = {{false, 2, 16, true}};
    sessionSys.defaultIn = "mic";
    sessionSys.defaultOut = "spk";
  }
  audio::AudioBackends backends() { return {&waveSys, &asioSys, &sessionSys}; }
  QString file() const { return dir.filePath("s.ini"); }

  QTemporaryDir dir;
  control::Settings settings{std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat)};
  audio::SimWaveSystem waveSys;
  audio::SimAsioSystem asioSys;
  audio::SimSessionSystem sessionSys;
  std::shared_ptr<audio::SimWaveState> usb;
  std::shared_ptr<audio::SimAsioState> jack;
};

class IoSelectionTest : public ::testing::Test, public Rig {};

TEST_F(IoSelectionTest, OffersEveryDriverKindsDevicesAndTheChosenDriversChannels) {
  IoSelection m(settings, backends());
  const control::IoDeviceLists& l = m.lists();
  ASSERT_EQ(l.waveIn.size(), 2u);
  EXPECT_EQ(l.waveIn[1].id, "hw:1,0");
  ASSERT_EQ(l.asioDrivers.size(), 2u);
  EXPECT_EQ(l.asioInputs, (QStringList{"In 1", "In 2", "In 3", "In 4"}));
  EXPECT_TRUE(l.asio48k);
  EXPECT_TRUE(l.asio96k);
  ASSERT_EQ(l.wasIn.size(), 2u);
  EXPECT_EQ(l.wasIn[0].text, "USB Mic");
  EXPECT_EQ(l.wasDefaultIn, "mic");

  // Another driver: its channels, and a chosen channel it does not have falls back to its first.
  m.setMode(audio::kIoAsio);
  m.setAsioInput(3);
  m.setAsioOutput(1);
  m.setAsio96(true);
  m.setAsioDriver("jack:studio");
  EXPECT_EQ(m.lists().asioInputs.size(), 2);
  EXPECT_EQ(m.config().ASIOGuid, "jack:studio");
  EXPECT_EQ(m.config().ASIODeviceName, "JACK (studio)");
  EXPECT_EQ(m.config().AsioInputID, 0);
  EXPECT_EQ(m.config().ASIOOutputID, 1);
  EXPECT_FALSE(m.config().ASIO96) << "the studio driver cannot run at 96 kHz";
  EXPECT_TRUE(m.inputPresent());
}

// For each driver kind: the stored input is there, goes away, is shown as missing, and the reset
// brings the default device.
TEST_F(IoSelectionTest, AVanishedInputIsMissingUntilTheResetChoosesTheDefault) {
  struct Case {
    const char* name;
    int mode;
    const char* key;
    const char* value;
    std::function<void(Rig&)> remove;
    QString afterReset;
  };
  const Case cases[] = {
      {"wave", audio::kIoWave, "WaveInName", "hw:1,0", [](Rig& t) { t.waveSys.ins.pop_back(); }, "default"},
      {"session", audio::kIoWas, "wasIn", "line", [](Rig& t) { t.sessionSys.endpoints.erase(t.sessionSys.endpoints.begin() + 1); }, "mic"},
      {"low latency", audio::kIoAsio, "ASIOGuid", "jack:studio", [](Rig& t) { t.asioSys.entries.pop_back(); }, "jack:default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig t;
    t.settings.setInt("IoMode", c.mode);
    t.settings.setString(c.key, c.value);
    IoSelection m(t.settings, t.backends());
    EXPECT_TRUE(m.inputPresent());
    c.remove(t);
    EXPECT_TRUE(m.inputPresent()) << "nothing is read again behind the user's back";
    m.rescan();
    EXPECT_FALSE(m.inputPresent());
    m.resetToDefault();
    EXPECT_TRUE(m.inputPresent());
    const audio::AudioConfig& cfg = m.config();
    EXPECT_EQ(c.mode == audio::kIoWave ? cfg.WaveInName : c.mode == audio::kIoWas ? cfg.wasIn : cfg.ASIOGuid, c.afterReset);
  }
}

TEST_F(IoSelectionTest, TellsWhetherTheStoredCalibrationFitsTheChoice) {
  struct Case {
    const char* name;
    std::function<void(control::Settings&)> calibrated;  // the setting the calibration stored
    std::function<void(IoSelection&)> choose;
    int expected;
  };
  auto waveCal = [](control::Settings& s) {
    s.setInt("KalIOMode", 0);
    s.setInt("KalIOID", 1);
    s.setBool("KalC1", true);
  };
  auto wasCal = [](control::Settings& s) {
    s.setInt("KalIOMode", 2);
    s.setString("KalWasIn", "MIC");  // endpoint ids are compared without regard to case
    s.setBool("KalC1", true);
  };
  const Case cases[] = {
      {"no calibration", [](control::Settings&) {}, [](IoSelection& m) { m.setMode(2); }, 0},
      {"unchanged wave device", waveCal, [](IoSelection&) {}, 0},
      {"other wave device", waveCal, [](IoSelection& m) { m.setWaveIn("default"); }, control::kReasonDevice},
      {"other wave channel", waveCal, [](IoSelection& m) { m.setWaveAssignment(false); }, control::kReasonChannel},
      {"other driver kind", waveCal, [](IoSelection& m) { m.setMode(audio::kIoAsio); }, control::kReasonDriverKind},
      {"same session input", wasCal, [](IoSelection& m) { m.setMode(2); }, 0},
      {"other session input", wasCal, [](IoSelection& m) { m.setMode(2); m.setWasIn("line"); }, control::kReasonDevice},
      {"other low-latency driver",
       [](control::Settings& s) {
         s.setInt("KalIOMode", 1);
         s.setString("KalAsioGuid", "jack:default");
       },
       [](IoSelection& m) { m.setMode(1); m.setAsioDriver("jack:studio"); }, control::kReasonDevice},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig t;
    // the stored wave choice, device number 1 as the calibration saw it
    t.settings.setString("WaveInName", "hw:1,0");
    t.settings.setInt("WaveID", 1);
    t.settings.setBool("Kanal", true);
    c.calibrated(t.settings);
    IoSelection m(t.settings, t.backends());
    c.choose(m);
    EXPECT_EQ(m.calibrationMismatch(), c.expected);
  }
}

// OK completes the choice: the wave driver always with 32-bit samples in the extensible format, and a
// low-latency choice without a driver or without a measurement input becomes the wave driver.
TEST_F(IoSelectionTest, ConfirmTurnsAnIncompleteLowLatencyChoiceIntoTheWaveDriver) {
  settings.setBool("HighRes", false);
  settings.setBool("SoundEXT", false);
  {
    IoSelection m(settings, backends());
    m.setMode(audio::kIoAsio);
    m.setAsioInput(2);
    const IoSelection::Confirmed c = m.confirm();
    EXPECT_FALSE(c.fellBackToWave);
    EXPECT_EQ(m.config().IoMode, audio::kIoAsio);
    EXPECT_EQ(m.config().AsioInputID, 2);
    EXPECT_TRUE(m.config().HighRes);
    EXPECT_TRUE(m.config().SoundEXT);
  }
  settings.setInt("IoMode", audio::kIoAsio);
  settings.setString("ASIOGuid", "jack:gone");
  settings.setString("ASIODeviceName", "JACK (gone)");
  settings.setString("WaveInName", "hw:1,0");
  IoSelection m(settings, backends());
  EXPECT_FALSE(m.inputPresent());
  const IoSelection::Confirmed c = m.confirm();
  EXPECT_TRUE(c.fellBackToWave);
  EXPECT_EQ(c.asioDevice, "JACK (gone)");
  EXPECT_EQ(m.config().IoMode, audio::kIoWave);
  EXPECT_EQ(m.config().WaveInName, "default");
  EXPECT_TRUE(m.config().ASIOGuid.isEmpty());
}

// OK writes the audio values and the wave device numbers, the file at once, nothing else; what is
// read back after a restart is what was chosen.
TEST_F(IoSelectionTest, StoreWritesExactlyTheAudioValuesAndTheyReadBackAfterARestart) {
  settings.setInt("LineWidth", 3);
  settings.setString("WaveInName", "hw:1,0");
  settings.setInt("WaveID", 7);  // a number the calibration may have noted
  settings.sync();
  audio::AudioConfig chosen;
  {
    IoSelection m(settings, backends());
    m.setWaveAssignment(false);
    m.setWaveOut("default");
    ASSERT_TRUE(m.store());
    EXPECT_EQ(Snapshot(file()).value("WaveID").toInt(), 7) << "the device number stays while the device does";
    m.setMode(audio::kIoWas);
    m.setWasIn("line");
    m.setWasOut("spk");
    m.setWasAssignment(false);
    m.setWaveIn("default");
    m.confirm();
    ASSERT_TRUE(m.store());
    chosen = m.config();
  }
  // written before anything else happens
  const auto file = Snapshot(this->file());
  EXPECT_EQ(file.value("IoMode").toInt(), audio::kIoWas);
  EXPECT_EQ(file.value("wasIn").toString(), "line");
  EXPECT_EQ(file.value("WaveID").toInt(), 0);
  EXPECT_EQ(file.value("WaveOutID").toInt(), 0);
  const QStringList audioNames = {"IoMode", "WaveInName", "WaveOutName", "SoundEXT", "HighRes", "Kanal",
                                  "ASIODeviceName", "ASIOGuid", "AsioInputID", "ASIOInputIDV", "ASIOOutputID", "ASIO96",
                                  "amb", "cbm1", "arar", "WasKanal", "wasIn", "wasOut", "WaveID", "WaveOutID"};
  for (const QString& k : file.keys())
    EXPECT_TRUE(audioNames.contains(k) || k == "LineWidth") << k.toStdString();
  EXPECT_EQ(file.value("LineWidth").toInt(), 3);

  control::Settings again(std::make_unique<QSettings>(this->file(), QSettings::IniFormat));
  audio::AudioConfig read;
  read.load(again.store());
  EXPECT_EQ(read.IoMode, chosen.IoMode);
  EXPECT_EQ(read.wasIn, "line");
  EXPECT_EQ(read.wasOut, "spk");
  EXPECT_FALSE(read.WasKanal);
  EXPECT_FALSE(read.Kanal);
  EXPECT_EQ(read.WaveInName, "default");
  EXPECT_EQ(read.WaveOutName, "default");
}

// The preview runs the chosen input on a ring of its own: a sine of peak 0.5 on the chosen channel
// reads -9 dB full scale, the other channel is silent, and with two microphones both are shown.
TEST_F(IoSelectionTest, PreviewShowsTheLevelOfTheChosenChannel) {
  struct Case {
    const char* name;
    int mics;
    bool firstEntry;
    double expectM, expectR;
  };
  constexpr double kSine = -9.0309;
  const Case cases[] = {{"one mic, left", 1, true, kSine, control::IoPreview::kNoLevel},
                        {"one mic, right", 1, false, control::IoPreview::kNoLevel, control::IoPreview::kNoLevel},
                        {"two mics, reference left", 3, false, control::IoPreview::kNoLevel, kSine}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::RecordingSink sink;
    control::IoPreview preview(backends(), c.mics, sink);
    audio::AudioConfig cfg;
    cfg.WaveInName = "hw:1,0";
    cfg.Kanal = c.firstEntry;
    ASSERT_TRUE(preview.start(cfg)) << preview.failure().toStdString();
    EXPECT_EQ(preview.levelDb(0), control::IoPreview::kNoLevel) << "nothing came in yet";
    // the left channel carries the sine, the right one silence
    for (int b = 0; b < 4; ++b)
      ASSERT_TRUE(usb->deliver(2048, [&](int i, int ch) {
        return ch == 0 ? 0.5 * std::sin(2 * M_PI * 1000.0 * (b * 2048 + i) / 48000.0) : 0.0;
      }));
    auto near = [](double got, double want) { return want == control::IoPreview::kNoLevel ? got == want : std::abs(got - want) < 0.1; };
    EXPECT_TRUE(near(preview.levelDb(0), c.expectM)) << preview.levelDb(0);
    EXPECT_TRUE(near(preview.levelDb(1), c.expectR)) << preview.levelDb(1);
    preview.stop();
    EXPECT_FALSE(usb->started);
    EXPECT_EQ(preview.levelDb(0), control::IoPreview::kNoLevel);
  }
}

TEST_F(IoSelectionTest, PreviewSaysWhyTheInputDoesNotStart) {
  engine::RecordingSink sink;
  control::IoPreview preview(backends(), 1, sink);
  usb->startResult = audio::kWaveError;
  audio::AudioConfig cfg;
  cfg.WaveInName = "hw:1,0";
  EXPECT_FALSE(preview.start(cfg));
  EXPECT_FALSE(preview.running());
  EXPECT_TRUE(preview.failure().contains("Start Waveinput")) << preview.failure().toStdString();
  // a low-latency input that cannot run is no wave input either
  jack->rates = {44100.0};
  cfg.IoMode = audio::kIoAsio;
  cfg.ASIOGuid = "jack:default";
  usb->startResult = audio::kWaveOk;
  EXPECT_FALSE(preview.start(cfg));
  EXPECT_FALSE(preview.running());
}

}  // namespace
