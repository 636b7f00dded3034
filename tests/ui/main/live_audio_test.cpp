// The test-noise controls of the main window against a real audio server: a userspace PulseAudio
// with a sine source as the measurement input and a null sink as the output. The noise the window
// switches on and sets is captured back from the sink's monitor and measured.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <cstring>
#include <vector>

#include "tests/audio/audio_servers.h"
#include "control/folders.h"
#include "control/settings.h"
#include "texts/texts.h"
#include "ui/main/main_window.h"
#include "ui/main/noise_panel.h"

namespace {

int argc_ = 1;
char arg0_[] = "ui_live_audio_tests";
char* argv_[] = {arg0_, nullptr};

using audio::testing::PulseServer;

// RMS in dB full scale of what the null sink plays, over `ms` milliseconds of recorded samples (the
// first 150 ms skipped). 1000 when the recorder delivered too little.
double SinkLevelDb(int ms) {
  QProcess rec;
  rec.start("parec", {"-d", QString(PulseServer::kNullSink) + ".monitor", "--raw", "--format=float32le",
                      "--rate=48000", "--channels=1", "--latency-msec=20"});
  if (!rec.waitForStarted(3000)) return 1000;
  // Counted in samples, not in wall time: the recorder may take a moment to connect.
  const qint64 wanted = qint64(48 * (ms + 150)) * qint64(sizeof(float));
  QByteArray raw;
  for (int waited = 0; raw.size() < wanted && waited < 10000; waited += 20) {
    QTest::qWait(20);
    raw += rec.readAllStandardOutput();
  }
  rec.terminate();
  rec.waitForFinished(3000);
  raw = raw.left(int(wanted));
  std::vector<float> s(std::size_t(raw.size()) / sizeof(float));
  if (!s.empty()) std::memcpy(s.data(), raw.constData(), s.size() * sizeof(float));
  const std::size_t skip = std::min<std::size_t>(s.size(), 48000 * 150 / 1000);
  double sum = 0;
  for (std::size_t i = skip; i < s.size(); ++i) sum += double(s[i]) * s[i];
  const std::size_t n = s.size() - skip;
  return n > 4800 ? 10 * std::log10(sum / double(n) + 1e-30) : 1000;
}

void Click(QWidget* w, QPointF at) { QTest::mouseClick(w, Qt::LeftButton, {}, at.toPoint()); }

TEST(LiveNoise, TheWindowPlaysItsTestNoiseAtTheLevelSetOnThePanel) {
  if (!audio::testing::haveProgram("pulseaudio") || !audio::testing::haveProgram("parec"))
    GTEST_SKIP() << "pulseaudio or parec is not installed";
  PulseServer pulse;
  QString error;
  ASSERT_TRUE(pulse.start(error)) << error.toStdString();
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  texts::SetCurrentLangId(texts::kEnglish);

  QTemporaryDir home;
  control::Settings settings(std::make_unique<QSettings>(home.filePath("s.ini"), QSettings::IniFormat));
  settings.setInt("IoMode", 2);
  settings.setString("wasIn", PulseServer::kSineSource);
  settings.setString("wasOut", PulseServer::kNullSink);
  const control::Folders folders = control::Folders::under(home.path());
  ui::TRVProMaster window(settings, folders, {});
  window.resize(1200, 800);
  window.show();
  QTest::qWait(300);
  ASSERT_FALSE(window.StatusText(2).isEmpty()) << window.StatusText(0).toStdString();

  ASSERT_TRUE(window.SetLoudestPlaceSearch(true));
  ui::TTestNoisePanel* panel = window.noisePanel();
  ASSERT_TRUE(panel->isVisible());
  ASSERT_TRUE(panel->CanPlay());
  EXPECT_TRUE(window.StatusText(1).isEmpty());
  EXPECT_EQ(window.controller().statusMessung.load(), engine::kStateSearch);
  EXPECT_LT(SinkLevelDb(400), -80.0);  // the output is open but silent

  // Switch on, then set -30 dB on the wedge: the noise plays; 10 dB more on the wedge is 10 dB louder.
  const QRectF wedge = panel->WedgeRect();
  auto wedgeAt = [&](int dB) { return QPointF(wedge.left() + (dB + 80) / 80.0 * wedge.width(), wedge.center().y()); };
  Click(panel, QPointF(panel->SwitchRect().right() - 2, panel->SwitchRect().center().y()));
  EXPECT_TRUE(panel->NoiseOn());
  Click(panel, wedgeAt(-30));
  EXPECT_EQ(panel->Level(), -30);
  QTest::qWait(600);
  EXPECT_EQ(window.controller().statusMessung.load(), engine::kStateSearchNoise);
  const double at30 = SinkLevelDb(600);
  EXPECT_GT(at30, -60.0);
  EXPECT_LT(at30, -10.0);
  Click(panel, wedgeAt(-20));
  EXPECT_EQ(panel->Level(), -20);
  QTest::qWait(600);
  EXPECT_NEAR(SinkLevelDb(600) - at30, 10.0, 1.5);

  // Off: silent again, the search goes on; ending the search closes the output.
  Click(panel, QPointF(panel->SwitchRect().left() + 2, panel->SwitchRect().center().y()));
  EXPECT_FALSE(panel->NoiseOn());
  QTest::qWait(400);
  EXPECT_EQ(window.controller().statusMessung.load(), engine::kStateSearch);
  EXPECT_LT(SinkLevelDb(400), -80.0);
  ASSERT_TRUE(window.SetLoudestPlaceSearch(false));
  EXPECT_EQ(window.controller().statusMessung.load(), engine::kStateIdle);
  EXPECT_FALSE(panel->isVisible());
}

}  // namespace
