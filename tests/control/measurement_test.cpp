/*
 * Runs whole measurements without a window and checks what they leave behind: in-process through
 * runHeadlessMeasurement on a generated WAV file, and as a child process of the command-line
 * program. writeTone builds the inputs, and RunOutput gathers the printed lines by their first
 * word. The saved file is loaded with TDaten to check values, blocks and events. Further tests
 * kill or signal the child, or remove its output folder, then check the backups, emergency copies
 * and restores. Each test works in its own temporary folder; the child processes get an
 * environment rooted there.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/isolated_home.h"
#include "apps/cli/cli_questions.h"
#include "control/headless.h"
#include "control/settings.h"
#include "control/setting_keys.h"
#include "control/single_instance.h"
#include "control/startup.h"
#include <QRegularExpression>
#include <csignal>
#include "engine/clock.h"
#include "engine/sound_file.h"
#include "record/daten.h"
#include "record/restore_backup.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace {

using namespace control;

// A 1 kHz tone whose amplitude follows `segments` (seconds, amplitude).
std::string writeTone(const QString& path, const std::vector<std::pair<double, double>>& segments) {
  // Segments are appended one after another, and t counts from the start of the whole tone rather
  // than of the segment, so the sine keeps its phase across each change of amplitude; {{30,
  // 0.001}, {20, 0.9}} gives 1'440'000 quiet samples followed by 960'000 loud ones.
  std::vector<double> samples;
  for (auto [seconds, amp] : segments) {
    const auto n = static_cast<std::size_t>(seconds * 48'000);
    for (std::size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(samples.size()) / 48'000.0;
      samples.push_back(amp * std::sin(2 * M_PI * 1000.0 * t));
    }
  }
  std::string error;
  // EXPECT and not ASSERT, since a helper that returns a value cannot use ASSERT; a failed write
  // marks the test failed and the path is still returned.
  EXPECT_TRUE(engine::writeWav48k(path.toStdString(), samples, 1, error)) << error;
  return path.toStdString();
}

struct RunOutput {
  int exitCode;
  QStringList out, err;
  // Matches the stdout lines whose first word is the prefix followed by a space, so with("value")
  // takes "value ..." lines but not "values ...".
  QStringList with(const QString& prefix) const { return out.filter(QRegularExpression("^" + prefix + " ")); }
};

TEST(HeadlessMeasurement, WholeMeasurementOnTheFileSource) {
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  const Folders folders = Folders::under(dir.path());
  // Quiet, 20 s far above the peak limit, quiet again.
  const QString wav = dir.filePath("tone.wav");
  // 130 s in all, with the loud part from 30 s to 50 s.
  writeTone(wav, {{30, 0.001}, {20, 0.9}, {80, 0.001}});

  HeadlessOptions o;
  o.input = wav;
  o.fast = true;
  // On a whole minute, so that the one-minute blocks end at 60 s and 120 s.
  o.fastStartUtcMs = (engine::SystemClock::instance().nowUtcMs() / 60'000) * 60'000;
  o.interval = 10;
  o.cal = 140.0;
  o.korr = std::array<double, 3>{0, 0, 0};
  o.preset = QString(AURALON_TEST_DATA) + "/control/raster1min.lup";
  o.out = dir.filePath("m.rvm");
  o.recordExceedances = true;
  o.instanceFolder = dir.filePath("run");
  RunOutput r;
  // Questions and the error callback both feed r.err, and the output callback fills r.out, which
  // with() filters.
  cli::CommandQuestions questions({.tell = [&r](const QString& l) { r.err << l; }});
  r.exitCode = runHeadlessMeasurement(o, settings, folders, questions, [&](const QString& l) { r.out << l; },
                                      [&](const QString& l) { r.err << l; });
  ASSERT_EQ(r.exitCode, kExitOk) << r.err.join("\n").toStdString();

  // A value every 10 s of the 130 s, the last one closed at the stop.
  const QStringList values = r.with("value");
  // 130 s at a 10 s interval gives 13 values, and one more is allowed.
  EXPECT_GE(values.size(), 13);
  EXPECT_LE(values.size(), 14);
  // One-minute blocks: two whole ones and the one cut short at the stop.
  const QStringList blocks = r.with("block");
  EXPECT_EQ(blocks.size(), 3) << r.out.join("\n").toStdString();

  record::TDaten d;
  // The file must hold as many values and blocks as the run printed.
  ASSERT_EQ(d.LoadFromFile(o.out, record::kLoadFull), record::kLoadOk);
  EXPECT_EQ(d.GetWerteAnzahl(), values.size());
  EXPECT_EQ(d.GetNumBlocks(), blocks.size());
  EXPECT_EQ(d.GetDrawInterval(), 10);
  EXPECT_EQ(d.GetVorschrift(), "Test raster 1 min");
  EXPECT_EQ(d.GetLEQDauer(), 60);
  // Times of the values are 10 s apart.
  const auto w = d.GetWerte();
  // The loop starts at index 2 and stops before the last value, so it leaves out the first step
  // and the value the stop closed early; the difference is scaled by 86400 to compare with 10 s,
  // so TimeStamp counts in days.
  for (std::size_t i = 2; i + 1 < w.size(); ++i)
    EXPECT_NEAR((w[i].TimeStamp - w[i - 1].TimeStamp) * 86400.0, 10.0, 0.01) << i;
  // The loud part lies in the values from 30 s to 50 s.
  double loudest = 0;
  for (const auto& v : w) {
    const double p = v.Peak;  // a packed record: copy before taking a reference
    loudest = std::max(loudest, p);
  }
  // The expected peak is cal plus 20·log10 of the amplitude: 140 + 20·log10(0.9) ≈ 140 − 0.92 ≈
  // 139.08, within 0.5.
  EXPECT_NEAR(loudest, 140 + 20 * std::log10(0.9), 0.5);

  const QString peak = d.GetPeakLabel(texts::kEnglish);
  const QString leq = d.GetLEQLabel(texts::kEnglish);
  QStringList events;
  for (const auto& s : d.GetSmsList()) events << s.meldung;
  // Each expected event is the event text followed by a space and the limit's label; MainText is
  // called without a language after English was made current at the top.
  EXPECT_TRUE(events.contains(texts::MainText(texts::id::kExceed) + " " + peak)) << events.join("|").toStdString();
  EXPECT_TRUE(events.contains(texts::MainText(texts::id::kFallBelow) + " " + peak)) << events.join("|").toStdString();
  EXPECT_TRUE(events.contains(texts::MainText(texts::id::kExceed) + " " + leq)) << events.join("|").toStdString();
  // The loud part is one unbroken stretch, so the peak is exceeded exactly once.
  EXPECT_EQ(events.filter(texts::MainText(texts::id::kExceed) + " " + peak).size(), 1);
  // Each event in the file was also printed as an "event" line.
  EXPECT_EQ(r.with("event").size(), events.size());

  // The exceedance was recorded: 1 s pre-run and at least the 4 s run-on after the last trigger,
  // within the maximum length; each exceedance gets a track of its own.
  const QString rec = dir.filePath("m_REC_1.WAV");
  // The first recording is named after m.rvm with track number 1.
  ASSERT_TRUE(QFile::exists(rec)) << events.join("|").toStdString();
  std::string error;
  auto sf = engine::SoundFile::open(rec.toStdString(), error);
  ASSERT_TRUE(sf) << error;
  // At least 5 s, the 1 s pre-run plus the 4 s run-on; below 61.5 s as the upper bound.
  EXPECT_GE(sf->seconds(), 5.0);
  EXPECT_LT(sf->seconds(), 61.5);

  // Each recording is named in an event containing _REC_, so the events and the files on disk
  // agree in number.
  EXPECT_EQ(events.filter("_REC_").size(), QDir(dir.path()).entryList({"m_REC_*.WAV"}).size());

  // After a run that ended properly, Messung reads 0 and Laeuft false.
  EXPECT_EQ(settings.getInt("Messung", -1), 0);
  EXPECT_FALSE(settings.getBool("Laeuft"));
  EXPECT_FALSE(settings.contains("Dateiname")) << "a headless run leaves the desktop's file options alone";
}

TEST(HeadlessMeasurement, RefusalsAndBadInput) {
  QTemporaryDir dir;
  Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  const Folders folders = Folders::under(dir.path());
  const QString wav = dir.filePath("tone.wav");
  writeTone(wav, {{2, 0.01}});
  QStringList err;
  cli::CommandQuestions questions({.tell = [&err](const QString& l) { err << l; }});
  // run sets the fields shared by every case and clears err, so each check sees only the messages
  // of its own run.
  auto run = [&](HeadlessOptions o) {
    o.instanceFolder = dir.filePath("run");
    o.fast = true;
    o.out = dir.filePath("x.rvm");
    err.clear();
    return runHeadlessMeasurement(o, settings, folders, questions, [](const QString&) {}, [&](const QString& l) { err << l; });
  };
  HeadlessOptions o;
  o.input = dir.filePath("missing.wav");
  o.korr = std::array<double, 3>{0, 0, 0};
  // A missing input file is a usage error.
  EXPECT_EQ(run(o), kExitUsage);
  o.input = wav;
  // A named preset is measured with or nothing is measured.
  const QString notes = dir.filePath("notes.lup");
  {
    QFile f(notes);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Bring ear plugs\n");
  }
  // A text file that is no preset, the WAV file, and a path that does not exist are each refused,
  // with the path named in the message.
  for (const QString& preset : {notes, wav, dir.filePath("none.lup")}) {
    o.preset = preset;
    EXPECT_EQ(run(o), kExitUsage) << preset.toStdString();
    EXPECT_TRUE(err.join(" ").contains(preset)) << err.join(" ").toStdString();
  }
  o.preset = "din";
  // A password too short for the rules would leave the file plain.
  struct PasswordCase {
    bool forced;
    QString password;
    bool refused;
  };
  // Without forcePW a one-character password is refused; with forcePW both an empty password and
  // "abcd" are refused, each with a message naming the password.
  const PasswordCase passwords[] = {{false, "a", true}, {true, "", true}, {true, "abcd", true}};
  for (const auto& c : passwords) {
    settings.set(key::forcePW, c.forced);
    o.password = c.password;
    EXPECT_EQ(run(o), kExitUsage) << c.password.toStdString();
    EXPECT_TRUE(err.join(" ").contains("password")) << err.join(" ").toStdString();
  }
  settings.set(key::forcePW, false);
  o.password.clear();
  o.cal = 90.0;  // the DIN Leq limit lies above what can be measured
  EXPECT_EQ(run(o), kExitNotStarted);
  EXPECT_TRUE(err.join(" ").contains("highest measurable level"));
  o.cal = 120.0;
  // Without korr the run does not start, and the message names --korr.
  o.korr.reset();
  EXPECT_EQ(run(o), kExitNotStarted);
  EXPECT_TRUE(err.join(" ").contains("--korr"));
  o.korr = std::array<double, 3>{0, 0, 0};
  // Another measurement holds the lock.
  SingleInstance other(dir.filePath("run"));
  // Holding the SingleInstance lock on the run folder that run uses makes the next run report
  // busy.
  ASSERT_TRUE(other.acquire());
  EXPECT_EQ(run(o), kExitBusy);
}

// A recording around an exceedance takes the next free track number: it never truncates a file of
// that name, least of all the recording being measured.
TEST(HeadlessMeasurement, ExceedanceRecordingsNeverReplaceAFile) {
  QTemporaryDir dir;
  Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  const Folders folders = Folders::under(dir.path());
  // The input carries the very name the first recording next to m.rvm would get.
  const QString input = dir.filePath("m_REC_1.WAV");
  // 5 s quiet, 10 s at 0.9, 10 s quiet: a single exceedance.
  writeTone(input, {{5, 0.001}, {10, 0.9}, {10, 0.001}});
  QFile in(input);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  // The input's bytes before the run, to compare with after it.
  const QByteArray original = in.readAll();
  in.close();
  HeadlessOptions o;
  o.input = input;
  o.fast = true;
  o.interval = 1;
  o.cal = 140.0;
  o.korr = std::array<double, 3>{0, 0, 0};
  o.out = dir.filePath("m.rvm");
  o.recordExceedances = true;
  o.instanceFolder = dir.filePath("run");
  QStringList err;
  cli::CommandQuestions questions({.tell = [&err](const QString& l) { err << l; }});
  ASSERT_EQ(runHeadlessMeasurement(o, settings, folders, questions, [](const QString&) {},
                                   [&](const QString& l) { err << l; }),
            kExitOk)
      << err.join("\n").toStdString();
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  EXPECT_TRUE(in.readAll() == original) << "the recording measured is untouched";
  // The recording took the next number, 2.
  EXPECT_TRUE(QFile::exists(dir.filePath("m_REC_2.WAV")));
}

// The file cannot be written at the end (the stick was pulled): the run says so and fails, and the
// measurement stays in its backups until the next run moves them aside for a restore.
TEST(HeadlessMeasurement, FailedSaveFailsAndTheNextRunFindsTheMeasurement) {
  texts::SetCurrentLangId(texts::kEnglish);
  QTemporaryDir dir;
  Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  const Folders folders = Folders::under(dir.path());
  const QString wav = dir.filePath("tone.wav");
  // 40 s of steady tone at 0.05: values only, with no exceedance.
  writeTone(wav, {{40, 0.05}});
  const QString stick = dir.filePath("stick");
  ASSERT_TRUE(QDir().mkpath(stick));

  HeadlessOptions o;
  o.input = wav;
  o.fast = true;
  o.interval = 1;
  o.cal = 120.0;
  o.korr = std::array<double, 3>{0, 0, 0};
  o.out = stick + "/m.rvm";
  o.instanceFolder = dir.filePath("run");
  // onValue runs with the count of values; at the fifth the output folder is removed, so the final
  // write has nowhere to go while the backups keep filling.
  o.onValue = [&](int values) {
    if (values == 5) QDir(stick).removeRecursively();
  };
  RunOutput first;
  cli::CommandQuestions questions({.tell = [&first](const QString& l) { first.err << l; }});
  first.exitCode = runHeadlessMeasurement(o, settings, folders, questions, [&](const QString& l) { first.out << l; },
                                          [&](const QString& l) { first.err << l; });
  EXPECT_EQ(first.exitCode, kExitSaveFailed);
  // The message names both the output path and the missing folder.
  EXPECT_TRUE(first.err.join("\n").contains("could not be written: " + o.out + " (the folder " + stick +
                                            " does not exist)"))
      << first.err.join("\n").toStdString();
  EXPECT_TRUE(first.with("stop").isEmpty()) << "no line claims a file";
  // One message about it, not one per attempt to save under another name.
  EXPECT_EQ(first.err.filter("could not be written").size(), 1) << first.err.join("\n").toStdString();
  EXPECT_TRUE(first.err.filter(texts::MainText(texts::id::kCouldNotSave)).isEmpty()) << first.err.join("\n").toStdString();
  // Messung is left above 0, and the second run must bring it back to 0.
  EXPECT_GT(settings.getInt("Messung", -1), 0);
  // The larger backup file's size divided by 44 is taken as the number of values the backups hold;
  // the restore at the end must yield exactly that many.
  const qint64 backedUp = std::max(QFileInfo(folders.basisPfad + "/werteBackup1.rvb").size(),
                                   QFileInfo(folders.basisPfad + "/werteBackup2.rvb").size()) / 44;
  // Up to two printed values may be missing from the backups.
  EXPECT_GE(backedUp, first.with("value").size() - 2);
  // 40 s at a 1 s interval leaves far more than 20 values.
  ASSERT_GT(backedUp, 20);

  o.out = dir.filePath("second.rvm");
  o.onValue = {};
  // 0.05 minutes is a 3 s run, to a new output and without the hook.
  o.durationMin = 0.05;
  RunOutput second;
  second.exitCode = runHeadlessMeasurement(o, settings, folders, questions, [&](const QString& l) { second.out << l; },
                                           [&](const QString& l) { second.err << l; });
  ASSERT_EQ(second.exitCode, kExitOk) << second.err.join("\n").toStdString();
  EXPECT_EQ(settings.getInt("Messung", -1), 0);
  // newestBackupFolder finds where the second run moved the backups it found, and the run must
  // have printed that folder.
  const QString folder = newestBackupFolder(folders.userPfad);
  ASSERT_FALSE(folder.isEmpty());
  EXPECT_TRUE(second.out.join("\n").contains("moved to " + folder)) << second.out.join("\n").toStdString();
  record::TRestoreBackup restore;
  const QString target = dir.filePath("restored.rvm");
  // Restoring from that folder must give a loadable file holding every backed-up value.
  ASSERT_TRUE(restore.Restore(folder, target)) << restore.lastError().toStdString();
  record::TDaten d;
  ASSERT_EQ(d.LoadFromFile(target, record::kLoadFull), record::kLoadOk);
  EXPECT_EQ(d.GetWerteAnzahl(), backedUp);
}

// The real program's --out: an existing measurement stays and the new one takes the next free name
// unless --force; the input, a folder and the program's own data folder are never written.
TEST(HeadlessMeasurement, OutNeverReplacesWhatItWasNotToldTo) {
  QTemporaryDir dir;
  // The child's settings and data folders lie under dir, so the tests share nothing with the
  // user's own.
  const QProcessEnvironment env = test_support::IsolatedEnvironment(dir);
  const QString wav = dir.filePath("tone.wav");
  writeTone(wav, {{3, 0.05}});
  // The tone's bytes, to show later that no refused run wrote to the input.
  const QByteArray tone = [&] {
    QFile f(wav);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  struct Outcome {
    int status;
    QString out, err;
  };
  auto measure = [&](const QStringList& more) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QString(AURALON_BIN_DIR) + "/auralon-cli",
            QStringList{"measure", "--input", wav, "--fast", "--interval", "1", "--cal", "120", "--korr", "0,0,0"} + more);
    EXPECT_TRUE(p.waitForFinished(60'000));
    return Outcome{p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
  };
  // The program's data folder inside the isolated home, created so that an output inside it is
  // refused for being there rather than for a missing folder.
  const QString data = dir.filePath("share/Auralon_2026");
  ASSERT_TRUE(QDir().mkpath(data));
  struct Refusal {
    QString out;
    QString why;
  };
  // Each is refused even with --force: the input, the input reached through sub/.., a folder, the
  // data folder, and a folder that does not exist.
  const Refusal refusals[] = {
      {wav, "is the input"},
      {dir.filePath("sub/../tone.wav"), "is the input"},
      {dir.path(), "is a folder"},
      {data + "/m.rvm", "data folder"},
      {dir.filePath("no/such/m.rvm"), "does not exist"},
  };
  // Created so that sub/../tone.wav leads back to the input.
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  for (const auto& r : refusals) {
    const Outcome o = measure({"--out", r.out, "--force"});
    // Status 2, and no start line is printed.
    EXPECT_EQ(o.status, 2) << r.out.toStdString();
    EXPECT_TRUE(o.err.contains(r.why)) << o.err.toStdString();
    EXPECT_FALSE(o.out.contains("start ")) << "refused before anything was measured";
  }
  QFile f(wav);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), tone) << "the recording is untouched";

  const QString first = dir.filePath("m.rvm");
  // The first run writes m.rvm, whose bytes are kept to compare with.
  ASSERT_EQ(measure({"--out", first}).status, 0);
  const QByteArray kept = [&] {
    QFile m(first);
    return m.open(QIODevice::ReadOnly) ? m.readAll() : QByteArray();
  }();
  ASSERT_FALSE(kept.isEmpty());
  // A second run to the same path keeps m.rvm, writes m_ followed by a date and time in the
  // pattern below, prints that name, and says on stderr that the first file stays.
  const Outcome again = measure({"--out", first});
  ASSERT_EQ(again.status, 0) << again.err.toStdString();
  const QStringList renamed = QDir(dir.path()).entryList({"m_*.rvm"});
  ASSERT_EQ(renamed.size(), 1) << again.out.toStdString();
  EXPECT_TRUE(QRegularExpression("^m_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d\\.rvm$").match(renamed[0]).hasMatch())
      << renamed[0].toStdString();
  EXPECT_TRUE(again.out.contains("file " + dir.filePath(renamed[0]))) << again.out.toStdString();
  EXPECT_TRUE(again.err.contains(first + " exists and stays")) << again.err.toStdString();
  QFile m(first);
  ASSERT_TRUE(m.open(QIODevice::ReadOnly));
  EXPECT_EQ(m.readAll(), kept) << "the finished measurement stays as it was";
  m.close();

  // Told to, it replaces the file, read-only as a finished measurement is.
  const Outcome forced = measure({"--out", first, "--force"});
  ASSERT_EQ(forced.status, 0) << forced.err.toStdString();
  EXPECT_TRUE(forced.out.contains("file " + first)) << forced.out.toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList({"m*.rvm"}).size(), 2);
}

// A file that appears under --out while the measurement runs is someone else's: it stays, and the
// measurement takes the next free name at its end.
TEST(HeadlessMeasurement, AFileThatAppearsUnderOutWhileItRunsStays) {
  QTemporaryDir dir;
  const QString wav = dir.filePath("tone.wav");
  writeTone(wav, {{2, 0.05}});
  const QString out = dir.filePath("m.rvm");
  QProcess p;
  p.setProcessEnvironment(test_support::IsolatedEnvironment(dir));
  // Without --fast the run takes real time, which leaves room to write the file while it runs.
  p.start(QString(AURALON_BIN_DIR) + "/auralon-cli",
          {"measure", "--input", wav, "--interval", "1", "--cal", "120", "--korr", "0,0,0", "--out", out});
  QByteArray seen;
  while (!seen.contains("start ") && p.waitForReadyRead(30'000)) seen += p.readAllStandardOutput();
  ASSERT_TRUE(seen.contains("start ")) << seen.toStdString();
  {
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("appeared while it ran");
  }
  ASSERT_TRUE(p.waitForFinished(60'000));
  seen += p.readAllStandardOutput();
  const QString err = QString::fromUtf8(p.readAllStandardError());
  EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // The file that appeared keeps its content.
  EXPECT_EQ(f.readAll(), QByteArray("appeared while it ran"));
  // The measurement went to exactly one renamed file, printed it, and loads.
  const QStringList renamed = QDir(dir.path()).entryList({"m_*.rvm"});
  ASSERT_EQ(renamed.size(), 1);
  EXPECT_TRUE(seen.contains(("file " + dir.filePath(renamed[0])).toUtf8())) << seen.toStdString();
  EXPECT_TRUE(err.contains("appeared while the measurement ran")) << err.toStdString();
  record::TDaten d;
  EXPECT_EQ(d.LoadFromFile(dir.filePath(renamed[0]), record::kLoadFull), record::kLoadOk);
}

// The real program, killed in the middle of a measurement and started again.
TEST(HeadlessMeasurement, CrashAndRestore) {
  QTemporaryDir dir;
  const QString cli = QString(AURALON_BIN_DIR) + "/auralon-cli";
  // The test needs the built program.
  ASSERT_TRUE(QFileInfo::exists(cli)) << cli.toStdString();
  const QProcessEnvironment env = test_support::IsolatedEnvironment(dir);
  const QString wav = dir.filePath("tone.wav");
  writeTone(wav, {{60, 0.05}});
  const QStringList common = {"measure", "--input", wav, "--interval", "1", "--cal", "120", "--korr", "0,0,0"};

  QProcess first;
  first.setProcessEnvironment(env);
  first.start(cli, common + QStringList{"--out", dir.filePath("first.rvm")});
  ASSERT_TRUE(first.waitForStarted());
  QStringList printed;
  // Real time: wait for 6 values, then kill without warning.
  while (printed.filter(QRegularExpression("^value ")).size() < 6) {
    ASSERT_TRUE(first.waitForReadyRead(15'000)) << first.readAllStandardError().toStdString();
    while (first.canReadLine()) printed << QString::fromUtf8(first.readLine()).trimmed();
  }
  ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
  first.waitForFinished();
  const QString data = dir.filePath("share/Auralon_2026");
  // The kill leaves the backups in the data folder.
  ASSERT_TRUE(QFile::exists(data + "/DatenBackup1.rvb"));
  // As before, the larger backup file divided by 44 is the value count, and at least two are
  // needed.
  const qint64 backedUp = std::max(QFileInfo(data + "/werteBackup1.rvb").size(), QFileInfo(data + "/werteBackup2.rvb").size()) / 44;
  ASSERT_GE(backedUp, 2);

  QProcess second;
  second.setProcessEnvironment(env);
  // The second run is fast and lasts 0.05 minutes; at its start it must find the killed run's
  // backups.
  second.start(cli, common + QStringList{"--fast", "--duration", "0.05", "--out", dir.filePath("second.rvm")});
  ASSERT_TRUE(second.waitForFinished(60'000));
  const QString out2 = QString::fromUtf8(second.readAllStandardOutput());
  ASSERT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
  // The expected folder lies under Documents, named Backup_ with today's date in yyyy_MM_dd form
  // and the suffix _0001.
  const QString expectedFolder = dir.filePath("Documents/Auralon_2026/Backup_") +
                                 QDate::currentDate().toString("yyyy_MM_dd") + "_0001";
  // The run must say where the backups went and how to restore them.
  EXPECT_TRUE(out2.contains("moved to " + expectedFolder)) << out2.toStdString();
  EXPECT_TRUE(out2.contains("auralon-cli restore")) << out2.toStdString();
  for (const char* f : {"DatenBackup1.rvb", "werteBackup1.rvb", "SBU1.rvb"})
    EXPECT_TRUE(QFile::exists(expectedFolder + "/" + f)) << f;
  // The second run still wrote its own measurement.
  EXPECT_TRUE(QFile::exists(dir.filePath("second.rvm")));

  QProcess restore;
  restore.setProcessEnvironment(env);
  const QString target = dir.filePath("restored.rvm");
  // The restore subcommand turns the moved backups into a measurement file.
  restore.start(cli, {"restore", expectedFolder, "--out", target});
  ASSERT_TRUE(restore.waitForFinished(60'000));
  ASSERT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString()
                                   << restore.readAllStandardOutput().toStdString();
  record::TDaten d;
  ASSERT_EQ(d.LoadFromFile(target, record::kLoadFull), record::kLoadOk);
  // Every value up to the last backup, and beyond it what the interval backup kept: the values the
  // killed run closed since and the interval it was in.
  const QStringList values = printed.filter(QRegularExpression("^value "));
  EXPECT_GE(d.GetWerteAnzahl(), backedUp);
  EXPECT_LE(d.GetWerteAnzahl(), values.size() + 2);
  // The restored values are the ones the killed run printed.
  for (int i = 0; i < d.GetWerteAnzahl() && i < values.size(); ++i) {
    // Takes the text after "leq=" up to the next space; a line containing "leq=72.41 peak=80.0"
    // gives 72.41.
    const QString leq = values[i].section("leq=", 1).section(' ', 0, 0);
    // The unary plus yields a copy of leq, so EXPECT_NEAR does not bind a reference to a member of
    // the packed record.
    EXPECT_NEAR(+d.GetWert(i).leq, leq.toDouble(), 0.006) << values[i].toStdString();
  }
}

// Live capture through the wave driver on ALSA's null device (always there, delivers silence at once,
// without a clock): the stop must still end the reader.
TEST(HeadlessMeasurement, LiveCaptureThroughTheWaveDriver) {
  QTemporaryDir dir;
  const QProcessEnvironment env = test_support::IsolatedEnvironment(dir);
  QProcess p;
  p.setProcessEnvironment(env);
  const QString out = dir.filePath("live.rvm");
  // Wave driver on the null device for 0.05 minutes, that is 3 s.
  p.start(QString(AURALON_BIN_DIR) + "/auralon-cli", {"measure", "--io", "wave", "--device", "null", "--interval", "1",
                                                      "--duration", "0.05", "--cal", "120", "--korr", "0,0,0", "--out", out});
  ASSERT_TRUE(p.waitForFinished(30'000));
  const QString err = QString::fromUtf8(p.readAllStandardError());
  // A build without the audio layer says so on stderr, and the test is skipped.
  if (err.contains("not available in this build")) GTEST_SKIP() << "built without the audio layer";
  ASSERT_EQ(p.exitCode(), 0) << err.toStdString();
  record::TDaten d;
  ASSERT_EQ(d.LoadFromFile(out, record::kLoadFull), record::kLoadOk);
  EXPECT_GE(d.GetWerteAnzahl(), 2);
  // The file records the sound card, whose name starts with the device name.
  EXPECT_TRUE(d.GetSoundCard().startsWith("null")) << d.GetSoundCard().toStdString();
}

TEST(HeadlessMeasurement, TerminationSignalStopsWithTheEmergencyCopy) {
  QTemporaryDir dir;
  const QString cli = QString(AURALON_BIN_DIR) + "/auralon-cli";
  const QProcessEnvironment env = test_support::IsolatedEnvironment(dir);
  const QString wav = dir.filePath("tone.wav");
  writeTone(wav, {{30, 0.05}});
  // Both signals run in the same home, one after the other.
  for (int sig : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(sig);
    QProcess p;
    p.setProcessEnvironment(env);
    // The output name carries the signal number, so each run has a file of its own.
    const QString out = dir.filePath(QString("sig%1.rvm").arg(sig));
    p.start(cli, {"measure", "--input", wav, "--interval", "1", "--cal", "120", "--korr", "0,0,0", "--out", out});
    ASSERT_TRUE(p.waitForStarted());
    QStringList printed;
    // The signal is sent only after two values were printed.
    while (printed.filter(QRegularExpression("^value ")).size() < 2) {
      ASSERT_TRUE(p.waitForReadyRead(15'000)) << p.readAllStandardError().toStdString();
      while (p.canReadLine()) printed << QString::fromUtf8(p.readLine()).trimmed();
    }
    ::kill(static_cast<pid_t>(p.processId()), sig);
    // A second signal while the file is being written changes nothing: the file is complete.
    ::kill(static_cast<pid_t>(p.processId()), sig);
    ASSERT_TRUE(p.waitForFinished(15'000));
    // The process ends on its own with status 0 rather than dying from the signal.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    record::TDaten d;
    ASSERT_EQ(d.LoadFromFile(out, record::kLoadFull), record::kLoadOk);
    EXPECT_GE(d.GetWerteAnzahl(), 2);
    QStringList events;
    for (const auto& e : d.GetSmsList()) events << e.meldung;
    // Either the English or the German text is accepted, since the child's language is not set
    // here.
    EXPECT_TRUE(events.contains(texts::MainText(texts::id::kShutdownEndsMeasurement, texts::kEnglish)) || events.contains(texts::MainText(texts::id::kShutdownEndsMeasurement, texts::kGerman)))
        << events.join("|").toStdString();
  }
  // Each forced stop left an emergency copy in the shared home, numbered 0 and then 1.
  EXPECT_TRUE(QFile::exists(dir.filePath("Documents/Auralon_2026/Notstop0.rvm")));
  EXPECT_TRUE(QFile::exists(dir.filePath("Documents/Auralon_2026/Notstop1.rvm")));
  // The child's settings file under the isolated home.
  QSettings s(dir.filePath("config/Velt Soft/Auralon2026.conf"), QSettings::IniFormat);
  EXPECT_EQ(s.value("Messung").toInt(), 0) << "a forced stop is a proper end: nothing to restore";
}

// Whether the process has its own handler for `sig` (the kernel's list of caught signals).
bool catches(qint64 pid, int sig) {
  // SigCgt in /proc/<pid>/status is a hexadecimal mask in which bit sig−1 stands for signal sig;
  // SIGINT, 2, is bit 1. A file that cannot be opened, or one without the line, counts as not
  // caught.
  QFile status(QString("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("SigCgt:")) return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (sig - 1)) & 1;
  return false;
}

// Ctrl-C as soon as the command takes it, before or just after the start: never the shell's bare 130,
// always a word on what became of the measurement.
TEST(HeadlessMeasurement, InterruptRightAfterTheLaunchEndsWithAWord) {
  QTemporaryDir dir;
  const QString wav = dir.filePath("tone.wav");
  writeTone(wav, {{30, 0.05}});
  QProcess p;
  p.setProcessEnvironment(test_support::IsolatedEnvironment(dir));
  const QString out = dir.filePath("early.rvm");
  p.start(QString(AURALON_BIN_DIR) + "/auralon-cli",
          {"measure", "--input", wav, "--interval", "1", "--cal", "120", "--korr", "0,0,0", "--out", out});
  ASSERT_TRUE(p.waitForStarted());
  while (!catches(p.processId(), SIGINT) && p.state() == QProcess::Running) QThread::msleep(1);
  ::kill(static_cast<pid_t>(p.processId()), SIGINT);
  // The wait above lasts until SIGINT is caught, so the signal reaches the program's handler
  // rather than the default action, or until the process has ended.
  ASSERT_TRUE(p.waitForFinished(15'000));
  EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
  const QString err = QString::fromUtf8(p.readAllStandardError());
  // The outcome depends on whether the signal arrived before the measurement started: then status
  // 4, the message and no file; otherwise status 0 and a complete file.
  if (p.exitCode() == 4) {
    EXPECT_TRUE(err.contains("signal 2 before the measurement started")) << err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
  } else {
    EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains("stopping and writing the file")) << err.toStdString();
    record::TDaten d;
    EXPECT_EQ(d.LoadFromFile(out, record::kLoadFull), record::kLoadOk);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The tests run with a QCoreApplication in place, created before Google Test takes its
  // arguments.
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
