// The calibration log: lookups by kind, the remark-editor rule, and the file in both layouts, whole,
// cut and damaged.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <limits>

#include "record/cal_log.h"
#include "record/daten.h"
#include "texts/texts.h"
#include "../support/file_kinds.h"
#include "test_util.h"

using namespace record;

namespace {

// One ManualClock, built on first use and shared by every test here. Entries added without a date
// take its time, which the check of GetEntryDateTime(5) relies on.
engine::ManualClock& clock0() {
  static engine::ManualClock c(1'781'000'000'000);
  return c;
}

// Five entries: calibrations 114.0 and 114.3, checks +0.1 and -0.2, calibration 114.1.
void fiveEntries(TCalLog& log) {
  // AddKal adds calibrations and AddOff adds checks. Ids follow call order, 0 to 4. The last
  // argument is the entry's date.
  log.AddKal(114.0, "B&K 4231 #1", "first", "Scarlett 2i2", kCalKindCalibration, 65551, 46000.0);
  log.AddOff(0.1, "B&K 4231 #1", "", "Scarlett 2i2", kCalKindCheckBefore, 65551, 46000.5);
  log.AddKal(114.3, "B&K 4231 #1", "", "UMC202", kCalKindCalibration, 40000, 46001.0);
  log.AddOff(-0.2, "B&K 4231 #1", "after show", "UMC202", kCalKindCheckAfter, 40000, 46001.5);
  // The device name differs from entry 0's only in case. The device list later keeps both
  // spellings, so device names are compared case-sensitively.
  log.AddKal(114.1, "B&K 4231 #2", "", "scarlett 2i2", kCalKindCalibration, 65551, 46002.0);
}

// Writes the value little-endian whatever the host order, matching the layout toBytes produces,
// whose first four bytes are checked as 01 00 00 00.
void putI32(QByteArray& b, std::int32_t v) {
  v = qToLittleEndian(v);
  b.append(reinterpret_cast<const char*>(&v), 4);
}
// The double's bits are copied into an integer with memcpy before the byte order is fixed, rather
// than reinterpreting the pointer.
void putF64(QByteArray& b, double v) {
  quint64 r;
  std::memcpy(&r, &v, 8);
  r = qToLittleEndian(r);
  b.append(reinterpret_cast<const char*>(&r), 8);
}
// Raw UTF-16LE code units with no count and no terminator, so the byte length is twice the QString
// size.
QByteArray utf16(const QString& s) {
  QByteArray b;
  for (QChar c : s) {
    const quint16 u = qToLittleEndian(c.unicode());
    b.append(reinterpret_cast<const char*>(&u), 2);
  }
  return b;
}

// One entry of the older layout: date, value, mode, the byte counts of calibrator and remark, then
// the remark text before the calibrator text. The counts and the texts are in opposite orders.
// There is no file header and no device field. The fixed part is 8 + 8 + 4 + 4 + 4 = 28 bytes.
QByteArray oldEntry(double zeit, double val, int mode, const QString& cal, const QString& remark) {
  QByteArray b;
  putF64(b, zeit);
  putF64(b, val);
  putI32(b, mode);
  putI32(b, static_cast<std::int32_t>(cal.size() * 2));
  putI32(b, static_cast<std::int32_t>(remark.size() * 2));
  b += utf16(remark);
  b += utf16(cal);
  return b;
}

}  // namespace

TEST(CalLog, LookupsFollowKindsAndGroups) {
  TCalLog log(clock0());
  fiveEntries(log);
  EXPECT_EQ(log.NumEntries(), 5);
  EXPECT_EQ(log.NumEntriesF(kCalFilterCalibrations), 3);
  EXPECT_EQ(log.NumEntriesF(kCalFilterChecks), 2);
  EXPECT_EQ(log.NumEntriesF(kCalFilterAll), 5);
  // The filter constant and the kind constant both lead to entry 4, the last calibration.
  EXPECT_EQ(log.GetLastCalId(kCalFilterCalibrations), 4);
  EXPECT_EQ(log.GetLastCalId(kCalKindCalibration), 4);
  EXPECT_EQ(log.GetLastOffId(), 3);
  EXPECT_DOUBLE_EQ(log.GetLastCalDate(3), 46002.0);
  // Entry 4 is the last calibration, so 114.5 − 114.1 = 0.4.
  EXPECT_NEAR(log.GetDifference(3, 114.5), 0.4, 1e-9);
  // The value a new calibration is compared with is the last calibration, never a check.
  EXPECT_NEAR(log.AddKal(113.9, "x", "", "UMC202", kCalKindCalibration, 1), -0.2, 1e-9);
  // That AddKal got no date, became id 5 and took the clock's local time.
  EXPECT_DOUBLE_EQ(log.GetEntryDateTime(5), clock0().nowLocal());

  // A log with no entries answers with -1 for ids, 0 for values and dates, and a fixed text for
  // the entry string.
  TCalLog empty(clock0());
  EXPECT_EQ(empty.GetDifference(3, 114.0), 0.0);
  EXPECT_EQ(empty.GetLastCalId(3), -1);
  EXPECT_EQ(empty.GetLastOffId(), -1);
  EXPECT_EQ(empty.GetLastCalDate(3), 0.0);
  EXPECT_EQ(empty.GetEntryStr(-1, texts::kEnglish), "No valid data found");
}

TEST(CalLog, EntryFieldsDeltasAndStatistics) {
  TCalLog log(clock0());
  fiveEntries(log);
  // Entry 1 is a check before and counts as "pre". Entry 3, a check after, does not.
  EXPECT_TRUE(log.GetEntryIsPre(0));
  EXPECT_TRUE(log.GetEntryIsPre(1));
  EXPECT_FALSE(log.GetEntryIsPre(3));
  EXPECT_TRUE(log.GetEntryIsOff(1));
  EXPECT_FALSE(log.GetEntryIsOff(2));
  // Checks are compared with checks, calibrations with calibrations.
  EXPECT_EQ(log.GetDelta(0), TCalLog::kNoDelta);
  EXPECT_EQ(log.GetDelta(1), TCalLog::kNoDelta);
  // 114.3 − 114.0 = 0.3.
  EXPECT_NEAR(log.GetDelta(2), 0.3, 1e-9);
  // A check is compared with the previous check: −0.2 − 0.1 = −0.3.
  EXPECT_NEAR(log.GetDelta(3), -0.3, 1e-9);
  // 114.1 − 114.3 = −0.2. Entries 0 and 1 are the first of their kinds, which is why they have
  // kNoDelta.
  EXPECT_NEAR(log.GetDelta(4), -0.2, 1e-9);
  // Without a filter, dB levels and check offsets are averaged together, so the spread is large
  // and is only checked as above 50.
  EXPECT_NEAR(log.GetAverage(), (114.0 + 0.1 + 114.3 - 0.2 + 114.1) / 5, 1e-9);
  EXPECT_GT(log.GetSD(), 50.0);
  // Each kind on its own: the figures a list of the whole log shows.
  EXPECT_NEAR(log.GetAverage(record::kCalFilterCalibrations), (114.0 + 114.3 + 114.1) / 3, 1e-9);
  // The expected SD divides by n = 3, not n − 1.
  const double m = (114.0 + 114.3 + 114.1) / 3;
  EXPECT_NEAR(log.GetSD(record::kCalFilterCalibrations),
              std::sqrt(((114.0 - m) * (114.0 - m) + (114.3 - m) * (114.3 - m) + (114.1 - m) * (114.1 - m)) / 3), 1e-9);
  EXPECT_NEAR(log.GetAverage(record::kCalFilterChecks), (0.1 - 0.2) / 2, 1e-9);
  // Five entries yield three names: repeats are dropped and case differences are kept.
  EXPECT_EQ(log.GetDevicesList(), QStringList({"Scarlett 2i2", "UMC202", "scarlett 2i2"}));
  // With id −1 the string shows entry 4's value, 114.10 dB, in German date order with a bullet
  // separator.
  EXPECT_EQ(log.GetEntryStr(-1, texts::kGerman), "11.12.2025 00:00:00 \u2022 114.10 dB");
  // Invalid ids answer with placeholders, never with another entry.
  EXPECT_EQ(log.GetEntryCalStr(5), "---");
  // GetEntryVal treats −1 as invalid and answers 0.0, unlike GetEntryStr above.
  EXPECT_EQ(log.GetEntryVal(-1), 0.0);
  EXPECT_EQ(log.GetEntryMode(99), 0);
}

TEST(CalLog, RemovingAnEntryMovesLaterIdsDown) {
  TCalLog log(clock0());
  fiveEntries(log);
  // Removing id 3 moves the old entry 4 (114.1) down to id 3.
  log.RemoveEntry(3);
  ASSERT_EQ(log.NumEntries(), 4);
  EXPECT_DOUBLE_EQ(log.GetEntryVal(3), 114.1);
  // An id past the end is ignored; the count stays 4.
  log.RemoveEntry(7);
  EXPECT_EQ(log.NumEntries(), 4);
  // Leading and trailing spaces are trimmed when a remark is set.
  log.SetEntryRemark(0, "  seated again  ");
  EXPECT_EQ(log.GetEntryRemark(0), "seated again");
  log.ClearAll();
  EXPECT_EQ(log.NumEntries(), 0);
}

TEST(CalLog, RemarkEditorRule) {
  struct Case {
    double delta;
    int mode;
    bool opens;
  } cases[] = {{0.0, 1, true},  {-0.6, 2, true}, {0.5, 2, false}, {-0.5, 2, false}, {1.0, 3, false},
               {-1.01, 3, true}, {5.0, 0, false}, {5.0, 4, false}};
  for (const Case& c : cases) EXPECT_EQ(TCalLog::ShowEdit(c.delta, c.mode), c.opens) << c.delta << " " << c.mode;
}

TEST(CalLog, PresetRemarkFromTheRecord) {
  TDaten d(&clock0());
  d.SetVeranstaltung("Open Air");
  d.SetLocationText("");
  d.SetUnterzeichner("K. Berg");
  // The 4096 bit enables the preset. Low bits 7 join event and signer with a bullet, and the empty
  // location adds no extra separator. Low bits 4 alone give only the signer. Without 4096, or with
  // no record, the preset is empty.
  EXPECT_EQ(TCalLog::PresetRemark(&d, 4096 | 7), "Open Air \u2022 K. Berg");
  EXPECT_EQ(TCalLog::PresetRemark(&d, 4096 | 4), "K. Berg");
  EXPECT_EQ(TCalLog::PresetRemark(&d, 7), "");
  EXPECT_EQ(TCalLog::PresetRemark(nullptr, 4096 | 7), "");
}

TEST(CalLog, FileRoundTripAndEmptyLogDeletesTheFile) {
  QTemporaryDir dir;
  const QString fn = dir.filePath("CalLog.RVL");
  TCalLog log(clock0());
  fiveEntries(log);
  // 1250 code units of ä are 2500 bytes, exactly the largest text count that still reads back.
  const QString longText(1250, QChar(0x00e4));
  log.SetEntryRemark(2, longText);
  ASSERT_TRUE(log.SaveData(fn));

  TCalLog back(clock0());
  EXPECT_EQ(back.LoadData(fn), CalLogLoad::Read);
  ASSERT_EQ(back.NumEntries(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(back.GetEntryDateTime(i), log.GetEntryDateTime(i));
    EXPECT_DOUBLE_EQ(back.GetEntryVal(i), log.GetEntryVal(i));
    EXPECT_EQ(back.GetEntryMode(i), log.GetEntryMode(i));
    EXPECT_DOUBLE_EQ(back.GetEntryVolume(i), log.GetEntryVolume(i));
    EXPECT_EQ(back.GetStrings(i), log.GetStrings(i));
  }
  EXPECT_EQ(back.GetEntryRemark(2), longText);
  // 8 + 5 × 28 bytes of numbers, then the texts with their counts.
  EXPECT_EQ(QFile(fn).size(), log.toBytes().size());
  // The file starts with version 1.
  EXPECT_EQ(log.toBytes().left(4), QByteArray("\x01\x00\x00\x00", 4));

  // A longer remark than the file can carry is cut, never lost to an empty text when read back.
  log.SetEntryRemark(0, QString(1300, QLatin1Char('r')));
  EXPECT_EQ(log.GetEntryRemark(0).size(), kCalLogMaxTextUnits);

  // Saving an empty log succeeds by deleting the file, and loading then reports Missing rather
  // than an empty read.
  back.ClearAll();
  ASSERT_TRUE(back.SaveData(fn));
  EXPECT_FALSE(QFile::exists(fn));
  EXPECT_EQ(back.LoadData(fn), CalLogLoad::Missing);
}

TEST(CalLog, OldLayoutReadsWithoutDevice) {
  QByteArray b = oldEntry(45000.25, 113.8, 1, "Pistonphon", " alt ");
  b += oldEntry(45001.0, 0.4, 8, "Pistonphon", "");
  TCalLog log(clock0());
  // Old-layout bytes have no version or count; the whole buffer is read as consecutive entries.
  EXPECT_EQ(log.fromBytes(b), CalLogLoad::Read);
  ASSERT_EQ(log.NumEntries(), 2);
  // Old entries carry no device and show the placeholder "---".
  EXPECT_EQ(log.GetEntryDevice(0), "---");
  EXPECT_EQ(log.GetEntryRemark(0), "alt");
  EXPECT_EQ(log.GetEntryCalStr(1), "Pistonphon");
  // Old entries carry no volume and read as −1.0.
  EXPECT_DOUBLE_EQ(log.GetEntryVolume(1), -1.0);
  EXPECT_DOUBLE_EQ(log.GetEntryVal(0), 113.8);
}

TEST(CalLog, OddTextCountsKeepTheFollowingEntriesInPlace) {
  // A count below 2 or above 2500 bytes reads as empty, but its bytes are stepped over.
  QByteArray b;
  // Version 1, then a count of two entries.
  putI32(b, 1);
  putI32(b, 2);
  // Each entry holds date, value, mode and an 8-byte volume, then the calibrator, remark and
  // device texts, each after its byte count.
  for (int e = 0; e < 2; ++e) {
    putF64(b, 46000.0 + e);
    putF64(b, 114.0 + e);
    putI32(b, 1);
    putF64(b, 65551);
    if (e == 0) {
      // Entry 0's calibrator claims 2600 bytes, over the limit, and its remark 1 byte, under it.
      // Both read as empty, but their bytes are skipped, so entry 1 still starts at the right
      // offset. Its value of 115.0 proves the alignment.
      putI32(b, 2600);
      b += QByteArray(2600, 'x');
      putI32(b, 1);
      b += 'y';
      putI32(b, 0);
    } else {
      putI32(b, 6);
      b += utf16("abc");
      putI32(b, 0);
      putI32(b, 4);
      b += utf16("M1");
    }
  }
  TCalLog log(clock0());
  EXPECT_EQ(log.fromBytes(b), CalLogLoad::Read);
  ASSERT_EQ(log.NumEntries(), 2);
  EXPECT_EQ(log.GetEntryCalStr(0), "");
  EXPECT_EQ(log.GetEntryRemark(0), "");
  EXPECT_EQ(log.GetEntryCalStr(1), "abc");
  EXPECT_EQ(log.GetEntryDevice(1), "M1");
  EXPECT_DOUBLE_EQ(log.GetEntryVal(1), 115.0);
}

TEST(CalLog, CutAndDamagedFilesKeepWholeEntriesAndTheOriginal) {
  TCalLog five(clock0());
  fiveEntries(five);
  const QByteArray whole = five.toBytes();
  struct Case {
    const char* what;
    QByteArray bytes;
    int entries;
  };
  QByteArray hugeCount = whole;
  // Offset 4 is the entry count. It now claims far more entries than the bytes hold, so only the
  // five real ones are read.
  qToLittleEndian<std::int32_t>(2'000'000'000, hugeCount.data() + 4);
  QByteArray negativeText = whole;
  // Offset 8 + 28 is the first entry's calibrator byte count. A negative count stops reading
  // before any entry is kept.
  qToLittleEndian<std::int32_t>(-8, negativeText.data() + 8 + 28);
  // The second old entry is cut to 20 bytes, inside its fixed 28-byte part.
  QByteArray oldCut = oldEntry(45000.0, 113.0, 1, "c", "r") + oldEntry(45001.0, 113.1, 1, "c", "r").left(20);
  QByteArray oldHugeSize = oldEntry(45000.0, 113.0, 1, "c", "r") + oldEntry(45001.0, 113.1, 1, "c", "r");
  // First entry size + 20 is the second entry's calibrator byte count, set far beyond the end of
  // the buffer.
  qToLittleEndian<std::int32_t>(0x7fffffff, oldHugeSize.data() + oldEntry(45000.0, 113.0, 1, "c", "r").size() + 20);
  // Entries no calibration wrote: the first entry's value not a number, its date beyond the year 9999
  // or before the calendar of the records.
  QByteArray nanValue = whole, farDate = whole;
  // Offset 8 is the first entry's date and offset 16 its value. A bad first entry leaves 0
  // entries, so nothing after it is kept.
  qToLittleEndian<double>(std::numeric_limits<double>::quiet_NaN(), nanValue.data() + 16);
  qToLittleEndian<double>(1e308, farDate.data() + 8);
  const QByteArray oldNoDate = oldEntry(-1.0e8, 113.0, 1, "c", "r");
  const Case cases[] = {
      {"a value that is no number", nanValue, 0},
      {"a date beyond 9999", farDate, 0},
      {"old layout, a date before any calendar", oldNoDate, 0},
      {"cut inside the last entry", whole.left(whole.size() - 3), 4},
      {"cut after the count", whole.left(8), 0},
      {"cut inside the version", whole.left(2), 0},
      {"count beyond the bytes", hugeCount, 5},
      {"negative text count", negativeText, 0},
      {"old layout cut in a record", oldCut, 1},
      {"old layout text beyond the end", oldHugeSize, 1},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    const QString fn = dir.filePath("CalLog.RVL");
    // The same file name is reused for every case, so both the file and any earlier copy are
    // removed first.
    QFile::remove(fn);
    QFile::remove(fn + ".damaged");
    QFile f(fn);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.bytes);
    f.close();
    TCalLog log(clock0());
    EXPECT_EQ(log.LoadData(fn), CalLogLoad::Damaged) << c.what;
    EXPECT_EQ(log.NumEntries(), c.entries) << c.what;
    // The damaged original is the history: it is copied aside once and never replaced.
    ASSERT_EQ(log.damagedCopy(), fn + ".damaged") << c.what;
    EXPECT_EQ(log.keptFile(), fn) << c.what;
    log.AddKal(114.0, "c", "", "d", 1, 65551);
    // After a damaged load, SaveData refuses, so the new calibration is not written over the
    // original bytes.
    EXPECT_FALSE(log.SaveData(fn)) << c.what;
    EXPECT_EQ(readAll(fn), c.bytes) << c.what;
    EXPECT_EQ(readAll(fn + ".damaged"), c.bytes) << c.what;
    // Read again (every start, every listing), the same copy stands for it.
    TCalLog again(clock0());
    EXPECT_EQ(again.LoadData(fn), CalLogLoad::Damaged) << c.what;
    EXPECT_EQ(again.damagedCopy(), fn + ".damaged") << c.what;
    EXPECT_FALSE(QFile::exists(fn + ".damaged2")) << c.what;
  }
}

TEST(CalLog, ACopyAsideOfOtherBytesTakesTheNextName) {
  QTemporaryDir dir;
  const QString fn = dir.filePath("CalLog.RVL");
  ASSERT_TRUE(writeAll(fn + ".damaged", "an earlier damage"));
  // A truncated file whose bytes differ from the existing .damaged copy.
  ASSERT_TRUE(writeAll(fn, "\x01\x00\x00"));
  TCalLog log(clock0());
  EXPECT_EQ(log.LoadData(fn), CalLogLoad::Damaged);
  // The existing copy holds other bytes, so the next free name is taken and the earlier copy is
  // left as it was.
  EXPECT_EQ(log.damagedCopy(), fn + ".damaged2");
  EXPECT_EQ(readAll(fn + ".damaged"), QByteArray("an earlier damage"));
}

// A log that is not a regular file (a FIFO would hold the reader, a zero device would fill the
// memory) is refused at once, kept as it is, and nothing is stored over it.
TEST(CalLog, ALogThatIsNoRegularFileIsRefusedAtOnceAndKept) {
  using test_support::NodeKind;
  // Each kind is loaded in a child process, so a reader blocked on a FIFO shows up as status −1
  // instead of stopping the test run. Child status 1 means the node was not refused as expected,
  // and 2 means a save went through.
  for (NodeKind kind : {NodeKind::Fifo, NodeKind::LinkToFifo, NodeKind::Device, NodeKind::LinkToDevice,
                        NodeKind::Folder, NodeKind::DanglingLink}) {
    SCOPED_TRACE(test_support::nodeName(kind));
    QTemporaryDir dir;
    const QString fn = dir.filePath("CalLog.RVL");
    // GTEST_SKIP leaves the whole test, so the kinds after this one are not tried either.
    if (!test_support::makeNode(fn, kind)) GTEST_SKIP() << "cannot make the node";
    const test_support::NodeState before = test_support::nodeState(fn);
    const int status = test_support::runInChild([&] {
      TCalLog log(clock0());
      if (log.LoadData(fn) != CalLogLoad::Damaged || log.keptFile() != fn || !log.damagedCopy().isEmpty()) return 1;
      log.AddKal(114.0, "c", "", "d", 1, 65551);
      return log.SaveData(fn) ? 2 : 0;
    });
    EXPECT_EQ(status, 0) << "-1: the reader hung";
    // The node is left exactly as it was before the child ran, and no copy is made aside.
    EXPECT_EQ(test_support::nodeState(fn), before);
    EXPECT_FALSE(QFile::exists(fn + ".damaged"));
  }
}

TEST(CalLog, SavingIntoAMissingFolderFailsAndSaysSo) {
  QTemporaryDir dir;
  TCalLog log(clock0());
  fiveEntries(log);
  // The missing folders are not created; the save reports failure.
  EXPECT_FALSE(log.SaveData(dir.filePath("no/such/folder/CalLog.RVL")));
}
