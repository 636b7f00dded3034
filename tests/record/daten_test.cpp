// The measurement record's rules: defaults, validity checks, lists, labels and the derived values.

#include <gtest/gtest.h>

#include <thread>

#include "engine/clock.h"
#include "record/daten.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "test_util.h"

using namespace record;

namespace {

// 2026-06-01 12:00:00 UTC, zone offset 0.
constexpr std::int64_t kNowMs = 1780315200000LL;

// Builds a value with the given id, time and levels. Every other field keeps the default of
// TSaveIT6.
TSaveIT6 value(int id, TDateTime t, double leq, double leqK = 80.0, double peak = 120.0) {
  TSaveIT6 v;
  v.id = id;
  v.TimeStamp = t;
  v.leq = leq;
  v.LeqK = leqK;
  v.Peak = peak;
  return v;
}

// Each test starts from the record d, reinitialised in SetUp with German texts and the fixed
// clock.
class DatenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    texts::SetCurrentLangId(texts::kGerman);
    d.InitValues();
  }
  engine::ManualClock clock{kNowMs, 0};
  TDaten d{&clock};
};

}  // namespace

TEST_F(DatenTest, NewRecordCarriesTheDefaults) {
  const auto h = d.GetHeader();
  EXPECT_EQ(+h.theData.Version, 13);
  // The filters default to C for the peak and to A for both Leq values.
  EXPECT_EQ(d.GetFilter(kMessPeak), kFilterC);
  EXPECT_EQ(d.GetFilter(kMessLeq), kFilterA);
  EXPECT_EQ(d.GetFilter(kMessLeqK), kFilterA);
  EXPECT_EQ(d.GetMaxLEQ(), 99);
  EXPECT_EQ(d.GetMaxPeak(), 134);
  EXPECT_EQ(d.GetWarnPeak(), 128);
  EXPECT_EQ(d.GetWarnLEQ(), 94);
  EXPECT_EQ(d.GetLEQDauer(), 1800);
  EXPECT_EQ(d.GetLEQKurzDauer(), 10);
  EXPECT_EQ(d.GetPeakWerte(), 1680);
  EXPECT_EQ(d.GetGraRange(), 100);
  EXPECT_EQ(d.GetGraGap(), 140);
  EXPECT_EQ(d.GetMinKorrSpl(), -60);
  EXPECT_EQ(d.GetKorrArt(), -1);
  EXPECT_DOUBLE_EQ(d.GetSplRef(kRefCalibration), -1.0);
  EXPECT_DOUBLE_EQ(d.GetCalTime(), -1.0);  // ClearCal marks "no calibration"
  // KALTEXT is the German text for not done, because SetUp chose German. KALOFF starts equal to
  // it.
  EXPECT_EQ(h.KALTEXT, texts::MainText(texts::id::kNotDone, texts::kGerman));
  EXPECT_EQ(h.KALOFF, h.KALTEXT);
  EXPECT_EQ(h.Soundkarte, "---");
  EXPECT_EQ(h.PA, "---");
  EXPECT_EQ(h.Plz, "");
  EXPECT_EQ(d.GetStatus(), kStatusEmpty);
  bool a, b, c;
  d.GetFlags(a, b, c);
  EXPECT_TRUE(a && b && c);
}

// InitValues clears the event name but keeps the regulation and the limit text.
TEST_F(DatenTest, InitValuesKeepsRegulationAndLimitText) {
  d.SetVorschrift("DIN 15905-5");
  d.SetLimitText("99 dB(A)");
  d.SetVeranstaltung("Konzert");
  d.InitValues();
  EXPECT_EQ(d.GetVorschrift(), "DIN 15905-5");
  EXPECT_EQ(d.GetLimitText(), "99 dB(A)");
  EXPECT_EQ(d.GetVeranstaltung(), "");
}

// Each case changes one field of a fresh header and passes it through SetHeader on another record;
// ok checks the repaired value. Negative DAUERLEQ values, even INT32_MIN, are kept. GRANGE keeps
// its flag bits while its range is replaced. When either the calibration or a check time or value
// is invalid, both are reset to 0.
TEST_F(DatenTest, CheckValuesRepairsOutOfRangeFieldsOnSetDaten) {
  struct Case {
    const char* what;
    void (*set)(TSaveData13&);
    bool (*ok)(const TSaveData13&);
  };
  const Case cases[] = {
      {"LIMITLEQ 200", [](TSaveData13& x) { x.LIMITLEQ = 200; }, [](const TSaveData13& x) { return x.LIMITLEQ == 100; }},
      {"LIMITPEAK 20", [](TSaveData13& x) { x.LIMITPEAK = 20; }, [](const TSaveData13& x) { return x.LIMITPEAK == 135; }},
      {"DAUERLEQ 30", [](TSaveData13& x) { x.DAUERLEQ = 30; }, [](const TSaveData13& x) { return x.DAUERLEQ == 1800; }},
      {"DAUERLEQ -2", [](TSaveData13& x) { x.DAUERLEQ = -2; }, [](const TSaveData13& x) { return x.DAUERLEQ == -2; }},
      {"DAUERLEQ -1800", [](TSaveData13& x) { x.DAUERLEQ = -1800; }, [](const TSaveData13& x) { return x.DAUERLEQ == -1800; }},
      {"DAUERLEQ INT_MIN", [](TSaveData13& x) { x.DAUERLEQ = INT32_MIN; }, [](const TSaveData13& x) { return x.DAUERLEQ == INT32_MIN; }},
      {"PEAKWERTE 1", [](TSaveData13& x) { x.PEAKWERTE = 1; }, [](const TSaveData13& x) { return x.PEAKWERTE == 1680; }},
      {"WARNPEAK 161", [](TSaveData13& x) { x.WARNPEAK = 161; }, [](const TSaveData13& x) { return x.WARNPEAK == 130; }},
      {"WARNLEQ 10", [](TSaveData13& x) { x.WARNLEQ = 10; }, [](const TSaveData13& x) { return x.WARNLEQ == 95; }},
      {"GRANGE 50 keeps flags", [](TSaveData13& x) { x.GRANGE = 50 | 0x200; }, [](const TSaveData13& x) { return x.GRANGE == (100 | 0x200); }},
      {"GTOP 170", [](TSaveData13& x) { x.GTOP = 170; }, [](const TSaveData13& x) { return x.GTOP == 120; }},
      {"DAUERLEQKURZ 1", [](TSaveData13& x) { x.DAUERLEQKURZ = 1; }, [](const TSaveData13& x) { return x.DAUERLEQKURZ == 10; }},
      {"LimitLeqK NaN", [](TSaveData13& x) { x.LimitLeqK = std::nan(""); }, [](const TSaveData13& x) { return x.LimitLeqK == 100.0; }},
      {"LimitLeqK inf", [](TSaveData13& x) { x.LimitLeqK = INFINITY; }, [](const TSaveData13& x) { return x.LimitLeqK == 100.0; }},
      {"minSPLKorr -20", [](TSaveData13& x) { x.minSPLKorr = -20; }, [](const TSaveData13& x) { return x.minSPLKorr == -60; }},
      {"KALTIME 1 resets value", [](TSaveData13& x) { x.KALTIME = 1; x.kalVal = 3; }, [](const TSaveData13& x) { return x.KALTIME == 0 && x.kalVal == 0; }},
      {"kalVal NaN resets time", [](TSaveData13& x) { x.KALTIME = 46000; x.kalVal = std::nan(""); }, [](const TSaveData13& x) { return x.KALTIME == 0 && x.kalVal == 0; }},
      {"valid calibration kept", [](TSaveData13& x) { x.KALTIME = 46000; x.kalVal = 3.5; }, [](const TSaveData13& x) { return x.KALTIME == 46000 && x.kalVal == 3.5; }},
      {"offTimeVor NaN", [](TSaveData13& x) { x.offTimeVor = std::nan(""); x.offValVor = 1; }, [](const TSaveData13& x) { return x.offTimeVor == 0 && x.offValVor == 0; }},
      {"offTimeNach 0.5", [](TSaveData13& x) { x.offTimeNach = 0.5; x.offValNach = 1; }, [](const TSaveData13& x) { return x.offTimeNach == 0 && x.offValNach == 0; }},
  };
  for (const auto& c : cases) {
    TDaten src(&clock);
    auto h = src.GetHeader();
    c.set(h.theData);
    TDaten dst(&clock);
    dst.SetHeader(h);
    EXPECT_TRUE(c.ok(dst.GetHeader().theData)) << c.what;
  }
}

// AddWert returns the new index or -1 for a negative id, and the header count follows the list. An
// index outside the list gives a value with id -1, time -1 and leq 0. GetBlock outside the list
// returns false and leaves out untouched.
TEST_F(DatenTest, AddWertRefusesNegativeIdsAndKeepsCounts) {
  EXPECT_EQ(d.AddWert(value(-1, 46000, 90)), -1);
  EXPECT_EQ(d.GetWerteAnzahl(), 0);
  EXPECT_EQ(+d.GetHeader().theData.NumWerte, 0);
  EXPECT_EQ(d.AddWert(value(1, 46000, 90)), 0);
  EXPECT_EQ(d.AddWert(value(2, 46000.1, 91)), 1);
  EXPECT_EQ(+d.GetHeader().theData.NumWerte, 2);
  for (int i : {-1, 2}) {
    const auto v = d.GetWert(i);
    EXPECT_EQ(+v.id, -1);
    EXPECT_EQ(+v.TimeStamp, -1.0);
    EXPECT_EQ(+v.leq, 0.0);
  }
  TBlockDaten7 b;
  b.id = -1;
  EXPECT_EQ(d.AddBlock(b), -1);
  b.id = 1;
  b.leq = 93.0;
  EXPECT_EQ(d.AddBlock(b), 0);
  EXPECT_EQ(+d.GetHeader().theData.NumBlock, 1);
  TBlockDaten7 out;
  out.leq = 7.0;
  EXPECT_FALSE(d.GetBlock(1, out));
  EXPECT_EQ(+out.leq, 7.0);  // left untouched
  EXPECT_TRUE(d.GetBlock(0, out));
  EXPECT_EQ(+out.leq, 93.0);
}

// With continuation on, a leq or LeqK of exactly 0 takes the previous value's level. Value 3 (0,
// 0, Peak 125) is stored as 95, 90, 125, because its peak is not zero. The first value has no
// predecessor and is kept as given.
TEST_F(DatenTest, ValueContinuationRepeatsThePreviousLevels) {
  d.SetIsValCont(true);
  d.AddWert(value(1, 46000, 0.0, 1.0, 0.0));  // first value stored unchanged
  EXPECT_EQ(+d.GetWert(0).leq, 0.0);
  d.AddWert(value(2, 46000.1, 95.0, 90.0, 120.0));
  d.AddWert(value(3, 46000.2, 0.0, 0.0, 125.0));
  const auto v = d.GetWert(2);
  EXPECT_EQ(+v.leq, 95.0);
  EXPECT_EQ(+v.LeqK, 90.0);
  EXPECT_EQ(+v.Peak, 125.0);
  d.SetIsValCont(false);
  d.AddWert(value(4, 46000.3, 0.0));
  EXPECT_EQ(+d.GetWert(3).leq, 0.0);
}

// Only a missing level is continued: a measured level below 2 dB, or below 0 as in a dBFS analysis
// without offset, is stored as measured.
TEST_F(DatenTest, ValueContinuationKeepsLowMeasuredLevels) {
  d.SetIsValCont(true);
  d.AddWert(value(1, 46000, 95.0, 90.0, 120.0));
  struct Case {
    double leq, leqK, peak;
  } cases[] = {{1.9, 0.4, 1.0}, {-12.5, -20.0, -3.0}, {0.001, 1.999, -0.001}};
  int id = 2;
  // The levels 1.9, 0.001 and the negative ones are all stored exactly as given; only a level of
  // exactly 0 counts as missing.
  for (const Case& c : cases) {
    d.AddWert(value(id, 46000 + id * 0.1, c.leq, c.leqK, c.peak));
    const auto v = d.GetWert(id - 1);
    EXPECT_EQ(+v.leq, c.leq) << id;
    EXPECT_EQ(+v.LeqK, c.leqK) << id;
    EXPECT_EQ(+v.Peak, c.peak) << id;
    ++id;
  }
}

// A repeat of the same text, ignoring case, within 2 s of the kept event is merged. The repeat at
// 1 s merges, but the one at 2.5 s stays apart although only 1.5 s passed since the merged repeat,
// because the window runs from the kept event. An index outside the list gives the text Invalid
// Id: 7.
TEST_F(DatenTest, EventsWithinTwoSecondsAreMergedIgnoringCase) {
  d.AddSms("Grenzwert überschritten");
  clock.advance(1000);
  d.AddSms("GRENZWERT ÜBERSCHRITTEN");
  EXPECT_EQ(d.GetSmsCount(), 1);
  clock.advance(1500);
  d.AddSms("Grenzwert überschritten");
  EXPECT_EQ(d.GetSmsCount(), 2);
  d.AddSms("Anderer Text");
  EXPECT_EQ(d.GetSmsCount(), 3);
  EXPECT_EQ(+d.GetHeader().theData.NumSMS, 3);
  EXPECT_EQ(d.GetSms(7).meldung, "Invalid Id: 7");
  d.ClearSms();
  EXPECT_EQ(+d.GetHeader().theData.NumSMS, 0);
}

TEST_F(DatenTest, RealLimitsFollowTheNumberOfDecimals) {
  struct Case { int nks; double leqLimit; };
  // The real limit is the whole limit plus half of the last shown decimal: 99 gives 99.5 with 0
  // decimals, 99.05 with 1 and 99.005 with 2. For 3 and 7 decimals it is 99.5 again.
  for (const Case c : {Case{0, 99.5}, Case{1, 99.05}, Case{2, 99.005}, Case{3, 99.5}, Case{7, 99.5}}) {
    d.SetNKS(c.nks);
    EXPECT_DOUBLE_EQ(d.GetRealLeqLimit(), +c.leqLimit) << c.nks;
  }
  d.SetNKS(1);
  d.SetMaxLeqK(97.6);
  // 97.6 is stored as 98, so with one decimal the real LeqK limit is 98.05.
  EXPECT_EQ(d.GetMaxLeqK(), 98);
  EXPECT_DOUBLE_EQ(d.GetRealLeqKLimit(), 98.05);
  // SetNKS reports true only when the number of decimals actually changes.
  EXPECT_TRUE(d.SetNKS(2));
  EXPECT_FALSE(d.SetNKS(2));
}

// A NaN correction reads -333, just like id 3 that was never set. A text is accepted for id 8 but
// not for id 3, which reads empty and has time 0.
TEST_F(DatenTest, CorrectionValuesAndIds) {
  d.SetKorrVal(1, 2.5);
  d.SetKorrVal(2, -1.0);
  d.SetKorrVal(4, std::nan(""));
  EXPECT_EQ(d.GetKorr(1), 2.5);
  EXPECT_EQ(d.GetKorr(2), -1.0);
  EXPECT_EQ(d.GetKorr(4), -333.0);
  EXPECT_EQ(d.GetKorr(3), -333.0);
  d.SetKorrText(8, "Ersatz");
  d.SetKorrText(3, "nichts");
  EXPECT_EQ(d.GetKorrText(8), "Ersatz");
  EXPECT_EQ(d.GetKorrText(3), "");
  EXPECT_EQ(d.GetKorrTime(3), 0.0);
}

// The stop time is 0 with no values, the last value's time while none is set, and the set time
// once given.
TEST_F(DatenTest, StopTimeOfARunningMeasurementIsTheLastValue) {
  EXPECT_EQ(d.GetStopTime(), 0.0);
  d.AddWert(value(1, 46000.25, 90));
  EXPECT_EQ(d.GetStopTime(), 46000.25);
  d.SetStopTime(46000.5);
  EXPECT_EQ(d.GetStopTime(), 46000.5);
  // Start falls back to the program clock.
  EXPECT_DOUBLE_EQ(d.GetStartTime(), clock.nowLocal());
  d.SetStartTime(46000.0);
  // Start 46000.0 to stop 46000.5 is half a day, 720 minutes.
  EXPECT_EQ(d.GetDauerInMinuten(), 720);
}

// The label combines filter, duration and mode. A negative duration switches Raster to Moving, and
// -2 stands for the whole measurement. SetPeakWerte(2) turns the impulse label into a peak label.
TEST_F(DatenTest, LabelsFollowFilterAndDuration) {
  EXPECT_EQ(d.GetLEQLabel(texts::kGerman), "LAeq30min (Raster)");
  EXPECT_EQ(d.GetLEQKLabel(texts::kEnglish), "LAeq10s");
  EXPECT_EQ(d.GetPeakLabel(texts::kGerman), "LCimpuls");
  EXPECT_EQ(d.GetPeakLabel(texts::kEnglish), "LCimpulse");
  d.SetLEQDauer(-1800);
  d.SetFilter(kMessLeq, kFilterZ);
  EXPECT_EQ(d.GetLEQLabel(texts::kEnglish), "Leq30min (Moving)");
  d.SetLEQDauer(-2);
  EXPECT_EQ(d.GetLEQLabel(texts::kEnglish), "Leq of the whole measurement (Moving)");
  d.SetPeakWerte(2);
  EXPECT_EQ(d.GetPeakLabel(texts::kEnglish), "LCpeak");
  EXPECT_EQ(d.GetFilter(7), 4);
  EXPECT_EQ(d.GetFilter(kMessPeak), kFilterC);  // SetFilter touched only the Leq nibble
}

// With a positive Leq duration the measurement duration reads 0. With a negative one the set value
// is read back, and 99 reads back as 30.
TEST_F(DatenTest, GetMessDauerRules) {
  d.SetLEQDauer(1800);
  d.SetMessDauer(45);
  EXPECT_EQ(d.GetMessDauer(), 0);
  d.SetLEQDauer(-1800);
  EXPECT_EQ(d.GetMessDauer(), 45);
  d.SetMessDauer(99);
  EXPECT_EQ(d.GetMessDauer(), 30);
}

TEST_F(DatenTest, CorrectionLocationsCompareTimesOfDay) {
  // A and C measured at the same place (same time of day, different dates), Z elsewhere.
  d.SetKorrTime(1, 46000.5);
  // Only the time of day counts: 46000.5 and 46001.5 share .5 and so one place, while 46000.75 is
  // elsewhere. Ids 1 and 2 form pattern 1|2, timeCount counts 2 distinct times of day, and
  // GetLastKorrId gives id 2 with the latest time, 46001.5.
  d.SetKorrTime(2, 46001.5);
  d.SetKorrTime(4, 46000.75);
  EXPECT_EQ(d.GetNumDifLoc(), 3);
  EXPECT_EQ(d.GetKorrPattern(1), 1 | 2);
  EXPECT_EQ(d.GetKorrPattern(2), 4);
  EXPECT_EQ(d.GetKorrPattern(3), 4);
  EXPECT_EQ(d.GetKorrPattern(4), 0);
  EXPECT_EQ(d.GetLastKorrId(), 2);
  const auto fs = d.GetFilterStatus();
  EXPECT_TRUE(fs.ac);
  EXPECT_FALSE(fs.af);
  EXPECT_FALSE(fs.cf);
  EXPECT_EQ(+fs.timeCount, 2);
  EXPECT_TRUE(fs.useA && fs.useC && !fs.useF);

  // All three at one place.
  d.SetKorrTime(2, 46000.5);
  d.SetKorrTime(4, 46000.5);
  EXPECT_EQ(d.GetNumDifLoc(), 1);
  // All at .5: id 1's pattern covers all three (7), the others read 0, and of equal times the
  // lowest id counts as last.
  EXPECT_EQ(d.GetKorrPattern(1), 7);
  EXPECT_EQ(d.GetKorrPattern(2), 0);
  EXPECT_EQ(+d.GetFilterStatus().timeCount, 1);
  EXPECT_EQ(d.GetLastKorrId(), 1);  // equal times: lowest id
}

TEST_F(DatenTest, ProtocolStatusBits) {
  // SetProtStatus(2, 1, 0) reads back as 1 | 32. Forcing and the protocol flags below follow from
  // those bits.
  d.SetProtStatus(2, 1, 0);
  EXPECT_EQ(d.GetProtStatus(), 1 | 32);
  EXPECT_TRUE(d.ForceProt(0));
  EXPECT_FALSE(d.ForceProt(1));
  EXPECT_TRUE(d.ProtInfo(1));
  EXPECT_TRUE(d.InsProtokoll(1));
  EXPECT_FALSE(d.InsProtokoll(2));
  const auto fs = d.GetFilterStatus();
  EXPECT_TRUE(fs.forceA);
  EXPECT_FALSE(fs.forceC);
}

TEST_F(DatenTest, ChecksAndCalibration) {
  // With no checks the difference reads -200. With both set it is before minus after, 0.3 − 0.1 =
  // 0.2, and the last check is the one after.
  EXPECT_EQ(d.GetOffDif(), -200.0);
  d.SetOffTimeVor(46000);
  d.SetOffTimeNach(46000.5);
  d.SetOffValVor(0.3);
  d.SetOffValNach(0.1);
  EXPECT_NEAR(d.GetOffDif(), 0.2, 1e-12);
  EXPECT_EQ(d.GetLastOffTime(), 46000.5);
  EXPECT_EQ(d.GetLastOffValue(), 0.1);
  // Times are in days, so a calibration 359.5 days old is valid and one 361 days old is not.
  d.SetCalTime(clock.nowLocal() - 359.5);
  EXPECT_TRUE(d.IsValidCal());
  d.SetCalTime(clock.nowLocal() - 361);
  EXPECT_FALSE(d.IsValidCal());
  EXPECT_EQ(d.GetVMicCalVal(), 130.0);
  // Setting the calibrator value also records the clock's current time as its date.
  d.SetVMicCal(127.5);
  EXPECT_EQ(d.GetVMicCalVal(), 127.5);
  EXPECT_DOUBLE_EQ(d.GetVMicCalDate(), clock.nowLocal());
}

TEST_F(DatenTest, ValueAtTime) {
  // With a 60 s interval and values a minute apart, the reference time is the first value's. A
  // time just past minute 4 gives index (4 − 1) = 3, the value with leq 83.
  d.SetDrawInterval(60);
  const double minute = 1.0 / 1440;
  for (int i = 0; i < 10; ++i) d.AddWert(value(i + 1, 46000 + (i + 1) * minute, 80 + i));
  EXPECT_NEAR(d.GetRefTime(), 46000 + minute, 1e-9);
  TSaveIT6 v;
  EXPECT_TRUE(d.GetValueAtTime(v, 46000 + 4 * minute + 1e-7));
  EXPECT_EQ(+v.leq, 83.0);
  // Minute 11 gives index 10, equal to the count, so the call fails and clears v. A time before
  // the start fails too.
  EXPECT_FALSE(d.GetValueAtTime(v, 46000 + 11 * minute));  // index = count: no value
  EXPECT_EQ(+v.leq, 0.0);
  EXPECT_FALSE(d.GetValueAtTime(v, 45000));
}

// CopyTo replaces the target's value 5 with the source's two values and copies header and blocks.
// It drops the events, sets their count to 0 and marks the target complete.
TEST_F(DatenTest, CopyToTakesHeaderValuesAndBlocksButNotEvents) {
  d.SetVeranstaltung("Open Air");
  d.AddWert(value(1, 46000, 90));
  d.AddWert(value(2, 46000.1, 91));
  TBlockDaten7 b;
  b.id = 1;
  d.AddBlock(b);
  d.AddSms("x");
  TDaten target(&clock);
  target.AddWert(value(5, 1, 1));
  d.CopyTo(target);
  EXPECT_EQ(target.GetVeranstaltung(), "Open Air");
  EXPECT_EQ(target.GetWerteAnzahl(), 2);
  EXPECT_EQ(+target.GetHeader().theData.NumWerte, 2);
  EXPECT_EQ(target.GetNumBlocks(), 1);
  EXPECT_EQ(target.GetSmsCount(), 0);
  EXPECT_EQ(+target.GetHeader().theData.NumSMS, 0);
  EXPECT_EQ(target.GetStatus(), kStatusComplete);
}

// One thread reads count, last value, label and list while the main thread adds 5000 values. Any
// value the reader sees by its count must already carry its id, which is 1 or more.
TEST_F(DatenTest, ReadersAndOneWriterRunTogether) {
  std::atomic<bool> stop{false};
  std::thread reader([&] {
    while (!stop) {
      const int n = d.GetWerteAnzahl();
      if (n > 0) {
        EXPECT_GE(+d.GetWert(n - 1).id, 1);
      }
      (void)d.GetLEQLabel(texts::kGerman);
      (void)d.GetWerte();
    }
  });
  for (int i = 0; i < 5000; ++i) d.AddWert(value(i + 1, 46000 + i / 86400.0, 80));
  stop = true;
  reader.join();
  EXPECT_EQ(d.GetWerteAnzahl(), 5000);
}
