/*
 * Exercises control::Settings over an INI store in a temporary folder, together with the startup
 * steps that read and change that store. Reads look names up in a table of known settings without
 * regard to case. A missing or unreadable value gives the entry's default without writing it back,
 * and a write removes any other capitalisation of the same name. The startup tests cover taking
 * over a previous store after a question, moving the backups of an interrupted measurement into a
 * numbered folder of the day, and recovering from a crashed audio start. The last test runs
 * Settings in a child process against store paths that are not sane regular files.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "control/folders.h"
#include "control/settings.h"
#include "control/setting_keys.h"
#include "control/startup.h"
#include "engine/clock.h"
#include "record/questions.h"
#include "tests/support/file_kinds.h"

namespace {

using control::Settings;

// The same folder and name always open the same file, so a store made later reads what an earlier
// one synced.
std::unique_ptr<Settings> iniStore(const QTemporaryDir& dir, const QString& name = "store.ini") {
  return std::make_unique<Settings>(std::make_unique<QSettings>(dir.filePath(name), QSettings::IniFormat));
}

TEST(Settings, MissingValuesGiveTheirDefaults) {
  QTemporaryDir dir;
  auto s = iniStore(dir);
  struct Case {
    const char* name;
    QVariant expected;
  };
  // Each entry is the name's default, since the store holds none of them; bool entries are read
  // with getBool and all others with getInt.
  const Case cases[] = {
      {"AutoFileName", true},    {"FileName", false},      {"OverWritePrompt", true}, {"MakeReadOnly", true},
      {"LastPresetId", -2},      {"recVor", 1},            {"recNach", 4},            {"recMax", 60},
      {"recRecordP", false},     {"AEMode", 2},            {"AELimit", 0},            {"kalIntervall", 30},
      {"offIntervall", 7},       {"KalWasVol", 65551},     {"clModePreset", 4099},    {"IpPort", 80},
      {"WaveID", -1},            {"amb", 1024},            {"LineWidth", 2},          {"Oben", 2},
      {"UntenR", 4},             {"tsStart", true},        {"tsEnd", false},          {"BlockWinExit", false},
      {"Grundeinstellung", false}, {"InputAssign", 1},     {"IOMode", 0},             {"DisplayLayout", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.expected.typeId() == QMetaType::Bool)
      EXPECT_EQ(s->getBool(c.name), c.expected.toBool());
    else
      EXPECT_EQ(s->getInt(c.name), c.expected.toInt());
  }
  EXPECT_DOUBLE_EQ(s->getFloat("RefVal"), 94.0);
  EXPECT_DOUBLE_EQ(s->getFloat("RLZ"), 1.0);
  EXPECT_EQ(s->getColour("Leq"), 0x00FF00u);
  EXPECT_EQ(s->getColour("DruckPeak"), 0x0000FFu);
  EXPECT_FALSE(s->contains("Messung"));
  EXPECT_EQ(s->getInt("Messung", -7), -7);  // no default of its own: the caller's
  // Reading defaults writes nothing, so the store is still empty after all these reads.
  EXPECT_TRUE(s->isEmpty());
}

TEST(Settings, NamesMatchWithoutRegardToCaseAndAliasesCollapse) {
  QTemporaryDir dir;
  {
    // A store written by hand (or by an older program) with other capitalisations.
    QSettings raw(dir.filePath("store.ini"), QSettings::IniFormat);
    // Each name differs from its table entry only in capitals; LEQP is read back as the colour
    // LeqP.
    raw.setValue("IoMode", 2);
    raw.setValue("ipPort", 8080);
    raw.setValue("LEQP", 0x123456);
    raw.setValue("GrundEinstellung", 1);
  }
  auto s = iniStore(dir);
  EXPECT_EQ(s->getInt("IOMode"), 2);
  EXPECT_EQ(s->getInt("IpPort"), 8080);
  EXPECT_EQ(s->getColour("LeqP"), 0x123456u);
  EXPECT_TRUE(s->getBool("Grundeinstellung"));

  // Writing under the table's spelling must also remove the stored IoMode; sync flushes the store
  // before the file is reopened raw.
  s->setInt("IOMode", 1);
  s->sync();
  QSettings raw(dir.filePath("store.ini"), QSettings::IniFormat);
  EXPECT_FALSE(raw.contains("IoMode")) << "the other spelling must go, or two copies would diverge";
  EXPECT_EQ(raw.value("IOMode").toInt(), 1);
}

TEST(Settings, TypesRoundTripAndGarbageCountsAsMissing) {
  QTemporaryDir dir;
  {
    auto s = iniStore(dir);
    s->setBool("recRecordP", true);
    s->setFloat("RLZ", 0.0);
    s->setDateTime("Start", 46000.5);
    s->setString("Dateiname", QString::fromUtf8("/tmp/Messung äöü.rvm"));
    s->setColour("Peak", 0x00FFEEDD);
    s->setInt("recMax", 120);
    // These go straight to the underlying QSettings with no type handling: "zwei" is no number,
    // and "false" is a string.
    s->store().setValue("recNach", "zwei");  // damaged value
    s->store().setValue("CheckCal", "false");
    s->sync();
  }
  auto s = iniStore(dir);
  EXPECT_TRUE(s->getBool("recRecordP"));
  EXPECT_EQ(s->stored("recRecordP")->toInt(), 1) << "booleans are kept as integers";
  EXPECT_DOUBLE_EQ(s->getFloat("RLZ"), 0.0);
  EXPECT_DOUBLE_EQ(s->getDateTime("Start"), 46000.5);
  EXPECT_EQ(s->getString("Dateiname"), QString::fromUtf8("/tmp/Messung äöü.rvm"));
  EXPECT_EQ(s->getColour("Peak"), 0x00FFEEDDu);
  EXPECT_EQ(s->getInt("recMax"), 120);
  // The unreadable recNach gives its default 4, not 0.
  EXPECT_EQ(s->getInt("recNach"), 4);
  EXPECT_FALSE(s->getBool("CheckCal"));
}

TEST(Settings, TypedKeysReadTheirDefaultsAndShareTheStoreWithNames) {
  namespace key = control::key;
  QTemporaryDir dir;
  {
    QSettings raw(dir.filePath("store.ini"), QSettings::IniFormat);
    raw.setValue("ioMode", 2);        // another capitalisation
    raw.setValue("recNach", "zwei");  // damaged: counts as missing
  }
  auto s = iniStore(dir);
  // Missing values: each kind gives its key's default.
  EXPECT_EQ(s->get(key::AEMode), 2);
  EXPECT_TRUE(s->get(key::AutoFileName));
  EXPECT_FALSE(s->get(key::recRecordP));
  EXPECT_DOUBLE_EQ(s->get(key::RefVal), 94.0);
  EXPECT_DOUBLE_EQ(s->get(key::Start), 0.0);
  EXPECT_EQ(s->get(key::tsHost), QStringLiteral("pool.ntp.org"));
  EXPECT_EQ(s->get(key::KalAsioGuid), QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
  EXPECT_EQ(s->get(key::DruckPeak), 0x0000FFu);
  EXPECT_TRUE(s->get(key::BoldLabel));
  EXPECT_EQ(s->get(key::recNach), 4);
  EXPECT_EQ(s->get(key::Messung, -7), -7) << "no default of its own: the reader's";
  EXPECT_EQ(s->get(key::Verzeichnis, QStringLiteral("/home/u")), QStringLiteral("/home/u"));
  EXPECT_FALSE(s->contains(key::Messung));
  // The same values through their names.
  EXPECT_EQ(s->get(key::IOMode), 2);
  EXPECT_EQ(s->getInt("AEMode"), s->get(key::AEMode));
  EXPECT_EQ(s->getString("KalAsioGuid"), s->get(key::KalAsioGuid));

  s->set(key::IOMode, 1);
  s->set(key::recRecordP, true);
  s->set(key::Start, 46000.5);
  s->set(key::Peak, 0x00FFEEDDu);
  s->set(key::Dateiname, QString::fromUtf8("/tmp/Messung äöü.rvm"));
  s->set(key::Messung, 1);
  s->sync();
  EXPECT_EQ(s->getInt("iomode"), 1);
  EXPECT_TRUE(s->contains(key::Messung));
  EXPECT_EQ(s->get(key::Messung, -7), 1);
  EXPECT_DOUBLE_EQ(s->get(key::Start), 46000.5);
  EXPECT_EQ(s->get(key::Peak), 0x00FFEEDDu);
  EXPECT_EQ(s->get(key::Dateiname), QString::fromUtf8("/tmp/Messung äöü.rvm"));
  {
    QSettings raw(dir.filePath("store.ini"), QSettings::IniFormat);
    EXPECT_FALSE(raw.contains("ioMode"));
    EXPECT_EQ(raw.value("IOMode").toInt(), 1);
    EXPECT_EQ(raw.value("recRecordP").toInt(), 1) << "booleans are kept as integers";
  }
  // Removing through the key drops the value, so contains turns false again.
  s->remove(key::Messung);
  EXPECT_FALSE(s->contains(key::Messung));
}

TEST(Settings, EveryNameOfTheTableIsKnownOnce) {
  // Names match without regard to case, so two entries differing only in case would shadow each other.
  for (int i = 0; i < control::settingCount(); ++i) {
    const control::SettingDef& d = control::settingAt(i);
    SCOPED_TRACE(d.name);
    EXPECT_EQ(control::findSetting(QString::fromLatin1(d.name).toUpper()), &d);
  }
}

TEST(Settings, CrashedAudioOpeningFallsBackToNoDevice) {
  QTemporaryDir dir;
  auto s = iniStore(dir);
  EXPECT_FALSE(s->recoverFromCrashedAudioStart());
  // An IOStart still set means the last audio start never finished. Recovery then returns true,
  // resets IOMode to 0 and WaveID to -1, and clears IOStart so it does not trigger again.
  s->setBool("IOStart", true);
  s->setInt("IOMode", 1);
  s->setInt("WaveID", 3);
  EXPECT_TRUE(s->recoverFromCrashedAudioStart());
  EXPECT_EQ(s->getInt("IOMode"), 0);
  EXPECT_EQ(s->getInt("WaveID"), -1);
  EXPECT_FALSE(s->getBool("IOStart"));
}

TEST(Settings, WindowDefaultsCentred) {
  // A 990 by 720 window centred in a 1920 by 1040 area: left = (1920 - 990) / 2 = 465, top = (1040
  // - 720) / 2 = 160.
  auto r = control::defaultWindowRect(0, 0, 1920, 1040);
  EXPECT_EQ(r.left, 465);
  EXPECT_EQ(r.top, 160);
  EXPECT_EQ(r.right - r.left, 990);
  EXPECT_EQ(r.bottom - r.top, 720);
  // In an 800 by 600 area, centring would put the corner outside the area, so the window starts at
  // the area's own corner, 10 and 20.
  auto small = control::defaultWindowRect(10, 20, 800, 600);
  EXPECT_EQ(small.left, 10);
  EXPECT_EQ(small.top, 20);
}

TEST(Startup, PreviousGenerationTakenOverOnApplyOnly) {
  QTemporaryDir dir;
  const auto folders = control::Folders::under(dir.path());
  ASSERT_TRUE(folders.create());
  // The previous generation's base folder holds a Default.rvm that applying must copy into the
  // current folders.
  QDir().mkpath(folders.previousBasisPfad());
  {
    QFile f(folders.previousBasisPfad() + "/Default.rvm");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old default");
  }
  // The previous generation's settings live in their own INI file, apart from the new store.
  QSettings old(dir.filePath("old.ini"), QSettings::IniFormat);
  old.setValue("recMax", 90);
  old.setValue("Lang", 1);

  auto s = iniStore(dir);
  record::ScriptedQuestions cancel;
  // Left declines: false comes back after exactly one question, and nothing reaches the new store.
  cancel.answers = {record::kAnswerLeft};
  EXPECT_FALSE(control::offerPreviousSettings(old, *s, folders, cancel));
  EXPECT_EQ(cancel.asked.size(), 1);
  EXPECT_TRUE(s->isEmpty());

  record::ScriptedQuestions apply;
  // Right applies: the values move over, Lang becomes the language at entry, the old keys are
  // deleted and Default.rvm is copied to the default record path.
  apply.answers = {record::kAnswerRight};
  EXPECT_TRUE(control::offerPreviousSettings(old, *s, folders, apply));
  EXPECT_EQ(s->getInt("recMax"), 90);
  EXPECT_EQ(s->langAtEntry(), 1);
  EXPECT_TRUE(old.allKeys().isEmpty()) << "the old key is moved, not copied";
  QFile copied(folders.defaultRecordPath());
  ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
  EXPECT_EQ(copied.readAll(), "old default");

  // Once our store exists nothing is asked any more.
  old.setValue("recMax", 1);
  record::ScriptedQuestions again;
  EXPECT_FALSE(control::offerPreviousSettings(old, *s, folders, again));
  EXPECT_TRUE(again.asked.isEmpty());
}

// An ASSERT here leaves only this helper, so a failed open is reported but the calling test goes
// on.
void touch(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(path.toUtf8());
}

TEST(Startup, InterruptedMeasurementMovesBackupsIntoFirstFreeFolderOfTheDay) {
  QTemporaryDir dir;
  const auto folders = control::Folders::under(dir.path());
  ASSERT_TRUE(folders.create());
  auto s = iniStore(dir);
  // 2026-03-14 10:00 local
  engine::ManualClock clock(engine::dateTimeToMs(46095.0 + 10.0 / 24.0) - 3'600'000, 3'600'000);

  struct Case {
    QStringList files;
    QVariant messung;  // invalid: missing
    bool found;
  };
  // A backup is found only when a header file (DatenBackup) and a values file (werteBackup) both
  // exist and Messung is not 0. A missing Messung counts as interrupted.
  const Case cases[] = {
      {{"DatenBackup1.rvb", "werteBackup2.rvb"}, QVariant(1), true},
      {{"DatenBackup2.rvb", "werteBackup1.rvb", "BlockBackup1.rvb", "SBU1.rvb"}, QVariant(), true},
      {{"DatenBackup1.rvb", "werteBackup1.rvb"}, QVariant(0), false},  // ended normally
      {{"DatenBackup1.rvb"}, QVariant(1), false},                       // no values
      {{"werteBackup1.rvb", "BlockBackup2.rvb"}, QVariant(2), false},   // no header
  };
  // Found folders stay in place, so each found case takes the next free number of the day: _0001,
  // then _0002.
  int folderNo = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files.join(",").toStdString());
    for (const auto& f : c.files) touch(folders.basisPfad + "/" + f);
    if (c.messung.isValid()) s->setInt("Messung", c.messung.toInt()); else s->remove("Messung");
    auto r = control::detectInterruptedMeasurement(folders, *s, clock);
    EXPECT_EQ(r.found, c.found);
    EXPECT_TRUE(r.error.isEmpty());
    if (c.found) {
      ++folderNo;
      EXPECT_EQ(r.restorePfad, folders.userPfad + QString("/Backup_2026_03_14_%1").arg(folderNo, 4, 10, QChar('0')));
      // Every file of the case moves, the block and SBU backups included.
      EXPECT_EQ(r.moved.size(), c.files.size());
      for (const auto& f : c.files) {
        EXPECT_TRUE(QFile::exists(r.restorePfad + "/" + f));
        EXPECT_FALSE(QFile::exists(folders.basisPfad + "/" + f));
      }
      // After the move Messung is set to 0, so the next start does not find the same measurement
      // again.
      EXPECT_EQ(s->getInt("Messung", -1), 0);
    } else {
      EXPECT_EQ(r.restorePfad, folders.userPfad);
      // Cases that find nothing leave their files behind, so the files are deleted here before the
      // next case.
      for (const auto& f : c.files) QFile::remove(folders.basisPfad + "/" + f);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

namespace {

// The program's own store, in a config folder of the test's own: a settings file that is a device,
// a FIFO, a folder, a link to nothing or megabytes of something is neither read nor replaced; the
// program runs on the defaults and says so.
TEST(Settings, AStoreThatIsNoSaneRegularFileIsNeitherReadNorReplaced) {
  using test_support::NodeKind;
  struct Case {
    const char* what;
    NodeKind kind;
    bool onLock;     // the node is the store's lock file
    bool tooLarge;   // a regular store file of 20 MB
  };
  // A FIFO, a device or a dangling link could block a read, and a write could replace the node.
  // The 20 MB case is a regular file whose AutoFileName=0 must not be read.
  const Case cases[] = {
      {"FIFO", NodeKind::Fifo, false, false},
      {"link to a FIFO", NodeKind::LinkToFifo, false, false},
      {"device", NodeKind::Device, false, false},
      {"link to a device", NodeKind::LinkToDevice, false, false},
      {"folder", NodeKind::Folder, false, false},
      {"dangling link", NodeKind::DanglingLink, false, false},
      {"FIFO as the lock file", NodeKind::Fifo, true, false},
      {"20 MB", NodeKind::Absent, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir dir;
    const QString folder = dir.filePath("config/Velt Soft");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString store = folder + "/Auralon2026.conf";
    const QString node = c.onLock ? store + ".lock" : store;
    // GTEST_SKIP returns from the whole test, so a node this system cannot make also drops the
    // cases after it.
    if (!test_support::makeNode(node, c.kind)) GTEST_SKIP() << "cannot make the node";
    if (c.tooLarge) {
      QFile f(store);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("[General]\nAutoFileName=0\n");
      // 20 << 20 is 20 971 520 bytes, far more than the two lines of INI text written above.
      ASSERT_TRUE(f.resize(20 << 20));
    }
    // The node's state is taken before the run, so the check afterwards shows that the child's set
    // and sync left it as it was.
    const test_support::NodeState before = test_support::nodeState(node);
    // In the child, XDG_CONFIG_HOME points the default Settings constructor at this folder, and a
    // hang on the node comes back as -1 instead of blocking the test.
    const int status = test_support::runInChild([&] {
      qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath("config")));
      int result = 0;
      {
        Settings s;
        // Result 1: no store problem is reported, or the report does not name the store's path.
        // Result 2: a stored value was read instead of the default.
        if (s.storeProblem().isEmpty() || !s.storeProblem().contains(store)) result = 1;
        if (s.get(control::key::AutoFileName) != control::key::AutoFileName.defaultValue) result = 2;
        // The write and sync must leave the node as it was.
        s.set(control::key::AutoFileName, false);
        s.sync();
      }
      return result;
    });
    EXPECT_EQ(status, 0) << "-1: it hung on the settings file";
    EXPECT_EQ(test_support::nodeState(node), before);
  }
}

}  // namespace
