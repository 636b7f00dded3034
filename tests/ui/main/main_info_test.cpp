// What the display slots show: value texts, placeholders, decimals, units, limit and blink states.
#include <gtest/gtest.h>

#include <cmath>

#include "record/daten.h"
#include "texts/labels.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/main/main_info.h"

namespace {

// A record with one decimal place, warning/limit 95/99 dB for both Leq kinds and 130/135 dB for
// the peak; later brush states are read against these.
struct Rec {
  record::TDaten d;
  Rec() {
    d.SetNKS(1);
    d.SetWarnLEQ(95);
    d.SetMaxLEQ(99);
    d.SetWarnLeqK(95);
    d.SetMaxLeqK(99);
    d.SetWarnPeak(130);
    d.SetMaxPeak(135);
  }
};

ui::MainInfoOptions Eng(int blink = 0) {
  ui::MainInfoOptions o;
  o.langId = texts::kEnglish;
  o.blinkMode = blink;
  return o;
}

TEST(MainInfo, LimitStatesAndBlinking) {
  struct Case {
    double v, w, l;
    int blink, state;
  } cases[] = {
      {97.5, 95, 99, 2, 4},   {96.9, 95, 99, 2, 2},  {99.0, 95, 99, 0, 4},  {98.9, 95, 99, 0, 2},
      {94.0, 95, 99, 5, 1},   {95.1, 95, 99, 5, 4},  {99.1, 95, 99, 0, 3},  {99.1, 95, 99, 16, 5},
      {0.0, 95, 99, 0, 0},    {0.0000005, 95, 99, 0, 0}, {50, 95, 99, 0, 1},
  };
  // With warning 95 and limit 99: zero and values too small to show give 0, 50 and 94 give 1, 96.9
  // and 98.9 give 2, 99.1 gives 3. The blink argument moves values into 4 or 5: 97.5 with 2, 99.0
  // with 0, 95.1 with 5 give 4; 99.1 with 16 gives 5.
  for (const Case& c : cases) EXPECT_EQ(ui::LimitState(c.v, c.w, c.l, c.blink), c.state) << c.v << " b" << c.blink;
  // Blinking states show their colour for three of six repaints, then the no-value colour.
  const int phases4[] = {2, 2, 2, 0, 0, 0};
  const int phases5[] = {3, 3, 3, 0, 0, 0};
  // Over six repaints k = 0..5, state 4 shows 2 and state 5 shows 3 for k 0 to 2, then 0 for 3 to
  // 5; state 3 stays 3 throughout.
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(ui::BlinkPhaseState(4, k), phases4[k]);
    EXPECT_EQ(ui::BlinkPhaseState(5, k), phases5[k]);
    EXPECT_EQ(ui::BlinkPhaseState(3, k), 3);
  }
}

TEST(MainInfo, LevelsAreFormattedWithTheRecordsDecimals) {
  struct Case {
    double db;
    int nks;
    const char* text;
  } cases[] = {{98.96, 1, "99.0"}, {98.94, 1, "98.9"}, {98.96, 0, "99"}, {101.2345, 3, "101.235"},
               {0.0, 1, "---"},    {200.0, 1, "---"},  {-3.0, 2, "---"}, {199.94, 1, "199.9"}};
  // The level is rounded to nks decimals (98.96 to 99.0 with one, to 99 with none); 0, 200 and
  // negative levels give the placeholder, while 199.94 still shows.
  for (const Case& c : cases) EXPECT_EQ(ui::FormatLevel(c.db, c.nks), c.text) << c.db;
  // The amplitude becomes 20 * log10(a) plus the offset: 1.0 gives the offset itself, 120.5;
  // 0.00001 gives -100 + 50 = -50, negative and so 0; 6.0 lies beyond the allowed range and also
  // gives 0.
  EXPECT_EQ(ui::AmplitudeLevel(0.0, 120), 0);
  EXPECT_EQ(ui::AmplitudeLevel(6.0, 120), 0);        // beyond 5 x full scale: no value
  EXPECT_EQ(ui::AmplitudeLevel(0.00001, 50), 0);     // negative level: no value
  EXPECT_NEAR(ui::AmplitudeLevel(1.0, 120.5), 120.5, 1e-9);
}

TEST(MainInfo, ShortLeqIsJudgedAsShown) {
  Rec r;
  ui::DisplayLevels lv;
  lv.leqK = 98.96;
  // 98.96 is shown as 99.0 and roughVal carries that rounded value; the brush is 2 for it.
  const ui::TMainInfo m = ui::MakeMainInfo(ui::kDispLeqK, r.d, lv, Eng());
  EXPECT_EQ(m.mainText, "99.0");
  EXPECT_DOUBLE_EQ(m.roughVal, 99.0);
  EXPECT_EQ(m.brushId, 2);
  EXPECT_EQ(m.unitText, " dB(A)");
  EXPECT_TRUE(m.caption.startsWith("LAeq10s")) << m.caption.toStdString();
}

TEST(MainInfo, PercentOfTheLimitEnergy) {
  Rec r;
  ui::DisplayLevels lv;
  lv.measuring = true;
  // Percent is the energy ratio to the limit: 3 dB below gives 10^(-0.3) ≈ 0.50, shown as 50%; 31
  // dB above gives about 1259 %, shown as > 1000 %.
  lv.leq = r.d.GetRealLeqLimit() - 3.0;
  EXPECT_EQ(ui::MakeMainInfo(ui::kDispLeqPercent, r.d, lv, Eng()).mainText, "50%");
  lv.leq = r.d.GetRealLeqLimit() + 31.0;
  EXPECT_EQ(ui::MakeMainInfo(ui::kDispLeqPercent, r.d, lv, Eng()).mainText, "> 1000 %");
  lv.leq = r.d.GetRealLeqLimit();
  const ui::TMainInfo at = ui::MakeMainInfo(ui::kDispLeqPercent, r.d, lv, Eng());
  EXPECT_EQ(at.mainText, "100%");
  EXPECT_EQ(at.unitText, "");
}

TEST(MainInfo, MeasurementOnlyTypesShowNoValueWhileIdle) {
  Rec r;
  ui::DisplayLevels lv;
  lv.leq = 90;
  lv.leqK = 91;
  lv.leq120 = 89;
  lv.leqFull = 88;
  lv.leqExpected = 92;
  // While not measuring, these types show the placeholder with brush 0 but keep their caption.
  for (int type : {ui::kDispLeq, ui::kDispLeqPercent, ui::kDispLeqExpected, ui::kDispLeq120, ui::kDispLeqFull,
                   ui::kDispLeqDistance, ui::kDispMeasurementPeak}) {
    const ui::TMainInfo m = ui::MakeMainInfo(type, r.d, lv, Eng());
    EXPECT_EQ(m.mainText, "---") << type;
    EXPECT_EQ(m.brushId, 0) << type;
    EXPECT_FALSE(m.caption.isEmpty()) << type;
  }
  // The short Leq is shown at any time.
  EXPECT_EQ(ui::MakeMainInfo(ui::kDispLeqK, r.d, lv, Eng()).mainText, "91.0");
  lv.measuring = true;
  // 0.426 appears as 42% in the caption, so the fraction is not rounded to the nearest percent.
  lv.leqFraction = 0.426;
  const ui::TMainInfo leq = ui::MakeMainInfo(ui::kDispLeq, r.d, lv, Eng());
  EXPECT_EQ(leq.mainText, "90.0");
  EXPECT_EQ(leq.brushId, 1);
  EXPECT_TRUE(leq.caption.endsWith(", Current: 42%")) << leq.caption.toStdString();
  const ui::TMainInfo dist = ui::MakeMainInfo(ui::kDispLeqDistance, r.d, lv, Eng());
  EXPECT_EQ(dist.mainText, "9.0");  // the stated limit 99 less 90.0
  EXPECT_EQ(dist.unitText, " dB");
}

TEST(MainInfo, PeakNeedsCalibrationAndNoneTypeIsEmpty) {
  Rec r;
  ui::DisplayLevels lv;
  lv.peak = 131.2;
  lv.peakCalibrated = false;
  EXPECT_EQ(ui::MakeMainInfo(ui::kDispPeak, r.d, lv, Eng()).mainText, "CAL");
  lv.peakCalibrated = true;
  const ui::TMainInfo p = ui::MakeMainInfo(ui::kDispPeak, r.d, lv, Eng());
  EXPECT_EQ(p.mainText, "131.2");
  // 131.2 lies between the peak warning 130 and limit 135, giving brush 2.
  EXPECT_EQ(p.brushId, 2);
  EXPECT_TRUE(p.caption.endsWith("(Current)")) << p.caption.toStdString();
  const ui::TMainInfo none = ui::MakeMainInfo(ui::kDispNone, r.d, lv, Eng());
  EXPECT_TRUE(none.mainText.isEmpty());
  EXPECT_EQ(none.caption, texts::MainText(texts::id::kNoDisplaySelected, texts::kEnglish));
}

TEST(MainInfo, RmsDisplaysAreAlwaysNormalAndDeltaWarnsNearTheHold) {
  Rec r;
  ui::DisplayLevels lv;
  lv.rmsSlow = 0.1;
  lv.calOffsetDb = 114.0;
  // 0.1 with a 114 dB offset gives 20 * log10(0.1) + 114 = 94.0; the slow RMS gets brush 1
  // although Leq limits are set.
  const ui::TMainInfo slow = ui::MakeMainInfo(ui::kDispRmsSlow, r.d, lv, Eng());
  EXPECT_EQ(slow.mainText, "94.0");
  EXPECT_EQ(slow.brushId, 1);
  EXPECT_EQ(slow.caption, "RMS A Slow");
  // A hold 0.4 dB above the current slow RMS gives a delta of -0.4 dB and brush 3; a hold of 0.2
  // gives 20 * log10(0.1 / 0.2) ≈ -6.02, shown as -6.0 with brush 1.
  lv.rmsSlowHold = 0.1 * std::pow(10.0, 0.4 / 20.0);
  EXPECT_EQ(ui::MakeMainInfo(ui::kDispDeltaRms, r.d, lv, Eng()).brushId, 3);
  lv.rmsSlowHold = 0.2;
  const ui::TMainInfo delta = ui::MakeMainInfo(ui::kDispDeltaRms, r.d, lv, Eng());
  EXPECT_EQ(delta.brushId, 1);
  EXPECT_EQ(delta.mainText, "-6.0");
}

// The input counts as stopped once its write position has stood still for a second.
TEST(MainInfo, InputWatchFollowsTheWritePosition) {
  struct Step {
    int pos;
    long long ms;
    bool alive;
  } steps[] = {{0, 0, true},      {0, 999, true},    {0, 1000, false}, {0, 60000, false},
               {480, 60050, true}, {960, 60100, true}, {960, 61099, true}, {960, 61100, false}};
  // A fresh watch is not alive. A position standing still turns false at 1000 ms, not at 999;
  // moving to 480 revives it, and the last move, to 960 at 60100, counts until 61099 and stops at
  // 61100.
  ui::InputWatch w;
  EXPECT_FALSE(w.alive());
  for (const Step& s : steps) EXPECT_EQ(w.Note(s.pos, s.ms), s.alive) << s.pos << " at " << s.ms;
}

// Without input every running level shows no value; a measurement's maxima stay.
TEST(MainInfo, WithoutInputTheLevelDisplaysShowNoValue) {
  Rec r;
  ui::DisplayLevels lv;
  lv.measuring = true;
  lv.leq = 97.0;
  lv.leqK = 96.0;
  lv.peak = 128.0;
  lv.leqExpected = lv.leqKExpected = 97.5;
  lv.rmsFast = lv.rmsSlow = lv.peakRmsFast = lv.peakRmsSlow = 0.08;
  lv.rmsSlowHold = lv.peakRmsSlowHold = 0.1;
  lv.calOffsetDb = lv.peakCalOffsetDb = 120.0;
  lv.blockPeakMax = 129.0;
  lv.maxLeq = 98.0;
  lv.measurementPeakMax = 131.0;
  // The same types still show a value on the untouched levels, so the placeholder comes from
  // WithoutInput alone.
  const ui::DisplayLevels none = ui::WithoutInput(lv);
  for (int type : {ui::kDispLeqK, ui::kDispLeq, ui::kDispLeqExpected, ui::kDispLeqKExpected, ui::kDispRmsFast,
                   ui::kDispRmsSlow, ui::kDispPeak, ui::kDispBlockPeak, ui::kDispPeakRmsFast, ui::kDispPeakRmsSlow}) {
    EXPECT_NE(ui::MakeMainInfo(type, r.d, lv, Eng()).mainText, texts::kPlaceholder) << type;
    EXPECT_EQ(ui::MakeMainInfo(type, r.d, none, Eng()).mainText, texts::kPlaceholder) << type;
  }
  // The longest Leq maximum and the measurement peak maximum survive the loss of input.
  EXPECT_EQ(ui::MakeMainInfo(ui::kDispMaxLeq, r.d, none, Eng()).mainText, "98.0");
  EXPECT_EQ(ui::MakeMainInfo(ui::kDispMeasurementPeak, r.d, none, Eng()).mainText, "131.0");
}

// The displays the other cases leave out: the short Leq's maximum, the distances from the short Leq
// and the expectations, the held and the delta RMS, the clocks and a type the program does not know.
TEST(MainInfo, TheRemainingDisplayTypes) {
  Rec r;
  ui::DisplayLevels lv;
  lv.measuring = true;
  lv.leq = 96.04;
  lv.leqK = 100.2;
  lv.leqExpected = 97.46;
  lv.leqKExpected = 90.0;
  lv.maxLeqK = 101.26;
  lv.rmsSlow = 0.1;
  lv.rmsSlowHold = 0.2;
  lv.peakRmsSlow = 0.3;
  lv.peakRmsSlowHold = 0.31;
  lv.calOffsetDb = 110;
  lv.peakCalOffsetDb = 120;
  lv.now = 46001.5;
  // Against limit 99: 101.26 rounds to 101.3, above it (3); 99 - 100.2 = -1.2 (3); 99 - 97.46 =
  // 1.54, shown 1.5 (2); 99 - 90 = 9.0 (1). Hold 0.2 at offset 110 gives 110 - 13.98 = 96.0; 20 *
  // log10(0.3 / 0.31) ≈ -0.28 shows -0.3 with brush 3, near the hold as before.
  struct Case {
    int type;
    const char* text;
    const char* unit;
    int state;
    const char* captionPart;
  } cases[] = {
      {ui::kDispMaxLeqK, "101.3", " dB(A)", 3, "LAeq10s"},
      {ui::kDispLeqKDistance, "-1.2", " dB", 3, "LAeq10s"},
      {ui::kDispLeqExpectedDistance, "1.5", " dB", 2, "LAeq30min"},
      {ui::kDispLeqKExpectedDistance, "9.0", " dB", 1, "LAeq10s"},
      {ui::kDispRmsSlowHold, "96.0", " dB(A)", 1, "RMS A"},
      {ui::kDispDeltaRms, "-6.0", " dB", 1, "RMS A"},
      {ui::kDispDeltaPeakRms, "-0.3", " dB", 3, "RMS C"},
      {ui::kDispClockSeconds, "12:00:00", "", 1, "2025"},
      {ui::kDispClock, "12:00", "", 1, "2025"},
      {57, "", "", 0, ""},
  };
  for (const Case& c : cases) {
    const ui::TMainInfo m = ui::MakeMainInfo(c.type, r.d, lv, Eng());
    EXPECT_EQ(m.mainText, QString::fromUtf8(c.text)) << c.type;
    EXPECT_EQ(m.unitText, QString::fromUtf8(c.unit)) << c.type;
    EXPECT_EQ(m.brushId, c.state) << c.type;
    EXPECT_TRUE(m.caption.contains(QString::fromUtf8(c.captionPart))) << c.type << " " << m.caption.toStdString();
  }
  // The unknown type 57 gets the same caption as kDispNone.
  EXPECT_EQ(ui::MakeMainInfo(57, r.d, lv, Eng()).caption, ui::MakeMainInfo(ui::kDispNone, r.d, lv, Eng()).caption);
}

}  // namespace
