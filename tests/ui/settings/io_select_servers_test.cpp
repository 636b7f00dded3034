// The audio configuration against audio servers the test starts itself, in userspace. From the main
// window on PulseAudio: the window's meter shows the sine source, the source disappears while the
// window is open, the window says so and its reset takes the server's other source; OK stores it and
// the program's input runs on it again; Cancel leaves the settings file as it was and restarts the
// input as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <functional>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "tests/audio/audio_servers.h"
#include "audio/audio_io.h"
#include "audio/system_backends.h"
#include "control/folders.h"
#include "control/settings.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/flat_button.h"
#include "ui/settings/io_select.h"
#include "ui/main/main_window.h"
#include "ui/kit/selbox.h"
#include "tests/ui/settings_dialog_fixture.h"

namespace {

int argc_ = 1;
char arg0_[] = "ui_io_select_server_tests";
char* argv_[] = {arg0_, nullptr};

using audio::testing::PulseServer;

using settings_dialogs::Snapshot;
using settings_dialogs::WaitFor;

QString Pactl(const QStringList& args) {
  QProcess p;
  p.start("pactl", args);
  p.waitForFinished(10000);
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The module number of the module whose arguments name `source`.
QString ModuleOf(const QString& source) {
  for (const QString& line : Pactl({"list", "short", "modules"}).split('\n'))
    if (line.contains("source_name=" + source + ' ') || line.endsWith("source_name=" + source) ||
        line.contains("source_name=" + source + '\t'))
      return line.section('\t', 0, 0);
  return {};
}

TEST(IoSelectPulse, ASourceThatDisappearsWhileTheWindowIsOpen) {
  if (!audio::testing::haveProgram("pulseaudio") || !audio::testing::haveProgram("pactl"))
    GTEST_SKIP() << "pulseaudio or pactl is not installed";
  PulseServer pulse;
  QString error;
  ASSERT_TRUE(pulse.start(error)) << error.toStdString();
  // a second source, the server's default: what remains when the first one goes
  ASSERT_FALSE(Pactl({"load-module", "module-sine-source", "source_name=auralon_sine2", "rate=48000", "frequency=500"}).isEmpty());
  Pactl({"set-default-source", "auralon_sine2"});
  const QString firstModule = ModuleOf(PulseServer::kSineSource);
  ASSERT_FALSE(firstModule.isEmpty()) << Pactl({"list", "short", "modules"}).toStdString();
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  texts::SetCurrentLangId(texts::kEnglish);

  QTemporaryDir home;
  const QString file = home.filePath("s.ini");
  control::Settings settings(std::make_unique<QSettings>(file, QSettings::IniFormat));
  settings.setInt("IoMode", 2);
  settings.setString("wasIn", PulseServer::kSineSource);
  settings.sync();
  const control::Folders folders = control::Folders::under(home.path());
  ui::TRVProMaster window(settings, folders, {});
  window.resize(1200, 800);
  window.show();
  QTest::qWait(300);
  ASSERT_FALSE(window.StatusText(2).isEmpty()) << window.StatusText(0).toStdString();

  // Cancel: the file stays as it was, the input runs again on the same source.
  const auto before = Snapshot(file);
  bool seen = false;
  EXPECT_FALSE(window.OpenAudioConfiguration([&](ui::TIOSelect& d) {
    QTimer::singleShot(0, &d, [&] {
      // the sine's -9 dB full scale
      seen = WaitFor([&] { return d.meter(0)->Level() > -12.0; }, 15000) && d.meter(0)->Level() < -6.0;
      d.modeBox(audio::kIoWave)->DoClick();
      emit d.modeBox(audio::kIoWave)->clicked(true);
      emit d.cancelButton()->clicked();
    });
  }));
  EXPECT_TRUE(seen);
  settings.sync();
  EXPECT_EQ(Snapshot(file), before);
  ASSERT_FALSE(window.StatusText(2).isEmpty());

  // The source goes while the window listens to it.
  bool gone = false, back = false;
  QString shownWhenGone;
  EXPECT_TRUE(window.OpenAudioConfiguration([&](ui::TIOSelect& d) {
    QTimer::singleShot(0, &d, [&] {
      // every step waits generously and the window is closed whatever happens
      if (!WaitFor([&] { return d.meter(0)->Level() > -12.0; }, 15000)) return d.reject();
      Pactl({"unload-module", firstModule});
      gone = WaitFor([&] { return d.deviceGone(); }, 15000);
      if (!gone) return d.reject();
      shownWhenGone = d.deviceStatus();
      d.grab().save(QDir::current().filePath("ui_io_select_pulse_gone.png"));
      EXPECT_TRUE(d.resetButton()->isVisible());
      EXPECT_EQ(d.meter(0)->Level(), control::IoPreview::kNoLevel);
      emit d.resetButton()->clicked();
      EXPECT_EQ(d.wasIn()->currentData().toString(), "auralon_sine2");
      back = WaitFor([&] { return d.meter(0)->Level() > -12.0; }, 15000);
      d.grab().save(QDir::current().filePath("ui_io_select_pulse_signal.png"));
      emit d.okButton()->clicked();
    });
  }));
  EXPECT_TRUE(gone);
  EXPECT_TRUE(shownWhenGone.contains(texts::MainText(texts::id::kDeviceNotConnected))) << shownWhenGone.toStdString();
  EXPECT_TRUE(back);
  EXPECT_EQ(Snapshot(file).value("wasIn").toString(), "auralon_sine2");
  // the program's input runs on the stored source (PulseAudio names it after its tone)
  EXPECT_TRUE(window.StatusText(2).contains("500")) << window.StatusText(2).toStdString();
  control::Settings again(std::make_unique<QSettings>(file, QSettings::IniFormat));
  EXPECT_EQ(again.getString("wasIn"), "auralon_sine2");
}


// The low-latency driver on a JACK server the test starts: the sine client's port is one of the
// inputs and its level shows; the server ends while the window is open and the driver is shown as
// gone. Cancel stores nothing.
TEST(IoSelectJack, AServerThatEndsWhileTheWindowIsOpen) {
  if (!audio::testing::haveProgram("jackd")) GTEST_SKIP() << "jackd is not installed";
  audio::testing::JackServer jack;
  QString error;
  ASSERT_TRUE(jack.start(error)) << error.toStdString();
  audio::testing::JackSine sine;
  ASSERT_TRUE(sine.start(error)) << error.toStdString();
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir home;
  const QString file = home.filePath("s.ini");
  control::Settings settings(std::make_unique<QSettings>(file, QSettings::IniFormat));
  settings.sync();
  const auto before = Snapshot(file);
  {
    const audio::SystemBackends backends = audio::createSystemBackends();
    ui::TIOSelect d(settings, backends.view());
    d.modeBox(audio::kIoAsio)->DoClick();
    emit d.modeBox(audio::kIoAsio)->clicked(true);
    EXPECT_EQ(d.asioDevice()->currentText(), "JACK");
    const int port = d.asioInput()->findText(audio::testing::JackSine::kPort);
    ASSERT_GE(port, 0);
    d.asioInput()->setCurrentIndex(port);
    EXPECT_TRUE(WaitFor([&] { return std::abs(d.meter(0)->Level() - audio::testing::kSineLevelDb) < 0.5; }, 15000))
        << d.meter(0)->Level() << " " << d.deviceStatus().toStdString();
    sine.stop();
    jack.kill();
    EXPECT_TRUE(WaitFor([&] { return d.deviceGone(); }, 15000)) << d.deviceStatus().toStdString();
    EXPECT_EQ(d.meter(0)->Level(), control::IoPreview::kNoLevel);
    emit d.cancelButton()->clicked();
  }
  settings.sync();
  EXPECT_EQ(Snapshot(file), before);
}

}  // namespace
