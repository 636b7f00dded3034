/*
 * Static helpers that turn a record, its preset and the measurement state into plain content for
 * the main window's panels. Regulation calls QuantityOrder for the order of the three quantities
 * and MaximumState for the colour of each highest value. Blocks turns the record's closed blocks
 * into formatted rows in reverse order. No method keeps state, and RegulationContent compares
 * field by field so two results can be checked for a change.
 */
#include "ui/main/display_presenter.h"

#include <QLocale>

#include "record/daten.h"
#include "record/preset.h"
#include "texts/texts.h"
#include "ui/main/main_info.h"

namespace ui {

namespace {

// What the four slots show while the loudest place is searched.
constexpr int kSearchTypes[4] = {kDispRmsSlow, kDispPeakRmsSlow, kDispDeltaRms, kDispDeltaPeakRms};

using record::PresetStatus;

}  // namespace

// Items are compared pairwise in order, so the same items in another order count as different.
bool RegulationContent::operator==(const RegulationContent& o) const {
  if (eventName != o.eventName || location != o.location || items.size() != o.items.size()) return false;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].label != o.items[i].label || items[i].binding != o.items[i].binding ||
        items[i].maximum != o.items[i].maximum || items[i].state != o.items[i].state)
      return false;
  return true;
}

// While searching, the slot indexes kSearchTypes without a range check, so it must stay within
// 0..3.
int DisplayPresenter::SlotType(int slot, bool search, int chosen) { return search ? kSearchTypes[slot] : chosen; }

bool DisplayPresenter::ShowsLeqProgress(int type, bool running, bool leqFull, bool progressSetting) {
  // Only the two Leq types qualify, and only while running with a window not yet full and the
  // setting on.
  return (type == kDispLeq || type == kDispLeqPercent) && running && !leqFull && progressSetting;
}

// A stopped measurement still counts while its record holds values: measuring false with 12 values
// gives true.
bool DisplayPresenter::ShowsRecording(bool measuring, int valueCount) { return measuring || valueCount > 0; }

std::array<int, 3> DisplayPresenter::QuantityOrder(const record::TRVPreset& p) {
  const bool bindLeq = p.messungen[0].Status == PresetStatus::Binding;
  const bool bindK = p.messungen[1].Status == PresetStatus::Binding;
  const bool bindP = p.messungen[2].Status == PresetStatus::Binding;
  // A binding Leq fixes the default order whatever the others are; e.g. short Leq and peak
  // binding, Leq not, gives {1, 2, 0}.
  if (bindLeq) return {0, 1, 2};
  if (bindK && !bindP) return {1, 0, 2};
  if (bindP && !bindK) return {2, 0, 1};
  if (bindK && bindP) return {1, 2, 0};
  return {0, 1, 2};
}

RegulationState DisplayPresenter::MaximumState(double value, double warn, double limit) {
  // Both comparisons are strict: with warn 95 and limit 99, 95.0 is normal, 99.0 is warning and
  // 99.1 is over.
  return value > limit ? kRegulationOver : (value > warn ? kRegulationWarning : kRegulationNormal);
}

RegulationContent DisplayPresenter::Regulation(const record::TDaten& d, const record::TRVPreset& p,
                                               const QuantityMaxima& mx, bool running, int lang) {
  // The record's number of decimals, used for both the limits and the maxima.
  const int nks = d.GetNKS();
  const QLocale loc(lang == texts::kGerman ? QLocale::German : QLocale::English);
  const QString labels[3] = {d.GetLEQLabel(lang), d.GetLEQKLabel(lang), d.GetPeakLabel(lang)};
  const double warn[3] = {d.GetRealLeqWarn(), d.GetRealLeqKWarn(), d.GetRealPeakWarn()};
  const double limit[3] = {d.GetRealLeqLimit(), d.GetRealLeqKLimit(), d.GetRealPeakLimit()};
  // Needs a start time and either a running measurement or stored values.
  const bool started = d.GetStartTime() > 0 && (running || d.GetWerteAnzahl() > 0);
  // The Leq maximum shows once started, the short Leq once it has a time, the peak once its value
  // is positive.
  const bool shown[3] = {started, mx.time[1] > 0, mx.value[2] > 0};
  RegulationContent c;
  c.eventName = d.GetVeranstaltung();
  c.location = d.GetORT();
  for (int q : QuantityOrder(p)) {
    // Skipped quantities leave fewer than three items.
    if (p.messungen[std::size_t(q)].Status == PresetStatus::NotEvaluated) continue;
    RegulationItem it;
    it.binding = p.messungen[std::size_t(q)].Status == PresetStatus::Binding;
    // With nks 0 and limit 99 the label ends in "   99 dB"; the German locale writes a decimal
    // comma.
    it.label = labels[q] + QStringLiteral("   ") + loc.toString(p.messungen[std::size_t(q)].Rot, 'f', nks) +
               QStringLiteral(" dB");
    const double value = mx.value[std::size_t(q)];
    const engine::TDateTime time = mx.time[std::size_t(q)];
    // Otherwise maximum stays empty and state stays at its default of -1.
    if (shown[q] && value > 0) {
      // The date and time prefix is left out when no time is stored.
      it.maximum = (time > 0 ? DateTimeText(time, lang) + QStringLiteral("   ") : QString()) +
                   loc.toString(value, 'f', nks) + QStringLiteral(" dB");
      it.state = MaximumState(value, warn[q], limit[q]);
    }
    c.items.push_back(it);
  }
  return c;
}

bool DisplayPresenter::BlockTableShown(const record::TDaten& rec, bool measuring) {
  // Only interval records with at least one block, and only while measuring or once values exist.
  return rec.GetIsInterval() && rec.GetNumBlocks() > 0 && (measuring || rec.GetWerteAnzahl() > 0);
}

BlockTableContent DisplayPresenter::Blocks(const record::TDaten& rec, const record::TRVPreset& p, int lang) {
  const int nks = rec.GetNKS();
  BlockTableContent c;
  c.headers = {rec.GetLEQLabel(lang), rec.GetLEQKLabel(lang), rec.GetPeakLabel(lang)};
  const double limits[3] = {rec.GetRealLeqLimit(), rec.GetRealLeqKLimit(), rec.GetRealPeakLimit()};
  for (std::size_t q = 0; q < 3; ++q) {
    // Not-evaluated quantities are hidden; binding ones are bold and the only ones checked against
    // a limit.
    c.shown[q] = p.messungen[q].Status != PresetStatus::NotEvaluated;
    c.bold[q] = p.messungen[q].Status == PresetStatus::Binding;
  }
  const auto blocks = rec.GetBlocks();
  // Reverse iteration puts the record's last block in the first row.
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) {
    BlockRow row;
    // From an ISO text of the form YYYY-MM-DDTHH:MM:SS.mmm, characters 11 to 15 are the HH:MM
    // part.
    row.end = QString::fromStdString(engine::formatIsoMs(it->ende)).mid(11, 5);
    const double v[3] = {it->leq, it->leqK, it->dBCMax};
    for (std::size_t q = 0; q < 3; ++q) {
      row.values[q] = FormatLevel(v[q], nks);
      // FormatLevel's point becomes a comma for German.
      if (lang == texts::kGerman) row.values[q].replace(QLatin1Char('.'), QLatin1Char(','));
      // A value exactly at the limit is not over.
      row.over[q] = c.bold[q] && v[q] > limits[q];
    }
    c.rows.push_back(row);
  }
  return c;
}

}  // namespace ui
