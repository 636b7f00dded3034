// The desktop program's start-up on the whole window, and the messages and lines around a start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "record/daten.h"
#include "tests/net/chrony_server.h"
#include "tests/ui/desktop_home.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/main/main_window.h"
#include "ui/main/restore_dialog.h"

namespace {

int argc_ = 1;
char arg0_[] = "ui_main_window_tests";
char* argv_[] = {arg0_, nullptr};

namespace id = texts::id;
using desktop_test::BoxWatch;
using desktop_test::DesktopHome;

void EnsureApp() {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  texts::SetCurrentLangId(texts::kEnglish);
}

bool StopAndWait(ui::TRVProMaster& window) {
  window.StopMeasurement();
  for (int i = 0; i < 100 && window.measuring(); ++i) QTest::qWait(50);
  return !window.measuring();
}

// A binding Leq limit (99 dB) above what the chain can measure (95 dB): one message says so.
TEST(DesktopStart, RefusedForLackOfHeadroomWithOneMessage) {
  EnsureApp();
  DesktopHome home;
  home.options.calibration = 95;
  BoxWatch boxes;
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  window.show();
  home.NameTheFile(window, "m.rvm");
  QTest::qWait(300);
  EXPECT_FALSE(window.StartMeasurement());
  QTest::qWait(200);
  ASSERT_EQ(boxes.seen.size(), 1) << boxes.seen.last().header.toStdString();
  EXPECT_EQ(boxes.seen[0].header, texts::MainText(id::kInsufficientHeadroom));
  EXPECT_TRUE(boxes.seen[0].text.contains(window.controller().defaultRecord().GetLEQLabel(texts::kEnglish)));
  EXPECT_FALSE(window.measuring());
}

TEST(DesktopStart, StatusLineAtTheStartNamesTheNextPeriod) {
  EnsureApp();
  DesktopHome home;
  BoxWatch boxes;
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  window.show();
  home.NameTheFile(window, "m.rvm");
  QTest::qWait(300);
  ASSERT_TRUE(window.StartMeasurement());
  EXPECT_TRUE(window.StatusText(0).startsWith(texts::MainText(id::kNextPeriod))) << window.StatusText(0).toStdString();
  QTest::qWait(600);  // the calculator's first tick after the reset announces the period again
  EXPECT_TRUE(window.StatusText(0).startsWith(texts::MainText(id::kNextPeriod))) << window.StatusText(0).toStdString();
  EXPECT_TRUE(StopAndWait(window));
}

// The desktop measurement carries the time server's stamps at its start and end.
TEST(DesktopStart, TimeServerStampsReachTheMeasurement) {
  if (testing_ntp::ChronyServer::findChronyd().isEmpty()) GTEST_SKIP() << "chronyd not installed";
  EnsureApp();
  testing_ntp::ChronyServer server;
  QString why;
  ASSERT_TRUE(server.start(why)) << why.toStdString();
  DesktopHome home;
  home.settings->setString("tsHost", server.hostAndPort());
  home.settings->setBool("tsEnd", true);
  BoxWatch boxes;
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  window.show();
  home.NameTheFile(window, "stamped.rvm");
  QTest::qWait(300);
  ASSERT_TRUE(window.StartMeasurement());
  QTest::qWait(1500);
  ASSERT_TRUE(StopAndWait(window));
  record::TDaten saved;
  ASSERT_EQ(saved.LoadFromFile(home.dir.filePath("stamped.rvm"), record::kLoadFull), record::kLoadOk);
  QStringList events;
  for (const auto& e : saved.GetSmsList()) events << e.meldung;
  const QString stamp = texts::fillText(texts::MainText(id::kTimeServerStamp), {server.hostAndPort()}) + ' ';
  ASSERT_GE(events.size(), 2) << events.join("|").toStdString();
  EXPECT_TRUE(events.first().startsWith(stamp)) << events.join("|").toStdString();
  EXPECT_TRUE(events.last().startsWith(stamp)) << events.join("|").toStdString();
}

// An audio file named on the command line is the configured input: the audio configuration is not
// offered for it, not even when the file cannot be read. Without one it takes the place of a device
// that does not run.
TEST(DesktopStart, AudioConfigurationOnlyWithoutAGivenFile) {
  EnsureApp();
  struct Case {
    const char* name;
    bool fileGiven, fileReadable;
  };
  const Case cases[] = {{"file", true, true}, {"unreadable file", true, false}, {"no file", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DesktopHome home;
    if (!c.fileGiven) home.options.inputFile.clear();
    if (c.fileGiven && !c.fileReadable) home.options.inputFile = home.dir.filePath("missing.wav");
    BoxWatch boxes;
    ui::TRVProMaster window(*home.settings, home.folders, home.options);
    int offered = 0;
    window.openAudioConfiguration = [&] {
      ++offered;
      return false;
    };
    window.show();
    window.ContinueStartUp();
    const bool deviceRuns = !c.fileGiven && window.startup().inputRuns;
    EXPECT_EQ(offered, c.fileGiven || deviceRuns ? 0 : 1);
    EXPECT_EQ(window.startup().audioConfigurationOffered, offered == 1);
    if (c.fileReadable) EXPECT_TRUE(window.startup().inputRuns);
  }
}

// A measurement that was running when the program died: the start moves its backups into a restore
// folder and opens the restore window there; closing the window leaves them.
TEST(DesktopStart, RestoreWindowOpensOnTheMovedBackups) {
  EnsureApp();
  DesktopHome home;
  desktop_test::LeaveBackups(home.folders.basisPfad, 6, "Stadtfest");
  home.settings->setInt("Messung", 1);
  QString shown, info;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    auto* d = qobject_cast<ui::TRestoreDialog*>(QApplication::activeModalWidget());
    if (!d || !shown.isEmpty()) return;
    shown = d->Folder();
    info = d->InfoText();
    d->grab().toImage().save(QDir::current().filePath("ui_restore_window_at_start.png"));
    d->reject();
  });
  watch.start(50);
  BoxWatch boxes;
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  const control::InterruptedMeasurement& found = window.startup().interrupted;
  ASSERT_TRUE(found.found);
  EXPECT_TRUE(QFileInfo(found.restorePfad).fileName().startsWith("Backup_"));
  EXPECT_FALSE(QFile::exists(home.folders.basisPfad + "/werteBackup1.rvb"));
  window.show();
  window.ContinueStartUp();
  EXPECT_EQ(shown, found.restorePfad);
  EXPECT_TRUE(info.startsWith("Stadtfest")) << info.toStdString();
  EXPECT_TRUE(window.startup().restoredFile.isEmpty());
  EXPECT_TRUE(QFile::exists(found.restorePfad + "/werteBackup1.rvb"));
  EXPECT_FALSE(window.measuring());
}

// AutoStart: no window waits for an answer. The backups are moved before the new measurement's
// backups take their place in the data folder, and stay as they were.
TEST(DesktopStart, AutoStartMeasuresAndLeavesTheMovedBackupsAlone) {
  EnsureApp();
  DesktopHome home;
  desktop_test::LeaveBackups(home.folders.basisPfad, 6, "Stadtfest");
  QByteArray before;
  {
    QFile f(home.folders.basisPfad + "/werteBackup1.rvb");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    before = f.readAll();
  }
  home.settings->setInt("Messung", 1);
  home.settings->setBool("AutoStart", true);
  bool restoreWindow = false;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<ui::TRestoreDialog*>(QApplication::activeModalWidget())) {
      restoreWindow = true;
      d->reject();
    }
  });
  watch.start(50);
  BoxWatch boxes;
  ui::TRVProMaster window(*home.settings, home.folders, home.options);
  window.show();
  window.ContinueStartUp();
  for (int i = 0; i < 60 && !window.measuring(); ++i) QTest::qWait(50);
  EXPECT_TRUE(window.measuring());
  EXPECT_FALSE(restoreWindow);
  const QString moved = window.startup().interrupted.restorePfad;
  QFile f(moved + "/werteBackup1.rvb");
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  EXPECT_TRUE(QFile::exists(home.folders.basisPfad + "/DatenBackup1.rvb")) << "the new measurement's backups";
  EXPECT_TRUE(window.controller().recordingRecord().GetVorschrift().endsWith("(" + texts::MainText(id::kAutoStart) + ")"));
  EXPECT_TRUE(StopAndWait(window));
}

}  // namespace
