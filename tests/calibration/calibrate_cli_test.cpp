// auralon-cli calibrate and callog as a user runs them: a calibration on a recorded calibrator signal
// is stored where a later measurement finds it, failures say why, and the log lists what was done.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "engine/sound_file.h"
#include "tests/support/file_kinds.h"
#include "record/daten.h"
#include "tests/support/isolated_home.h"

namespace {

// A 1 kHz sine: `seconds` long, RMS level `levelDb` relative to full scale, optionally a level step.
QString writeSine(const QTemporaryDir& dir, const QString& name, double seconds, double levelDb, double stepAt = -1,
                  double stepDb = 0) {
  const QString path = dir.filePath(name);
  std::vector<double> s(static_cast<std::size_t>(seconds * 48'000));
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = double(i) / 48'000.0;
    const double l = levelDb + (stepAt >= 0 && t >= stepAt ? stepDb : 0.0);
    s[i] = std::numbers::sqrt2 * std::pow(10.0, l / 20.0) * std::sin(2 * std::numbers::pi * 1000.0 * t);
  }
  std::string error;
  EXPECT_TRUE(engine::writeWav48k(path.toStdString(), s, 1, error)) << error;
  return path;
}

QString cutInHalf(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.resize(f.size() / 2));
  return path;
}

enum class Signal { Noise, Square };

// Steady signals that are no calibrator tone: Gaussian noise (crest factor about 12 dB) and a 1 kHz
// square clipped at full scale (0 dB).
QString writeSignal(const QTemporaryDir& dir, const QString& name, double seconds, Signal kind) {
  const QString path = dir.filePath(name);
  std::vector<double> s(static_cast<std::size_t>(seconds * 48'000));
  std::mt19937 random(7);
  std::normal_distribution<double> gauss(0.0, 0.05);
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = kind == Signal::Noise ? std::clamp(gauss(random), -1.0, 1.0) : ((i / 24) % 2 ? 1.0 : -1.0);
  std::string error;
  EXPECT_TRUE(engine::writeWav48k(path.toStdString(), s, 1, error)) << error;
  return path;
}

struct CliRun {
  int status;
  QString out, err;
};

struct CliFixture : ::testing::Test {
  QTemporaryDir dir;
  QProcessEnvironment env = test_support::IsolatedEnvironment(dir);
  CliRun cli(const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString(AURALON_BIN_DIR) + "/auralon-cli", args);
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
  EXPECT_NEAR(j["value"].toDouble(), 114.0, 0.05);
  EXPECT_NEAR(j["crest"].toDouble(), 3.0, 0.1);
  EXPECT_NEAR(j["max_level"].toDouble(), 111.0, 0.1);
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
  ASSERT_EQ(kj["warnings"].toArray().size(), 1);  // the verification message, as the window ends on it

  const CliRun l = cli({"callog", "--json"});
  ASSERT_EQ(l.status, 0) << l.err.toStdString();
  const QJsonArray log = QJsonDocument::fromJson(l.out.toUtf8()).array();
  ASSERT_EQ(log.size(), 2);
  EXPECT_EQ(log[0].toObject()["kind"].toString(), "check-before");  // newest first
  EXPECT_EQ(log[1].toObject()["calibrator"].toString(), "Type 4231 #2412");
  EXPECT_NEAR(log[1].toObject()["value"].toDouble(), 114.0, 0.05);
  EXPECT_EQ(log[1].toObject()["device"].toString(), "File: cal.wav");
  const CliRun only = cli({"callog", "--filter", "cal"});
  EXPECT_EQ(only.status, 0);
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
  const Case cases[] = {
      {"too quiet", writeSine(dir, "quiet.wav", 30, -75.0), {}, 4, "below -60 dB"},
      {"level step", writeSine(dir, "step.wav", 40, -20.0, 15.0, -2.0), {}, 4, "more than 1.5 dB"},
      {"ends early", writeSine(dir, "short.wav", 6, -20.0), {}, 4, "ended"},
      // Cut short: refused as every reader refuses it, not measured as a shorter recording.
      {"cut in half", cutInHalf(writeSine(dir, "cut.wav", 40, -20.0)), {}, 1, "cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CliRun r = cli(QStringList{"calibrate", "--input", c.wav, "--ref", "94"} + c.more);
    EXPECT_EQ(r.status, c.status) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
  EXPECT_EQ(cli({"callog", "--json"}).out.trimmed(), "[]");

  struct Usage {
    QStringList args;
  } usages[] = {{{"calibrate", "--input", "x.wav"}},
                {{"calibrate", "--input", "x.wav", "--ref", "20"}},
                {{"calibrate", "--ref", "94"}},
                {{"calibrate", "--input", "x.wav", "--ref", "94", "--check", "during"}},
                {{"calibrate", "--input", dir.filePath("missing.wav"), "--ref", "94"}},
                {{"callog", "--filter", "some"}}};
  for (const Usage& u : usages) EXPECT_EQ(cli(u.args).status, 2) << u.args.join(' ').toStdString();
  const CliRun device = cli({"calibrate", "--input", writeSine(dir, "d.wav", 1, -20.0), "--ref", "94", "--device", "hw:1"});
  EXPECT_EQ(device.status, 2);
  EXPECT_TRUE(device.err.contains("--device")) << device.err.toStdString();
}

// What no calibrator gives is refused with exit 4 and stored nowhere: a value outside the 40 to 200 dB
// a measurement accepts, noise or a clipped signal instead of the calibrator's sine.
TEST_F(CliFixture, ImpossibleCalibrationsAreRefusedAndStoredNowhere) {
  struct Case {
    const char* what;
    QString wav;
    const char* ref;
    QString reason;
  } cases[] = {
      {"-50 dBFS at 170 dB", writeSine(dir, "low.wav", 35, -50.0), "170", "between 40 and 200 dB"},
      {"-3 dBFS at 30 dB", writeSine(dir, "high.wav", 35, -3.0), "30", "between 40 and 200 dB"},
      {"noise", writeSignal(dir, "noise.wav", 35, Signal::Noise), "94", "crest factor"},
      {"clipped square", writeSignal(dir, "square.wav", 35, Signal::Square), "94", "crest factor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CliRun r = cli({"calibrate", "--input", c.wav, "--ref", c.ref});
    EXPECT_EQ(r.status, 4) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
  EXPECT_EQ(cli({"callog", "--json"}).out.trimmed(), "[]");
  EXPECT_FALSE(QFile::exists(dir.filePath("share/Auralon_2026/Default.rvm")));
}

// A damaged log is listed as far as it can be read, named as damaged, and ends with status 1.
TEST_F(CliFixture, CallogNamesADamagedLogWithStatusOne) {
  const CliRun c = cli({"calibrate", "--input", writeSine(dir, "cal.wav", 35, -20.0), "--ref", "94"});
  ASSERT_EQ(c.status, 0) << c.err.toStdString();
  const QString log = dir.filePath("share/Auralon_2026/CalLog.RVL");
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  // Version and count, then the one entry: a copy of it follows, its value (after its date) no number.
  QByteArray bytes = f.readAll();
  const qsizetype entry = bytes.size() - 8;
  bytes.append(bytes.mid(8));
  qToLittleEndian<std::int32_t>(2, bytes.data() + 4);
  qToLittleEndian<double>(std::numeric_limits<double>::quiet_NaN(), bytes.data() + 8 + entry + 8);
  f.seek(0);
  f.write(bytes);
  f.close();
  const CliRun listed = cli({"callog"});
  EXPECT_EQ(listed.status, 1);
  EXPECT_TRUE(listed.err.contains("is damaged")) << listed.err.toStdString();
  EXPECT_EQ(listed.out.count('\n'), 1) << listed.out.toStdString();
  EXPECT_FALSE(listed.out.contains("nan")) << listed.out.toStdString();
  EXPECT_EQ(cli({"callog", "--json"}).status, 1);
}

// A stored calibration that cannot be right stops a measurement before it starts, instead of a
// stand-in value in its protocol; a calibration given on the line measures.
TEST_F(CliFixture, MeasureRefusesAnInvalidStoredCalibration) {
  ASSERT_TRUE(QDir().mkpath(dir.filePath("share/Auralon_2026")));
  record::TDaten d;
  d.SetCalVal(250.0);
  d.SetCalTime(46095.5);
  ASSERT_TRUE(d.SaveToFile(dir.filePath("share/Auralon_2026/Default.rvm"), QString()));
  const QString wav = writeSine(dir, "show.wav", 3, -20.0);
  const QStringList line{"measure", "--input", wav, "--fast", "--interval", "1", "--korr", "0,0,0", "--out",
                         dir.filePath("m.rvm")};
  const CliRun refused = cli(line);
  EXPECT_EQ(refused.status, 4);
  EXPECT_TRUE(refused.err.contains("calibration is invalid")) << refused.err.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath("m.rvm")));
  const CliRun given = cli(line + QStringList{"--cal", "114"});
  EXPECT_EQ(given.status, 0) << given.err.toStdString();

  // A stored correction beyond 60 dB (yet no damage of the file) is no correction: nothing is measured with a stand-in for it.
  d.SetCalVal(114.0);
  for (int f : {record::kFilterA, record::kFilterC, record::kFilterZ}) {
    d.SetKorrVal(f, f == record::kFilterA ? 100.0 : 0.0);
    d.SetKorrTime(f, 46095.5);
  }
  d.SetKorrArt(0);
  ASSERT_TRUE(d.SaveToFile(dir.filePath("share/Auralon_2026/Default.rvm"), QString()));
  QStringList noKorr = line;
  noKorr.removeAt(noKorr.indexOf("--korr") + 1);
  noKorr.removeAll("--korr");
  const CliRun korr = cli(noKorr);
  EXPECT_EQ(korr.status, 4);
  EXPECT_TRUE(korr.err.contains("correction values are invalid")) << korr.err.toStdString();
}

// A FIFO or a device where the program keeps its working data (the calibration log, the location
// store, the settings) is refused at once and stays what it is: no command waits on it, reads it
// without end, or replaces it.
TEST_F(CliFixture, AFifoOrDeviceInTheWorkingDataNeitherHoldsNorIsReplaced) {
  using test_support::NodeKind;
  const QString data = dir.filePath("share/Auralon_2026");
  const QString config = dir.filePath("config/Velt Soft");
  ASSERT_TRUE(QDir().mkpath(data));
  ASSERT_TRUE(QDir().mkpath(config));
  const QString wav = writeSine(dir, "cal.wav", 30, -20.0);
  const QString log = data + "/CalLog.RVL", store = data + "/locInfo.lld", settings = config + "/Auralon2026.conf";
  const QStringList calibrate = {"calibrate", "--input", wav, "--ref", "94"};
  const QStringList measure = {"measure", "--input", wav, "--fast", "--interval", "10", "--cal", "120", "--korr", "0,0,0",
                               "--out", dir.filePath("m.rvm"), "--force"};
  const QStringList info = {"info", QStringLiteral(AURALON_TEST_DATA "/report/concert.rvm")};
  struct Case {
    QString file;
    NodeKind kind;
    QList<QStringList> commands;
    QString says;  // what stderr says about it
  };
  const Case cases[] = {
      {log, NodeKind::Fifo, {{"callog"}, calibrate, measure}, "CalLog.RVL"},
      {log, NodeKind::LinkToDevice, {{"callog"}, calibrate}, "CalLog.RVL"},
      {store, NodeKind::Fifo, {measure}, ""},
      {settings, NodeKind::Fifo, {{"callog"}, measure, info}, ""},
      {settings, NodeKind::LinkToDevice, {{"callog"}}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.file + " as " + test_support::nodeName(c.kind)).toStdString());
    QFile::remove(c.file);
    if (!test_support::makeNode(c.file, c.kind)) GTEST_SKIP() << "cannot make the node";
    const test_support::NodeState before = test_support::nodeState(c.file);
    for (const QStringList& command : c.commands) {
      SCOPED_TRACE(command.first().toStdString());
      QProcess p;
      p.setProcessEnvironment(env);
      p.start(QString(AURALON_BIN_DIR) + "/auralon-cli", command);
      const bool finished = p.waitForFinished(60'000);
      if (!finished) {
        p.kill();
        p.waitForFinished();
      }
      ASSERT_TRUE(finished) << "the command hung on the node";
      const QString err = QString::fromUtf8(p.readAllStandardError());
      if (command.first() == "calibrate") {
        EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
        EXPECT_TRUE(err.contains(c.says)) << err.toStdString();
      }
      if (c.file == settings && command.first() != "info") {
        EXPECT_TRUE(err.contains("not a regular file")) << err.toStdString();
      }
      EXPECT_EQ(test_support::nodeState(c.file), before);
    }
    QFile::remove(c.file);
  }
}

// A damaged log is kept as it is: calibrate measures nothing to store over it, and the copy made for
// a look at it is made once.
TEST_F(CliFixture, ADamagedLogIsKeptAndCopiedAsideOnce) {
  const QString data = dir.filePath("share/Auralon_2026");
  ASSERT_TRUE(QDir().mkpath(data));
  const QString log = data + "/CalLog.RVL";
  const QByteArray damaged("\x01\x00\x00\x00\x05\x00\x00\x00 cut", 12);
  {
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(damaged);
  }
  const QString wav = writeSine(dir, "cal.wav", 30, -20.0);
  const CliRun c = cli({"calibrate", "--input", wav, "--ref", "94"});
  EXPECT_EQ(c.status, 1) << c.err.toStdString();
  EXPECT_TRUE(c.err.contains("CalLog.RVL")) << c.err.toStdString();
  cli({"callog"});
  cli({"callog"});
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), damaged);
  EXPECT_EQ(QDir(data).entryList({"CalLog.RVL*"}), (QStringList{"CalLog.RVL", "CalLog.RVL.damaged"}));
}
