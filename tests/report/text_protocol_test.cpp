// The judgement of a measurement and the text protocol, on small hand-made records.

#include <gtest/gtest.h>

#include <QLocale>
#include <QRegularExpression>

#include "record/daten.h"
#include "report/auswertung.h"
#include "report/formats.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "tests/report/report_fixtures.h"

namespace report {
namespace {

using report_test::At;
using report_test::kMinute;

// Sets the C locale on the evaluator so every number prints with a decimal point, whatever the
// machine's locale is. The test of the language's own decimal sign (the one on the default locale)
// builds its TAuswertung without this helper for that reason.
QStringList Protocol(const record::TDaten& d, int lang) {
  TAuswertung a;
  a.setLocale(QLocale::c());
  return a.MemoProtokoll(&d, lang);
}

// The lines starting with `prefix`.
QStringList Starting(const QStringList& lines, const QString& prefix) {
  // Keeps the matching lines in their original order; an empty result means that no line has the
  // prefix.
  QStringList out;
  for (const QString& l : lines)
    if (l.startsWith(prefix)) out << l;
  return out;
}

// Matches a substring anywhere in a line, not a whole line, and returns the first hit. The tests
// use -1 to assert that a row is absent.
int IndexOf(const QStringList& lines, const QString& text) {
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].contains(text)) return i;
  return -1;
}

// ---- exceedance: the rule that frames values in the single-value list -------------------------------------

TEST(Judgement, ValueExceedsOnlyAboveTheRealLimitOfAJudgedQuantity) {
  // Each case changes only NKS and the protocol status on a fresh BaseRecord, whose limits are 99
  // dB for Leq, 102 dB for short Leq and 135 dB for peak. The real limit lies half a unit of the
  // last shown decimal above the limit: 135.5 at 0 decimals, 135.05 at 1 and 135.005 at 2. The
  // cases expect 3 decimals to behave like 0. A value exactly on the real limit does not exceed
  // it.
  struct Case {
    const char* what;
    int nks;
    int status[3];  // protocol status of Leq, short Leq, peak: 2 judged, 1 informative, 0 none
    double leq, leqK, peak;
    bool exceeds;
  } cases[] = {
      {"peak below the rounding of 0 decimals", 0, {0, 0, 2}, 0, 0, 135.4, false},
      {"peak above the rounding of 0 decimals", 0, {0, 0, 2}, 0, 0, 135.6, true},
      {"peak exactly on the real limit, 0 decimals", 0, {0, 0, 2}, 0, 0, 135.5, false},
      {"3 decimals round like 0", 3, {0, 0, 2}, 0, 0, 135.5, false},
      {"3 decimals, above 135.5", 3, {0, 0, 2}, 0, 0, 135.501, true},
      {"1 decimal, exactly at 135.05", 1, {0, 0, 2}, 0, 0, 135.05, false},
      {"1 decimal, over by a hair", 1, {0, 0, 2}, 0, 0, 135.0501, true},
      {"2 decimals, exactly at 135.005", 2, {0, 0, 2}, 0, 0, 135.005, false},
      {"2 decimals, over by a hair", 2, {0, 0, 2}, 0, 0, 135.0051, true},
      {"Leq judged", 1, {2, 0, 0}, 99.1, 0, 0, true},
      {"Leq informative never marks", 1, {1, 0, 2}, 120.0, 0, 130.0, false},
      {"short Leq informative never marks", 1, {0, 1, 0}, 0, 150.0, 0, false},
      {"short Leq judged against its own limit", 1, {0, 2, 0}, 0, 102.1, 0, true},
      {"nothing judged", 1, {0, 0, 0}, 200.0, 200.0, 200.0, false},
  };
  // A new record for every case, so no status or NKS setting carries over into the next case.
  for (const Case& c : cases) {
    auto d = report_test::BaseRecord();
    d->SetNKS(c.nks);
    d->SetProtStatus(c.status[0], c.status[1], c.status[2]);
    // All three values are passed at once, but only a quantity with status 2 can mark. For
    // example, "Leq judged" has 99.1 > 99.05, which exceeds; with status 1 even Leq 120 does not.
    EXPECT_EQ(ExceedanceRule::FromRecord(*d).exceeds(c.leq, c.leqK, c.peak), c.exceeds) << c.what;
  }
}

TEST(Judgement, ProtocolListAndWeightingsFollowTheProtocolStatus) {
  auto d = report_test::BaseRecord();  // Leq A judged, short Leq A informative, peak C judged
  // The list holds the quantity numbers (0 Leq, 1 short Leq, 2 peak) of every quantity with a
  // non-zero status, padded with -1. The weighting flags come from the filters of the listed
  // quantities: A from both Leq kinds, C from peak.
  ProtocolQuantities p = ProtocolList(*d);
  EXPECT_EQ(p.list, (std::array<int, 3>{0, 1, 2}));
  EXPECT_TRUE(p.useA);
  EXPECT_TRUE(p.useC);
  EXPECT_FALSE(p.useZ);

  // Only the short Leq stays listed, now weighted Z. The result is {1, -1, -1}, and Z is the only
  // flag set.
  d->SetProtStatus(0, 2, 0);
  d->SetFilter(record::kMessLeqK, record::kFilterZ);
  p = ProtocolList(*d);
  EXPECT_EQ(p.list, (std::array<int, 3>{1, -1, -1}));
  EXPECT_FALSE(p.useA);
  EXPECT_FALSE(p.useC);
  EXPECT_TRUE(p.useZ);
}

TEST(Judgement, PrintSelectionPacksIntoOneByte) {
  // Round-trip over empty, single-bit, alternating and full bytes: every byte survives FromByte
  // then ToByte unchanged.
  for (int b : {0, 1, 2, 0x55, 0xAA, 0xFF}) EXPECT_EQ(TPrintInfo::FromByte(b).ToByte(), b);
  // With 2, 4 and 16 set, exactly selected, leq and peak read true; option, leqK and l120 stay
  // false.
  const TPrintInfo p = TPrintInfo::FromByte(2 | 4 | 16);
  EXPECT_TRUE(p.selected && p.leq && p.peak);
  EXPECT_FALSE(p.option || p.leqK || p.l120);
}

// ---- summary of results --------------------------------------------------------------------------------

TEST(TextProtocol, JudgedQuantitiesShowBenchmarkAndMaximumInBothLanguages) {
  // The Concert maxima are Leq 95.1, short Leq 98.2 and peak 136.0. The benchmarks print the
  // limits 99 and 135 with NKS 1, giving 99.0 and 135.0. Each maximum row ends in ", " before its
  // time, which is not checked here.
  auto d = report_test::Concert();
  struct Case {
    int lang;
    const char* leqBenchmark;
    const char* leqMax;
    const char* peakBenchmark;
    const char* peakMax;
    const char* informative;
  } cases[] = {
      {texts::kEnglish, "Permitted level LAeq30min (Fixed) max\t99.0 dB",
       "Maximum measured LAeq30min (Fixed)\t95.1 dB, ", "Permitted level LCpeak max\t135.0 dB",
       "Maximum measured LCpeak\t136.0 dB, ", "Maximum measured LAeq5s\t98.2 dB, "},
      {texts::kGerman, "Zulässiger Pegel LAeq30min (Raster) max\t99.0 dB",
       "Gemessener Höchstwert LAeq30min (Raster)\t95.1 dB, ", "Zulässiger Pegel LCpeak max\t135.0 dB",
       "Gemessener Höchstwert LCpeak\t136.0 dB, ", "Gemessener Höchstwert LAeq5s\t98.2 dB, "},
  };
  for (const Case& c : cases) {
    // Joined into one text so that each expected row can be found regardless of its position.
    const QString all = Protocol(*d, c.lang).join(QLatin1Char('\n'));
    for (const char* expected : {c.leqBenchmark, c.leqMax, c.peakBenchmark, c.peakMax, c.informative})
      EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << "lang " << c.lang << ": " << expected;
    // The informative short Leq has no benchmark.
    EXPECT_FALSE(all.contains(QStringLiteral("level LAeq5s"))) << c.lang;
    // The German counterpart: the informative short Leq gets a maximum row but no permitted-level
    // row in either language.
    EXPECT_FALSE(all.contains(QStringLiteral("Pegel LAeq5s"))) << c.lang;
  }
}

// Without a locale given, the numbers follow the protocol's language, not the machine's locale.
TEST(TextProtocol, NumbersTakeTheDecimalSignOfTheProtocolLanguage) {
  auto d = report_test::Concert();
  // The default locale is saved before the loop and restored after it. The failures inside the
  // loop are EXPECTs and do not return early, so the restore always runs and later tests see the
  // original locale.
  const QLocale saved;
  for (const QLocale& machine : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
    // Each machine locale is tried against both protocol languages. The German protocol has to
    // print 135,0 and the English one 135.0 under either default.
    QLocale::setDefault(machine);
    TAuswertung a;
    const QString de = a.MemoProtokoll(d.get(), texts::kGerman).join(QLatin1Char('\n'));
    const QString en = a.MemoProtokoll(d.get(), texts::kEnglish).join(QLatin1Char('\n'));
    EXPECT_TRUE(de.contains(QStringLiteral("Zulässiger Pegel LCpeak max\t135,0 dB"))) << machine.name().toStdString();
    EXPECT_TRUE(en.contains(QStringLiteral("Permitted level LCpeak max\t135.0 dB"))) << machine.name().toStdString();
  }
  QLocale::setDefault(saved);
}

TEST(TextProtocol, NoValuesGiveDashesAndTheLeqKeepsItsComma) {
  // BaseRecord has no values, blocks or maxima, so each maximum row shows "---".
  auto d = report_test::BaseRecord();  // no maxima, no values, no blocks
  const QStringList lines = Protocol(*d, texts::kEnglish);
  EXPECT_TRUE(lines.contains(QStringLiteral("Maximum measured LAeq30min (Fixed)\t---")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Maximum measured LCpeak\t---")));
  // A maximum without a time: the Leq rows always carry the comma (the trailing blank is trimmed like
  // every value), the peak row only with a time.
  d->SetLEQmax(97.0, 0.0);
  // A time of 0.0 counts as "no time" for both maxima.
  d->SetPeakMax(130.0, 0.0);
  const QStringList again = Protocol(*d, texts::kEnglish);
  // The Leq row keeps its trailing comma even without a time; the peak row below has none.
  EXPECT_TRUE(again.contains(QStringLiteral("Maximum measured LAeq30min (Fixed)\t97.0 dB,")));
  EXPECT_TRUE(again.contains(QStringLiteral("Maximum measured LCpeak\t130.0 dB")));
  // Nothing about intervals when there are no blocks.
  EXPECT_EQ(IndexOf(lines, QStringLiteral("Duration [hh:mm:ss]")), -1);
}

TEST(TextProtocol, NoQuantityInTheProtocolLeavesSummaryAndTableColumnsEmpty) {
  // With every status 0, no summary rows remain, and the quantity columns of the table header and
  // rows become "---".
  auto d = report_test::Concert();
  d->SetProtStatus(0, 0, 0);
  const QStringList lines = Protocol(*d, texts::kEnglish);
  EXPECT_TRUE(Starting(lines, QStringLiteral("Permitted level")).isEmpty());
  EXPECT_TRUE(Starting(lines, QStringLiteral("Maximum measured")).isEmpty());
  EXPECT_TRUE(lines.contains(QStringLiteral("Date\tDuration [hh:mm:ss]\t---\t---")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Start [hh:mm:ss]\tEnd [hh:mm:ss]\tClipping\tRemark")));
  // The first 30-minute data row is located by its duration, then checked for its two dashed
  // quantity columns.
  const int first = IndexOf(lines, QStringLiteral("\t00:30:00\t"));
  ASSERT_GE(first, 0);
  EXPECT_TRUE(lines[first].endsWith(QStringLiteral("\t00:30:00\t---\t---"))) << lines[first].toStdString();
  // No weighting in use: no correction rows.
  EXPECT_EQ(IndexOf(lines, QStringLiteral("Correction factor")), -1);
}

// ---- interval table ------------------------------------------------------------------------------------

TEST(TextProtocol, IntervalRowsWithAndWithoutExceedance) {
  // Three blocks: one below every limit, one above the Leq and peak limits with 4800 clips, and
  // one with out-of-range values and an empty remark.
  auto d = report_test::BaseRecord();
  const double start = d->GetStartTime();
  // 97.04 prints as 97.0, shown against the Leq column; the short Leq 100.0 fills the fourth
  // column because its status is informative.
  d->AddBlock(report_test::Block(1, start, start + 30 * kMinute, 97.04, 100.0, 131.0));      // below
  d->AddBlock(report_test::Block(2, start + 30 * kMinute, start + 60 * kMinute, 99.06, 103.0, 135.06, "---", 4800));
  d->AddBlock(report_test::Block(3, start + 60 * kMinute, start + 90 * kMinute, 0.05, 0.0, 301.0, ""));
  const QStringList lines = Protocol(*d, texts::kEnglish);
  const int header = IndexOf(lines, QStringLiteral("Date\tDuration"));
  ASSERT_GE(header, 0);
  EXPECT_EQ(lines[header], "Date\tDuration [hh:mm:ss]\tLAeq30min (Fixed)\tLAeq5s");
  EXPECT_EQ(lines[header + 1], "Start [hh:mm:ss]\tEnd [hh:mm:ss]\tLCpeak\tRemark");
  const QString stars(65, QLatin1Char('*'));
  EXPECT_EQ(lines[header + 2], stars);
  // The date is taken from the row itself, so the test does not depend on the date format.
  const QString day = lines[header + 3].section(QLatin1Char('\t'), 0, 0);
  EXPECT_EQ(lines[header + 3], day + "\t00:30:00\t97.0  dB\t100.0  dB");
  EXPECT_EQ(lines[header + 4], "20:00:00\t20:30:00\t131.0 dB\t---");
  EXPECT_EQ(lines[header + 5], stars);
  // The table states the values; the reader compares them with the benchmark.
  EXPECT_EQ(lines[header + 6], day + "\t00:30:00\t99.1  dB\t103.0  dB");
  EXPECT_EQ(lines[header + 7], "20:30:00\t21:00:00\t135.1 dB\t---");
  // Values outside 0.1 to 300 dB and an empty remark are dashes.
  EXPECT_EQ(lines[header + 9], day + "\t00:30:00\t---\t---");
  EXPECT_EQ(lines[header + 10], "21:00:00\t21:30:00\t---\t---");
  // None of these remarks is a delta, so the interval-size footnote is absent.
  EXPECT_EQ(IndexOf(lines, QStringLiteral("* The data-size")), -1);

  // Without the peak in third place the clipping time stands there.
  d->SetProtStatus(2, 0, 0);
  const QStringList leqOnly = Protocol(*d, texts::kEnglish);
  const int h2 = IndexOf(leqOnly, QStringLiteral("Date\tDuration"));
  EXPECT_EQ(leqOnly[h2], "Date\tDuration [hh:mm:ss]\tLAeq30min (Fixed)\t---");
  // Block 2's clip count of 4800 prints as "0.10 s" in the column the peak used to occupy.
  EXPECT_EQ(leqOnly[h2 + 7], "20:30:00\t21:00:00\t0.10 s\t---");
}

TEST(TextProtocol, MidnightEndAndDeltaFootnoteOnAnyBlock) {
  auto d = report_test::BaseRecord();
  // The second block ends at midnight of the next day, and its end prints as 24:00:00, not
  // 00:00:00.
  const double start = At("2026-06-20T23:00:00");
  d->AddBlock(report_test::Block(1, start, start + 30 * kMinute, 95.0, 98.0, 130.0, "delta: 4.0%"));
  d->AddBlock(report_test::Block(2, start + 30 * kMinute, At("2026-06-21T00:00:00"), 95.0, 98.0, 130.0));
  for (int lang : {texts::kEnglish, texts::kGerman}) {
    const QStringList lines = Protocol(*d, lang);
    EXPECT_GE(IndexOf(lines, QStringLiteral("23:30:00\t24:00:00\t")), 0) << lang;
    // A lowercase "delta:" remark is enough: the footnote appears exactly once in both languages.
    EXPECT_GE(IndexOf(lines, QStringLiteral("\tdelta: 4.0%")), 0) << lang;
    EXPECT_EQ(lines.count(texts::MainText(texts::id::kIntervalSizeNote, lang)), 1) << lang;
  }
}

TEST(TextProtocol, IntervalTableUnlessTheWindowLengthIsZero) {
  auto d = report_test::Concert();
  // A negative window length still produces the interval table; only zero removes it.
  d->SetLEQDauer(-1800);
  EXPECT_GE(IndexOf(Protocol(*d, texts::kEnglish), QStringLiteral("Duration [hh:mm:ss]")), 0);
  d->SetLEQDauer(0);
  EXPECT_EQ(IndexOf(Protocol(*d, texts::kEnglish), QStringLiteral("Duration [hh:mm:ss]")), -1);
}

// ---- sections ------------------------------------------------------------------------------------------

TEST(TextProtocol, CorrectionSectionByKind) {
  auto d = report_test::BaseRecord();
  // Two weightings at different times: the locations carry their suffixes.
  d->SetKorrTime(record::kFilterC, At("2026-06-20T18:45:00"));
  // KC of -150 dB prints as "---", while KA 2.5 prints with two decimals as 2.50 dB. The differing
  // C time gives the locations their MIA/MIC suffixes.
  d->SetKorrVal(record::kFilterC, -150.0);
  QStringList lines = Protocol(*d, texts::kEnglish);
  EXPECT_GE(IndexOf(lines, QStringLiteral("Relevant location of immission MIA:\tFront row centre")), 0);
  EXPECT_GE(IndexOf(lines, QStringLiteral("Relevant location of immission MIC:\tFront row centre")), 0);
  EXPECT_TRUE(lines.contains(QStringLiteral("Correction factor KC (used for peak)\t---")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Correction factor KA (used for Leq)\t2.50 dB")));

  // No correction.
  d->SetKorrArt(2);
  // KorrArt 2 means no correction. The "not used" sentence is followed by the immission sentence
  // and then the label, two tabs and the location.
  lines = Protocol(*d, texts::kGerman);
  const int i = IndexOf(lines, texts::MainText(texts::id::kNoCorrectionUsed, texts::kGerman));
  ASSERT_GE(i, 0);
  EXPECT_EQ(lines[i + 1], texts::MainText(texts::id::kTakenAtImmission, texts::kGerman));
  EXPECT_EQ(lines[i + 2], texts::MainText(texts::id::kImmissionLocationLabel, texts::kGerman) + "\t\tFront row centre");

  // Two microphones: the sentences carry the times.
  d->SetKorrArt(3);
  d->SetVMicCalTime(At("2026-06-20T17:05:09"));
  // KorrArt 3 writes two times into the sentences: 18:30:00 from the filter's KorrTime and
  // 17:05:09 from the second microphone's calibration time.
  lines = Protocol(*d, texts::kEnglish);
  EXPECT_GE(IndexOf(lines, QStringLiteral(" at 18:30:00. The calibration of the mic used at the")), 0);
  EXPECT_GE(IndexOf(lines, QStringLiteral(" at 17:05:09.")), 0);

  // Measuring point without a time.
  d->SetKorrArt(1);
  // A substitute point without a time makes the correction-factor row print "---".
  d->SetKorrTime(record::kKorrSubstitute, 0.0);
  lines = Protocol(*d, texts::kEnglish);
  EXPECT_TRUE(lines.contains(texts::MainText(texts::id::kCorrectionFactors, texts::kEnglish) + "\t\t---"));
}

TEST(TextProtocol, FunctionChecksAndCalibration) {
  auto d = report_test::BaseRecord();
  // The check before is +0.1 (sign always shown) and the check after is -0.2, so the difference
  // after minus before is -0.3 dB. Precision 1 prints as Class 1.
  QStringList lines = Protocol(*d, texts::kEnglish);
  EXPECT_TRUE(lines.contains(QStringLiteral("Deviation from calibration\t+0.1 dB")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Deviation from calibration\t-0.2 dB")));
  EXPECT_TRUE(lines.contains(QStringLiteral("Difference\t\t-0.3 dB")));
  EXPECT_TRUE(lines.contains(QString::fromUtf8("Precision\t\tClass 1 (\u00B11 dB)")));

  // A check made with the calibration's own data, and no check after.
  d->SetOffTimeVor(d->GetCalTime());
  d->SetOffTimeNach(0.0);
  lines = Protocol(*d, texts::kEnglish);
  EXPECT_TRUE(lines.contains(QStringLiteral("\t\tCalibration data used")));
  EXPECT_EQ(IndexOf(lines, QStringLiteral("Difference")), -1);
  EXPECT_EQ(IndexOf(lines, texts::MainText(texts::id::kCheckAfterMeasurement, texts::kEnglish)), -1);
}

// A calibration value given for the run is named as such: no calibrator, no reference level, and no
// check before the measurement that was never made. A calibration that stands for the check before
// names its own calibrator there, never "not done".
TEST(TextProtocol, GivenCalibrationAndTheCalibratorOfTheCheck) {
  for (int lang : {texts::kGerman, texts::kEnglish}) {
    auto given = report_test::BaseRecord();
    // A given calibration value leaves out the calibrator, the check before and the reference
    // level in both languages.
    given->SetCalArt(record::kCalArtGiven);
    given->SetCalText(QString());
    given->SetOffTimeVor(0.0);
    given->SetOffTimeNach(0.0);
    QStringList lines = Protocol(*given, lang);
    EXPECT_NE(IndexOf(lines, texts::MainText(texts::id::kCalibrationValueGiven, lang)), -1) << lang;
    EXPECT_EQ(IndexOf(lines, texts::MainText(texts::id::kCalibratorUsed, lang)), -1) << lang;
    EXPECT_EQ(IndexOf(lines, texts::MainText(texts::id::kCheckBeforeMeasurement, lang)), -1) << lang;
    EXPECT_EQ(IndexOf(lines, texts::MainText(texts::id::kReferenceLevel, lang)), -1) << lang;

    auto standing = report_test::BaseRecord();
    standing->SetOffTimeVor(standing->GetCalTime());
    standing->SetOffTimeNach(0.0);
    // The check device text is set to the German "not done" text. The expectations below require
    // the calibrator from CalText to show instead, and neither language's "not done" to appear.
    standing->SetOffDeviceText(texts::MainText(texts::id::kNotDone, texts::kGerman));
    lines = Protocol(*standing, lang);
    const int check = IndexOf(lines, texts::MainText(texts::id::kCheckBeforeMeasurement, lang));
    // Strictly greater than 0, because the line before the heading is read next.
    ASSERT_GT(check, 0) << lang;
    EXPECT_TRUE(lines[check - 1].endsWith(QStringLiteral("Class 1 calibrator 94 dB"))) << lines[check - 1].toStdString();
    for (int l : {texts::kGerman, texts::kEnglish})
      EXPECT_EQ(IndexOf(lines, texts::MainText(texts::id::kNotDone, l)), -1) << lang;
  }
}

TEST(TextProtocol, LongValuesWrapAtNinetyColumns) {
  auto d = report_test::BaseRecord();
  const QString longWord(120, QLatin1Char('x'));
  QString notes;
  for (int i = 0; i < 30; ++i) notes += QStringLiteral("word%1 ").arg(i);
  // Thirty short words, a 120-character word that cannot be broken, then a CRLF inside the value.
  d->SetHinweisText(notes + longWord + QStringLiteral(" tail\r\nnext line"));
  const QStringList lines = Protocol(*d, texts::kEnglish);
  const int first = IndexOf(lines, QStringLiteral("Information  \t\t word0 word1"));
  ASSERT_GE(first, 0);
  QString joined;
  int i = first;
  // The wrapped value continues until the first empty line.
  for (; i < lines.size() && !lines[i].isEmpty(); ++i) {
    const QString value = lines[i].section(QLatin1Char('\t'), -1);
    if (!value.contains(longWord)) {
      // Every wrapped piece stays under 90 columns, except the piece holding the unbreakable word.
      EXPECT_LT(value.size(), 90) << value.toStdString();
    }
    if (i > first) {
      // Continuation lines replace the label with " \t\t".
      EXPECT_TRUE(lines[i].startsWith(QStringLiteral(" \t\t"))) << lines[i].toStdString();
    }
    joined += value;
  }
  EXPECT_GT(i - first, 2);
  // The long word stays whole, and the CRLF turns into a single space between "tail" and "next
  // line".
  EXPECT_TRUE(joined.contains(QStringLiteral(" ") + longWord + QStringLiteral(" tail next line")));
}

TEST(TextProtocol, HeaderEventsAndSignatory) {
  auto d = report_test::Concert();
  // A one-character organizer counts as no text and prints as "---".
  d->SetVeranstalter(QStringLiteral("X"));
  for (int lang : {texts::kEnglish, texts::kGerman}) {
    const QStringList lines = Protocol(*d, lang);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0], texts::MainText(texts::id::kEventData, lang));
    EXPECT_TRUE(lines.contains(texts::MainText(texts::id::kOrganizer, lang) + "\t\t---")) << lang;  // one character is no text
    // The version value puts 1 in bits 48 and up and 2 in bits 32 to 47, which prints as 1.2.0.0.
    EXPECT_TRUE(lines.contains(texts::MainText(texts::id::kSoftwareUsed, lang) + "\t\tAuralon 2026, Version: 1.2.0.0")) << lang;
    const int ev = IndexOf(lines, texts::MainText(texts::id::kSpecialEvents, lang));
    ASSERT_GE(ev, 0);
    // The special-events row ends with ": " and the SMS text.
    EXPECT_TRUE(lines[ev + 1].endsWith(QStringLiteral(": Limiter threshold lowered by 2 dB")));
    // The signatory row is the protocol's last line.
    EXPECT_EQ(lines.last(), texts::MainText(texts::id::kSignatory, lang) + ": Erika Mustermann");
  }
}

TEST(TextProtocol, NothingWithoutALoadedRecord) {
  TAuswertung a;
  // Both a null pointer and a default-constructed record give an empty protocol.
  EXPECT_TRUE(a.MemoProtokoll(nullptr, texts::kEnglish).isEmpty());
  record::TDaten empty;
  EXPECT_TRUE(a.MemoProtokoll(&empty, texts::kEnglish).isEmpty());
}


// ---- the protocol in the reader's language ---------------------------------------------------------------

TEST(TextProtocol, DatesFollowThePrintLanguageWithFourDigitYears) {
  // Matches a German dd.mm.yyyy date and an ISO yyyy-mm-dd date as whole tokens, so neither can
  // hide inside a longer number.
  static const QRegularExpression kGermanDate(QStringLiteral(R"(\b\d\d\.\d\d\.\d{4}\b)"));
  static const QRegularExpression kIsoDate(QStringLiteral(R"(\b\d{4}-\d\d-\d\d\b)"));
  auto d = report_test::Concert();
  const QString german = Protocol(*d, texts::kGerman).join('\n');
  const QString english = Protocol(*d, texts::kEnglish).join('\n');
  const QString startDe = dateText(d->GetStartTime(), texts::kGerman);
  const QString startEn = dateText(d->GetStartTime(), texts::kEnglish);
  EXPECT_TRUE(german.contains(startDe)) << german.toStdString();
  EXPECT_TRUE(english.contains(startEn)) << english.toStdString();
  // Each protocol uses only its own language's date form.
  EXPECT_FALSE(kIsoDate.match(german).hasMatch()) << german.toStdString();
  EXPECT_FALSE(kGermanDate.match(english).hasMatch()) << english.toStdString();
}

// Passes once every row the protocol prints has its German wording.
TEST(TextProtocol, GermanProtocolHasNoEnglishRow) {
  auto d = report_test::Concert();
  const QStringList german = Protocol(*d, texts::kGerman);
  // Each whole-word English pattern is tested against each German line, and the id is reported on
  // a hit.
  for (const auto& [id, english] : report_test::EnglishOnlyRows())
    for (const QString& line : german) EXPECT_FALSE(line.contains(english)) << id << ": " << line.toStdString();
}

}  // namespace
}  // namespace report
