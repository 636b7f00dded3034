// The main window's graph of the levels over time: its settings, its redraw and its context menu.

#include <QColorDialog>
#include <QMenu>
#include <algorithm>
#include <functional>

#include "draw/draw_kit.h"
#include "draw/leq_grafik.h"
#include "draw/palette.h"
#include "record/daten.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/kit_widgets.h"
#include "ui/main/display_presenter.h"
#include "ui/main/graph_panel.h"
#include "ui/main/graph_slider.h"
#include "ui/main/main_window.h"

namespace ui {

namespace key = control::key;

// The trace colours and the line width as the settings give them.
void TRVProMaster::ApplyGraphSettings() {
  // These ids must match the ones GraphMenu pairs with the same keys (0 peak, 1 short Leq, 2 Leq,
  // 3 % Leq), or the menu and the stored settings would colour different traces.
  grafik_->SetColorByIdWin(2, settings_.get(key::Leq));
  grafik_->SetColorByIdWin(3, settings_.get(key::LeqP));
  grafik_->SetColorByIdWin(0, settings_.get(key::Peak));
  grafik_->SetColorByIdWin(1, settings_.get(key::LEQKurz));
  // The stored width is held to 1 to 4 before scaling: a stored 7 draws as 4, and at a display
  // scale of 1.5 that makes 6.
  grafik_->SetWidth(std::clamp(settings_.get(key::LineWidth), 1, 4) * DisplayScale(this));
}

void TRVProMaster::RefreshGraph() {
  // LayoutPanels and the menu both call this, so it returns quietly until the graph panel and the
  // controller exist.
  if (!graph_ || !controller_) return;
  // After a measurement its record stays on screen until the next one starts.
  record::TDaten& rec = controller_->recordingRecord();
  // ShowsRecording picks between the recording record and the display record, using whether a
  // measurement runs and how many values the recording holds.
  record::TDaten& d = DisplayPresenter::ShowsRecording(measuring(), rec.GetWerteAnzahl()) ? rec : controller_->displayRecord();
  // The trace switches are read afresh on each redraw, so a change in the traces submenu takes
  // effect at the next refresh.
  TGraphPanel::Traces t;
  t.leq = settings_.get(key::dLeq);
  t.leqK = settings_.get(key::dLeqk);
  t.peak = settings_.get(key::dPeak);
  t.leqP = settings_.get(key::dLeqP);
  t.mark = settings_.get(key::DrawMark);
  graph_->Redraw(&d, t);
  // Read after the redraw, so the slider shows the state this redraw left in the graph.
  slider_->SetStatus(grafik_->GetGraphStatus());
}

void TRVProMaster::GraphMenu(QPoint at) {
  QMenu menu(this);
  record::TDaten& main = controller_->defaultRecord();
  // The current range and top, read once, decide which entries below are checked and which are
  // greyed out.
  const int range = main.GetGraRange(), top = main.GetGraGap();
  QAction* follow = menu.addAction(texts::MainText(texts::id::kFollowCurrentValues), this, [this] { grafik_->AntStart(); });
  follow->setCheckable(true);
  // Following counts as on only while no position is held (-1) and the block view is off.
  follow->setChecked(grafik_->GetAntPos() == -1 && !grafik_->GetBlock());
  QAction* block = menu.addAction(texts::MainText(texts::id::kShowCurrentPeriodOnly), this, [this] { grafik_->SetBlock(!grafik_->GetBlock()); });
  block->setCheckable(true);
  block->setChecked(grafik_->GetBlock());
  // The block view is offered only during a running measurement whose record is an interval one.
  block->setEnabled(measuring() && controller_->recordingRecord().GetIsInterval());
  menu.addAction(texts::MainText(texts::id::kShowMeasurementStart), this, [this] { grafik_->SetAntPos(0); });
  menu.addAction(texts::MainText(texts::id::kShowCurrentValues), this, [this] { grafik_->AntEnd(); });
  menu.addSeparator();
  // Range and top apply to every record the window shows.
  auto forRecords = [this](const std::function<void(record::TDaten&)>& f) {
    f(controller_->defaultRecord());
    f(controller_->displayRecord());
    f(controller_->recordingRecord());
  };
  QMenu* rangeMenu = menu.addMenu(texts::MainText(texts::id::kDisplayRange));
  for (int r : {40, 60, 80, 100}) {
    QAction* a = rangeMenu->addAction(QStringLiteral("%1 dB").arg(r), this,
                                      [forRecords, r] { forRecords([r](record::TDaten& d) { d.SetGraRange(r); }); });
    a->setCheckable(true);
    a->setChecked(r == range);
    // With top 100 all four ranges are allowed; with top 80, 100 dB is greyed out.
    a->setEnabled(r <= top && (r < 100 || top > 80));
  }
  QMenu* topMenu = menu.addMenu(texts::MainText(texts::id::kDisplayTop));
  for (int t : {160, 140, 120, 100, 80}) {
    QAction* a = topMenu->addAction(QStringLiteral("%1 dB").arg(t), this,
                                    [forRecords, t] { forRecords([t](record::TDaten& d) { d.SetGraGap(t); }); });
    a->setCheckable(true);
    a->setChecked(t == top);
    // The mirror of the range rule: with range 100, only tops of 100 dB and above stay enabled.
    a->setEnabled(t >= range && (t > 80 || range < 100));
  }
  QMenu* colours = menu.addMenu(texts::MainText(texts::id::kColour));
  // These three arrays are read by the same index, so an entry added to one must go at the same
  // place in the others.
  const int colourIds[] = {0, 1, 2, 3, 4};
  const QString colourNames[] = {texts::MainText(texts::id::kPeakTrace), texts::MainText(texts::id::kShortLeqTrace), texts::MainText(texts::id::kLeqTrace),
                                 QStringLiteral("% ") + texts::MainText(texts::id::kLeqTrace), texts::MainText(texts::id::kLabels)};
  const control::ColourKey* colourKeys[] = {&key::Peak, &key::LEQKurz, &key::Leq, &key::LeqP, &key::Label};
  for (int i = 0; i < 5; ++i) {
    const int id = colourIds[i];
    const control::ColourKey* colourKey = colourKeys[i];
    colours->addAction(colourNames[i], this, [this, id, colourKey] {
      const QColor c = QColorDialog::getColor(grafik_->GetColorById(id), this);
      // A cancelled colour dialog returns an invalid colour, which leaves both the graph and the
      // settings unchanged.
      if (!c.isValid()) return;
      grafik_->SetColorById(id, c);
      // Stored in the same form ApplyGraphSettings reads back through SetColorByIdWin.
      settings_.set(*colourKey, draw::ToWinColor(c));
    });
  }
  QMenu* widths = menu.addMenu(texts::MainText(texts::id::kLineWidth));
  // A stored width of 3 is valid, but since only 1, 2 and 4 are offered, none of the entries is
  // checked.
  const int current = std::clamp(settings_.get(key::LineWidth), 1, 4);
  for (auto [textId, w] : {std::pair{texts::id::kThin, 1}, std::pair{texts::id::kNormal, 2}, std::pair{texts::id::kThick, 4}}) {
    QAction* a = widths->addAction(texts::MainText(textId), this, [this, w] {
      settings_.set(key::LineWidth, w);
      grafik_->SetWidth(w * DisplayScale(this));
    });
    a->setCheckable(true);
    a->setChecked(w == current);
  }
  QMenu* traces = menu.addMenu(texts::MainText(texts::id::kTracesToShow));
  record::TDaten& shown = controller_->defaultRecord();
  // Labels come from the default record in the current language; the % entry is the Leq label with
  // a prefix.
  const std::pair<const control::BoolKey*, QString> traceItems[] = {
      {&key::dLeq, shown.GetLEQLabel(texts::CurrentLangId())},
      {&key::dLeqk, shown.GetLEQKLabel(texts::CurrentLangId())},
      {&key::dPeak, shown.GetPeakLabel(texts::CurrentLangId())},
      {&key::dLeqP, QStringLiteral("% ") + shown.GetLEQLabel(texts::CurrentLangId())}};
  for (const auto& [traceKey, label] : traceItems) {
    const control::BoolKey* k = traceKey;
    QAction* a = traces->addAction(label, this, [this, k](bool on) { settings_.set(*k, on); });
    a->setCheckable(true);
    a->setChecked(settings_.get(*k));
  }
  QAction* mark = menu.addAction(texts::MainText(texts::id::kSolidRangeMarker), this,
                                 [this](bool on) { settings_.set(key::DrawMark, on); });
  mark->setCheckable(true);
  mark->setChecked(settings_.get(key::DrawMark));
  // exec blocks until the menu closes; the redraw after it applies any range, top, trace or marker
  // change, and it runs even when nothing was chosen.
  menu.exec(at);
  RefreshGraph();
}

}  // namespace ui
