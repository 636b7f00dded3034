// Backups of a running measurement and the rebuild of a measurement from them.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>

#include "engine/clock.h"
#include "record/daten.h"
#include "record/questions.h"
#include "record/restore_backup.h"
#include "record/wall_clock.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "test_util.h"

using namespace record;

namespace {

// Times count in days, so kMin is one minute and every value time below is kStart plus whole
// minutes.
constexpr double kStart = 46000.75;
constexpr double kMin = 1.0 / 1440.0;

// Builds the value with index i: its id is i+1 and its time lies i+1 minutes after kStart, so
// value(0) ends at kStart + 1 min and value(39) at kStart + 40 min. Each value carries exactly one
// clip, which is why the clip counts of rebuilt blocks equal counts of values.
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

// Reads a value backup as raw records; the integer division drops a trailing piece shorter than
// one record, and the copy is skipped for a file too short to hold one.
std::vector<TSaveIT6> valuesIn(const QString& file) {
  const QByteArray b = readAll(file);
  std::vector<TSaveIT6> out(static_cast<size_t>(b.size()) / sizeof(TSaveIT6));
  if (!out.empty()) std::memcpy(out.data(), b.constData(), out.size() * sizeof(TSaveIT6));
  return out;
}

// Backdates a file's modification time; the restore tests use it to decide which file of a pair
// counts as the newer one.
void setTime(const QString& file, int secondsAgo) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
}

// Every test gets a fresh temporary folder. The backup folder Backup_1 is only named here, not
// created: StartMessung makes it, as the tests that never call mkpath show.
class BackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The expectations compare messages against the English texts, so the current language must
    // match.
    texts::SetCurrentLangId(texts::kEnglish);
    folder = dir.filePath("Backup_1");
  }
  QString in(const QString& name) const { return QDir(folder).filePath(name); }
  QTemporaryDir dir;
  QString folder;
  // A clock that does not advance on its own, so whatever the code stamps from it is the same in
  // every run.
  engine::ManualClock clock{1780315200000LL, 0};
};

}  // namespace

TEST_F(BackupTest, StartMessungWritesHeaderAndTextsAndClearsOldLists) {
  QDir().mkpath(folder);
  // Leftovers of an earlier measurement: 44 bytes is one value record and 192 one block record, as
  // later tests show. StartMessung must delete these lists.
  ASSERT_TRUE(writeAll(in("werteBackup1.rvb"), QByteArray(44, 'x')));
  ASSERT_TRUE(writeAll(in("BlockBackup2.rvb"), QByteArray(192, 'x')));
  TDaten d(&clock);
  // A value and a message added before the start must be gone afterwards, because StartMessung
  // clears the in-memory lists too.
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
  // Both header copies are written at the start. Only the first sizeof(TSaveData13) bytes are read
  // as the header; the file is 484 bytes, and everything from byte 368 on (116 bytes) must be
  // zero.
  for (const char* n : {"DatenBackup1.rvb", "DatenBackup2.rvb"}) {
    const QByteArray b = readAll(in(n));
    ASSERT_EQ(b.size(), 484) << n;
    TSaveData13 h;
    std::memcpy(&h, b.constData(), sizeof h);
    EXPECT_EQ(+h.start, kStart);
    EXPECT_EQ(b.mid(368), QByteArray(116, '\0'));
  }
  // The interval backup file also exists from the start.
  EXPECT_TRUE(QFile::exists(in("SBU1.rvb")));
  // Nothing changed since the start: no call writes anything.
  EXPECT_FALSE(d.SecSave(true));
}

// The value files alternate, and each write brings its file up to date: save 1 puts values 1-2 in
// file 1, save 2 puts values 1-5 in file 2, save 3 puts values 1-6 in file 1. Each file therefore
// lags the other by one save.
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
  // The last of the five values is value(4, 84): level 80 + 4.
  EXPECT_EQ(+w2[4].leq, 84.0);
  EXPECT_EQ(valuesIn(in("werteBackup1.rvb")).size(), 2u);
  d.AddWert(value(5, 90));
  EXPECT_TRUE(d.SecSave(true));
  const auto w1 = valuesIn(in("werteBackup1.rvb"));
  ASSERT_EQ(w1.size(), 6u);
  // Ids 1 to 6 in order: the catch-up of file 1 neither repeats nor skips a value.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(w1[static_cast<size_t>(i)].id, i + 1);
  // The header backup follows the changes (AddWert marks the header).
  TSaveData13 h;
  // The header copies alternate with the value files: copy 2 was last written at save 2 (5
  // values), copy 1 at save 3 (6 values).
  std::memcpy(&h, readAll(in("DatenBackup2.rvb")).constData(), sizeof h);
  EXPECT_EQ(+h.NumWerte, 5);
  std::memcpy(&h, readAll(in("DatenBackup1.rvb")).constData(), sizeof h);
  EXPECT_EQ(+h.NumWerte, 6);
}

TEST_F(BackupTest, BlockFilesAppendOnlyWhatIsMissing) {
  TDaten d(&clock);
  ASSERT_TRUE(d.StartMessung(folder));
  // Block id n ends 30·n minutes after kStart; the other fields keep their defaults.
  auto block = [](int id) {
    TBlockDaten7 b;
    b.id = id;
    b.ende = kStart + id * 30 * kMin;
    return b;
  };
  d.AddBlock(block(1));
  EXPECT_TRUE(d.SecSave(true));
  // Block files alternate like the value files: save 1 writes block 1 to file 1, save 2 writes
  // blocks 1-2 to file 2.
  EXPECT_EQ(QFileInfo(in("BlockBackup1.rvb")).size(), 192);
  d.AddBlock(block(2));
  EXPECT_TRUE(d.SecSave(true));
  EXPECT_EQ(QFileInfo(in("BlockBackup2.rvb")).size(), 2 * 192);
  // A record cut short (power failure) is dropped before appending.
  {
    // Appends 50 bytes, less than one 192-byte record, like an append interrupted by a power loss.
    QFile f(in("BlockBackup1.rvb"));
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(QByteArray(50, 'z'));
  }
  d.AddBlock(block(3));
  // File 1 must end up as exactly blocks 1, 2 and 3. The 50 stray bytes are cut off first;
  // otherwise block 3 would sit at offset 434 instead of 384 and the check below would read the
  // wrong record.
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
  // With a header copy gone, SecSave reports failure but still writes the values it can, and it
  // does not create the header file again.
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
  // Only werteBackup1 exists after a single save; it gets a modification time five seconds in the
  // past.
  setTime(in("werteBackup1.rvb"), 5);

  // Records each message the restore shows. Restore shows one: the kRestored text with %s replaced
  // by the target path.
  ScriptedQuestions q;
  TRestoreBackup restore(&q, &clock);
  const RestoreInfo info = restore.Evaluate(folder, texts::kEnglish);
  EXPECT_TRUE(info.canRestore);
  // The summary starts with the event name, a blank line, the location and then the
  // measurement-started label.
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
  // The maxima are recomputed from the restored values: 95 at the time of value 12, a peak of 130
  // and LeqK 94.
  EXPECT_EQ(+m.maxLeqVal, 95.0);
  EXPECT_EQ(+m.maxLeqTime, +value(12, 0).TimeStamp);
  EXPECT_EQ(+m.maxPeakVal, 130.0);
  EXPECT_EQ(+m.maxLeqKVal, 94.0);
  EXPECT_EQ(r.GetStopTime(), +value(39, 0).TimeStamp);
  // Two blocks: the one from the backup and a closing block that runs from its end to the last
  // value's time. Its peak of 130 and LeqK of 94 come from values 35 and 33, both after the first
  // block's end.
  ASSERT_EQ(r.GetNumBlocks(), 2);
  TBlockDaten7 closing;
  r.GetBlock(1, closing);
  EXPECT_EQ(+closing.id, 1);
  EXPECT_EQ(+closing.start, +b.ende);
  EXPECT_EQ(+closing.ende, +value(39, 0).TimeStamp);
  EXPECT_EQ(+closing.dBCMax, 130.0);
  EXPECT_EQ(+closing.leqK, 94.0);
  EXPECT_EQ(+closing.clipCount, 11);  // values 29..39 lie at or after the block's end
  // The restore adds one message, and it starts with the kRestoredEvent text.
  ASSERT_EQ(r.GetSmsCount(), 1);
  EXPECT_TRUE(r.GetSms(0).meldung.startsWith(texts::MainText(texts::id::kRestoredEvent, texts::kEnglish) + " "));
}

TEST_F(BackupTest, RestoreUsesTheOnlyValueFileThereIs) {
  TDaten d(&clock);
  d.SetStartTime(kStart);
  // A negative LEQ duration gives no raster, so no closing block is built either.
  d.SetLEQDauer(-1800);
  ASSERT_TRUE(d.StartMessung(folder));
  d.AddWert(value(0, 80));
  // Two saves: after them werteBackup2 holds all three values and werteBackup1 only the first.
  ASSERT_TRUE(d.SecSave(true));
  d.AddWert(value(1, 81));
  d.AddWert(value(2, 82));
  ASSERT_TRUE(d.SecSave(true));
  QFile::remove(in("werteBackup1.rvb"));
  // Restore runs here without a questions object.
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
  // After these saves: werteBackup1 holds values 1-2, werteBackup2 values 1-4, BlockBackup1 block
  // 1. Value 4 has level 99, so a maximum of 99 proves that werteBackup2's values were used.
  ASSERT_TRUE(d.SecSave(true));  // werteBackup2: values 1-4
  // Starting ages: werteBackup1 is the newer value file. Each case then makes its own file 10 or 5
  // seconds old, so that file is the newest of its pair.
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
    // Puts the zero tail behind the file's real content. When before is empty the file did not
    // exist; it is removed again below rather than rewritten.
    ASSERT_TRUE(writeAll(c.file, before + c.tail));
    setTime(c.file, c.secondsAgo);
    TRestoreBackup restore(nullptr, &clock);
    const QString target = dir.filePath("r.rvm");
    ASSERT_TRUE(restore.Restore(folder, target)) << restore.lastError().toStdString();
    TDaten r(&clock);
    ASSERT_EQ(r.LoadFromFile(target, kLoadFull), kLoadOk);
    // In every case all four values come back in order. For "lost append" that works only because
    // the trimmed werteBackup1 holds two values and werteBackup2 is taken instead.
    ASSERT_EQ(r.GetWerteAnzahl(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(+r.GetWert(i).TimeStamp, +value(i, 0).TimeStamp) << i;
    EXPECT_EQ(r.GetStopTime(), +value(3, 0).TimeStamp);
    EXPECT_EQ(+r.GetMaxData().maxLeqVal, 99.0);
    // The block backed up, and the closing block over the values after it: nothing dated 1899.
    ASSERT_EQ(r.GetNumBlocks(), 2);
    // A zero-filled block would carry a zero end time, which lies before kStart; every block kept
    // must end after the start.
    for (const auto& blk : r.GetBlocks()) EXPECT_GT(+blk.ende, kStart);
    if (before.isEmpty()) ASSERT_TRUE(QFile::remove(c.file));
    else ASSERT_TRUE(writeAll(c.file, before));
    // Moves the file back to 50 s ago, older than the file the next case makes newest.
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
    // The file grows to 3 GiB plus 7 bytes without writing any data. The restore must refuse it
    // because of its size alone, name the file, and create no target.
    ASSERT_TRUE(QFile::resize(file, (qint64{3} << 30) + 7));
    TRestoreBackup restore(nullptr, &clock);
    EXPECT_FALSE(restore.Restore(folder, dir.filePath("r.rvm")));
    EXPECT_TRUE(restore.lastError().contains(name)) << restore.lastError().toStdString();
    EXPECT_TRUE(restore.lastError().contains("larger")) << restore.lastError().toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("r.rvm")));
    // Puts back the original content so the next file is tested alone.
    ASSERT_TRUE(writeAll(file, before));
  }
}

TEST_F(BackupTest, EvaluateWithoutHeaderOrValuesOrWithOldHeader) {
  TRestoreBackup restore(nullptr, &clock);
  QDir().mkpath(folder);
  // An empty folder has no header, and the summary is just the request to choose a backup folder.
  RestoreInfo info = restore.Evaluate(folder, texts::kGerman);
  EXPECT_FALSE(info.headerFound);
  EXPECT_EQ(info.info, texts::MainText(texts::id::kSelectBackupFolder, texts::kGerman));

  TDaten d(&clock);
  ASSERT_TRUE(d.StartMessung(folder));
  // A header without any values: Evaluate finds the header but offers no restore, and Restore
  // itself refuses.
  info = restore.Evaluate(folder, texts::kGerman);
  EXPECT_TRUE(info.headerFound);
  EXPECT_FALSE(info.canRestore);
  EXPECT_TRUE(info.info.endsWith(texts::MainText(texts::id::kNoRestorableData, texts::kGerman)));
  EXPECT_FALSE(restore.Restore(folder, dir.filePath("x.rvm")));

  QByteArray old = readAll(in("DatenBackup1.rvb"));
  const std::int32_t v = 12;
  // Overwrites the first four bytes of both header copies with 12. Evaluate answers this with the
  // older-version text and nothing else.
  std::memcpy(old.data(), &v, 4);
  ASSERT_TRUE(writeAll(in("DatenBackup1.rvb"), old));
  ASSERT_TRUE(writeAll(in("DatenBackup2.rvb"), old));
  info = restore.Evaluate(folder, texts::kGerman);
  EXPECT_EQ(info.info, texts::MainText(texts::id::kOlderVersion, texts::kGerman));
  EXPECT_FALSE(info.canRestore);
}

// What no measurement can have written is not rebuilt into one: the restore refuses it as damaged
// and says where and what is wrong, in the window and in the error alike.
TEST_F(BackupTest, DamagedBackupsAreRefusedAndTheMessageSaysWhatIsWrong) {
  TDaten d(&clock);
  d.SetStartTime(kStart);
  d.SetLEQDauer(1800);
  d.SetDrawInterval(60);
  ASSERT_TRUE(d.StartMessung(folder));
  for (int i = 0; i < 5; ++i) d.AddWert(value(i, 80 + i));
  TBlockDaten7 b;
  b.id = 1;
  b.start = kStart;
  b.ende = kStart + 3 * kMin;
  b.leq = 95;
  b.dBCMax = 120;
  b.leqK = 90;
  d.AddBlock(b);
  ASSERT_TRUE(d.SecSave(true));
  const QByteArray goodValues = readAll(in("werteBackup1.rvb"));
  const QByteArray goodBlocks = readAll(in("BlockBackup1.rvb"));
  const QByteArray goodHeader = readAll(in("DatenBackup1.rvb"));
  // Five values of 44 bytes each. Only werteBackup1 exists after one save, so each case damages
  // the only value file.
  ASSERT_EQ(goodValues.size(), 5 * 44);

  using Values = std::vector<TSaveIT6>;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::function<void(Values&, TBlockDaten7&, TSaveData13&)> damage;
    QString says;  // empty: a sound measurement, restored
  };
  const Case cases[] = {
      {"NaN level", [&](Values& v, auto&, auto&) { v[2].leq = nan; }, "werteBackup1.rvb, value 3: a level that is not a number"},
      {"infinite peak", [&](Values& v, auto&, auto&) { v[1].Peak = inf; }, "werteBackup1.rvb, value 2: a level that is not a number"},
      {"1e6 dB", [&](Values& v, auto&, auto&) { v[4].LeqK = 1e6; }, "werteBackup1.rvb, value 5: a level of 1,000,000.00 dB"},
      {"-1e6 dB", [&](Values& v, auto&, auto&) { v[0].leq = -1e6; }, "werteBackup1.rvb, value 1: a level of -1,000,000.00 dB"},
      {"30 days later", [&](Values& v, auto&, auto&) { v[3].TimeStamp = v[3].TimeStamp + 30.0; }, "werteBackup1.rvb, value 4: the time"},
      {"year 292 278 994", [&](Values& v, auto&, auto&) { v[4].TimeStamp = 1.0675e11; }, "werteBackup1.rvb, value 5: the time 106750000000 lies outside"},
      {"reverse order", [&](Values& v, auto&, auto&) { std::reverse(v.begin(), v.end()); }, "werteBackup1.rvb, value 2: running number 4 after number 5"},
      {"times reversed", [&](Values& v, auto&, auto&) {
         // Ids stay in order but the times fall by a minute each. One step back is tolerated, as
         // the summer-time case shows, so the second step, at value 3, is the one refused.
         for (int i = 0; i < 5; ++i) v[size_t(i)].TimeStamp = value(4 - i, 0).TimeStamp;
       }, "werteBackup1.rvb, value 3: the time"},
      {"before the start", [&](Values& v, auto&, auto&) { v[0].TimeStamp = kStart - 1.0; }, "value 1: the time"},
      {"negative clip count", [&](Values& v, auto&, auto&) { v[1].clipCount = -7; }, "value 2: a clip count of -7"},
      {"block level", [&](auto&, TBlockDaten7& blk, auto&) { blk.leq = nan; }, "BlockBackup1.rvb, block 1: a level that is not a number"},
      {"block ends before it starts", [&](auto&, TBlockDaten7& blk, auto&) {
         blk.start = kStart + 5.0 / 24.0;
         blk.ende = kStart + 2.0 / 24.0;
       }, "BlockBackup1.rvb, block 1: the end"},
      {"random header", [&](auto&, auto&, TSaveData13& h) { h.Version = 0x2f91a7c3; }, "DatenBackup"},
      {"header start NaN", [&](auto&, auto&, TSaveData13& h) { h.start = nan; }, ".rvb: a time that is not a number"},
      {"save interval", [&](auto&, auto&, TSaveData13& h) { h.INTERVAL = 2'000'000'000; }, "a save interval of 2000000000 s"},
      // The clock stepping back once by an hour (summer time ends) is a measurement like any other.
      {"summer time ends", [&](Values& v, auto&, auto&) {
         // Values 4 and 5 go back one hour, which is one step back followed by normal one-minute
         // steps. This is accepted, so one backward step alone does not count as damage.
         for (int i = 3; i < 5; ++i) v[size_t(i)].TimeStamp = v[size_t(i)].TimeStamp - 1.0 / 24.0;
       }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Values vals(5);
    std::memcpy(vals.data(), goodValues.constData(), goodValues.size());
    TBlockDaten7 blk;
    std::memcpy(&blk, goodBlocks.constData(), sizeof blk);
    TSaveData13 h;
    std::memcpy(&h, goodHeader.constData(), sizeof h);
    c.damage(vals, blk, h);
    // The damaged struct replaces the start of the file; the rest of the header file keeps its
    // good bytes.
    QByteArray header = goodHeader;
    std::memcpy(header.data(), &h, sizeof h);
    ASSERT_TRUE(writeAll(in("werteBackup1.rvb"), QByteArray(reinterpret_cast<const char*>(vals.data()), 5 * 44)));
    ASSERT_TRUE(writeAll(in("BlockBackup1.rvb"), QByteArray(reinterpret_cast<const char*>(&blk), sizeof blk)));
    ASSERT_TRUE(writeAll(in("DatenBackup1.rvb"), header));
    // Both header copies get the same damage, so neither can stand in for the other.
    ASSERT_TRUE(writeAll(in("DatenBackup2.rvb"), header));

    TRestoreBackup restore(nullptr, &clock);
    const RestoreInfo info = restore.Evaluate(folder, texts::kEnglish);
    const QString target = dir.filePath("r.rvm");
    QFile::remove(target);
    // An empty message means a sound measurement: it has to restore, and then the case ends.
    if (c.says.isEmpty()) {
      EXPECT_TRUE(info.canRestore) << info.info;
      EXPECT_TRUE(restore.Restore(folder, target)) << restore.lastError();
      continue;
    }
    // A refusal must show up the same way in Evaluate's summary and in Restore's lastError, and it
    // must leave no target file behind.
    EXPECT_TRUE(info.damaged);
    EXPECT_FALSE(info.canRestore);
    EXPECT_TRUE(info.info.contains(texts::MainText(texts::id::kBackupDamaged, texts::kEnglish))) << info.info;
    EXPECT_TRUE(info.info.contains(c.says)) << info.info;
    EXPECT_FALSE(info.info.contains(texts::MainText(texts::id::kOlderVersion, texts::kEnglish)));
    EXPECT_FALSE(restore.Restore(folder, target));
    EXPECT_TRUE(restore.damaged());
    EXPECT_TRUE(restore.lastError().contains(c.says)) << restore.lastError();
    EXPECT_FALSE(QFile::exists(target));
  }

  // In German, as a German engineer reads it.
  Values vals(5);
  std::memcpy(vals.data(), goodValues.constData(), goodValues.size());
  // Two damages in one file; the German message names the first one, value 3.
  vals[2].leq = nan;
  vals[3].Peak = 1e6;
  ASSERT_TRUE(writeAll(in("werteBackup1.rvb"), QByteArray(reinterpret_cast<const char*>(vals.data()), 5 * 44)));
  const RestoreInfo de = TRestoreBackup(nullptr, &clock).Evaluate(folder, texts::kGerman);
  EXPECT_TRUE(de.info.contains("werteBackup1.rvb, Wert 3: ein Pegel, der keine Zahl ist")) << de.info;

  // Both value backups hold every value: a damaged one gives way to the sound other one.
  ASSERT_TRUE(writeAll(in("werteBackup2.rvb"), goodValues));
  ASSERT_TRUE(writeAll(in("DatenBackup1.rvb"), goodHeader));
  ASSERT_TRUE(writeAll(in("DatenBackup2.rvb"), goodHeader));
  ASSERT_TRUE(writeAll(in("BlockBackup1.rvb"), goodBlocks));
  TRestoreBackup restore(nullptr, &clock);
  ASSERT_TRUE(restore.Restore(folder, dir.filePath("both.rvm"))) << restore.lastError();
  TDaten r(&clock);
  ASSERT_EQ(r.LoadFromFile(dir.filePath("both.rvm"), kLoadFull), kLoadOk);
  EXPECT_EQ(r.GetWerteAnzahl(), 5);
}

// The interval backup holds what the value and block backups lack at the moment a measurement dies:
// the values still waiting for the next list backup, the interval still open, the block still open
// and the moments of the maxima. A restore brings all of it back; without it (backups of an older
// program) or with it damaged the restore reaches as far as the other backups and says so.
TEST_F(BackupTest, IntervalBackupBringsBackTheOpenIntervalAndTheMomentsOfTheMaxima) {
  // One second in days. Values 1-3 are saved, value 4 is only in memory, and value 5 is the open
  // interval.
  constexpr double kSec = 1.0 / 86'400.0;
  TDaten d(&clock);
  d.SetStartTime(kStart);
  d.SetLEQDauer(1800);
  d.SetDrawInterval(60);
  ASSERT_TRUE(d.StartMessung(folder));
  for (int i = 0; i < 3; ++i) d.AddWert(value(i, 80));
  ASSERT_TRUE(d.SecSave(true));  // the value backup holds values 1-3
  d.AddWert(value(3, 85));       // value 4 waits for the next list backup
  OpenInterval o;
  o.open = value(4, 88, 131.5, 99.0);
  // The open interval ends at 4 min 48 s, and its maxima have their own earlier moments, so the
  // test can tell a maximum's moment from the interval's end.
  o.open.TimeStamp = kStart + 4 * kMin + 48 * kSec;
  o.open.clipCount = 2;
  o.maxPeak = {131.5, kStart + 4 * kMin + 20 * kSec};
  o.maxLeqK = {99.0, kStart + 4 * kMin + 21 * kSec};
  o.maxLeq = {88.0, kStart + 4 * kMin + 47 * kSec};
  o.hasBlock = true;
  o.block.id = 1;
  o.block.start = kStart;
  o.block.ende = o.open.TimeStamp;
  o.block.next = kStart + 30 * kMin;
  o.block.dBCMax = 131.5;
  o.block.PeakHighTime = o.maxPeak.time;
  o.block.leq = 88.0;
  o.block.LeqHighTime = kStart + 3 * kMin + 10 * kSec;  // the first exceedance
  o.block.leqK = 99.0;
  o.block.LeqKHighTime = o.maxLeqK.time;
  // Writes the open interval, block and maxima moments to the interval backup file in the backup
  // folder.
  ASSERT_TRUE(d.SaveOpenInterval(o));
  ASSERT_TRUE(QFile::exists(in(kIntervalBackupName)));

  TRestoreBackup restore(nullptr, &clock);
  const RestoreInfo info = restore.Evaluate(folder, texts::kEnglish);
  ASSERT_TRUE(info.canRestore) << info.info;
  // The last write reported is the wall-clock form of the open interval's time, taken from the
  // data.
  EXPECT_EQ(info.lastValueWrite, wallClock(o.open.TimeStamp)) << "the last data the backups hold, not a file time";
  const QString target = dir.filePath("r.rvm");
  ASSERT_TRUE(restore.Restore(folder, target)) << restore.lastError();
  EXPECT_FALSE(QFileInfo(target).permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther))
      << "a restored measurement is finished: read-only";
  TDaten r(&clock);
  ASSERT_EQ(r.LoadFromFile(target, kLoadFull), kLoadOk);
  // Five values: three from the value backup, value 4 and the open interval from the interval
  // backup.
  ASSERT_EQ(r.GetWerteAnzahl(), 5);
  EXPECT_EQ(+r.GetWert(3).leq, 85.0);
  EXPECT_EQ(+r.GetWert(4).TimeStamp, +o.open.TimeStamp);
  EXPECT_EQ(+r.GetWert(4).Peak, 131.5);
  EXPECT_EQ(+r.GetWert(4).clipCount, 2);
  EXPECT_EQ(r.GetStopTime(), +o.open.TimeStamp);
  const auto m = r.GetMaxData();
  EXPECT_EQ(+m.maxPeakVal, 131.5);
  EXPECT_EQ(+m.maxPeakTime, +o.maxPeak.time) << "the moment of the peak, not the interval's end";
  EXPECT_EQ(+m.maxLeqKVal, 99.0);
  EXPECT_EQ(+m.maxLeqKTime, +o.maxLeqK.time);
  EXPECT_EQ(+m.maxLeqTime, +o.maxLeq.time);
  ASSERT_EQ(r.GetNumBlocks(), 1);
  const TBlockDaten7 closing = r.GetBlocks()[0];
  EXPECT_EQ(+closing.PeakHighTime, +o.maxPeak.time);
  EXPECT_EQ(+closing.LeqHighTime, +o.block.LeqHighTime);
  EXPECT_EQ(+closing.ende, +o.open.TimeStamp);
  // Four values with one clip each plus the open interval's two: 4 + 2 = 6.
  EXPECT_EQ(+closing.clipCount, 6);  // the clips of the four values and of the open interval
  EXPECT_TRUE(r.GetSms(0).meldung.endsWith(kIntervalBackupName));

  // Damaged: left out, and the window says so; the other backups are restored as far as they go.
  QByteArray bytes = readAll(in(kIntervalBackupName));
  // XOR with a nonzero mask always changes the byte, so the interval backup no longer reads back
  // sound.
  bytes[40] = static_cast<char>(bytes[40] ^ 0x5a);
  ASSERT_TRUE(writeAll(in(kIntervalBackupName), bytes));
  const RestoreInfo left = restore.Evaluate(folder, texts::kEnglish);
  ASSERT_TRUE(left.canRestore);
  EXPECT_TRUE(left.info.contains(texts::MainText(texts::id::kBackupLeftOut, texts::kEnglish).replace("%s", kIntervalBackupName + ": incomplete or damaged")))
      << left.info;
  // Without the interval backup, the data reach only as far as value 3 (value(2)). Value 4 was
  // never in a list backup, so three values come back.
  EXPECT_EQ(left.lastValueWrite, wallClock(value(2, 0).TimeStamp));
  QFile::remove(target);
  ASSERT_TRUE(restore.Restore(folder, target)) << restore.lastError();
  TDaten l(&clock);
  ASSERT_EQ(l.LoadFromFile(target, kLoadFull), kLoadOk);
  EXPECT_EQ(l.GetWerteAnzahl(), 3);
  EXPECT_EQ(l.GetStopTime(), +value(2, 0).TimeStamp);

  // An open interval with a level no measurement gives is left out the same way.
  o.open.leq = std::numeric_limits<double>::quiet_NaN();
  ASSERT_TRUE(d.SaveOpenInterval(o));
  const RestoreInfo nanOpen = restore.Evaluate(folder, texts::kEnglish);
  ASSERT_TRUE(nanOpen.canRestore);
  EXPECT_TRUE(nanOpen.info.contains("IntervallBackup.rvb, value 5: a level that is not a number")) << nanOpen.info;
}

TEST_F(BackupTest, CancelDeletesAllSevenFilesOnlyWhenConfirmed) {
  TDaten d(&clock);
  ASSERT_TRUE(d.StartMessung(folder));
  d.AddWert(value(0, 80));
  d.AddBlock([] { TBlockDaten7 b; b.id = 1; return b; }());
  ASSERT_TRUE(d.SecSave(true));
  ScriptedQuestions q;
  // The first question is answered with the right button (keep), the second with the left (clear).
  q.answers = {kAnswerRight, kAnswerLeft};
  TRestoreBackup restore(&q, &clock);
  // Declined: AskAndClear returns false and the files stay.
  EXPECT_FALSE(restore.AskAndClear(folder));
  EXPECT_TRUE(QFile::exists(in("werteBackup1.rvb")));
  // Confirmed: every name from BackupFileNames is removed from the folder, and the left button of
  // the second question reads as the clear text.
  EXPECT_TRUE(restore.AskAndClear(folder));
  EXPECT_EQ(q.asked[1].left, texts::MainText(texts::id::kClear, texts::kEnglish));
  for (const QString& n : TRestoreBackup::BackupFileNames()) EXPECT_FALSE(QFile::exists(in(n))) << n;
}
