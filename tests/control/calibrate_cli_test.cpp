// auralon-cli calibrate and callog as a user runs them: a calibration on a recorded calibrator signal
// is stored where a later measurement finds it, failures say why, and the log lists what was done.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/sound_file.h"
#include "tests/support/isolated_home.h"

namespace {

// A 1 kHz sine: `seconds` long, RMS level `levelDb` relative to full scale, optionally a level step.
QString writeSine(const QTemporaryDir& dir, const QString& name, double seconds, double levelDb, double stepAt = -1,
                  double stepDb = 0) {
  const QString path = dir.filePath(name);
  // Samples at 48 kHz, truncated toward zero: 40 s gives 1,920,000 samples, 6 s gives 288,000.
  std::vector<double> s(static_cast<std::size_t>(seconds * 48'000));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / 48'000.0;
    // The step applies from `stepAt` seconds to the end; any negative `stepAt` leaves the level
    // constant.
    const double l = levelDb + (stepAt >= 0 && t >= stepAt ? stepDb : 0.0);
    // A sine's RMS is its peak over √2, so a peak of √2 · 10^(l/20) puts the RMS at l dBFS: -20 dB
    // gives RMS 0.1 and peak about 0.141.
    s[i] = std::numbers::sqrt2 * std::pow(10.0, l / 20.0) * std::sin(2 * std::numbers::pi * 1000.0 * t);
  }
  std::string error;
  // EXPECT rather than ASSERT, since an ASSERT cannot return from a function that returns a value;
  // the path is returned even if the write failed.
  EXPECT_TRUE(engine::writeWav48k(path.toStdString(), s, 1, error)) << error;
  return path;
}

struct CliRun {
  int status;
  QString out, err;
};

struct CliFixture : ::testing::Test {
  QTemporaryDir dir;
  // `dir` is declared before `env`, so it is constructed first and the environment can be built
  // from it.
  QProcessEnvironment env = test_support::IsolatedEnvironment(dir);
  CliRun cli(const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString(AURALON_BIN_DIR) + "/auralon-cli", args);
    // The exit code and output are read even on a timeout, so a hung run also shows up as a failed
    // status check.
    EXPECT_TRUE(p.waitForFinished(120'000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
  }
};

}  // namespace

TEST_F(CliFixture, CalibrationOnAFileIsWhatTheNextMeasurementMeasuresWith) {
  const QString wav = writeSine(dir, "cal.wav", 40, -20.0);
  const CliRun c = cli({"calibrate", "--input", wav, "--ref", "94", "--calibrator", "Type 4231 #2412", "--json"});
  ASSERT_EQ(c.status, 0) << c.err.toStdString();
  const QJsonObject j = QJsonDocument::fromJson(c.out.toUtf8()).object();
  // The value is the nominal level minus the measured level: 94 - (-20) = 114.
  EXPECT_NEAR(j["value"].toDouble(), 114.0, 0.05);
  EXPECT_NEAR(j["crest"].toDouble(), 3.0, 0.1);
  // The calibration value less the sine's 3 dB crest factor: 114 - 3 = 111.
  EXPECT_NEAR(j["max_level"].toDouble(), 111.0, 0.1);
  // Zero because the isolated home starts with an empty log, so there is no earlier value to
  // compare with.
  EXPECT_EQ(j["log_difference"].toDouble(), 0.0);
  EXPECT_EQ(j["kind"].toString(), "calibration");
  EXPECT_EQ(j["mic"].toString(), "M");
  EXPECT_TRUE(j["warnings"].isArray());
  EXPECT_TRUE(j.contains("time"));

  // The same signal measured without --cal reads the calibrator's nominal level.
  const CliRun m = cli({"measure", "--input", wav, "--fast", "--interval", "10", "--korr", "0,0,0", "--out",
                     dir.filePath("m.rvm")});
  ASSERT_EQ(m.status, 0) << m.err.toStdString();
  const QStringList values = m.out.split('\n').filter(QRegularExpression("^value "));
  ASSERT_GE(values.size(), 3) << m.out.toStdString();
  // The short-term Leq: the Leq of the moving 30-minute window still rises from silence.
  const QRegularExpressionMatch leq = QRegularExpression("leqk=([-0-9.]+)").match(values[2]);
  ASSERT_TRUE(leq.hasMatch()) << values[2].toStdString();
  EXPECT_NEAR(leq.captured(1).toDouble(), 94.0, 0.05) << values[2].toStdString();

  // A function check on the same signal: no deviation, a second log entry.
  const CliRun k = cli({"calibrate", "--input", wav, "--ref", "94", "--check", "before", "--json"});
  ASSERT_EQ(k.status, 0) << k.err.toStdString();
  const QJsonObject kj = QJsonDocument::fromJson(k.out.toUtf8()).object();
  EXPECT_NEAR(kj["value"].toDouble(), 0.0, 0.05);
  EXPECT_EQ(kj["kind"].toString(), "check-before");
  // A check stores no new value; its result comes only as this one message.
  ASSERT_EQ(kj["warnings"].toArray().size(), 1);  // the verification message, as the window ends on it

  const CliRun l = cli({"callog", "--json"});
  ASSERT_EQ(l.status, 0) << l.err.toStdString();
  const QJsonArray log = QJsonDocument::fromJson(l.out.toUtf8()).array();
  ASSERT_EQ(log.size(), 2);
  // Newest first, so the calibration from the first run is at index 1.
  EXPECT_EQ(log[0].toObject()["kind"].toString(), "check-before");  // newest first
  EXPECT_EQ(log[1].toObject()["calibrator"].toString(), "Type 4231 #2412");
  EXPECT_NEAR(log[1].toObject()["value"].toDouble(), 114.0, 0.05);
  EXPECT_EQ(log[1].toObject()["device"].toString(), "File: cal.wav");
  const CliRun only = cli({"callog", "--filter", "cal"});
  EXPECT_EQ(only.status, 0);
  // The filter drops the check entry, leaving one text line, which starts with "C ".
  EXPECT_EQ(only.out.count('\n'), 1) << only.out.toStdString();
  EXPECT_TRUE(only.out.startsWith("C ")) << only.out.toStdString();
}

TEST_F(CliFixture, FailedRunsSayWhyAndStoreNothing) {
  struct Case {
    const char* what;
    QString wav;
    QStringList more;
    int status;
    QString reason;
  };
  // Status 4 marks a run that started but failed; the usage errors below exit with 2.
  const Case cases[] = {
      {"too quiet", writeSine(dir, "quiet.wav", 30, -75.0), {}, 4, "below -60 dB"},
      {"level step", writeSine(dir, "step.wav", 40, -20.0, 15.0, -2.0), {}, 4, "more than 1.5 dB"},
      {"ends early", writeSine(dir, "short.wav", 6, -20.0), {}, 4, "ended"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CliRun r = cli(QStringList{"calibrate", "--input", c.wav, "--ref", "94"} + c.more);
    EXPECT_EQ(r.status, c.status) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
  // None of the failed runs wrote a log entry.
  EXPECT_EQ(cli({"callog", "--json"}).out.trimmed(), "[]");

  struct Usage {
    QStringList args;
  } usages[] = {{{"calibrate", "--input", "x.wav"}},
                {{"calibrate", "--input", "x.wav", "--ref", "20"}},
                {{"calibrate", "--ref", "94"}},
                {{"calibrate", "--input", "x.wav", "--ref", "94", "--check", "during"}},
                {{"calibrate", "--input", dir.filePath("missing.wav"), "--ref", "94"}},
                {{"callog", "--filter", "some"}}};
  // Missing --ref, a nominal level of 20 (below 30), missing input, an unknown check kind, a
  // nonexistent file and an unknown filter all exit with usage status 2.
  for (const Usage& u : usages) EXPECT_EQ(cli(u.args).status, 2) << u.args.join(' ').toStdString();
}
