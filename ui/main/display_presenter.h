#pragma once
// DisplayPresenter: what the main window's displays show, decided apart from the widgets: the display
// type of each value slot, which record the panels show, the order and state colours of the quantities
// on the regulation panel and the rows of the block table. The window asks it and paints the answer;
// the content structures here are what the panels are given.

#include <QString>
#include <array>
#include <vector>

#include "engine/clock.h"

namespace record {
class TDaten;
struct TRVPreset;
}  // namespace record

namespace ui {

// One quantity on the regulation panel.
struct RegulationItem {
  QString label;      // e.g. "LAeq30min (Fixed)   99 dB"
  bool binding = false;
  QString maximum;    // "14.03.2026 21:14:05   97.4 dB"; empty: not shown yet
  int state = -1;     // colour of the square for binding quantities: 1 normal, 2 warning, 3 over
};
struct RegulationContent {
  QString eventName, location;
  std::vector<RegulationItem> items;
  bool operator==(const RegulationContent& o) const;
};

// One closed block of an interval measurement in the block table.
struct BlockRow {
  QString end;
  std::array<QString, 3> values;  // Leq, short Leq, peak
  std::array<bool, 3> over{};     // above the effective limit
};
struct BlockTableContent {
  std::array<QString, 3> headers;  // labels of the three quantities
  std::array<bool, 3> shown{true, true, true};
  std::array<bool, 3> bold{};      // checked against their limit
  std::vector<BlockRow> rows;      // newest first
};

// The highest values of the Leq, the short Leq and the peak with their times.
struct QuantityMaxima {
  std::array<double, 3> value{};
  std::array<engine::TDateTime, 3> time{};
};

// Limit states of the regulation panel's squares.
enum RegulationState : int { kRegulationNormal = 1, kRegulationWarning = 2, kRegulationOver = 3 };

class DisplayPresenter {
 public:
  // The display type of a value slot (0 upper ... 3 lower right): the one chosen for it, except while
  // the loudest place is searched, when the slots show the slow RMS levels with their held peaks.
  static int SlotType(int slot, bool search, int chosen);
  // Whether a value slot of `type` draws the filled part of the Leq window under its value.
  static bool ShowsLeqProgress(int type, bool running, bool leqFull, bool progressSetting);
  // Whether the panels show the running (or last) measurement's record instead of the default record:
  // after a measurement its record stays on screen until the next one starts.
  static bool ShowsRecording(bool measuring, int valueCount);
  // The order of the quantities on the regulation panel (0 Leq, 1 short Leq, 2 peak): binding ones
  // before those shown for information, the Leq first when it is binding.
  static std::array<int, 3> QuantityOrder(const record::TRVPreset& p);
  // The colour of a highest value against its warning value and limit.
  static RegulationState MaximumState(double value, double warn, double limit);
  // The regulation panel for record `d`: the quantities the preset evaluates with their limits and,
  // once they have one, their highest values.
  static RegulationContent Regulation(const record::TDaten& d, const record::TRVPreset& p, const QuantityMaxima& mx,
                                      bool running, int lang);
  // Whether the block table has rows to show: an interval measurement that runs or has values.
  static bool BlockTableShown(const record::TDaten& rec, bool measuring);
  // The block table of the recording record, newest block first.
  static BlockTableContent Blocks(const record::TDaten& rec, const record::TRVPreset& p, int lang);
};

}  // namespace ui
