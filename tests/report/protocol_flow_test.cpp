// The logic behind the protocol windows: which record texts the entry writes and what an import
// takes over, when the end of a measurement may be confirmed, and what the viewer marks and where
// its jumps land.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "record/daten.h"
#include "record/questions.h"
#include "report/end_of_measurement.h"
#include "report/protocol_texts.h"
#include "report/viewer_model.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "tests/report/report_fixtures.h"

namespace report {
namespace {

using report_test::At;
using report_test::kMinute;
using engine::TDateTime;

// Ends in a slash, so file names can be appended directly.
const QString kData = QStringLiteral(AURALON_TEST_DATA "/report/");

// Gives each listed field the tag followed by a running number, so every field differs from the
// others and from the fields built with another tag. Location gets a bare LF and notes a CRLF, so
// the tests can check that line breaks survive.
ProtocolTexts Distinct(const QString& tag) {
  ProtocolTexts t;
  int n = 0;
  for (QString* s : {&t.eventName, &t.organizer, &t.locationText, &t.street, &t.postalCode, &t.city, &t.period,
                     &t.notes, &t.measuringCompany, &t.signatory, &t.contact, &t.paTeam, &t.paText})
    *s = tag + QString::number(++n);
  t.locationText += QStringLiteral("\nsecond line");
  t.notes += QStringLiteral("\r\n20:00 doors");
  return t;
}

TEST(ProtocolEntry, WritesExactlyTheTwelveRecordTextsAndKeepsLineBreaks) {
  auto d = report_test::Concert();
  // Fields that are not protocol texts are taken before applying, so the checks below can show
  // they stay unchanged.
  const QString calText = d->GetCalText(), vorschrift = d->GetVorschrift(), limitText = d->GetLimitText();
  const int values = d->GetWerteAnzahl();
  const ProtocolTexts t = Distinct(QStringLiteral("x"));
  t.applyTo(*d);
  // Reading the texts back from the record must give exactly what was applied, line breaks
  // included.
  EXPECT_EQ(ProtocolTexts::fromRecord(*d), t);
  EXPECT_EQ(d->GetVeranstaltung(), t.eventName);
  EXPECT_EQ(d->GetVeranstalter(), t.organizer);
  EXPECT_EQ(d->GetLocationText(), t.locationText);
  EXPECT_EQ(d->GetAdresse(), t.street);
  EXPECT_EQ(d->GetPLZ(), t.postalCode);
  EXPECT_EQ(d->GetORT(), t.city);
  EXPECT_EQ(d->GetZeitraum(), t.period);
  EXPECT_EQ(d->GetHinweisText(), t.notes);
  EXPECT_EQ(d->GetMessFirma(), t.measuringCompany);
  EXPECT_EQ(d->GetUnterzeichner(), t.signatory);
  EXPECT_EQ(d->GetPAKontakt(), t.contact);
  EXPECT_EQ(d->GetPATeam(), t.paTeam);
  EXPECT_EQ(d->GetPAText(), t.paText);
  // Nothing else of the record moves.
  EXPECT_EQ(d->GetCalText(), calText);
  EXPECT_EQ(d->GetVorschrift(), vorschrift);
  EXPECT_EQ(d->GetLimitText(), limitText);
  EXPECT_EQ(d->GetWerteAnzahl(), values);
}

// The PA import takes measuring company, signatory, contact, PA team and PA text. The event import
// takes every other field. kImportAll takes both sets of fields. Each expected value is built from
// those groups.
TEST(ProtocolEntry, ImportTakesEachKindsFieldsAndNothingElse) {
  const ProtocolTexts mine = Distinct(QStringLiteral("mine"));
  const ProtocolTexts other = Distinct(QStringLiteral("other"));
  struct Case {
    int kind;
    bool event, pa;
  } cases[] = {{kImportPa, false, true}, {kImportEvent, true, false}, {kImportAll, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ProtocolTexts t = mine;
    t.importFrom(other, c.kind);
    ProtocolTexts expected = mine;
    if (c.event) {
      ProtocolTexts e = other;
      e.measuringCompany = mine.measuringCompany; e.signatory = mine.signatory; e.contact = mine.contact;
      e.paTeam = mine.paTeam; e.paText = mine.paText;
      if (!c.pa) expected = e;
      else expected = other;
    } else if (c.pa) {
      expected.measuringCompany = other.measuringCompany; expected.signatory = other.signatory;
      expected.contact = other.contact; expected.paTeam = other.paTeam; expected.paText = other.paText;
    }
    EXPECT_EQ(t, expected);
  }
}

TEST(ProtocolEntry, ImportPreviewAndLoadFromRealFiles) {
  // Sets the current language, because the single-argument MainText calls below and the preview
  // texts follow it.
  texts::SetCurrentLangId(texts::kEnglish);
  // A plain file: its event, start, place and PA text, each kind with its own parts.
  ImportPreview pa = importPreview(kData + "concert.rvm", kImportPa);
  ASSERT_TRUE(pa.importable);
  EXPECT_TRUE(pa.text.startsWith("concert.rvm\nHarbour Nights\nStart: ")) << pa.text.toStdString();
  EXPECT_TRUE(pa.text.contains("Line array left/right"));
  EXPECT_FALSE(pa.text.contains("Hafenstraße 12"));
  ImportPreview ev = importPreview(kData + "concert.rvm", kImportEvent);
  EXPECT_TRUE(ev.text.contains("Open-air stage north\nHafenstraße 12\n20457 Hamburg"));
  EXPECT_FALSE(ev.text.contains("Line array"));
  // A protected file says so and shows nothing of its contents.
  ImportPreview enc = importPreview(kData + "concert_enc.rvm", kImportAll);
  EXPECT_TRUE(enc.text.contains(texts::MainText(texts::id::kFileProtected)));
  EXPECT_FALSE(enc.text.contains("Harbour Nights"));
  // Not a measurement file, or one that cannot be read.
  QTemporaryDir dir;
  QFile junk(dir.filePath("junk.rvm"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write("not a measurement");
  junk.close();
  // A text file, a file with arbitrary content and a missing file are all rejected; the README
  // case also shows the "please select a file" text.
  for (const QString& f : {kData + "README.md", dir.filePath("junk.rvm"), dir.filePath("missing.rvm")}) {
    SCOPED_TRACE(f.toStdString());
    EXPECT_FALSE(importPreview(f, kImportAll).importable);
  }
  EXPECT_EQ(importPreview(kData + "README.md", kImportAll).text, texts::MainText(texts::id::kPleaseSelectFile));

  // Loading for the import asks for the password of the protected file; a wrong one imports nothing.
  ProtocolTexts t = Distinct(QStringLiteral("keep"));
  record::ScriptedQuestions wrong;
  wrong.passwords = {QStringLiteral("wrong")};
  EXPECT_FALSE(loadImportTexts(kData + "concert_enc.rvm", &wrong, t));
  EXPECT_EQ(t, Distinct(QStringLiteral("keep")));
  record::ScriptedQuestions right;
  right.passwords = {QStringLiteral("harbour")};
  ASSERT_TRUE(loadImportTexts(kData + "concert_enc.rvm", &right, t));
  EXPECT_EQ(t.eventName, "Harbour Nights");
  EXPECT_EQ(t.signatory, "Erika Mustermann");
}

// The third constructor argument is the minimum password length: 5 when passwords are forced, 2
// otherwise. The cases show: a repetition that differs only in case is accepted; an empty password
// passes unless forced; a 60 dB deviation is not taken as a check; with passwords off, the fields
// are ignored.
TEST(EndOfMeasurement, DoneFollowsCheckAndPasswordRules) {
  struct Case {
    const char* what;
    bool allow, force;
    bool demanded, skip;
    double checkDeviation;  // < 0: no check made
    const char* pw;
    const char* repeat;
    bool done;
  } cases[] = {
      {"check not demanded", true, false, false, false, -1, "", "", true},
      {"demanded, neither skipped nor made", true, false, true, false, -1, "", "", false},
      {"demanded and skipped", true, false, true, true, -1, "", "", true},
      {"demanded and made", true, false, true, false, 0.4, "", "", true},
      {"a 60 dB deviation is no check", true, false, true, false, 60, "", "", false},
      {"forced: no password", true, true, false, false, -1, "", "", false},
      {"forced: four characters", true, true, false, false, -1, "abcd", "abcd", false},
      {"forced: five characters twice", true, true, false, false, -1, "abcde", "abcde", true},
      {"repetition differs in case only", true, true, false, false, -1, "Abcde", "aBCDE", true},
      {"repetition differs", true, false, false, false, -1, "abcde", "abcdf", false},
      {"one character would leave the file plain", true, false, false, false, -1, "a", "a", false},
      {"two characters encipher", true, false, false, false, -1, "ab", "ab", true},
      {"passwords off: fields ignored", false, true, false, false, -1, "a", "b", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EndOfMeasurementModel m(c.allow, c.force, c.force ? 5 : 2);
    m.SetForceKal(c.demanded);
    if (c.skip) m.SetSkip(true);
    // A negative deviation means no check was made, so the call is left out.
    if (c.checkDeviation >= 0) m.SetKalDone(At("2026-06-20T23:10:00"), c.checkDeviation);
    m.SetPasswords(QString::fromUtf8(c.pw), QString::fromUtf8(c.repeat));
    EXPECT_EQ(m.DoneAllowed(), c.done);
  }
}

// Skip confirmation is needed only when the check is demanded, a skip is set and no check has been
// made. SetKalDone rejects a zero time and a deviation of -50, and accepts -0.3.
TEST(EndOfMeasurement, CheckResultAndSkipConfirmation) {
  EndOfMeasurementModel m(true, false, 2);
  m.SetForceKal(true);
  EXPECT_FALSE(m.NeedsSkipConfirmation());
  m.SetSkip(true);
  EXPECT_TRUE(m.NeedsSkipConfirmation());
  EXPECT_FALSE(m.SetKalDone(0, 0.2));                          // no time
  EXPECT_FALSE(m.SetKalDone(At("2026-06-20T23:10:00"), -50));  // implausible
  EXPECT_FALSE(m.checkMade());
  EXPECT_TRUE(m.SetKalDone(At("2026-06-20T23:10:00"), -0.3));
  EXPECT_TRUE(m.checkMade());
  EXPECT_DOUBLE_EQ(m.checkDeviation(), -0.3);
  EXPECT_FALSE(m.NeedsSkipConfirmation());  // once made, nothing is skipped
  m.SetPasswords(QStringLiteral("secret"), QStringLiteral("SECRET"));
  // GetPW returns the first entry as typed, not the repetition.
  EXPECT_EQ(m.GetPW(), "secret");
  EndOfMeasurementModel off(false, false, 2);
  off.SetPasswords(QStringLiteral("secret"), QStringLiteral("secret"));
  // With passwords not allowed, GetPW stays empty even for matching entries.
  EXPECT_TRUE(off.GetPW().isEmpty());
}

TEST(Viewer, MarksFollowEachJudgedRealLimitAndClipping) {
  auto d = report_test::BaseRecord();
  d->SetProtStatus(2, 1, 2);  // Leq and peak judged, short Leq for information only
  const double rLeq = d->GetRealLeqLimit(), rLeqK = d->GetRealLeqKLimit(), rPeak = d->GetRealPeakLimit();
  const TDateTime t0 = At("2026-06-20T20:00:00");
  // Limits are compared strictly: 0.01 below the real Leq limit gives no mark and 0.01 above gives
  // one. A non-zero sixth argument (240 or 1) marks clipping, and several marks combine by bitwise
  // or.
  std::vector<engine::TSaveIT6> v = {
      report_test::Value(1, t0, rLeq - 0.01, 80, 120),         // just below: no mark
      report_test::Value(2, t0, rLeq + 0.01, 80, 120),         // Leq
      report_test::Value(3, t0, 80, rLeqK + 5, 120),           // short Leq not judged
      report_test::Value(4, t0, 80, 80, rPeak + 0.01),         // peak
      report_test::Value(5, t0, 80, 80, 120, 240),             // clipped
      report_test::Value(6, t0, rLeq + 1, 80, rPeak + 1, 1),   // all at once
  };
  const auto marks = BuildMarkList(*d, v);
  const std::vector<std::uint32_t> expected = {0, kMarkLeq, 0, kMarkPeak, kMarkClip, kMarkLeq | kMarkPeak | kMarkClip};
  EXPECT_EQ(marks, expected);
  d->SetProtStatus(2, 2, 2);
  // Once the short Leq is judged as well, the same value 3 is marked with kMarkLeqK.
  EXPECT_EQ(BuildMarkList(*d, v)[2], kMarkLeqK);
}

TEST(Viewer, MarkedRunsAndHourJumps) {
  std::vector<std::uint32_t> marks(60, 0);
  for (int i : {10, 11, 12, 40}) marks[i] = kMarkPeak;
  struct Case {
    int from, next, previous;
  } cases[] = {{0, 10, 0}, {10, 40, 10}, {11, 40, 11}, {40, 40, 10}, {41, 41, 40}, {59, 59, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(NextMarked(marks, c.from), c.next);
    EXPECT_EQ(PreviousMarked(marks, c.from), c.previous);
  }
  // From 41: back to the run of 40, from there to the run of 10.
  EXPECT_EQ(PreviousMarked(marks, PreviousMarked(marks, 41)), 10);
  // Values every 60 s; the first shown value 15 min past the hour.
  EXPECT_EQ(StepToNextHour(900, 60), 45);
  EXPECT_EQ(StepToThisHour(900, 60), -15);
  EXPECT_EQ(StepToThisHour(0, 60), -60);
  EXPECT_EQ(StepOneHour(1), 3600);
  EXPECT_EQ(StepOneHour(0), 0);
}

TEST(Viewer, ClippedTimeText) {
  struct Case {
    int count;
    const char* text;
  } cases[] = {{0, "---"}, {240, "5.0 ms"}, {2400, "50 ms"}, {9600, "0.20 s"}, {48000 * 3, "3.00 s"}};
  for (const Case& c : cases) EXPECT_EQ(ClipTimeText(c.count), QString::fromUtf8(c.text)) << c.count;
  // The optional separator replaces the decimal point.
  EXPECT_EQ(ClipTimeText(240, QLatin1Char(',')), "5,0 ms");
}

TEST(Viewer, DaysOfAMeasurementAcrossMidnight) {
  // A measurement running from 22:00 to 02:00 covers both calendar days, in order.
  const auto night = MeasurementDays(At("2026-06-20T22:00:00"), At("2026-06-21T02:00:00"));
  ASSERT_EQ(night.size(), 2u);
  EXPECT_EQ(night[0], QDate(2026, 6, 20));
  EXPECT_EQ(night[1], QDate(2026, 6, 21));
  EXPECT_EQ(MeasurementDays(At("2026-06-20T20:00:00"), At("2026-06-20T23:00:00")).size(), 1u);
  // A measurement without a stop time (still running) covers its start day.
  EXPECT_EQ(MeasurementDays(At("2026-06-20T20:00:00"), 0).size(), 1u);
}

TEST(Viewer, OverviewColumnsKeepTheHighestLevelsAndTheirMarks) {
  const TDateTime t0 = At("2026-06-20T20:00:00");
  std::vector<engine::TSaveIT6> v;
  // Leq cycles 80 to 89 over each run of ten values, and only value 57 has its peak raised to 140.
  for (int i = 0; i < 100; ++i) v.push_back(report_test::Value(i + 1, t0 + i * kMinute, 80 + i % 10, 85, 100 + (i == 57 ? 40 : 0)));
  std::vector<std::uint32_t> marks(100, 0);
  marks[57] = kMarkPeak;
  // 100 values in 10 columns gives ten values per column, so each column keeps 89 as its highest
  // Leq. Value 57 falls in column 5, which alone takes its peak and its mark. No values give no
  // columns.
  const auto cols = BuildOverview(v, marks, 10);
  ASSERT_EQ(cols.size(), 10u);
  for (int c = 0; c < 10; ++c) {
    EXPECT_DOUBLE_EQ(cols[c].leq, 89);
    EXPECT_EQ(cols[c].marks, c == 5 ? kMarkPeak : 0u);
  }
  EXPECT_DOUBLE_EQ(cols[5].peak, 140);
  EXPECT_TRUE(BuildOverview({}, {}, 10).empty());
}

}  // namespace
}  // namespace report
