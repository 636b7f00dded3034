// The real loop: the wizard's own test noise goes out through a PulseAudio null sink, crosses a
// "room" (a second null sink fed by a loopback) and comes back from that room as the microphone. Between the immission place and the measurement position the room gets 6 dB quieter;
// the output and the input endpoints stay as they were, so the wizard's volume checks stay quiet and
// the correction value is the step.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "audio/audio_host.h"
#include "audio/audio_io.h"
#include "correction/korr_location.h"
#include "correction/korr_wizard.h"
#include "control/message_queue.h"
#include "control/station.h"
#include "tests/audio/audio_servers.h"
#include "texts/texts.h"

namespace {

using namespace control;
using audio::testing::PulseServer;

int pactl(const QStringList& args) { return QProcess::execute("pactl", args); }

TEST(KorrLive, TheWizardsNoiseThroughARealSoundServerGivesTheVolumeStep) {
  if (!audio::testing::haveProgram("pulseaudio") || !audio::testing::haveProgram("pactl"))
    GTEST_SKIP() << "pulseaudio or pactl is not installed";
  int argc = 1;
  char arg0[] = "korr_live";
  char* argv[] = {arg0, nullptr};
  QCoreApplication app(argc, argv);
  texts::SetCurrentLangId(texts::kEnglish);
  PulseServer pulse;
  QString error;
  ASSERT_TRUE(pulse.start(error)) << error.toStdString();
  ASSERT_EQ(pactl({"load-module", "module-null-sink", "sink_name=room", "rate=48000", "channels=2"}), 0);
  ASSERT_EQ(pactl({"load-module", "module-loopback", QString("source=%1.monitor").arg(PulseServer::kNullSink),
                   "sink=room", "latency_msec=30"}), 0);
  // The microphone: a source of its own on the room's monitor (a monitor is no capture endpoint).
  ASSERT_EQ(pactl({"load-module", "module-remap-source", "master=room.monitor", "source_name=mic", "channels=2"}), 0);

  QTemporaryDir home;
  Settings settings(std::make_unique<QSettings>(home.filePath("s.ini"), QSettings::IniFormat));
  settings.setInt("IoMode", 2);
  settings.setString("wasIn", "mic");
  settings.setString("wasOut", PulseServer::kNullSink);
  const Folders folders = Folders::under(home.path());
  ASSERT_TRUE(folders.create());
  record::ScriptedQuestions q;
  MessageQueue queue;
  MeasurementStation station(
      MeasurementStation::Config::ticked(engine::SystemClock::instance(), settings, folders, q, queue).withoutPowerServices());
  QString why;
  ASSERT_EQ(station.openAudio(why), MeasurementStation::AudioOpen::Opened) << why.toStdString();
  ASSERT_TRUE(station.audio()->StartPinkNoise());

  TKorrLocation loc(folders.basisPfad, engine::SystemClock::instance(), true);
  KorrEnv env;
  env.station = &station;
  env.locations = &loc;
  env.clock = &engine::SystemClock::instance();
  env.questions = &q;
  TaKorr w(std::move(env));
  w.SetMode(false, -60, false);
  w.SetCalibration(120.0, 0.0);
  // Real time: the capture thread fills the ring, this loop is the calculator's and the wizard's timer.
  auto run = [&](double seconds) {
    const auto start = std::chrono::steady_clock::now();
    for (int t = 0; t < static_cast<int>(seconds * 40); ++t) {
      std::this_thread::sleep_until(start + std::chrono::milliseconds(25 * t));
      station.tick();
      MessageQueue::Message m;
      while (queue.next(m)) station.handleMessage(m.code, m.arg);
      if (t % 4 == 3) w.tick();
      if (t % 8 == 0) QCoreApplication::processEvents();
    }
  };
  auto measure = [&] {
    for (int i = 0; i < 120 && (w.step() == KorrStep::Waiting || w.step() == KorrStep::Measuring); ++i) run(0.5);
  };

  w.ChooseMode(kKorrOneMic);
  w.next();
  ASSERT_TRUE(w.useInternalNoise()) << "the output runs: the wizard plays its own noise";
  w.SetDauer(15);
  w.next();
  ASSERT_EQ(w.page(), KorrPage::Place);
  EXPECT_TRUE(station.audio()->noise().isOn());
  w.SetNoiseLevel(-20);
  EXPECT_EQ(station.audio()->noise().OutLevelDB(), -20);
  w.SetPlaceText("Bühnenrand");
  run(2);
  w.next();
  measure();
  ASSERT_EQ(w.page(), KorrPage::LocList) << w.errorHeader().toStdString() << ": " << w.errorText().toStdString();
  EXPECT_FALSE(station.audio()->noise().isOn() && station.audio()->noise().OutLevelDB() > -90);

  // The measurement position: 6 dB further from the loudspeakers.
  ASSERT_EQ(pactl({"set-sink-volume", "room", "-6dB"}), 0);
  w.next();
  w.next();
  ASSERT_EQ(w.page(), KorrPage::Position);
  EXPECT_EQ(station.audio()->noise().OutLevelDB(), -20) << "the same noise level as at the place";
  run(2);
  w.next();
  measure();
  ASSERT_EQ(w.page(), KorrPage::Result) << w.errorHeader().toStdString() << ": " << w.errorText().toStdString();
  EXPECT_FALSE(station.audio()->noise().isOn());
  for (double k : w.results()) EXPECT_NEAR(k, 6.0, 0.3);
  station.audio()->StopAudioOut();
}

// The reference microphone is the second channel of the same capture: with two microphones set up
// the station opens both inputs, with one only the measurement input.
TEST(KorrLive, TheStationOpensTheReferenceInputOnlyWithTwoMicrophones) {
  if (!audio::testing::haveProgram("pulseaudio") || !audio::testing::haveProgram("pactl"))
    GTEST_SKIP() << "pulseaudio or pactl is not installed";
  int argc = 1;
  char arg0[] = "korr_live";
  char* argv[] = {arg0, nullptr};
  QCoreApplication app(argc, argv);
  PulseServer pulse;
  QString error;
  ASSERT_TRUE(pulse.start(error)) << error.toStdString();
  ASSERT_EQ(pactl({"load-module", "module-remap-source", QString("master=%1.monitor").arg(PulseServer::kNullSink),
                   "source_name=mics", "channels=2"}), 0);
  for (int inputAssign : {1, 3}) {
    QTemporaryDir home;
    Settings settings(std::make_unique<QSettings>(home.filePath("s.ini"), QSettings::IniFormat));
    settings.setInt("IoMode", 2);
    settings.setString("wasIn", "mics");
    settings.set(key::InputAssign, inputAssign);
    const Folders folders = Folders::under(home.path());
    ASSERT_TRUE(folders.create());
    record::ScriptedQuestions q;
    MessageQueue queue;
    MeasurementStation station(
        MeasurementStation::Config::ticked(engine::SystemClock::instance(), settings, folders, q, queue).withoutPowerServices());
    QString why;
    ASSERT_EQ(station.openAudio(why), MeasurementStation::AudioOpen::Opened) << why.toStdString();
    EXPECT_TRUE(station.audio()->flags() & audio::kFlagInputRunning) << inputAssign;
    EXPECT_EQ((station.audio()->flags() & audio::kFlagSecondInputRunning) != 0, inputAssign == 3) << inputAssign;
  }
}

}  // namespace
