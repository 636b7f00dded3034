/*
 * Pins down the label and formatting helpers of the texts module with table-driven cases. It
 * covers weighting names per filter, Leq and level labels, instrument classes, joining, cleaning
 * and filling texts, the start language chosen from a locale, and measured numbers. Each table
 * loop sets a SCOPED_TRACE, so a failing row names its case.
 */
#include "texts/dates.h"
#include "texts/labels.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <climits>

#include "texts/texts.h"

namespace {

using texts::kEnglish;
using texts::kGerman;

TEST(Labels, WeightingNameUnitAndLetterFollowTheFilter) {
  struct Case {
    int filter;
    const char* name;
    const char* unit;
    const char* letter;
  };
  // Filters 1 and 2 give A and C weighting. Filter 4, and every other value shown including 0, 3
  // and -1, falls back to plain Leq, dB and the letter Z.
  const Case cases[] = {
      {1, "LAeq", " dB(A)", "A"}, {2, "LCeq", " dB(C)", "C"}, {4, "Leq", " dB", "Z"},
      {0, "Leq", " dB", "Z"},     {3, "Leq", " dB", "Z"},     {-1, "Leq", " dB", "Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(texts::weightingName(c.filter), QString::fromUtf8(c.name));
    EXPECT_EQ(texts::unitText(c.filter), QString::fromUtf8(c.unit));
    EXPECT_EQ(texts::weightingLetter(c.filter), QString::fromUtf8(c.letter));
  }
}

TEST(Labels, LeqLabelNamesWindowAndMode) {
  struct Case {
    int filter;
    int seconds;
    bool withMode;
    int lang;
    const char* expected;
  };
  // A positive window is fixed and a negative one moving. Up to 60 seconds the label counts
  // seconds; above that it counts whole minutes by integer division, so 119 gives 1min and 7200
  // gives 120min. A value of -2 names the whole measurement instead of a window.
  const Case cases[] = {
      {1, 1800, true, kEnglish, "LAeq30min (Fixed)"},
      {1, 1800, true, kGerman, "LAeq30min (Raster)"},
      {1, -1800, true, kEnglish, "LAeq30min (Moving)"},
      {1, -1800, true, kGerman, "LAeq30min (Gleitend)"},
      {1, 45, false, kEnglish, "LAeq45s"},
      {2, -45, false, kEnglish, "LCeq45s"},
      {4, 60, false, kEnglish, "Leq60s"},    // a minute is still written in seconds
      {4, 61, false, kEnglish, "Leq1min"},   // whole minutes, the rest dropped
      {4, 119, false, kEnglish, "Leq1min"},
      {1, 7200, false, kGerman, "LAeq120min"},
      {1, 0, true, kEnglish, "LAeq0s (Moving)"},  // zero counts as a moving window
      {2, -2, false, kGerman, "LCeq der ganzen Messung"},
      {2, -2, false, kEnglish, "LCeq of the whole measurement"},
      {1, -2, true, kEnglish, "LAeq of the whole measurement (Moving)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(texts::leqLabel(c.filter, c.seconds, c.withMode, c.lang), QString::fromUtf8(c.expected));
  }
  // Extreme values from a damaged record must not overflow.
  EXPECT_EQ(texts::leqLabel(1, INT_MIN, false, kEnglish), QStringLiteral("LAeq35791394min"));
}

TEST(Labels, LevelLabelNamesTimeConstant) {
  struct Case {
    int filter;
    int samples;
    int lang;
    const char* expected;
  };
  // 125 and 0 samples get no time-constant word, and the impulse word is spelt differently in
  // English and German.
  const Case cases[] = {
      {1, 2, kEnglish, "LApeak"},       {2, 1680, kEnglish, "LCimpulse"}, {2, 1680, kGerman, "LCimpuls"},
      {4, 6000, kGerman, "Lfast"},      {1, 48000, kEnglish, "LAslow"},   {1, 125, kEnglish, "LA"},
      {0, 0, kGerman, "L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(texts::levelLabel(c.filter, c.samples, c.lang), QString::fromUtf8(c.expected));
  }
}

TEST(Labels, InstrumentClassWithTolerance) {
  // Keeps the default locale so it can be restored at the end. Each check sets the machine locale
  // to the other language, to show that the machine locale has no effect.
  const QLocale saved;
  // The protocol's language decides the decimal sign, not the machine's locale.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
  // Class 1 has no blank after ± and class 2 has one. The comma comes from the German protocol
  // even though the default locale is English.
  EXPECT_EQ(texts::instrumentClassText(1, kGerman), QStringLiteral("Klasse 1 (±1 dB)"));
  EXPECT_EQ(texts::instrumentClassText(2, kGerman), QStringLiteral("Klasse 2 (± 1,5 dB)"));
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(texts::instrumentClassText(2, kEnglish), QStringLiteral("Class 2 (± 1.5 dB)"));
  EXPECT_EQ(texts::instrumentClassText(0, kEnglish), QStringLiteral("Not specified"));
  EXPECT_EQ(texts::instrumentClassText(3, kGerman), QStringLiteral("Keine Angabe der Genauigkeit"));
  QLocale::setDefault(saved);
}

TEST(Labels, PlaceholderSeparatorAndJoin) {
  EXPECT_EQ(texts::kPlaceholder, QStringLiteral("---"));
  EXPECT_EQ(texts::kSeparator, QStringLiteral(" • "));
  // join drops an empty side and puts the separator only between two non-empty texts, so a nested
  // join with an empty inner part still yields a single separator.
  EXPECT_EQ(texts::join(QString(), QStringLiteral("x")), QStringLiteral("x"));
  EXPECT_EQ(texts::join(QStringLiteral("x"), QString()), QStringLiteral("x"));
  EXPECT_EQ(texts::join(QString(), QString()), QString());
  EXPECT_EQ(texts::join(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a • b"));
  EXPECT_EQ(texts::join(texts::join(QStringLiteral("Event"), QString()), QStringLiteral("Berlin")),
            QStringLiteral("Event • Berlin"));
}

TEST(Labels, CleanMakesOneTrimmedLine) {
  struct Case {
    const char* input;
    const char* expected;
  };
  // Each of \r\n, \n and \r becomes one blank, and runs are not collapsed. Both ends lose codes up
  // to 32, while 127 is kept.
  const Case cases[] = {
      {"  a\r\nb\nc\rd \t", "a b c d"},
      {"x\r\n\r\ny", "x  y"},          // an empty line becomes two blanks
      {"\r\n\r\n", ""},
      {"\x01\x1f text \x7f", "text \x7f"},  // only codes up to 32 are trimmed
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(texts::clean(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected));
  }
}

TEST(Labels, FillTextPutsValuesInOrder) {
  using texts::fillText;
  EXPECT_EQ(fillText(texts::MainText(1210, kEnglish), {QStringLiteral("ptb.de"), QStringLiteral("12")}),
            QStringLiteral("Web time (ptb.de) differs from PC Time by 12 seconds"));
  EXPECT_EQ(fillText(texts::MainText(1210, kGerman), {QStringLiteral("ptb.de"), QStringLiteral("12")}),
            QStringLiteral("Die Zeitdifferenz zwischen dem Zeitserver ptb.de und der PC-Zeit beträgt 12 Sekunden"));
  // Both languages name the time of the determination first, then the microphone's calibration.
  EXPECT_EQ(fillText(texts::MainText(732, kGerman), {QStringLiteral("1.2."), QStringLiteral("10:00"),
                                                      QStringLiteral("3.2."), QStringLiteral("11:00")}),
            QStringLiteral("Die Korrekturfaktoren wurden am 1.2. um 10:00 durch gleichzeitige Messung mit zwei "
                           "Mikrofonen ermittelt. Das Mikrofon am Immissionsort wurde am 3.2. um 11:00 kalibriert."));
  // %% becomes one percent sign, while an unknown %x and a trailing lone % stay as written. A %s
  // with no value left turns into nothing, so "%s-%s" with one value gives "a-".
  EXPECT_EQ(fillText(QStringLiteral("100%% %s %x%"), {QStringLiteral("a")}), QStringLiteral("100% a %x%"));
  EXPECT_EQ(fillText(QStringLiteral("%s-%s"), {QStringLiteral("a")}), QStringLiteral("a-"));
}

TEST(Labels, StartLanguageFollowsTheSystemLocale) {
  // Any German locale starts in German whatever the country; every other locale shown, the C
  // locale included, starts in English.
  EXPECT_EQ(texts::LangIdForLocale(QLocale(QLocale::German, QLocale::Germany)), kGerman);
  EXPECT_EQ(texts::LangIdForLocale(QLocale(QLocale::German, QLocale::Austria)), kGerman);
  EXPECT_EQ(texts::LangIdForLocale(QLocale(QLocale::English, QLocale::UnitedStates)), kEnglish);
  EXPECT_EQ(texts::LangIdForLocale(QLocale(QLocale::French, QLocale::France)), kEnglish);
  EXPECT_EQ(texts::LangIdForLocale(QLocale::c()), kEnglish);
}

}  // namespace

TEST(NumberText, MeasuredValuesTakeTheDecimalSignOfTheLanguageAndNoGrouping) {
  struct Case {
    double value;
    int decimals;
    int lang;
    const char* text;
  };
  // Neither language groups thousands, so 1234.5 gives 1234,50 or 1234.50. Zero decimals rounds
  // 114.3 to 114.
  const Case cases[] = {
      {94.0, 1, texts::kGerman, "94,0"},    {94.0, 1, texts::kEnglish, "94.0"},
      {-0.254, 3, texts::kGerman, "-0,254"}, {1234.5, 2, texts::kGerman, "1234,50"},
      {114.3, 0, texts::kGerman, "114"},     {1234.5, 2, texts::kEnglish, "1234.50"},
  };
  for (const Case& c : cases) EXPECT_EQ(texts::numberText(c.value, c.decimals, c.lang), QString(c.text)) << c.text;
}
