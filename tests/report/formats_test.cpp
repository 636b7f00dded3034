// Number, date and time rules shared by the text protocol and the printed protocol.

#include <gtest/gtest.h>

#include <QLocale>

#include "report/formats.h"
#include "texts/texts.h"
#include "tests/report/report_fixtures.h"

namespace report {
namespace {

using report_test::At;

// The C locale uses a decimal point and no grouping. The German one uses a comma and groups
// thousands with a point, as the cases show.
const QLocale kC = QLocale::c();
const QLocale kDe(QLocale::German, QLocale::Germany);

TEST(Formats, NumbersFollowPrecisionDecimalsAndLocale) {
  struct Case {
    double v;
    int precision, decimals;
    QLocale loc;
    const char* expected;
  } cases[] = {
      {95.449, 3, 0, kC, "95"},          {95.5, 3, 0, kC, "96"},
      {99.96, 4, 1, kC, "100.0"},        {12.345, 3, 2, kC, "12.30"},  // digits run out before decimals
      {1.25, 3, 2, kC, "1.25"},          {0.0, 3, 1, kC, "0.0"},
      {94.0, 4, 1, kDe, "94,0"},         {1234.5, 7, 1, kDe, "1.234,5"},  // grouping of the locale
      {-0.2, 3, 1, kDe, "-0,2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fixedText(c.v, c.precision, c.decimals, c.loc), QString::fromUtf8(c.expected))
        << c.v << " " << c.precision << "/" << c.decimals;
}

// Level decimals stop at three, and deviations always carry a sign, ± for zero. With its flag set,
// a correction shows a sign and three decimals instead of two, and -100 and -333 print as ---. The
// reference flag decides whether a space comes before dB.
TEST(Formats, LevelsDeviationsCorrectionsReferencesClipping) {
  EXPECT_EQ(levelText(99.0, 0, kC), "99 dB");
  EXPECT_EQ(levelText(135.04, 1, kC), "135.0 dB");
  EXPECT_EQ(levelText(96.1234, 3, kDe), "96,123 dB");
  EXPECT_EQ(levelText(96.1, 7, kC), "96.100 dB");  // decimals beyond 3 are clamped
  EXPECT_EQ(deviationText(0.3, kC), "+0.3 dB");
  EXPECT_EQ(deviationText(-1.24, kC), "-1.2 dB");
  EXPECT_EQ(deviationText(0.0, kC), QString::fromUtf8("\u00B10.0 dB"));
  EXPECT_EQ(correctionText(2.5, false, kC), "2.50 dB");
  EXPECT_EQ(correctionText(2.5, true, kC), "+2.500 dB");
  EXPECT_EQ(correctionText(0.0, true, kC), QString::fromUtf8("\u00B10.000 dB"));
  EXPECT_EQ(correctionText(-100.0, false, kC), "---");
  EXPECT_EQ(correctionText(-333.0, true, kC), "---");
  EXPECT_EQ(referenceText(94.0, true, kC), "94.0 dB");
  EXPECT_EQ(referenceText(114.0, false, kC), "114.0dB");
  EXPECT_EQ(clippingText(960, kC), "0.02 s");
  EXPECT_EQ(clippingText(0, kDe), "0,00 s");
}

// Times round to the nearest second, with .500 going up. The carry runs through minutes and hours,
// and at midnight the time wraps to 00:00:00.
TEST(Formats, ClockTimesRoundToTheSecondAndWrap) {
  struct Case {
    const char* iso;
    const char* expected;
  } cases[] = {
      {"2026-06-20T20:00:00.000", "20:00:00"}, {"2026-06-20T20:00:00.499", "20:00:00"},
      {"2026-06-20T20:00:00.500", "20:00:01"}, {"2026-06-20T20:59:59.700", "21:00:00"},
      {"2026-06-20T23:59:59.600", "00:00:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(hhmmss(At(c.iso)), c.expected) << c.iso;
}

// Durations drop whole days: 23:30 to 00:15 of the day after next is 24 h 45 min and is shown as
// 00:45:00. An end before the start gives ---. An interval end at midnight after an earlier start
// shows 24:00:00, even when it only rounds onto midnight, but one that starts there shows
// 00:00:00.
TEST(Formats, IntervalDurationAndEnd) {
  const double start = At("2026-06-20T23:30:00");
  EXPECT_EQ(durationText(start, At("2026-06-21T00:00:00")), "00:30:00");
  EXPECT_EQ(durationText(start, At("2026-06-22T00:15:00")), "00:45:00");  // whole days dropped
  EXPECT_EQ(durationText(start, start - 0.1), "---");
  EXPECT_EQ(intervalEndText(start, At("2026-06-21T00:00:00")), "24:00:00");
  EXPECT_EQ(intervalEndText(start, At("2026-06-20T23:59:59.8")), "24:00:00");  // rounds onto midnight
  EXPECT_EQ(intervalEndText(At("2026-06-21T00:00:00"), At("2026-06-21T00:00:00")), "00:00:00");
  EXPECT_EQ(intervalEndText(start, At("2026-06-21T00:00:01")), "00:00:01");
}

// Zero, a small positive value and a negative one all count as unset. The date forms give ---, and
// dateTimeText returns the placeholder it was handed.
TEST(Formats, UnsetTimes) {
  EXPECT_EQ(dateText(0.0, texts::kEnglish), "---");
  EXPECT_EQ(dateText(10.0, texts::kGerman), "---");
  EXPECT_EQ(dateTimeText(-1.0, QStringLiteral("--:--"), texts::kEnglish), "--:--");
  EXPECT_EQ(dateHhMmText(0.0, texts::kGerman), "---");
}

// German writes day.month.year and English year-month-day, both with four-digit years.
// dateTimeText rounds the seconds, while dateHhMmText cuts them off, so 19:07:59 stays 19:07.
TEST(Formats, DatesFollowTheLanguageWithFourDigitYears) {
  struct Case {
    int lang;
    const char* date;
    const char* dateTime;
    const char* dateHhMm;
  };
  const Case cases[] = {
      {texts::kGerman, "20.06.2026", "20.06.2026 20:00:01", "20.06.2026 19:07"},
      {texts::kEnglish, "2026-06-20", "2026-06-20 20:00:01", "2026-06-20 19:07"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    EXPECT_EQ(dateText(At("2026-06-20T20:00:00"), c.lang), c.date);
    EXPECT_EQ(dateTimeText(At("2026-06-20T20:00:00.6"), QStringLiteral("--:--"), c.lang), c.dateTime);
    EXPECT_EQ(dateHhMmText(At("2026-06-20T19:07:59"), c.lang), c.dateHhMm);
    // Afternoon hours in 24-hour form in both languages, never "PM".
    EXPECT_EQ(dateTimeText(At("2026-01-01T12:00:00"), QStringLiteral("--:--"), c.lang),
              c.lang == texts::kGerman ? "01.01.2026 12:00:00" : "2026-01-01 12:00:00");
  }
}

}  // namespace
}  // namespace report
