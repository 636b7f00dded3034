// CSV export of the stored level values.

#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

#include "engine/clock.h"
#include "record/daten.h"
#include "record/questions.h"
#include "record/wall_clock.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "test_util.h"

using namespace record;

namespace {

// Sets a German locale and language and stores three values one minute apart from 20:16. The
// middle value is all zero and the third has 12 clips. TearDown puts back the C locale so later
// tests do not inherit German formats.
struct CsvTest : ::testing::Test {
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    texts::SetCurrentLangId(texts::kGerman);
    const QDateTime t(QDate(2026, 6, 1), QTime(20, 15, 0));
    const double levels[][3] = {{125.04, 96.26, 95.44}, {0.0, 0.0, 0.0}, {131.96, 99.95, 99.99}};
    int i = 0;
    for (const auto& l : levels) {
      TSaveIT6 v;
      v.id = ++i;
      v.TimeStamp = toDateTime(t.addSecs(60 * i));
      v.Peak = l[0];
      v.LeqK = l[1];
      v.leq = l[2];
      v.clipCount = i == 3 ? 12 : 0;
      d.AddWert(v);
    }
  }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
  QStringList lines(const QString& file) {
    QStringList l = QString::fromUtf8(readAll(file)).split("\r\n");
    // Splitting on CR LF leaves an empty last element only if the file ends in CR LF; it is
    // dropped after the check.
    EXPECT_EQ(l.last(), "");  // every line ends in CR LF
    l.removeLast();
    return l;
  }
  QTemporaryDir dir;
  engine::ManualClock clock{1780315200000LL, 0};
  TDaten d{&clock};
};

}  // namespace

TEST_F(CsvTest, AllQuantitiesWithHeader) {
  const QString f = dir.filePath("a.csv");
  // After the two separators come four flags: header, the grid Leq, the peak, and LAeq10s. The
  // columns come out as peak, LAeq10s, grid Leq, and then the clip count, which is always present.
  ASSERT_TRUE(d.SaveAsCSV(f, ';', ',', true, true, true, true));
  const QStringList l = lines(f);
  ASSERT_EQ(l.size(), 4);
  EXPECT_EQ(l[0], "Datum;Zeit;LCimpuls;LAeq10s;LAeq30min (Raster);Übersteuerungen");
  // Values are rounded to one decimal, so 96.26 gives 96,3 and 131.96 gives 132,0.
  EXPECT_EQ(l[1], "01.06.2026;20:16:00;125,0;96,3;95,4;0");
  EXPECT_EQ(l[2], "01.06.2026;20:17:00;0,0;0,0;0,0;0");
  EXPECT_EQ(l[3], "01.06.2026;20:18:00;132,0;100,0;100,0;12");
}

TEST_F(CsvTest, CommaSeparatorForcesDecimalPointAndOnlyChosenQuantities) {
  const QString f = dir.filePath("b.csv");
  // The decimal separator asked for is a comma, but with a comma as the field separator a point is
  // written.
  ASSERT_TRUE(d.SaveAsCSV(f, ',', ',', false, true, false, false));
  const QStringList l = lines(f);
  ASSERT_EQ(l.size(), 3);
  EXPECT_EQ(l[0].split(',').size(), 4);  // date, time, Leq, clip count
  // With the header flag off, the first line is already data. Only the grid Leq was chosen: 95.44
  // gives 95.4.
  EXPECT_EQ(l[0], "01.06.2026,20:16:00,95.4,0");
  EXPECT_EQ(l[1], "01.06.2026,20:17:00,0.0,0");
}

TEST_F(CsvTest, TabSeparatorAndEnglishHeader) {
  texts::SetCurrentLangId(texts::kEnglish);
  const QString f = dir.filePath("c.csv");
  ASSERT_TRUE(d.SaveAsCSV(f, '\t', '.', true, false, true, true));
  const QStringList l = lines(f);
  EXPECT_EQ(l[0], "Date\tTime\tLCimpulse\tLAeq10s\t" + texts::MainText(texts::id::kClipping, texts::kEnglish));
  // Under English the date is written year-month-day.
  EXPECT_EQ(l[1], "2026-06-01\t20:16:00\t125.0\t96.3\t0");
}

TEST_F(CsvTest, DeclinedOverwriteKeepsTheFileAndNoValuesWriteNothing) {
  const QString f = dir.filePath("d.csv");
  ASSERT_TRUE(writeAll(f, "keep"));
  ScriptedQuestions q;
  // The first answer declines the overwrite and leaves "keep" in place; the second accepts it.
  q.answers = {kAnswerRight, kAnswerLeft};
  EXPECT_FALSE(d.SaveAsCSV(f, ';', ',', true, true, true, true, &q));
  EXPECT_EQ(readAll(f), "keep");
  EXPECT_EQ(q.asked[0].text, texts::MainText(texts::id::kFileExists, texts::kGerman).replace("%s", f));
  EXPECT_EQ(q.asked[0].title, texts::MainText(texts::id::kExportCsv, texts::kGerman));
  EXPECT_TRUE(d.SaveAsCSV(f, ';', ',', true, true, true, true, &q));
  EXPECT_NE(readAll(f), "keep");

  TDaten empty(&clock);
  // A record with no values returns false and creates no file.
  EXPECT_FALSE(empty.SaveAsCSV(dir.filePath("e.csv"), ';', ',', true, true, true, true));
  EXPECT_FALSE(QFile::exists(dir.filePath("e.csv")));
}
