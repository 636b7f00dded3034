// The real desktop program on a real X server (run under xvfb-run), measuring on its own (AutoStart)
// from a replayed recording in a home of its own, killed without warning and started again: the
// interrupted measurement's backups are moved into a restore folder before anything can touch them,
// and restoring that folder, with auralon-cli and with the restore window, gives back every value
// that was backed up before the kill. Started once more without AutoStart, the program shows its
// restore window; a screenshot of the screen is kept beside the test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>
#include <functional>
#include <map>

#include "tests/support/isolated_home.h"
#include "control/folders.h"
#include "record/daten.h"
#include "record/questions.h"
#include "record/restore_backup.h"
#include "tests/ui/desktop_home.h"
#include "ui/main/restore_dialog.h"

namespace {

using engine::TSaveIT6;

bool WaitFor(const std::function<bool()>& done, int timeoutMs, const QProcess* alive = nullptr) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > timeoutMs || (alive && alive->state() != QProcess::Running)) return false;
    QTest::qWait(100);
  }
  return true;
}

void KillHard(QProcess& p) {
  ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
  p.waitForFinished(10'000);
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The values of a value backup file, by their running number.
void AddValues(const QByteArray& bytes, std::map<int, TSaveIT6>& into) {
  for (qsizetype at = 0; at + qsizetype(sizeof(TSaveIT6)) <= bytes.size(); at += sizeof(TSaveIT6)) {
    TSaveIT6 v;
    std::memcpy(&v, bytes.constData() + at, sizeof v);
    into[v.id] = v;
  }
}

QStringList BackupFolders(const QString& userPfad) {
  return QDir(userPfad).entryList({"Backup_*"}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Every value backed up before the kill is in the file, unchanged.
void ExpectEveryValue(const QString& file, const std::map<int, TSaveIT6>& backedUp) {
  record::TDaten d;
  ASSERT_EQ(d.LoadFromFile(file, record::kLoadFull), record::kLoadOk) << file.toStdString();
  std::map<int, TSaveIT6> restored;
  for (int i = 0; i < d.GetWerteAnzahl(); ++i) {
    const TSaveIT6 v = d.GetWert(i);
    restored[v.id] = v;
  }
  for (const auto& [id, v] : backedUp) {
    SCOPED_TRACE(id);
    const auto it = restored.find(id);
    ASSERT_NE(it, restored.end()) << "value " << id << " is missing";
    EXPECT_EQ(std::memcmp(&it->second, &v, sizeof v), 0);
  }
}

TEST(CrashRecovery, KilledDesktopMeasurementIsFoundMovedAndRestored) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server: run under xvfb-run";
  const QString program = QString(AURALON_BIN_DIR) + "/auralon";
  const QString cli = QString(AURALON_BIN_DIR) + "/auralon-cli";
  ASSERT_TRUE(QFileInfo::exists(program)) << program.toStdString();
  QTemporaryDir dir;
  const QProcessEnvironment env = test_support::IsolatedEnvironment(dir);
  const QString conf = dir.filePath("config/Velt Soft/Auralon2026.conf");
  const QString data = dir.filePath("share/Auralon_2026");
  const QString docs = dir.filePath("Documents/Auralon_2026");
  {
    QSettings s(conf, QSettings::IniFormat);
    s.setValue("AutoStart", 1);
    s.setValue("Grundeinstellung", 1);  // set up before: the start does not wait for the basic setup
    s.setValue("Lang", 2);
  }
  // The default record with a one-second save interval: values come every second.
  {
    ASSERT_TRUE(QDir().mkpath(data));
    record::TDaten d;
    d.InitValues();
    d.SetDrawInterval(1);
    d.SetVeranstaltung("Open Air am Fluss");
    ASSERT_TRUE(d.SaveToFile(data + "/Default.rvm", QString()));
  }
  const QString wav = dir.filePath("show.wav");
  ASSERT_TRUE(desktop_test::WriteToneWav(wav, 180.0, 0.1));
  const QStringList args = {"--input", wav, "--cal", "120", "--korr", "0,0,0"};
  auto backedUpCount = [&] {
    return std::max(QFileInfo(data + "/werteBackup1.rvb").size(), QFileInfo(data + "/werteBackup2.rvb").size()) /
           qint64(sizeof(TSaveIT6));
  };

  // 1. It measures on its own; killed once a few values are backed up.
  QProcess first;
  first.setProcessEnvironment(env);
  first.setProcessChannelMode(QProcess::ForwardedChannels);
  first.start(program, args);
  ASSERT_TRUE(first.waitForStarted());
  ASSERT_TRUE(WaitFor([&] { return backedUpCount() >= 5; }, 60'000, &first)) << "no values backed up";
  KillHard(first);
  std::map<QString, QByteArray> left;
  for (const QString& f : record::TRestoreBackup::BackupFileNames())
    if (QFile::exists(data + "/" + f)) left[f] = ReadAll(data + "/" + f);
  ASSERT_TRUE(left.count("DatenBackup1.rvb") && left.count("SBU1.rvb"));
  std::map<int, TSaveIT6> backedUp;
  for (const char* f : {"werteBackup1.rvb", "werteBackup2.rvb"})
    if (left.count(f)) AddValues(left[f], backedUp);
  ASSERT_GE(backedUp.size(), 5u);
  EXPECT_TRUE(BackupFolders(docs).isEmpty());

  // 2. Started again, still on its own: the backups are moved first, then it measures anew.
  QProcess second;
  second.setProcessEnvironment(env);
  second.setProcessChannelMode(QProcess::ForwardedChannels);
  second.start(program, args);
  ASSERT_TRUE(second.waitForStarted());
  ASSERT_TRUE(WaitFor([&] { return BackupFolders(docs).size() == 1; }, 30'000, &second)) << "no restore folder";
  const QString moved = docs + "/" + BackupFolders(docs).first();
  // The new measurement writes its own backups into the data folder.
  EXPECT_TRUE(WaitFor([&] { return backedUpCount() >= 1; }, 30'000, &second)) << "the automatic start did not measure";
  KillHard(second);
  for (const auto& [name, bytes] : left) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(ReadAll(moved + "/" + name), bytes) << "changed after the kill";
  }

  // 3. auralon-cli restores the folder.
  QProcess restore;
  restore.setProcessEnvironment(env);
  const QString byCli = dir.filePath("by-cli.rvm");
  restore.start(cli, {"restore", moved, "--out", byCli});
  ASSERT_TRUE(restore.waitForFinished(60'000));
  ASSERT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
  ExpectEveryValue(byCli, backedUp);

  // 4. The restore window restores it too.
  {
    control::Folders folders;
    folders.userPfad = docs;
    folders.treeBasePath = dir.path();
    record::ScriptedQuestions q;
    const QString byWindow = dir.filePath("by-window.rvm");
    q.files = {byWindow};
    ui::TRestoreDialog window(q, folders, moved);
    window.show();
    QTest::qWait(300);
    EXPECT_TRUE(window.InfoText().startsWith("Open Air am Fluss")) << window.InfoText().toStdString();
    window.grab().toImage().save(QDir::current().filePath("ui_crash_restore_window.png"));
    ASSERT_TRUE(window.Restore());
    ExpectEveryValue(byWindow, backedUp);
  }

  // 5. Without AutoStart the next start shows the restore window on the second run's backups.
  {
    QSettings s(conf, QSettings::IniFormat);
    s.setValue("AutoStart", 0);
  }
  QProcess third;
  third.setProcessEnvironment(env);
  third.setProcessChannelMode(QProcess::ForwardedChannels);
  third.start(program, args);
  ASSERT_TRUE(third.waitForStarted());
  ASSERT_TRUE(WaitFor([&] { return BackupFolders(docs).size() == 2; }, 30'000, &third));
  QTest::qWait(2500);
  const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
  EXPECT_TRUE(screen.save(QDir::current().filePath("ui_crash_restart_screen.png")));
  EXPECT_EQ(third.state(), QProcess::Running) << "the program waits in its restore window";
  EXPECT_FALSE(QFile::exists(data + "/werteBackup1.rvb")) << "nothing measures while the window is open";
  KillHard(third);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
