// A calibration through a real capture path: the sine source of a userspace PulseAudio server,
// captured as an audio session, gives the value the same signal gives replayed from a file.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/sound_file.h"
#include "tests/audio/audio_servers.h"
#include "tests/support/isolated_home.h"

using audio::testing::PulseServer;

namespace {

QJsonObject calibrate(const QProcessEnvironment& env, const QStringList& source, QString& err) {
  QProcess p;
  p.setProcessEnvironment(env);
  p.start(QString(AURALON_BIN_DIR) + "/auralon-cli", QStringList{"calibrate", "--ref", "94", "--json"} + source);
  EXPECT_TRUE(p.waitForFinished(120'000));
  err = QString::fromUtf8(p.readAllStandardError());
  EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
  return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

}  // namespace

TEST(CalibrationThroughPulseAudio, SameValueAsTheSignalFromAFile) {
  if (!audio::testing::haveProgram("pulseaudio")) GTEST_SKIP() << "pulseaudio is not installed";
  PulseServer pulse;
  QString error;
  ASSERT_TRUE(pulse.start(error)) << error.toStdString();
  QTemporaryDir dir;
  // Built after the server's environment is set, so that the program reaches this server only.
  const QProcessEnvironment env = test_support::IsolatedEnvironment(dir);

  const QJsonObject live = calibrate(env, {"--io", "was", "--device", PulseServer::kSineSource}, error);
  ASSERT_FALSE(live.isEmpty()) << error.toStdString();

  // The server's sine: 1 kHz, peak 0.5.
  std::vector<double> s(48'000 * 40);
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5 * std::sin(2 * std::numbers::pi * 1000.0 * double(i) / 48'000.0);
  std::string why;
  ASSERT_TRUE(engine::writeWav48k(dir.filePath("sine.wav").toStdString(), s, 1, why)) << why;
  const QJsonObject file = calibrate(env, {"--input", dir.filePath("sine.wav")}, error);
  ASSERT_FALSE(file.isEmpty()) << error.toStdString();

  EXPECT_NEAR(file["value"].toDouble(), 94.0 - audio::testing::kSineLevelDb, 0.05);
  EXPECT_NEAR(live["value"].toDouble(), file["value"].toDouble(), 0.05);
  EXPECT_NEAR(live["crest"].toDouble(), 3.0, 0.1);
}

// Calibrated on the live sine, a live measurement of the same sine without --cal reads the nominal
// level: the stored calibration is what the next measurement through the server measures with.
TEST(CalibrationThroughPulseAudio, LiveMeasurementAfterwardsReadsTheNominalLevel) {
  if (!audio::testing::haveProgram("pulseaudio")) GTEST_SKIP() << "pulseaudio is not installed";
  PulseServer pulse;
  QString error;
  ASSERT_TRUE(pulse.start(error)) << error.toStdString();
  QTemporaryDir dir;
  const QProcessEnvironment env = test_support::IsolatedEnvironment(dir);
  const QStringList live{"--io", "was", "--device", PulseServer::kSineSource};
  const QJsonObject cal = calibrate(env, live, error);
  ASSERT_FALSE(cal.isEmpty()) << error.toStdString();
  EXPECT_NEAR(cal["value"].toDouble(), 94.0 - audio::testing::kSineLevelDb, 0.05);

  QProcess m;
  m.setProcessEnvironment(env);
  m.start(QString(AURALON_BIN_DIR) + "/auralon-cli",
          QStringList{"measure", "--duration", "0.6", "--interval", "10", "--korr", "0,0,0", "--out",
                      dir.filePath("live.rvm")} + live);
  ASSERT_TRUE(m.waitForFinished(180'000));
  const QString out = QString::fromUtf8(m.readAllStandardOutput());
  ASSERT_EQ(m.exitCode(), 0) << m.readAllStandardError().toStdString();
  const QStringList values = out.split('\n').filter(QRegularExpression("^value "));
  ASSERT_GE(values.size(), 3) << out.toStdString();
  // The short-term Leq of the last full interval, away from the moment the capture opened.
  const QRegularExpressionMatch leq = QRegularExpression("leqk=([-0-9.]+)").match(values.last());
  ASSERT_TRUE(leq.hasMatch()) << values.last().toStdString();
  EXPECT_NEAR(leq.captured(1).toDouble(), 94.0, 0.05) << out.toStdString();
}
