// Backups of a running measurement and the rebuild of a measurement from them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstring>

#include "engine/clock.h"
#include "record/daten.h"
#include "record/questions.h"
#include "record/restore_backup.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "test_util.h"

using namespace record;

namespace {

constexpr double kStart = 46000.75;
constexpr double kMin = 1.0 / 1440.0;

TSaveIT6 value(int i, double leq, double peak = 120.0, double leqK = 90.0) {
  TSaveIT6 v;
  v.id = i + 1;
  v.TimeStamp = kStart + (i + 1) * kMin;
  v.clipCount = 1;
  v.leq = leq;
  v.Peak = peak;
  v.LeqK = leqK;
  return v;
}

std::vector<TSaveIT6> valuesIn(const QString& file) {
  const QByteArray b = readAll(file);
  std::vector<TSaveIT6> out(static_cast<size_t>(b.size()) / sizeof(TSaveIT6));
  if (!out.empty()) std::memcpy(out.data(), b.constData(), out.size() * sizeof(TSaveIT6));
  return out;
}

void setTime(const QString& file, int secondsAgo) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
}

class BackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    texts::SetCurrentLangId(texts::kEnglish);
    folder = dir.filePath("Backup_1");
  }
  QString in(const QString& name) const { return QDir(folder).filePath(name); }
  QTemporaryDir dir;
  QString folder;
  engine::ManualClock clock{1780315200000LL, 0};
};

}  // namespace

TEST_F(BackupTest, StartMessungWritesHeaderAndTextsAndClearsOldLists) {
  QDir().mkpath(folder);
  ASSERT_TRUE(writeAll(in("werteBackup1.rvb"), QByteArray(44, 'x')));
  ASSERT_TRUE(writeAll(in("BlockBackup2.rvb"), QByteArray(192, 'x')));
  TDaten d(&clock);
  d.AddWert(value(0, 80));
  d.AddSms("old");
  d.SetVeranstaltung("Fest");
  d.SetStartTime(kStart);
  ASSERT_TRUE(d.StartMessung(folder));
  EXPECT_EQ(d.GetWerteAnzahl(), 0);
  EXPECT_EQ(d.GetSmsCount(), 0);
  EXPECT_EQ(d.GetBUP(), folder);
  EXPECT_FALSE(QFile::exists(in("werteBackup1.rvb")));
  EXPECT_FALSE(QFile::exists(in("BlockBackup2.rvb")));
  for (const char* n : {"DatenBackup1.rvb", "DatenBackup2.rvb"}) {
    const QByteArray b = readAll(in(n));
    ASSERT_EQ(b.size(), 484) << n;
    TSaveData13 h;
    std::memcpy(&h, b.constData(), sizeof h);
    EXPECT_EQ(+h.start, kStart);
    EXPECT_EQ(b.mid(368), QByteArray(116, '\0'));
  }
  EXPECT_TRUE(QFile::exists(in("SBU1.rvb")));
  // Nothing changed since the start: no call writes anything.
  EXPECT_FALSE(d.SecSave(true));
}

TEST_F(BackupTest, ValueFilesAlternateAndCatchUp) {
  TDaten d(&clock);
  d.SetStartTime(kStart);
  ASSERT_TRUE(d.StartMessung(folder));
  for (int i = 0; i < 2; ++i) d.AddWert(value(i, 80 + i));
  EXPECT_TRUE(d.SecSave(true));
  EXPECT_EQ(valuesIn(in("werteBackup1.rvb")).size(), 2u);
  EXPECT_FALSE(QFile::exists(in("werteBackup2.rvb")));
  for (int i = 2; i < 5; ++i) d.AddWert(value(i, 80 + i));
  EXPECT_TRUE(d.SecSave(true));
  // The second call catches file 2 up with everything file 1 already had, plus the new values.
  const auto w2 = valuesIn(in("werteBackup2.rvb"));
  ASSERT_EQ(w2.size(), 5u);
  EXPECT_EQ(+w2[4].leq, 84.0);
  EXPECT_EQ(valuesIn(in("werteBackup1.rvb")).size(), 2u);
  d.AddWert(value(5, 90));
  EXPECT_TRUE(d.SecSave(true));
  const auto w1 = valuesIn(in("werteBackup1.rvb"));
  ASSERT_EQ(w1.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(w1[static_cast<size_t>(i)].id, i + 1);
  // The header backup follows the changes (AddWert marks the header).
  TSaveData13 h;
  std::memcpy(&h, readAll(in("DatenBackup2.rvb")).constData(), sizeof h);
  EXPECT_EQ(+h.NumWerte, 5);
  std::memcpy(&h, readAll(in("DatenBackup1.rvb")).constData(), sizeof h);
  EXPECT_EQ(+h.NumWerte, 6);
}

TEST_F(BackupTest, BlockFilesAppendOnlyWhatIsMissing) {
  TDaten d(&clock);
  ASSERT_TRUE(d.StartMessung(folder));
  auto block = [](int id) {
    TBlockDaten7 b;
    b.id = id;
    b.ende = kStart + id * 30 * kMin;
    return b;
  };
  d.AddBlock(block(1));
  EXPECT_TRUE(d.SecSave(true));
  EXPECT_EQ(QFileInfo(in("BlockBackup1.rvb")).size(), 192);
  d.AddBlock(block(2));
  EXPECT_TRUE(d.SecSave(true));
  EXPECT_EQ(QFileInfo(in("BlockBackup2.rvb")).size(), 2 * 192);
  // A record cut short (power failure) is dropped before appending.
  {
    QFile f(in("BlockBackup1.rvb"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray(50, 'z'));
  }
  d.AddBlock(block(3));
  EXPECT_TRUE(d.SecSave(true));
  const QByteArray b1 = readAll(in("BlockBackup1.rvb"));
  ASSERT_EQ(b1.size(), 3 * 192);
  TBlockDaten7 third;
  std::memcpy(&third, b1.constData() + 2 * 192, 192);
  EXPECT_EQ(+third.id, 3);
}

TEST_F(BackupTest, MissingHeaderBackupFailsButKeepsTheValues) {
  TDaten d(&clock);
  ASSERT_TRUE(d.StartMessung(folder));
  QFile::remove(in("DatenBackup1.rvb"));
  d.AddWert(value(0, 80));
  EXPECT_FALSE(d.SecSave(true));
  EXPECT_EQ(valuesIn(in("werteBackup1.rvb")).size(), 1u);
  EXPECT_FALSE(QFile::exists(in("DatenBackup1.rvb")));  // never recreated behind the user's back
  // Without a backup folder nothing can be written.
  TDaten none(&clock);
  none.AddWert(value(0, 80));
  EXPECT_FALSE(none.SecSave(true));
}

TEST_F(BackupTest, RestoreRebuildsValuesBlocksMaximaAndAClosingBlock) {
  TDaten d(&clock);
  d.SetStartTime(kStart);
  d.SetVeranstaltung("Sommerfest");
  d.SetLocationText("Halle 3");
  d.SetLEQDauer(1800);
  d.SetDrawInterval(60);
  ASSERT_TRUE(d.StartMessung(folder));
  // 40 values; one block over the first 30.
  for (int i = 0; i < 40; ++i) d.AddWert(value(i, 80 + (i == 12 ? 15 : i % 5), 120 + (i == 35 ? 10 : 0), 85 + (i == 33 ? 9 : 0)));
  TBlockDaten7 b;
  b.id = 1;
  b.start = kStart;
  b.ende = kStart + 30 * kMin;
  b.leq = 95;
  d.AddBlock(b);
  ASSERT_TRUE(d.SecSave(true));
  setTime(in("werteBackup1.rvb"), 5);

  ScriptedQuestions q;
  TRestoreBackup restore(&q, &clock);
  const RestoreInfo info = restore.Evaluate(folder, texts::kEnglish);
  EXPECT_TRUE(info.canRestore);
  EXPECT_TRUE(info.info.startsWith("Sommerfest\n\nHalle 3\n" + texts::MainText(texts::id::kMeasurementStarted, texts::kEnglish) + ":"));
  EXPECT_TRUE(info.info.contains(texts::MainText(texts::id::kLastValidData, texts::kEnglish)));

  const QString target = dir.filePath("restored.rvm");
  ASSERT_TRUE(restore.Restore(folder, target));
  EXPECT_EQ(restore.GetRestoreFile(), target);
  ASSERT_EQ(q.asked.size(), 1);
  EXPECT_EQ(q.asked[0].text, texts::MainText(texts::id::kRestored, texts::kEnglish).replace("%s", target));

  TDaten r(&clock);
  ASSERT_EQ(r.LoadFromFile(target, kLoadFull), kLoadOk);
  EXPECT_EQ(r.GetVeranstaltung(), "Sommerfest");
  EXPECT_EQ(r.GetSaveName(), target);
  ASSERT_EQ(r.GetWerteAnzahl(), 40);
  const auto m = r.GetMaxData();
  EXPECT_EQ(+m.maxLeqVal, 95.0);
  EXPECT_EQ(+m.maxLeqTime, +value(12, 0).TimeStamp);
  EXPECT_EQ(+m.maxPeakVal, 130.0);
  EXPECT_EQ(+m.maxLeqKVal, 94.0);
  EXPECT_EQ(r.GetStopTime(), +value(39, 0).TimeStamp);
  ASSERT_EQ(r.GetNumBlocks(), 2);
  TBlockDaten7 closing;
  r.GetBlock(1, closing);
  EXPECT_EQ(+closing.id, 1);
  EXPECT_EQ(+closing.start, +b.ende);
  EXPECT_EQ(+closing.ende, +value(39, 0).TimeStamp);
  EXPECT_EQ(+closing.dBCMax, 130.0);
  EXPECT_EQ(+closing.leqK, 94.0);
  EXPECT_EQ(+closing.clipCount, 11);  // values 29..39 lie at or after the block's end
  ASSERT_EQ(r.GetSmsCount(), 1);
  EXPECT_TRUE(r.GetSms(0).meldung.startsWith(texts::MainText(texts::id::kRestoredEvent, texts::kEnglish) + " "));
}

TEST_F(BackupTest, RestoreUsesTheOnlyValueFileThereIs) {
  TDaten d(&clock);
  d.SetStartTime(kStart);
  d.SetLEQDauer(-1800);
  ASSERT_TRUE(d.StartMessung(folder));
  d.AddWert(value(0, 80));
  ASSERT_TRUE(d.SecSave(true));
  d.AddWert(value(1, 81));
  d.AddWert(value(2, 82));
  ASSERT_TRUE(d.SecSave(true));
  QFile::remove(in("werteBackup1.rvb"));
  TRestoreBackup restore(nullptr, &clock);
  ASSERT_TRUE(restore.Restore(folder, dir.filePath("r.rvm")));
  TDaten r(&clock);
  ASSERT_EQ(r.LoadFromFile(dir.filePath("r.rvm"), kLoadFull), kLoadOk);
  EXPECT_EQ(r.GetWerteAnzahl(), 3);
  EXPECT_EQ(r.GetNumBlocks(), 0);  // no raster, no blocks
}

// A power loss leaves the last append of a backup file as zeros (the length reached the disk, the data
// did not). Zeros are no values: they are trimmed, and when the newer value file lost its last append
// the other one, which holds more, is taken.
TEST_F(BackupTest, RestoreTrimsTheZeroFilledTailAPowerLossLeaves) {
  TDaten d(&clock);
  d.SetStartTime(kStart);
  d.SetLEQDauer(1800);
  d.SetDrawInterval(60);
  ASSERT_TRUE(d.StartMessung(folder));
  TBlockDaten7 b;
  b.id = 1;
  b.start = kStart;
  b.ende = kStart + 2 * kMin;
  b.leq = 95;
  d.AddWert(value(0, 80));
  d.AddWert(value(1, 81));
  d.AddBlock(b);
  ASSERT_TRUE(d.SecSave(true));  // werteBackup1: values 1-2, BlockBackup1: block 1
  d.AddWert(value(2, 82));
  d.AddWert(value(3, 99));
  ASSERT_TRUE(d.SecSave(true));  // werteBackup2: values 1-4
  setTime(in("werteBackup2.rvb"), 30);
  setTime(in("werteBackup1.rvb"), 20);
  setTime(in("BlockBackup1.rvb"), 40);
  const auto zeros = [](qsizetype n) { return QByteArray(n, '\0'); };
  struct Case {
    const char* what;
    QString file;
    QByteArray tail;
    int secondsAgo;  // the file becomes the newer one of its pair
  } cases[] = {
      // The third save's append to werteBackup1 (values 3-4) reached the disk as zeros.
      {"lost append", in("werteBackup1.rvb"), zeros(2 * sizeof(TSaveIT6)), 10},
      // A whole page of zeros, not a multiple of a record.
      {"zero page", in("werteBackup2.rvb"), zeros(4096), 10},
      {"zero blocks", in("BlockBackup1.rvb"), zeros(2 * sizeof(TBlockDaten7)), 5},
      // The block file written last lost its only block.
      {"lost block", in("BlockBackup2.rvb"), zeros(sizeof(TBlockDaten7)), 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray before = readAll(c.file);
    ASSERT_TRUE(writeAll(c.file, before + c.tail));
    setTime(c.file, c.secondsAgo);
    TRestoreBackup restore(nullptr, &clock);
    const QString target = dir.filePath("r.rvm");
    ASSERT_TRUE(restore.Restore(folder, target)) << restore.lastError().toStdString();
    TDaten r(&clock);
    ASSERT_EQ(r.LoadFromFile(target, kLoadFull), kLoadOk);
    ASSERT_EQ(r.GetWerteAnzahl(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(+r.GetWert(i).TimeStamp, +value(i, 0).TimeStamp) << i;
    EXPECT_EQ(r.GetStopTime(), +value(3, 0).TimeStamp);
    EXPECT_EQ(+r.GetMaxData().maxLeqVal, 99.0);
    // The block backed up, and the closing block over the values after it: nothing dated 1899.
    ASSERT_EQ(r.GetNumBlocks(), 2);
    for (const auto& blk : r.GetBlocks()) EXPECT_GT(+blk.ende, kStart);
    if (before.isEmpty()) ASSERT_TRUE(QFile::remove(c.file));
    else ASSERT_TRUE(writeAll(c.file, before));
    setTime(c.file, 50);
  }
}

// A backup file larger than any measurement is refused before anything of it is read (the files are
// sparse: they take no room on the disk).
TEST_F(BackupTest, OversizedBackupFilesAreRefusedBeforeReading) {
  TDaten d(&clock);
  d.SetStartTime(kStart);
  d.SetLEQDauer(1800);
  ASSERT_TRUE(d.StartMessung(folder));
  d.AddWert(value(0, 80));
  TBlockDaten7 b;
  b.id = 1;
  b.start = kStart;
  b.ende = kStart + kMin;
  d.AddBlock(b);
  ASSERT_TRUE(d.SecSave(true));
  for (const char* name : {"werteBackup1.rvb", "BlockBackup1.rvb", "DatenBackup1.rvb", "SBU1.rvb"}) {
    SCOPED_TRACE(name);
    const QString file = in(name);
    const QByteArray before = readAll(file);
    ASSERT_TRUE(QFile::resize(file, (qint64{3} << 30) + 7));
    TRestoreBackup restore(nullptr, &clock);
    EXPECT_FALSE(restore.Restore(folder, dir.filePath("r.rvm")));
    EXPECT_TRUE(restore.lastError().contains(name)) << restore.lastError().toStdString();
    EXPECT_TRUE(restore.lastError().contains("larger")) << restore.lastError().toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("r.rvm")));
    ASSERT_TRUE(writeAll(file, before));
  }
}

TEST_F(BackupTest, EvaluateWithoutHeaderOrValuesOrWithOldHeader) {
  TRestoreBackup restore(nullptr, &clock);
  QDir().mkpath(folder);
  RestoreInfo info = restore.Evaluate(folder, texts::kGerman);
  EXPECT_FALSE(info.headerFound);
  EXPECT_EQ(info.info, texts::MainText(texts::id::kSelectBackupFolder, texts::kGerman));

  TDaten d(&clock);
  ASSERT_TRUE(d.StartMessung(folder));
  info = restore.Evaluate(folder, texts::kGerman);
  EXPECT_TRUE(info.headerFound);
  EXPECT_FALSE(info.canRestore);
  EXPECT_TRUE(info.info.endsWith(texts::MainText(texts::id::kNoRestorableData, texts::kGerman)));
  EXPECT_FALSE(restore.Restore(folder, dir.filePath("x.rvm")));

  QByteArray old = readAll(in("DatenBackup1.rvb"));
  const std::int32_t v = 12;
  std::memcpy(old.data(), &v, 4);
  ASSERT_TRUE(writeAll(in("DatenBackup1.rvb"), old));
  ASSERT_TRUE(writeAll(in("DatenBackup2.rvb"), old));
  info = restore.Evaluate(folder, texts::kGerman);
  EXPECT_EQ(info.info, texts::MainText(texts::id::kOlderVersion, texts::kGerman));
  EXPECT_FALSE(info.canRestore);
}

TEST_F(BackupTest, CancelDeletesAllSevenFilesOnlyWhenConfirmed) {
  TDaten d(&clock);
  ASSERT_TRUE(d.StartMessung(folder));
  d.AddWert(value(0, 80));
  d.AddBlock([] { TBlockDaten7 b; b.id = 1; return b; }());
  ASSERT_TRUE(d.SecSave(true));
  ScriptedQuestions q;
  q.answers = {kAnswerRight, kAnswerLeft};
  TRestoreBackup restore(&q, &clock);
  EXPECT_FALSE(restore.AskAndClear(folder));
  EXPECT_TRUE(QFile::exists(in("werteBackup1.rvb")));
  EXPECT_TRUE(restore.AskAndClear(folder));
  EXPECT_EQ(q.asked[1].left, texts::MainText(texts::id::kClear, texts::kEnglish));
  for (const QString& n : TRestoreBackup::BackupFileNames()) EXPECT_FALSE(QFile::exists(in(n))) << n;
}
