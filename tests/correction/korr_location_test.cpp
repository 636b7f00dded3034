// The measurement-location store: what the wizard measured at the immission places must come back
// exactly after a restart, and a damaged file must never crash the program or lose the file.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <cstring>

#include "correction/korr_location.h"
#include "texts/texts.h"

namespace {

using control::TKorrLocation;

// 2026-03-14 10:00 local (TDateTime 46095.4166...), zone one hour east.
constexpr std::int64_t kZone = 3'600'000;
// Subtracts the zone from the local wall time to get UTC milliseconds, so the ManualClock built
// from kUtc and kZone reports 10:00 local. The clock never advances, so every saved time in these
// tests is that same fixed moment.
const std::int64_t kUtc = engine::dateTimeToMs(46095.0 + 10.0 / 24.0) - kZone;

// Each test gets a fresh temporary directory, so the store file is absent until a test or a store
// writes it.
struct LocFixture : ::testing::Test {
  QTemporaryDir dir;
  engine::ManualClock clock{kUtc, kZone};
  QString file() const { return dir.filePath(TKorrLocation::kFileName); }
  // Replaces the whole store file with the given raw bytes (WriteOnly truncates); damaged layouts
  // are planted this way before a store is constructed on them.
  void writeFile(const QByteArray& b) {
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
  }
  QByteArray readFile() {
    QFile f(file());
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
};

// Overwrites four bytes at `at` with a little-endian 32-bit value, the width and order these tests
// use for the file's counts; `at + 4` must lie inside the array.
void putI32(QByteArray& b, qsizetype at, std::int32_t v) { qToLittleEndian(v, b.data() + at); }

TEST_F(LocFixture, BothModesComeBackAfterARestart) {
  struct Case {
    int mode;
    double calR;
    double expectCalR;
  };
  // With one microphone the reference calibration is not kept: 118 goes in and 0 comes back. Only
  // the two-microphone mode restores it.
  for (const Case c : {Case{1, 118.0, 0.0}, Case{TKorrLocation::kModeTwoMics, 118.0, 118.0}}) {
    SCOPED_TRACE(c.mode);
    {
      // The third argument presets the flag that GetUseTg reports. The reopened store below leaves
      // it out and still reads true, so the flag comes back from the file.
      TKorrLocation loc(dir.path(), clock, true);
      loc.SetKorrConfig(121.5, c.calR, c.mode);
      loc.SetDauer(30);
      loc.SetSeTgVol(-24);
      loc.SetInVal(-35);
      loc.SetOutVal(-120);
      // The arguments are three correction values, the place's time, three levels as amplitudes
      // and the description; here the description keeps its surrounding spaces.
      loc.Add(6.5, 7.25, 8.0, 46095.5, 0.02, 0.03, 0.04, QStringLiteral("  Bühne vorn, Reihe 1  "));
      loc.Add(5.0, 9.0, 1.0, 46095.6, 0.01, 0.05, 0.02, QStringLiteral("Empore"));
    }  // saved when it ends
    ASSERT_TRUE(QFile::exists(file()));
    // Each description is stored untrimmed, as a 4-byte count followed by 2 bytes per UTF-16 unit.
    // The 23 units of the first text give 4 + 46 bytes and "Empore" gives 4 + 12.
    EXPECT_EQ(readFile().size(), TKorrLocation::kHeaderBytes + 2 * TKorrLocation::kPlaceBytes + 4 +
                                     2 * QStringLiteral("  Bühne vorn, Reihe 1  ").size() + 4 + 2 * 6);
    TKorrLocation back(dir.path(), clock);
    ASSERT_EQ(back.GetLocCount(), 2);
    EXPECT_FALSE(back.LoadedDamaged());
    EXPECT_EQ(back.GetMode(), c.mode);
    EXPECT_EQ(back.GetCalM(), 121.5);
    EXPECT_EQ(back.GetCalR(), c.expectCalR);
    EXPECT_EQ(back.GetDauer(), 30);
    EXPECT_EQ(back.GetSeV(), -24);
    EXPECT_EQ(back.GetInVol(), -35);
    EXPECT_EQ(back.GetOutVol(), -120);
    EXPECT_TRUE(back.GetUseTg());
    // The save time is the clock's local now, which the ManualClock holds fixed.
    EXPECT_DOUBLE_EQ(back.GetLastSave(), clock.nowLocal());
    EXPECT_EQ(back.GetLocText(0, false), QStringLiteral("Bühne vorn, Reihe 1"));  // trimmed
    // 46095.6 days puts 0.6 of a day, 14.4 hours, after midnight, hence 14:24; passing true
    // prefixes the date and time.
    EXPECT_EQ(back.GetLocText(1, true), QStringLiteral("14.03.2026 14:24 Empore"));
    // An index past the last place gives "---" as text and -1.0 as time instead of failing.
    EXPECT_EQ(back.GetLocText(2, false), QStringLiteral("---"));
    EXPECT_EQ(back.GetDateTime(1), 46095.6);
    EXPECT_EQ(back.GetDateTime(7), -1.0);
    EXPECT_EQ(back.IsDualKorr(), c.mode == TKorrLocation::kModeTwoMics);
    // Each weighting picks its own place: by correction value with two microphones, by level with one.
    if (c.mode == TKorrLocation::kModeTwoMics) {
      // Here the correction values decide: A 6.5 beats 5.0, C 9.0 beats 7.25 and Z 8.0 beats 1.0.
      // The references report the winning correction, while GetZSpl returns the Z level stored
      // with place 0.
      EXPECT_EQ(back.GetIdKFA(), 0);
      EXPECT_EQ(back.GetIdKFC(), 1);
      EXPECT_EQ(back.GetIdKFZ(), 0);
      EXPECT_EQ(back.GetARef(), 6.5);
      EXPECT_EQ(back.GetCRef(), 9.0);
      EXPECT_EQ(back.GetZSpl(), 0.04);
    } else {
      // Here the levels decide: A 0.02 over 0.01, C 0.05 over 0.03 and Z 0.04 over 0.02. GetARef
      // and GetCRef now return those levels instead of correction values.
      EXPECT_EQ(back.GetIdKFA(), 0);
      EXPECT_EQ(back.GetIdKFC(), 1);
      EXPECT_EQ(back.GetIdKFZ(), 0);
      EXPECT_EQ(back.GetARef(), 0.02);
      EXPECT_EQ(back.GetCRef(), 0.05);
    }
    // Two distinct places are chosen, since A and Z pick the first place and C picks the second.
    EXPECT_EQ(back.GetNumDifLoc(), 2);
    // Empties the store and removes the file, so the next mode case starts without a stored file.
    back.RemoveEntry(0);
    back.RemoveEntry(0);
    QFile::remove(file());
  }
}

TEST_F(LocFixture, RemovingTheLastPlaceDeletesTheFile) {
  TKorrLocation loc(dir.path(), clock);
  loc.Add(0.1, 0.1, 0.1, 46095.5, 0.1, 0.1, 0.1, QStringLiteral("Mitte"));
  ASSERT_TRUE(loc.Save());
  ASSERT_TRUE(QFile::exists(file()));
  // RemoveEntry returns the number of places left; an index out of range leaves the count at 1.
  EXPECT_EQ(loc.RemoveEntry(5), 1);  // not a place: nothing happens
  EXPECT_EQ(loc.RemoveEntry(0), 0);
  EXPECT_TRUE(loc.NeedsSave());
  // Saving an emptied store deletes the file instead of writing one with no places, and it clears
  // the pending-save flag.
  ASSERT_TRUE(loc.CheckAndSave());
  EXPECT_FALSE(QFile::exists(file()));
  EXPECT_FALSE(loc.NeedsSave());
}

TEST_F(LocFixture, ChoicesAndLabels) {
  TKorrLocation loc(dir.path(), clock);
  // An empty store reports -1 as the index and -1000 as the reference and level values.
  EXPECT_EQ(loc.GetIdKFA(), -1);
  EXPECT_EQ(loc.GetARef(), -1000.0);
  EXPECT_EQ(loc.GetASpl(), -1000.0);
  EXPECT_FALSE(loc.IsDualKorr());
  loc.SetKorrConfig(120.0, 99.0, 1);
  loc.Add(0.1, 0.2, 0.3, 46095.5, 0.1, 0.2, 0.3, QStringLiteral("erste"));
  loc.Add(0.1, 0.3, 0.3, 46095.6, 0.1, 0.3, 0.3, QStringLiteral("zweite"));
  EXPECT_EQ(loc.GetIdKFA(), 0) << "the first of equal maxima wins";
  EXPECT_EQ(loc.GetIdKFC(), 1);
  EXPECT_EQ(loc.GetIdKFZ(), 0);
  EXPECT_EQ(loc.GetNumDifLoc(), 2);
  // Levels are amplitudes relative to full scale plus the 120 dB calibration: 20·log10(0.1) = -20
  // gives 100.0, 0.2 gives 106.0 and 0.3 gives 109.5.
  EXPECT_EQ(loc.GetValueInfoString(0), QStringLiteral("Spl A: 100.0 dB, Spl C: 106.0 dB, Spl Z: 109.5 dB"));
  // In the German program with the decimal comma.
  texts::SetCurrentLangId(texts::kGerman);
  EXPECT_EQ(loc.GetValueInfoString(0), QStringLiteral("Spl A: 100,0 dB, Spl C: 106,0 dB, Spl Z: 109,5 dB"));
  texts::SetCurrentLangId(texts::kEnglish);
  loc.SetKorrConfig(120.0, 121.0, TKorrLocation::kModeTwoMics);
  // In two-microphone mode the correction values come first, with three decimals, followed by a
  // CRLF and then the level line.
  EXPECT_TRUE(loc.GetValueInfoString(1).startsWith(QStringLiteral("KF A: 0.100 dB, KF C: 0.300 dB, KF Z: 0.300 dB\r\nSpl A: 100.0 dB")));
  struct Case {
    int pattern;
    bool full;
    const char* label;
  };
  // Bits 1, 2 and 4 stand for A, C and Z, as the labels show. Without `full`, pattern 3 yields an
  // empty label while 7 still yields its label; pattern 0 gives an empty label.
  for (const Case c : {Case{7, false, "A + C + Z"}, Case{3, false, ""}, Case{3, true, "A + C"}, Case{4, true, "Z"},
                       Case{5, true, "A + Z"}, Case{0, true, ""}})
    EXPECT_EQ(TKorrLocation::PatternToLabel(c.pattern, c.full), QLatin1String(c.label)) << c.pattern;
}

TEST_F(LocFixture, CalibrationFitsOnlyWhenExactlyEqual) {
  TKorrLocation loc(dir.path(), clock);
  loc.SetKorrConfig(120.0, 118.0, 1);
  EXPECT_FALSE(loc.DoesCalFit(120.0, 0.0)) << "no places, nothing to reuse";
  loc.Add(0.1, 0.1, 0.1, 46095.5, 0.1, 0.1, 0.1, QStringLiteral("x"));
  EXPECT_TRUE(loc.DoesCalFit(120.0, 55.0)) << "one microphone: the reference does not count";
  // Calibration is compared without tolerance: being 0.01 dB off already fails, and so does a
  // value of -1.
  EXPECT_FALSE(loc.DoesCalFit(120.01, 0.0));
  EXPECT_FALSE(loc.DoesCalFit(-1.0, 0.0));
  loc.SetKorrConfig(120.0, 118.0, TKorrLocation::kModeTwoMics);
  // With two microphones the reference calibration must match as well.
  EXPECT_TRUE(loc.DoesCalFit(120.0, 118.0));
  EXPECT_FALSE(loc.DoesCalFit(120.0, 118.5));
}

TEST_F(LocFixture, DescriptionCountsTheReaderDoesNotAcceptGiveAnEmptyText) {
  QByteArray good;
  {
    TKorrLocation loc(dir.path(), clock);
    loc.Add(1, 2, 3, 46095.5, 0.1, 0.2, 0.3, QStringLiteral("abc"));
    loc.Add(4, 5, 6, 46095.6, 0.4, 0.5, 0.6, QStringLiteral("zweiter Ort"));
    good = loc.Serialise();
  }
  // Offset of the first place's description count, right after the header and the first place
  // record.
  const qsizetype countAt = TKorrLocation::kHeaderBytes + TKorrLocation::kPlaceBytes;
  // A zero count: no text follows; the next place starts right after it.
  QByteArray zero = good;
  putI32(zero, countAt, 0);
  // Removes the 6 bytes of "abc" (3 UTF-16 units) that the zero count no longer announces.
  zero.remove(countAt + 4, 6);
  writeFile(zero);
  TKorrLocation a(dir.path(), clock);
  ASSERT_EQ(a.GetLocCount(), 2);
  EXPECT_EQ(a.GetLocText(0, false), QString());
  EXPECT_EQ(a.GetLocText(1, false), QStringLiteral("zweiter Ort"));
  EXPECT_EQ(a.GetEntry(1).splC, 0.5);
  // A place without a count at the very end of the file loads without a description.
  QByteArray cut = good.left(good.size() - 4 - 2 * 11);
  writeFile(cut);
  TKorrLocation b(dir.path(), clock);
  ASSERT_EQ(b.GetLocCount(), 2);
  EXPECT_EQ(b.GetLocText(1, false), QString());
  // A description longer than the reader takes is cut when written, so that it always loads.
  TKorrLocation c(dir.path(), clock);
  c.Add(0, 0, 0, 0, 0.1, 0.1, 0.1, QString(2000, QLatin1Char('x')));
  ASSERT_TRUE(c.Save());
  TKorrLocation d(dir.path(), clock);
  ASSERT_EQ(d.GetLocCount(), 3);
  EXPECT_EQ(d.GetLocText(2, false).size(), 1250);
}

TEST_F(LocFixture, DamagedFilesLoadAsAnEmptyStoreAndStayOnDisk) {
  QByteArray good;
  {
    TKorrLocation loc(dir.path(), clock);
    loc.SetDauer(45);
    loc.Add(1, 2, 3, 46095.5, 0.1, 0.2, 0.3, QStringLiteral("abc"));
    good = loc.Serialise();
  }
  const qsizetype textCountAt = TKorrLocation::kHeaderBytes + TKorrLocation::kPlaceBytes;
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  // Offset 0 holds the place count, so hugeCount and negativeCount damage the header; the other
  // two damage the first description count.
  QByteArray hugeCount = good, negativeCount = good, textTooLong = good, negativeText = good;
  putI32(hugeCount, 0, 0x7fffffff);
  putI32(negativeCount, 0, -5);
  putI32(textTooLong, textCountAt, 200);  // within the accepted range, beyond the bytes present
  putI32(negativeText, textCountAt, -4);
  // Every case must load as an empty store flagged as damaged, with default settings.
  const Case cases[] = {
      {"empty file", QByteArray()},
      {"header cut", good.left(30)},
      {"place cut", good.left(TKorrLocation::kHeaderBytes + 20)},
      {"count beyond the bytes", hugeCount},
      {"negative count", negativeCount},
      {"text beyond the bytes", textTooLong},
      {"negative text count", negativeText},
      {"half a count at the end", good.left(textCountAt + 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(c.bytes);
    {
      TKorrLocation loc(dir.path(), clock);
      EXPECT_EQ(loc.GetLocCount(), 0);
      EXPECT_TRUE(loc.LoadedDamaged());
      EXPECT_EQ(loc.GetDauer(), TKorrLocation::kDefaultDauer);
      EXPECT_EQ(loc.GetSeV(), TKorrLocation::kDefaultSeVol);
      EXPECT_EQ(loc.GetInVol(), engine::kNoVolume);
      EXPECT_EQ(loc.GetMode(), 1);
    }
    EXPECT_EQ(readFile(), c.bytes) << "the unreadable file is left as it was";
  }
  // Storing a place replaces it.
  TKorrLocation loc(dir.path(), clock);
  // Saving after a damaged load overwrites the file and clears the damaged flag.
  loc.Add(1, 1, 1, 46095.5, 0.1, 0.1, 0.1, QStringLiteral("neu"));
  ASSERT_TRUE(loc.Save());
  EXPECT_FALSE(loc.LoadedDamaged());
  TKorrLocation again(dir.path(), clock);
  EXPECT_EQ(again.GetLocCount(), 1);
}

TEST_F(LocFixture, ClearResetsTheSettingsAndKnowsTheOutput) {
  // The store starts with the third argument's flag set; Clear drops the flag and restores a
  // 15-second duration.
  TKorrLocation loc(dir.path(), clock, true);
  EXPECT_TRUE(loc.GetUseTg());
  loc.SetDauer(60);
  loc.SetOutputRunning(false);
  loc.Clear();
  EXPECT_FALSE(loc.GetUseTg());
  EXPECT_EQ(loc.GetDauer(), 15);
  // After SetOutputRunning(false) and Clear, no output volume is stored.
  EXPECT_EQ(loc.GetOutVol(), engine::kNoVolume);
  loc.SetInVal(-10);
  // InVolInvalid discards a stored input volume.
  loc.InVolInvalid();
  EXPECT_EQ(loc.GetInVol(), engine::kNoVolume);
}

}  // namespace
