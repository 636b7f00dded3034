// auralon-cli correction, the real program in a home of its own: recordings of the test noise at the
// places go in, the correction values come out and stay where a later measurement finds them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <vector>

#include "audio/noise.h"
#include "correction/korr_location.h"
#include "engine/sound_file.h"
#include "record/daten.h"
#include "tests/support/isolated_home.h"

namespace {

// Exit code of one program run, with its standard output and standard error decoded as UTF-8.
struct Outcome {
  int status;
  QString out, err;
};

// Each test gets a fresh temporary directory and the environment built from it, so every run of
// the program in a test reads and writes under that directory and nowhere else.
struct KorrCli : ::testing::Test {
  QTemporaryDir dir;
  QProcessEnvironment env = test_support::IsolatedEnvironment(dir);
  std::vector<double> pink;
  // Folder where the tests read and preset Default.rvm and check for locInfo.lld.
  QString data() const { return dir.filePath("share/Auralon_2026"); }

  void SetUp() override {
    audio::NoiseGenerator gen;
    // The test noise table is built once per test and copied; noise() repeats it cyclically for
    // any length asked.
    gen.buildTable(false);
    pink = gen.tableCopy();
    // Created before any run so the program finds its data folder; an ASSERT here stops the test
    // before any command runs.
    ASSERT_TRUE(QDir().mkpath(data()));
  }
  // `seconds` of the test noise at `gain` (stereo: M at gain, R at gainR); an optional jump of the
  // level after `jumpAt` seconds.
  QString noise(const QString& name, double seconds, double gain, double gainR = -1, double jumpAt = -1) {
    // Samples at 48 kHz: 20 s gives 960000 frames.
    const size_t n = static_cast<size_t>(seconds * 48'000);
    // gainR defaults to -1, which means mono; any gainR of zero or more gives an interleaved
    // stereo file.
    const int channels = gainR >= 0 ? 2 : 1;
    std::vector<double> s;
    for (size_t i = 0; i < n; ++i) {
      // Samples after jumpAt seconds are doubled, a step of 20·log10(2) = 6.02 dB; with jumpAt 8
      // this starts after frame 384000.
      const double g = jumpAt >= 0 && i > jumpAt * 48'000 ? 2.0 : 1.0;
      s.push_back(g * gain * pink[i % pink.size()]);
      if (channels == 2) s.push_back(g * gainR * pink[i % pink.size()]);
    }
    std::string error;
    const QString path = dir.filePath(name);
    // EXPECT rather than ASSERT because the helper returns a path; a failed write is recorded and
    // the path is still returned.
    EXPECT_TRUE(engine::writeWav48k(path.toStdString(), s, channels, error)) << error;
    return path;
  }
  // A 1 kHz calibrator tone, M left and R right at their levels (dB at full scale).
  QString sine(const QString& name, double seconds, double leftDb, double rightDb) {
    const size_t n = static_cast<size_t>(seconds * 48'000);
    std::vector<double> s;
    for (size_t i = 0; i < n; ++i) {
      // The sqrt(2) factor gives the sine an RMS of 1, so the dB arguments are RMS levels: -20
      // gives amplitude 0.141 and RMS 0.1.
      const double x = std::sqrt(2.0) * std::sin(2 * M_PI * 1000.0 * double(i) / 48'000.0);
      s.push_back(x * std::pow(10.0, leftDb / 20.0));
      s.push_back(x * std::pow(10.0, rightDb / 20.0));
    }
    std::string error;
    const QString path = dir.filePath(name);
    EXPECT_TRUE(engine::writeWav48k(path.toStdString(), s, 2, error)) << error;
    return path;
  }
  Outcome cli(const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(env);
    // Runs the built binary itself, not a library call, under the isolated environment.
    p.start(QString(AURALON_BIN_DIR) + "/auralon-cli", args);
    // A run still going after 120 s fails the expectation, and its exit code and output are read
    // all the same.
    EXPECT_TRUE(p.waitForFinished(120'000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
  }
  std::unique_ptr<record::TDaten> defaultRecord() {
    auto d = std::make_unique<record::TDaten>();
    // Only the header is loaded; EXPECT lets the test go on with whatever was read.
    EXPECT_EQ(d->LoadFromFile(data() + "/Default.rvm", record::kLoadHeaderSilent), record::kLoadOk);
    return d;
  }
};

TEST_F(KorrCli, OneMicrophoneStoresWhereTheNextMeasurementFindsIt) {
  const QString front = noise("Bühne vorn.wav", 20, 0.04);
  const QString side = noise("Seite.wav", 20, 0.03);
  const QString pos = noise("FOH.wav", 20, 0.02);
  // Place names come from the file names without extension, as the check on the first place below
  // shows.
  const Outcome o = cli({"correction", "--mode", "one", "--place", front, "--place", side, "--position", pos,
                         "--text", "FOH rechts", "--json"});
  ASSERT_EQ(o.status, 0) << o.err.toStdString();
  const QJsonObject j = QJsonDocument::fromJson(o.out.toUtf8()).object();
  EXPECT_EQ(j["mode"].toString(), "one");
  // The position recording is at 0.02 and the first place at 0.04, so each filter expects
  // 20·log10(0.04/0.02) = 6.02 dB.
  for (const char* k : {"A", "C", "Z"}) EXPECT_NEAR(j[k].toDouble(), 6.02, 0.06) << k;
  ASSERT_EQ(j["places"].toArray().size(), 2);
  const QJsonObject first = j["places"].toArray()[0].toObject();
  EXPECT_EQ(first["text"].toString(), "Bühne vorn");
  EXPECT_FALSE(first["time"].toString().isEmpty());
  // The two places differ by 20·log10(0.04/0.03) = 2.50 dB, whatever the common offset.
  EXPECT_NEAR(first["A"].toDouble() - j["places"].toArray()[1].toObject()["A"].toDouble(), 20 * std::log10(4.0 / 3.0), 0.05);
  EXPECT_FALSE(j["time"].toString().isEmpty());

  const auto d = defaultRecord();
  // Correction kind 1 belongs to one microphone; the other tests check 3 for two microphones, 5
  // for direct values and for a copy from a file, and 2 for none.
  EXPECT_EQ(d->GetKorrArt(), 1);
  EXPECT_NEAR(d->GetKorr(record::kFilterA), j["A"].toDouble(), 1e-9);
  EXPECT_EQ(d->GetKorrText(record::kFilterA), "Bühne vorn");
  // The --text of the position lands in the substitute slot, while the first place's name stays
  // with filter A.
  EXPECT_EQ(d->GetKorrText(record::kKorrSubstitute), "FOH rechts");
  EXPECT_TRUE(QFile::exists(data() + "/locInfo.lld"));

  // A measurement without --korr measures with the stored values.
  const QString tone = noise("show.wav", 12, 0.05);
  const QString file = dir.filePath("show.rvm");
  // No --korr is given, so the values the measurement carries can only come from Default.rvm.
  const Outcome m = cli({"measure", "--input", tone, "--fast", "--interval", "1", "--cal", "120", "--out", file});
  ASSERT_EQ(m.status, 0) << m.err.toStdString();
  record::TDaten done;
  ASSERT_EQ(done.LoadFromFile(file, record::kLoadHeaderSilent), record::kLoadOk);
  EXPECT_NEAR(done.GetKorr(record::kFilterA), j["A"].toDouble(), 1e-9);
  EXPECT_EQ(done.GetKorrArt(), 1);
}

TEST_F(KorrCli, TwoMicrophonesFromOneStereoRecording) {
  record::TDaten d;
  d.SetCalVal(120.0);
  d.SetCalTime(46095.5);
  // Reference microphone calibrated 1 dB above the measurement microphone.
  d.SetVMicCal(121.0);
  ASSERT_TRUE(d.SaveToFile(data() + "/Default.rvm", QString()));
  const Outcome o = cli({"correction", "--mode", "two", "--input", noise("both.wav", 20, 0.01, 0.02), "--json"});
  ASSERT_EQ(o.status, 0) << o.err.toStdString();
  const QJsonObject j = QJsonDocument::fromJson(o.out.toUtf8()).object();
  EXPECT_EQ(j["mode"].toString(), "two");
  // The right channel at 0.02 against 0.01 on the left gives 6.02 dB, plus the 121 − 120 dB
  // between the calibrations: 7.02 dB.
  EXPECT_NEAR(j["Z"].toDouble(), 7.02, 0.01);
  EXPECT_NEAR(j["A"].toDouble(), 7.02, 0.05);
  EXPECT_EQ(defaultRecord()->GetKorrArt(), 3);
  EXPECT_TRUE(QFile::exists(data() + "/locInfo.lld"));
}

// The documented way with two microphones, all on the command line: the measurement microphone is
// calibrated, then the reference microphone (the right channel of a stereo recording), then the
// correction with both, and a measurement starts with what they stored.
TEST_F(KorrCli, TwoMicrophoneProcedureRunsEndToEnd) {
  ASSERT_TRUE(QDir().mkpath(dir.filePath("config/Velt Soft")));
  QFile conf(dir.filePath("config/Velt Soft/Auralon2026.conf"));
  ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
  // Settings file under the isolated home, written before any run so each command reads it.
  conf.write("[General]\nInputAssign=3\n");
  conf.close();
  // M at -20 dBFS, R at -26 dBFS of the same 94 dB calibrator: 114 and 120 dB.
  const QString calM = sine("calM.wav", 35, -20.0, -60.0);
  const QString calR = sine("calR.wav", 35, -60.0, -26.0);
  // Left channel at -20 dBFS of a 94 dB tone: 94 + 20 = 114 dB.
  const Outcome m = cli({"calibrate", "--input", calM, "--ref", "94", "--json"});
  ASSERT_EQ(m.status, 0) << m.err.toStdString();
  EXPECT_NEAR(QJsonDocument::fromJson(m.out.toUtf8()).object()["value"].toDouble(), 114.0, 0.05);
  // Right channel at -26 dBFS: 94 + 26 = 120 dB, stored as the reference microphone's calibration.
  const Outcome r = cli({"calibrate", "--input", calR, "--ref", "94", "--mic", "R", "--json"});
  ASSERT_EQ(r.status, 0) << r.err.toStdString();
  const QJsonObject rj = QJsonDocument::fromJson(r.out.toUtf8()).object();
  EXPECT_EQ(rj["mic"].toString(), "R");
  // The second input's path reads the sine 0.13 dB lower than the first's.
  EXPECT_NEAR(rj["value"].toDouble(), 120.0, 0.2);
  {
    const auto d = defaultRecord();
    EXPECT_NEAR(d->GetCalVal(), 114.0, 0.05) << "the reference run leaves M's calibration alone";
    EXPECT_NEAR(d->GetVMicCalVal(), rj["value"].toDouble(), 1e-9);
    EXPECT_GT(d->GetVMicCalDate(), 0.0);
  }

  // R hears the noise 6.02 dB louder on a scale 6 dB less sensitive.
  const Outcome k = cli({"correction", "--mode", "two", "--input", noise("both.wav", 20, 0.01, 0.02), "--json"});
  ASSERT_EQ(k.status, 0) << k.err.toStdString();
  // Expected Z is the 6.02 dB channel difference plus the calibration gap, about 120 − 114 = 6 dB,
  // so near 12 dB.
  EXPECT_NEAR(QJsonDocument::fromJson(k.out.toUtf8()).object()["Z"].toDouble(), 6.02 + rj["value"].toDouble() - 114.0,
              0.05);

  // No --cal is given, so the 114 dB checked below must come from the stored calibration.
  const Outcome run = cli({"measure", "--input", noise("show.wav", 5, 0.05), "--fast", "--interval", "1", "--out",
                           dir.filePath("show.rvm")});
  ASSERT_EQ(run.status, 0) << run.err.toStdString();
  record::TDaten done;
  ASSERT_EQ(done.LoadFromFile(dir.filePath("show.rvm"), record::kLoadHeaderSilent), record::kLoadOk);
  EXPECT_NEAR(done.GetCalVal(), 114.0, 0.05);
  EXPECT_EQ(done.GetKorrArt(), 3);
}

// Correction values beyond what a correction can be never reach the record, whatever the recordings
// and calibrations give.
TEST_F(KorrCli, ValuesBeyondSixtyDecibelsAreRefused) {
  struct Case {
    double calM, calR, gainM, gainR;  // 20 dB apart on the scale, 50 dB apart in the calibrations
  } cases[] = {{100.0, 150.0, 0.05, 0.5}, {150.0, 100.0, 0.5, 0.05}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calM);
    record::TDaten d;
    d.SetCalVal(c.calM);
    d.SetCalTime(46095.5);
    d.SetVMicCal(c.calR);
    // A known Z value stored beforehand shows that a refused run leaves the record as it was.
    d.SetKorrVal(record::kFilterZ, 1.5);
    ASSERT_TRUE(d.SaveToFile(data() + "/Default.rvm", QString()));
    const Outcome o = cli({"correction", "--mode", "two", "--input", noise("apart.wav", 20, c.gainM, c.gainR)});
    // Exit status 4 marks a refusal after the recordings were read; status 2 below marks a bad
    // command line.
    EXPECT_EQ(o.status, 4) << o.err.toStdString();
    EXPECT_TRUE(o.err.contains("60 dB")) << o.err.toStdString();
    EXPECT_EQ(defaultRecord()->GetKorr(record::kFilterZ), 1.5) << "nothing stored";
  }
}

TEST_F(KorrCli, FailuresExitWithTheWizardsReason) {
  const QString pos = noise("pos.wav", 20, 0.02);
  struct Case {
    const char* what;
    QString place;
    const char* reason;
  };
  const Case cases[] = {
      {"silence", noise("silence.wav", 35, 0.0), "Input Level Low"},
      {"level jump", noise("jump.wav", 25, 0.02, -1, 8), "SPL varies too much"},
      {"too short", noise("short.wav", 8, 0.02), "recording ended"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = cli({"correction", "--mode", "one", "--place", c.place, "--position", pos});
    EXPECT_EQ(o.status, 4);
    EXPECT_TRUE(o.err.contains(c.reason)) << o.err.toStdString();
    // The fixture starts without Default.rvm, so its absence after each failure shows nothing was
    // written.
    EXPECT_FALSE(QFile::exists(data() + "/Default.rvm")) << "nothing stored";
  }
  const Outcome noRef = cli({"correction", "--mode", "two", "--input", noise("st.wav", 20, 0.01, 0.02)});
  // Without Default.rvm there is no reference microphone calibration, so the two-microphone mode
  // exits with 4.
  EXPECT_EQ(noRef.status, 4) << "no calibration of the reference microphone";
}

TEST_F(KorrCli, DirectNoneAndFromFile) {
  Outcome o = cli({"correction", "--mode", "direct", "--values", "2.5,3.5,4.5", "--text", "nach Herstellerangaben"});
  ASSERT_EQ(o.status, 0) << o.err.toStdString();
  auto d = defaultRecord();
  EXPECT_EQ(d->GetKorrArt(), 5);
  EXPECT_EQ(d->GetKorr(record::kFilterC), 3.5);
  EXPECT_EQ(d->GetKorrCalcText(), "nach Herstellerangaben");
  // Kept aside as the source for the later file mode.
  ASSERT_TRUE(QFile::copy(data() + "/Default.rvm", dir.filePath("earlier.rvm")));

  o = cli({"correction", "--mode", "none", "--text", "am Immissionsort"});
  ASSERT_EQ(o.status, 0) << o.err.toStdString();
  d = defaultRecord();
  EXPECT_EQ(d->GetKorrArt(), 2);
  // Mode none zeroes the values and stores its text under filter A.
  EXPECT_EQ(d->GetKorr(record::kFilterC), 0.0);
  EXPECT_EQ(d->GetKorrText(record::kFilterA), "am Immissionsort");

  o = cli({"correction", "--mode", "file", "--from", dir.filePath("earlier.rvm"), "--json"});
  ASSERT_EQ(o.status, 0) << o.err.toStdString();
  d = defaultRecord();
  // Loading from the earlier copy brings back kind 5 and its values, and the record names the file
  // they came from.
  EXPECT_EQ(d->GetKorrArt(), 5);
  EXPECT_EQ(d->GetKorr(record::kFilterZ), 4.5);
  EXPECT_EQ(d->GetCopyKorFrom(), dir.filePath("earlier.rvm"));
  EXPECT_EQ(QJsonDocument::fromJson(o.out.toUtf8()).object()["mode"].toString(), "file");
}

TEST_F(KorrCli, BadLinesAreRefusedBeforeAnythingIsTouched) {
  const QString pos = noise("p.wav", 1, 0.02);
  // Each line lacks a required option, gives an unknown mode, names a missing file, or carries a
  // value, a value count or a text the checks refuse.
  const QStringList lines[] = {
      {"correction"},
      {"correction", "--mode", "three"},
      {"correction", "--mode", "one", "--position", pos},
      {"correction", "--mode", "one", "--place", pos},
      {"correction", "--mode", "one", "--place", dir.filePath("fehlt.wav"), "--position", pos},
      {"correction", "--mode", "direct", "--values", "1,2", "--text", "lang genug"},
      {"correction", "--mode", "direct", "--values", "1,2,99", "--text", "lang genug"},
      {"correction", "--mode", "direct", "--values", "1,2,3", "--text", "kurz"},
      {"correction", "--mode", "file", "--from", dir.filePath("fehlt.rvm")},
      {"correction", "--mode", "one", "--duration", "20", "--place", pos, "--position", pos},
  };
  for (const QStringList& l : lines) {
    const Outcome o = cli(l);
    EXPECT_EQ(o.status, 2) << l.join(' ').toStdString() << "\n" << o.err.toStdString();
  }
  // No line reached the point of writing Default.rvm.
  EXPECT_FALSE(QFile::exists(data() + "/Default.rvm"));
}

}  // namespace
