// What the main window's displays show, decided without a widget: the slots' display types, which
// record the panels show, the order and colours of the regulation panel and the block table's rows.
#include <gtest/gtest.h>

#include "record/daten.h"
#include "record/preset.h"
#include "texts/texts.h"
#include "ui/main/display_presenter.h"
#include "ui/main/main_info.h"

namespace {

using ui::DisplayPresenter;

// Builds on the DIN preset and sets, by index 0 to 2, the evaluation of Leq, short Leq and peak,
// with limits of 99, 99 and 135 that match the record's limits in Rec.
record::TRVPreset PresetWith(int leq, int leqK, int peak) {
  // Given as the preset files store the evaluation: 0 not evaluated, 1 for information, 2 binding.
  record::TRVPreset p = record::DinPreset();
  using Status = decltype(p.messungen[0].Status);
  p.messungen[0].Status = static_cast<Status>(leq);
  p.messungen[1].Status = static_cast<Status>(leqK);
  p.messungen[2].Status = static_cast<Status>(peak);
  p.messungen[0].Rot = 99;
  p.messungen[1].Rot = 99;
  p.messungen[2].Rot = 135;
  return p;
}

// A record with one decimal place and limits of 95/99 for both Leq kinds and 130/135 for the peak;
// the tests below expect effective thresholds 0.05 above the warning and limit values given to the
// setters.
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

// During the search each slot shows a fixed type of its own, whatever was chosen for it.
TEST(DisplayPresenter, SlotsShowTheChosenTypesExceptDuringTheSearch) {
  const int chosen[4] = {ui::kDispLeq, ui::kDispLeqK, ui::kDispPeak, ui::kDispClock};
  const int search[4] = {ui::kDispRmsSlow, ui::kDispPeakRmsSlow, ui::kDispDeltaRms, ui::kDispDeltaPeakRms};
  for (int slot = 0; slot < 4; ++slot) {
    EXPECT_EQ(DisplayPresenter::SlotType(slot, false, chosen[slot]), chosen[slot]) << slot;
    EXPECT_EQ(DisplayPresenter::SlotType(slot, true, chosen[slot]), search[slot]) << slot;
  }
}

// Progress shows only for the Leq and Leq-percent types while running, with the Leq not yet full
// and the setting on; each case after the first two turns off one of these conditions.
TEST(DisplayPresenter, ProgressAndShownRecord) {
  struct Case {
    int type;
    bool running, leqFull, setting, progress;
  } cases[] = {
      {ui::kDispLeq, true, false, true, true},         {ui::kDispLeqPercent, true, false, true, true},
      {ui::kDispLeq, false, false, true, false},       {ui::kDispLeq, true, true, true, false},
      {ui::kDispLeq, true, false, false, false},       {ui::kDispLeqK, true, false, true, false},
      {ui::kDispMaxLeq, true, false, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DisplayPresenter::ShowsLeqProgress(c.type, c.running, c.leqFull, c.setting), c.progress)
        << c.type << " running " << c.running << " full " << c.leqFull << " setting " << c.setting;
  // A finished measurement stays on screen until the next one starts.
  EXPECT_TRUE(DisplayPresenter::ShowsRecording(true, 0));
  // Stopped with 12 values, the finished measurement is still shown; stopped with none, it is not.
  EXPECT_TRUE(DisplayPresenter::ShowsRecording(false, 12));
  EXPECT_FALSE(DisplayPresenter::ShowsRecording(false, 0));
}

// Binding quantities (status 2) come first in index order, then the rest in index order, whatever
// their status: {1,1,2} gives {2,0,1} and {0,2,0} gives {1,0,2}.
TEST(DisplayPresenter, BindingQuantitiesComeFirstOnTheRegulationPanel) {
  struct Case {
    int leq, leqK, peak;
    std::array<int, 3> order;
  } cases[] = {
      {2, 2, 2, {0, 1, 2}}, {2, 1, 1, {0, 1, 2}}, {2, 0, 2, {0, 1, 2}}, {1, 1, 1, {0, 1, 2}},
      {1, 2, 1, {1, 0, 2}}, {0, 2, 0, {1, 0, 2}}, {1, 1, 2, {2, 0, 1}}, {1, 2, 2, {1, 2, 0}},
      {0, 2, 2, {1, 2, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DisplayPresenter::QuantityOrder(PresetWith(c.leq, c.leqK, c.peak)), c.order)
        << c.leq << c.leqK << c.peak;
}

TEST(DisplayPresenter, MaximumStatesAgainstWarningAndLimit) {
  struct Case {
    double value;
    ui::RegulationState state;
  } cases[] = {{80.0, ui::kRegulationNormal},  {95.0, ui::kRegulationNormal}, {95.1, ui::kRegulationWarning},
               {99.0, ui::kRegulationWarning}, {99.05, ui::kRegulationWarning}, {99.1, ui::kRegulationOver}};
  // The bounds are inclusive: 95.0 and 99.05 equal a bound and stay below the next state, while
  // 95.1 and 99.1 pass it.
  for (const Case& c : cases) EXPECT_EQ(DisplayPresenter::MaximumState(c.value, 95.05, 99.05), c.state) << c.value;
}

TEST(DisplayPresenter, RegulationPanelListsTheEvaluatedQuantitiesWithTheirMaxima) {
  Rec r;
  r.d.SetVeranstaltung(QStringLiteral("Open Air"));
  r.d.SetORT(QStringLiteral("Marktplatz"));
  r.d.SetStartTime(46000.5);
  // The short Leq binds alone: it comes first; the peak is not evaluated and is left out.
  const record::TRVPreset p = PresetWith(1, 2, 0);
  ui::QuantityMaxima mx;
  // Maxima are shown to one decimal: 97.44 becomes 97.4 and counts as a warning (above 95.05);
  // 99.5 is above 99.05 and counts as over.
  mx.value = {97.44, 99.5, 128.0};
  mx.time = {46000.75, 46000.8, 46000.9};
  const int en = texts::kEnglish;
  const ui::RegulationContent c = DisplayPresenter::Regulation(r.d, p, mx, true, en);
  EXPECT_EQ(c.eventName, QStringLiteral("Open Air"));
  EXPECT_EQ(c.location, QStringLiteral("Marktplatz"));
  ASSERT_EQ(c.items.size(), 2u);
  EXPECT_EQ(c.items[0].label, r.d.GetLEQKLabel(en) + QStringLiteral("   99.0 dB"));
  EXPECT_TRUE(c.items[0].binding);
  EXPECT_EQ(c.items[0].maximum, ui::DateTimeText(46000.8, en) + QStringLiteral("   99.5 dB"));
  EXPECT_EQ(c.items[0].state, ui::kRegulationOver);
  EXPECT_EQ(c.items[1].label, r.d.GetLEQLabel(en) + QStringLiteral("   99.0 dB"));
  EXPECT_FALSE(c.items[1].binding);
  EXPECT_EQ(c.items[1].maximum, ui::DateTimeText(46000.75, en) + QStringLiteral("   97.4 dB"));
  EXPECT_EQ(c.items[1].state, ui::kRegulationWarning);
  // In German with a decimal comma; before the start (idle, no values) the Leq has no maximum yet,
  // the short Leq only once it has a time.
  mx.time[1] = 0;
  const ui::RegulationContent idle = DisplayPresenter::Regulation(r.d, p, mx, false, texts::kGerman);
  ASSERT_EQ(idle.items.size(), 2u);
  EXPECT_EQ(idle.items[0].label, r.d.GetLEQKLabel(texts::kGerman) + QStringLiteral("   99,0 dB"));
  EXPECT_TRUE(idle.items[0].maximum.isEmpty());
  EXPECT_EQ(idle.items[0].state, -1);
  EXPECT_TRUE(idle.items[1].maximum.isEmpty());
}

TEST(DisplayPresenter, BlockTableShowsIntervalBlocksNewestFirst) {
  Rec r;
  EXPECT_FALSE(DisplayPresenter::BlockTableShown(r.d, true));
  // A 1800-second interval turns on the block table, but only once a block is closed.
  r.d.SetLEQDauer(1800);
  EXPECT_FALSE(DisplayPresenter::BlockTableShown(r.d, true));  // no block closed yet
  const double values[2][3] = {{96.04, 99.2, 131.0}, {99.06, 98.0, 136.26}};
  for (int i = 0; i < 2; ++i) {
    record::TBlockDaten7 b;
    b.id = i + 1;
    // 1/48 of a day is 30 minutes, so the two blocks end half an hour apart.
    b.ende = 46000.0 + (i + 1) / 48.0;  // 00:30 and 01:00
    b.leq = values[i][0];
    b.leqK = values[i][1];
    b.dBCMax = values[i][2];
    r.d.AddBlock(b);
  }
  EXPECT_TRUE(DisplayPresenter::BlockTableShown(r.d, true));
  EXPECT_FALSE(DisplayPresenter::BlockTableShown(r.d, false));  // idle and no values: nothing to show
  // Preset (2,1,2) makes Leq and peak binding, so their columns are bold; rows come newest first,
  // so 99.06 becomes "99,1" and 136.26 becomes "136,3" in German.
  const ui::BlockTableContent c = DisplayPresenter::Blocks(r.d, PresetWith(2, 1, 2), texts::kGerman);
  EXPECT_EQ(c.headers[0], r.d.GetLEQLabel(texts::kGerman));
  EXPECT_EQ(c.shown, (std::array<bool, 3>{true, true, true}));
  EXPECT_EQ(c.bold, (std::array<bool, 3>{true, false, true}));
  ASSERT_EQ(c.rows.size(), 2u);
  EXPECT_EQ(c.rows[0].values, (std::array<QString, 3>{"99,1", "98,0", "136,3"}));
  // Over the effective limit (99.05, 135.05) counts only for the binding quantities.
  EXPECT_EQ(c.rows[0].over, (std::array<bool, 3>{true, false, true}));
  EXPECT_EQ(c.rows[1].values, (std::array<QString, 3>{"96,0", "99,2", "131,0"}));
  EXPECT_EQ(c.rows[1].over, (std::array<bool, 3>{false, false, false}));
  // The end time is a five-character text, as in 01:00.
  EXPECT_EQ(c.rows[0].end.size(), 5);
  EXPECT_NE(c.rows[0].end, c.rows[1].end);
  // A short Leq status of 0 hides its column.
  EXPECT_FALSE(DisplayPresenter::Blocks(r.d, PresetWith(2, 0, 1), texts::kEnglish).shown[1]);
}

}  // namespace
