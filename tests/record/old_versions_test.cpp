// Files of earlier layouts, built byte by byte from their layout tables by
// tests/data/record/make_fixtures.py, are converted into the current record.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cmath>

#include "engine/clock.h"
#include "record/daten.h"
#include "record/file_cipher.h"
#include "record/questions.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "test_util.h"

using namespace record;

namespace {

constexpr double kStart = 46000.75;
// Times are counted in days, so kMin is one minute (1/1440 day) and kStart + 60 * kMin is one hour
// after the start.
constexpr double kMin = 1.0 / 1440.0;

// German is set because loaded texts and question texts are compared with their German wording;
// the fixed clock keeps loads independent of the real time.
struct OldFileTest : ::testing::Test {
  void SetUp() override { texts::SetCurrentLangId(texts::kGerman); }
  engine::ManualClock clock{1780315200000LL, 0};
};

}  // namespace

TEST_F(OldFileTest, Version12TakesEveryFieldFromItsOwnOffsets) {
  TDaten d(&clock);
  d.SetMessDauer(7);  // fields the old layout lacks keep the record's values
  ASSERT_EQ(d.LoadFromFile(fixture("v12.rvm"), kLoadFull), kLoadOk);
  const auto h = d.GetHeader();
  const auto& x = h.theData;
  // A version-12 file reads back as 13, the layout the record is held in after conversion.
  EXPECT_EQ(+x.Version, 13);
  EXPECT_EQ(+x.start, kStart);
  EXPECT_EQ(+x.LIMITLEQ, 98);
  EXPECT_EQ(+x.LIMITPEAK, 133);
  EXPECT_EQ(+x.kalVal, 4.25);
  EXPECT_EQ(+x.offValNach, 0.5);
  EXPECT_EQ(+x.offValVor, 0.25);
  EXPECT_EQ(+x.korrTimeZ, kStart - 0.3);
  EXPECT_EQ(+x.korrEMess, kStart - 0.2);
  EXPECT_EQ(+x.korrA, 1.5);
  EXPECT_EQ(+x.korrC, 2.5);
  EXPECT_EQ(+x.KORRF, 3.5);
  EXPECT_EQ(+x.KORRTYP, 2);
  EXPECT_EQ(+x.MAXVAL, 101.0);
  EXPECT_EQ(+x.WARNPEAK, 129);
  EXPECT_EQ(+x.WARNLEQ, 93);
  EXPECT_EQ(+x.leqKWarn, 93u);
  EXPECT_EQ(+x.LEQMaxVal, 97.5);
  EXPECT_EQ(+x.PEAKMaxVal, 131.5);
  EXPECT_EQ(+x.LEQKMaxVal, 99.5);
  EXPECT_EQ(+x.GRANGE, 90 | 0x700);
  EXPECT_EQ(+x.GTOP, 130);
  EXPECT_EQ(+x.PEAKWERTE, 2);
  EXPECT_EQ(+x.RVVERSION, (1LL << 48) | (2LL << 32) | (3LL << 16) | 4);
  EXPECT_EQ(VersionIdToText(x.RVVERSION), "1.2.3.4");
  EXPECT_EQ(+x.CalValVMic, 128.5);
  EXPECT_EQ(+x.NachKomma, 1);
  EXPECT_EQ(+x.MessDauerFree, 99);
  EXPECT_EQ(+x.LEQFull, 94.5);
  EXPECT_EQ(+x.LimitLeqK, 97.0);
  // Status bits 1, 4 and 32, together 37.
  EXPECT_EQ(+x.ProtokollStatus, 1 | 4 | 32);
  EXPECT_EQ(+x.KalGain, 3);
  EXPECT_EQ(+x.statusInfo, 2);
  EXPECT_EQ(+x.minSPLKorr, -55);
  EXPECT_EQ(+x.kalRefSpl, -1.0);
  EXPECT_EQ(+x.offNRefSpl, -1.0);
  EXPECT_EQ(h.Ort, "Köln");
  EXPECT_EQ(h.KALOFF, "Prüfgerät");
  EXPECT_EQ(h.myOwnName, "C:/alt.rvm");
  // Lists are indexed from zero, so index 4 is the fifth value, whose id is 5.
  ASSERT_EQ(d.GetWerteAnzahl(), 5);
  EXPECT_EQ(+d.GetWert(4).leq, 95.0);
  EXPECT_EQ(+d.GetWert(4).id, 5);
  ASSERT_EQ(d.GetNumBlocks(), 2);
  TBlockDaten7 b;
  d.GetBlock(1, b);
  EXPECT_EQ(+b.leqK, 93.0);
  EXPECT_EQ(b.remark.str(), "---");
  ASSERT_EQ(d.GetSmsCount(), 2);
  EXPECT_EQ(d.GetSms(1).meldung, "Grenzwert Leq überschritten");
}

TEST_F(OldFileTest, Version12AsksToSaveAndSavingWritesTheCurrentLayout) {
  QTemporaryDir dir;
  const QString file = dir.filePath("alt.rvm");
  ASSERT_TRUE(QFile::copy(fixture("v12.rvm"), file));
  ScriptedQuestions q;
  // kAnswerLeft is the save button the test checks below, so the converted record is written back
  // over the copy.
  q.answers = {kAnswerLeft};
  TDaten d(&clock);
  ASSERT_EQ(d.LoadFromFile(file, kLoadFull, &q), kLoadOk);
  ASSERT_EQ(q.asked.size(), 1);
  // The question text is the German message with %s replaced by the full file path.
  EXPECT_EQ(q.asked[0].text, texts::MainText(texts::id::kFileUpdated, texts::kGerman).replace("%s", file));
  EXPECT_EQ(q.asked[0].title, texts::MainText(texts::id::kProgramName, texts::kGerman));
  EXPECT_EQ(q.asked[0].left, texts::MainText(texts::id::kSave, texts::kGerman));
  const QByteArray saved = readAll(file);
  std::int32_t version;
  // The first four bytes of a saved image hold the version as an int32; 13 shows the current
  // layout was written.
  std::memcpy(&version, saved.constData(), 4);
  EXPECT_EQ(version, 13);
  TDaten again(&clock);
  ScriptedQuestions none;
  // The file is already current, so the second load asks nothing.
  ASSERT_EQ(again.LoadFromFile(file, kLoadFull, &none), kLoadOk);
  EXPECT_TRUE(none.asked.isEmpty());
  EXPECT_EQ(again.GetWerteAnzahl(), 5);
  EXPECT_EQ(again.GetSmsCount(), 2);

  // Declining leaves the old file as it was.
  const QString other = dir.filePath("alt2.rvm");
  ASSERT_TRUE(QFile::copy(fixture("v12.rvm"), other));
  ScriptedQuestions no;
  // kAnswerRight declines, and the file keeps the fixture's bytes one for one.
  no.answers = {kAnswerRight};
  TDaten keep(&clock);
  ASSERT_EQ(keep.LoadFromFile(other, kLoadFull, &no), kLoadOk);
  EXPECT_EQ(readAll(other), readAll(fixture("v12.rvm")));
}

TEST_F(OldFileTest, EncipheredOldFileStaysEncipheredWhenSavedAfterConversion) {
  QTemporaryDir dir;
  const QString file = dir.filePath("alt.rvm");
  // The v12 image enciphered with a password; the load is given that password and an answer to
  // save.
  ASSERT_TRUE(writeAll(file, EncipherMeasurement(readAll(fixture("v12.rvm")), "geheim")));
  ScriptedQuestions q;
  q.passwords = {QStringLiteral("geheim")};
  q.answers = {kAnswerLeft};
  TDaten d(&clock);
  ASSERT_EQ(d.LoadFromFile(file, kLoadFull, &q), kLoadOk);
  const QByteArray saved = readAll(file);
  quint32 marker;
  std::memcpy(&marker, saved.constData(), 4);
  // The saved file starts with the cipher marker instead of a version, so the save kept the
  // encipherment.
  EXPECT_EQ(marker, kCipherMarker);
  bool ok = false;
  const QByteArray plain = DecipherMeasurement(saved, "geheim", &ok);
  ASSERT_TRUE(ok);
  // The plain image starts with 13 as four little-endian bytes: 0x0d, 0, 0, 0.
  EXPECT_EQ(plain.left(4), QByteArray("\x0d\x00\x00\x00", 4));
}

TEST_F(OldFileTest, Versions10And11TakeTheCommonPrefixAndTheirBlocks) {
  {
    TDaten d(&clock);
    ASSERT_EQ(d.LoadFromFile(fixture("v11.rvm"), kLoadFull), kLoadOk);
    const auto x = d.GetHeader().theData;
    EXPECT_EQ(+x.LIMITLEQ, 97);
    EXPECT_EQ(+x.LimitLeqK, 96.0);  // version 11 carries its own short-Leq limit
    EXPECT_EQ(+x.leqKWarn, 92u);
    EXPECT_EQ(+x.kalRefSpl, -1.0);
    EXPECT_EQ(+x.ProtokollStatus, 5);
    EXPECT_EQ(d.GetSmsCount(), 0);  // events after the values are not read
    ASSERT_EQ(d.GetNumBlocks(), 2);
    TBlockDaten7 b;
    d.GetBlock(1, b);
    EXPECT_EQ(+b.id, 2);
    EXPECT_EQ(+b.valDif, 1);
    EXPECT_EQ(+b.leq, 97.5);
    EXPECT_EQ(+b.leqK, -1.0);
    EXPECT_EQ(+b.clipCount, 5);
    // One hour after the start: 60 minutes of 1/1440 day each.
    EXPECT_EQ(+b.ende, kStart + 60 * kMin);
    ASSERT_EQ(d.GetWerteAnzahl(), 3);
    EXPECT_EQ(+d.GetWert(2).leq, 90.0);
  }
  {
    TDaten d(&clock);
    ASSERT_EQ(d.LoadFromFile(fixture("v10.rvm"), kLoadFull), kLoadOk);
    const auto x = d.GetHeader().theData;
    EXPECT_EQ(+x.LimitLeqK, 97.0);  // takes the Leq limit
    ASSERT_EQ(d.GetNumBlocks(), 1);
    TBlockDaten7 b;
    d.GetBlock(0, b);
    EXPECT_EQ(+b.id, 7);
    EXPECT_EQ(+b.valDif, 2);
    // 95.25 is exactly representable in a double, so an exact comparison holds after conversion.
    EXPECT_EQ(+b.leq, 95.25);  // from 80-bit extended precision
    EXPECT_EQ(b.remark.str(), "Delta: 0.1%");
    EXPECT_EQ(d.GetWerteAnzahl(), 2);
  }
}

TEST_F(OldFileTest, FixedStringVersions) {
  struct Case {
    const char* file;
    int version;
  };
  // Layouts 4 to 9 are all checked against one set of values, with branches below for fields that
  // appeared in later versions.
  for (const Case c : {Case{"v9.rvm", 9}, Case{"v8.rvm", 8}, Case{"v7.rvm", 7}, Case{"v5.rvm", 5}, Case{"v4.rvm", 4}}) {
    SCOPED_TRACE(c.file);
    TDaten d(&clock);
    // Set before loading so the version-4 case can show that a field its layout lacks keeps this
    // value.
    d.SetVorschrift("vorher");
    ASSERT_EQ(d.LoadFromFile(fixture(c.file), kLoadFull), kLoadOk);
    const auto h = d.GetHeader();
    const auto& x = h.theData;
    EXPECT_EQ(+x.Version, 13);
    EXPECT_EQ(+x.start, kStart);
    EXPECT_EQ(h.Soundkarte, "Soundkarte alt");
    EXPECT_EQ(h.Ort, "München");
    EXPECT_EQ(h.Plz, "80331");
    // Lines of a multi-line text are joined with "\r\n".
    EXPECT_EQ(h.LocationText, "Halle 3\r\nBühne links");
    EXPECT_EQ(h.Veranstaltung, "Stadtfest");
    EXPECT_EQ(h.Verantwortlicher, "Lärm GmbH");
    EXPECT_EQ(+x.LIMITLEQ, 96);
    EXPECT_EQ(+x.LIMITPEAK, 131);
    EXPECT_EQ(h.KALTEXT, "Kalibrator\r\nTyp 4231");
    // KALOFF receives the same text as KALTEXT, and the three correction texts receive one shared
    // text.
    EXPECT_EQ(h.KALOFF, h.KALTEXT);
    EXPECT_EQ(+x.kalVal, 5.0);
    EXPECT_EQ(+x.korrA, 1.0);
    EXPECT_EQ(+x.korrC, 2.0);
    EXPECT_EQ(+x.KORRF, 0.0);
    EXPECT_EQ(h.textKorrIA, "Korrektur\r\nzweite");  // an empty line in between is skipped
    EXPECT_EQ(h.textKorrIC, h.textKorrIA);
    EXPECT_EQ(h.textKorrIF, h.textKorrIA);
    EXPECT_EQ(h.LimitText, "Grenze\r\nZeile 2");
    EXPECT_EQ(h.HINWEIS, "Hinweis 1\r\nHinweis 2");
    EXPECT_EQ(h.PA, "Line Array");
    EXPECT_EQ(h.KORMESSPos, "Mischpult");
    EXPECT_EQ(h.myOwnName, "C:/Messung.rvm");
    EXPECT_EQ(+x.MAXVAL, 102.0);
    EXPECT_EQ(+x.WARNPEAK, 129);
    EXPECT_EQ(+x.WARNLEQ, 93);
    EXPECT_EQ(+x.LEQMaxVal, 97.25);
    EXPECT_EQ(+x.PEAKWERTE, 2);
    EXPECT_EQ(+x.CalValVMic, 129.0);
    EXPECT_EQ(h.COPYDATAFROM, "daten.rvm");
    EXPECT_EQ(+x.offTimeVor, 0.0);
    EXPECT_EQ(+x.minSPLKorr, -60);
    EXPECT_EQ(+x.kalRefSpl, -1.0);
    EXPECT_EQ(+x.korrTimeA, kStart - 0.25);
    // Versions 7 and later carry the regulation text, the peak maximum in dB and the later version
    // id.
    if (c.version >= 7) {
      EXPECT_EQ(h.Verordnung, "Eigene Regel");
      EXPECT_EQ(+x.korrTimeZ, kStart - 0.25);
      EXPECT_EQ(+x.PEAKMaxVal, 132.5);
      EXPECT_EQ(+x.NachKomma, 1);
      EXPECT_EQ(+x.LEQFull, 93.5);
      EXPECT_EQ(+x.COPYSTATE, 3);
      EXPECT_EQ(+x.RVVERSION, (1LL << 48) | (5LL << 16));
    } else {
      // The peak maximum was a linear amplitude: 20 log10(100) + kalVal + korrC.
      EXPECT_DOUBLE_EQ(+x.PEAKMaxVal, 40.0 + 5.0 + 2.0);
      EXPECT_EQ(+x.korrTimeC, 0.0);
      EXPECT_EQ(+x.korrEMess, kStart - 0.25);
      EXPECT_EQ(+x.NachKomma, 0);
      EXPECT_EQ(+x.LEQFull, 0.0);
    }
    if (c.version == 5) {
      EXPECT_EQ(h.Verordnung, texts::MainText(texts::id::kOwnSetting, texts::kGerman));  // MODUSID 1
    }
    if (c.version == 4) {
      EXPECT_EQ(h.Verordnung, "vorher");
      // Version 4 has no program version, so the current program's id is filled in.
      EXPECT_EQ(+x.RVVERSION, ProgramVersionId());
      EXPECT_EQ(+x.COPYSTATE, 3);
    }
    // Events are read from version 8 on; earlier versions load none, and versions 5 to 7 expect
    // status 37.
    if (c.version >= 8) {
      EXPECT_EQ(+x.ProtokollStatus, 5);
      ASSERT_EQ(d.GetSmsCount(), 1);
      EXPECT_EQ(d.GetSms(0).meldung, "Grenzwert überschritten");
    } else {
      EXPECT_EQ(d.GetSmsCount(), 0);
      if (c.version >= 5) {
        EXPECT_EQ(+x.ProtokollStatus, 37);
      }
    }
    ASSERT_EQ(d.GetWerteAnzahl(), 3);
    const auto v = d.GetWert(2);
    EXPECT_EQ(+v.id, 3);
    EXPECT_EQ(+v.leq, 87.0);
    EXPECT_EQ(+v.LeqK, 92.0);
    EXPECT_EQ(+v.Peak, 122.0);
    EXPECT_EQ(+v.clipCount, 2);
    ASSERT_EQ(d.GetNumBlocks(), 2);
    TBlockDaten7 b;
    d.GetBlock(1, b);
    EXPECT_EQ(+b.leqK, -1.0);
    EXPECT_EQ(+b.LeqKHighTime, 0.0);
    // Versions up to 5 hold different blocks from 7 to 9, so ids 2 and 8 tell which block layout
    // was read.
    if (c.version <= 5) {
      EXPECT_EQ(+b.id, 2);
      EXPECT_EQ(+b.leq, 95.5);
      EXPECT_EQ(+b.dBCMax, 130.0);
      EXPECT_EQ(b.remark.str(), "alt");
    } else {
      EXPECT_EQ(+b.id, 8);
      EXPECT_EQ(+b.valDif, 2);
      EXPECT_EQ(+b.leq, 96.25);
      EXPECT_EQ(+b.dBCMax, 131.0);
    }
  }
}

// A silent header load reads no values or events and sets both counts to zero, even though the
// files hold lists.
TEST_F(OldFileTest, HeaderOnlyLoadOfOldLayoutsReadsNoLists) {
  for (const char* f : {"v12.rvm", "v11.rvm", "v8.rvm", "v4.rvm"}) {
    TDaten d(&clock);
    ASSERT_EQ(d.LoadFromFile(fixture(f), kLoadHeaderSilent), kLoadOk) << f;
    EXPECT_EQ(d.GetWerteAnzahl(), 0) << f;
    EXPECT_EQ(+d.GetHeader().theData.NumWerte, 0) << f;
    EXPECT_EQ(+d.GetHeader().theData.NumSMS, 0) << f;
    EXPECT_TRUE(d.GetNoData());
  }
}
