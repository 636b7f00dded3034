/*
 * Shows the dialogs around a measurement start and the calibration log. TPreStart builds four text
 * blocks when it is created: the location, the preset with its limits, the file state and the
 * calibration state. Buttons, keys and clicks on those blocks end it with a kPreStart result code.
 * paintEvent both draws the blocks and records where they are, and mousePressEvent later tests
 * clicks against those rectangles. TShowCalTable lists log entries newest first, with delete and
 * edit, and opens TCalLogEdit to change one entry's remark.
 */
#include "ui/prestart_window.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <cmath>

#include "draw/palette.h"
#include "record/cal_log.h"
#include "record/daten.h"
#include "record/questions.h"
#include "record/wall_clock.h"
#include "texts/dates.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/draw_kit.h"
#include "ui/flat_button.h"
#include "ui/tmessage.h"

namespace ui {

namespace {

QString T(int id) { return texts::MainText(id); }

// The A filter gives " dB(A)", the C filter " dB(C)", and any other filter a plain " dB"; each
// starts with a space.
QString unitOf(int filter) {
  return filter == record::kFilterA ? QStringLiteral(" dB(A)") : filter == record::kFilterC ? QStringLiteral(" dB(C)")
                                                                                           : QStringLiteral(" dB");
}

// Rounds halves away from zero: 64.5 gives "65" and -0.5 gives "-1".
QString whole(double v) { return QString::number(std::lround(v)); }

}  // namespace

// --- pre-start status window --------------------------------------------------------------------------

TPreStart::TPreStart(const record::TDaten& d, const control::ActivePreset& preset, engine::TDateTime now,
                     int fileStatus, const QString& fileName, QWidget* parent)
    : QDialog(parent) {
  const double s = DisplayScale(this);
  // All texts are built once here in the current language; paintEvent only lays them out.
  const int lang = texts::CurrentLangId();
  setWindowTitle(T(texts::id::kCurrentParameters));
  setFixedSize(Scaled(520, s), Scaled(560, s));
  // 1.
  location_ = d.GetVeranstaltung() + QStringLiteral("\n") + d.GetPLZ() + QStringLiteral(" ") + d.GetORT() +
              QStringLiteral(", ") + d.GetAdresse();
  // 2.
  settings_ = T(texts::id::kPresets) + QStringLiteral(": ") +
              (lang == texts::kGerman ? preset.InfoD : preset.InfoE);
  // A non-empty preset.vor gets its own line under the preset name.
  if (!preset.vor.isEmpty()) settings_ += QStringLiteral("\n") + preset.vor;
  settings_ += QStringLiteral("\n");
  const int quantities[3] = {record::kMessLeq, record::kMessLeqK, record::kMessPeak};
  const QString labels[3] = {d.GetLEQLabel(lang), d.GetLEQKLabel(lang), d.GetPeakLabel(lang)};
  for (int q = 0; q < 3; ++q) {
    const auto& m = preset.messungen[static_cast<size_t>(q)];
    // Only quantities whose Status is 2 are listed.
    if (m.Status != 2) continue;
    // Only the first quantity takes its filter's unit: an upper limit of 85.4 under the A filter
    // reads "85 dB(A)". The other two always use a plain " dB".
    const QString unit = q == 0 ? unitOf(d.GetFilter(quantities[q])) : QStringLiteral(" dB");
    settings_ += QStringLiteral("\n") + labels[q] + QStringLiteral("\n") + T(texts::id::kUpperLimit) +
                 QStringLiteral("  ") + whole(m.Rot) + unit + QStringLiteral("\n") +
                 T(texts::id::kWarningThreshold) + whole(m.Gelb) + unit + QStringLiteral("\n");
  }
  // 3.
  if (fileStatus == 0) fileLine_ = T(texts::id::kFileName) + QStringLiteral(": ") + fileName;
  else if (fileStatus == 1) fileLine_ = T(texts::id::kDiskFull);
  else if (fileStatus == 2) fileLine_ = fileName;
  // 4.
  const engine::TDateTime cal = d.GetCalTime();
  // A calibration time of zero or less gives state 1. A preset with kalAb and a calibration at
  // least 1.0 older than now gives state 2; for example, now 10.5 and calibration 9.4 differ by
  // 1.1. Otherwise neither branch sets the state.
  if (cal <= 0.0) {
    calState_ = 1;
    calText_ = T(texts::id::kNoValidCalibration) + T(texts::id::kPleaseCalibrate);
  } else if (preset.kalAb && now - cal >= 1.0) {
    calState_ = 2;
    const QDateTime t = record::wallClock(cal);
    // Only the first five characters of the time text are kept.
    calText_ = T(texts::id::kLastCalibrationPerformed) + texts::dateText(t.date(), lang) + T(texts::id::kCalAt) +
               texts::timeText(t.time()).left(5) + QStringLiteral("\n") + T(texts::id::kPleaseRepeatCalibration);
  }
  cancel_ = new TFlatButton(T(texts::id::kCancelMeasurement), this);
  measure_ = new TFlatButton(T(calState_ == 2 ? texts::id::kMeasureAnyway : texts::id::kMeasure), this);
  calibrate_ = new TFlatButton(T(texts::id::kPerformCalibration), this);
  measure_->setDefault(true);
  // Measure is hidden when there is no calibration or the file state is not 0, which leaves only
  // cancel and calibrate. Calibrate shows whenever the calibration state is not 0.
  measure_->setVisible(calState_ != 1 && fileStatus == 0);
  calibrate_->setVisible(calState_ != 0);
  const int y = height() - Scaled(52, s);
  for (TFlatButton* b : {cancel_, measure_, calibrate_}) b->sizeToCaption(Scaled(200, s));
  cancel_->move(Scaled(16, s), y);
  measure_->move(width() - Scaled(16, s) - measure_->width(), y);
  // Calibrate is placed left of Measure's position, which is set even when Measure is hidden.
  calibrate_->move(measure_->x() - Scaled(12, s) - calibrate_->width(), y);
  connect(cancel_, &TFlatButton::clicked, this, [this] { done(kPreStartCancel); });
  connect(measure_, &TFlatButton::clicked, this, [this] { done(kPreStartMeasure); });
  connect(calibrate_, &TFlatButton::clicked, this, [this] { done(kPreStartCalibrate); });
  // Repaints when the palette's layout changes, so the blocks take up the new colours and sizes.
  connect(&draw::PaletteNotifier::instance(), &draw::PaletteNotifier::layoutChanged, this, [this] { update(); });
}

void TPreStart::paintEvent(QPaintEvent*) {
  const auto& pal = draw::Palette();
  const double s = DisplayScale(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), pal.ScreenBackground);
  const int x = Scaled(16, s), w = width() - 2 * x;
  int y = Scaled(16, s);
  // Draws one framed block at y, wraps its text to the frame's width and moves y below it. The
  // block's rectangle is written to hit, which is where clicks are later tested.
  auto block = [&](const QString& text, bool bold, const QColor& c, QRect* hit) {
    p.setFont(PanelFont(9, s, bold));
    const QRect box(x + Scaled(10, s), y + Scaled(8, s), w - Scaled(20, s), Scaled(400, s));
    const QRect used = p.boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    // The frame is the wrapped text height plus twice the 8-unit inset, so a block grows with its
    // text.
    const QRect frame(x, y, w, used.height() + Scaled(16, s));
    p.setPen(pal.FrameColor);
    p.setBrush(pal.PanelFill);
    p.drawRoundedRect(frame, Scaled(6, s), Scaled(6, s));
    p.setPen(c);
    p.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    if (hit) *hit = frame;
    y = frame.bottom() + Scaled(10, s);
  };
  block(location_, true, pal.TextColor, &locationRect_);
  block(settings_, false, pal.TextColor, &settingsRect_);
  // The file block is drawn only when there is text, and it takes no clicks.
  if (!fileLine_.isEmpty()) block(fileLine_, false, pal.CaptionColor, nullptr);
  // Reset on every paint, so a click where no calibration symbol is shown does nothing.
  calRect_ = QRect();
  if (calState_ != 0) {
    // The symbol: a circle with a cross for no calibration, a triangle for one too old.
    const int r = Scaled(14, s);
    const QRect sym(x, y + Scaled(4, s), 2 * r, 2 * r);
    p.setPen(Qt::NoPen);
    p.setBrush(calState_ == 1 ? pal.OverColor : pal.WarnColor);
    if (calState_ == 1) p.drawEllipse(sym);
    else p.drawPolygon(QPolygon({QPoint(sym.center().x(), sym.top()), sym.bottomLeft(), sym.bottomRight()}));
    p.setPen(QPen(Qt::white, 2 * s));
    p.setFont(PanelFont(10, s, true));
    p.drawText(sym, Qt::AlignCenter, calState_ == 1 ? QStringLiteral("\u2715") : QStringLiteral("!"));
    p.setFont(PanelFont(9, s, true));
    p.setPen(pal.OverColor);
    // The calibration text sits right of the symbol in an area 60 units high; this rectangle is
    // also its click area.
    calRect_ = QRect(x + 2 * r + Scaled(10, s), y, w - 2 * r - Scaled(10, s), Scaled(60, s));
    p.drawText(calRect_, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, calText_);
  }
}

void TPreStart::mousePressEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  // A click is tested against calibration, then settings, then location, and ends the dialog with
  // the matching code. A click elsewhere does nothing.
  if (calRect_.contains(at)) done(kPreStartCalibrate);
  else if (settingsRect_.contains(at)) done(kPreStartSettings);
  else if (locationRect_.contains(at)) done(kPreStartData);
}

void TPreStart::keyPressEvent(QKeyEvent* e) {
  // The base class is never called, so QDialog's own Escape and Enter handling is replaced. Return
  // or Enter measures only while Measure is visible.
  if (e->key() == Qt::Key_Escape) done(kPreStartCancel);
  else if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && measure_->isVisible()) done(kPreStartMeasure);
}

// --- remark editor ------------------------------------------------------------------------------------

TCalLogEdit::TCalLogEdit(record::TCalLog& log, int entryId, QWidget* parent)
    : QDialog(parent), log_(log), id_(entryId) {
  const double s = DisplayScale(this);
  // Check entries and calibration entries get their own caption and header texts.
  const bool check = log.GetEntryIsOff(entryId);
  setWindowTitle(T(check ? texts::id::kCalLogEditCheckCaption : texts::id::kCalLogEditCalCaption));
  setFixedSize(Scaled(480, s), Scaled(300, s));
  // The entry's date fills the header text, and the entry's calibration string is appended.
  header_ = texts::fillText(T(check ? texts::id::kCalLogEditCheckHeader : texts::id::kCalLogEditCalHeader),
                            {texts::dateText(record::wallClock(log.GetEntryDateTime(entryId)).date(),
                                             texts::CurrentLangId())}) +
            log.GetEntryCalStr(entryId);
  memo_ = new QPlainTextEdit(this);
  memo_->setPlainText(log.GetEntryRemark(entryId));
  memo_->setGeometry(Scaled(16, s), Scaled(70, s), width() - Scaled(32, s), Scaled(150, s));
  auto* ok = new TFlatButton(T(texts::id::kOk), this);
  auto* cancel = new TFlatButton(T(texts::id::kCancel), this);
  ok->setDefault(true);
  for (TFlatButton* b : {ok, cancel}) b->sizeToCaption();
  cancel->move(Scaled(16, s), height() - Scaled(52, s));
  ok->move(width() - Scaled(16, s) - ok->width(), height() - Scaled(52, s));
  // The remark is written to the log only on OK; cancel leaves the entry unchanged.
  connect(ok, &TFlatButton::clicked, this, [this] {
    log_.SetEntryRemark(id_, memo_->toPlainText());
    accept();
  });
  connect(cancel, &TFlatButton::clicked, this, &QDialog::reject);
}

void TCalLogEdit::paintEvent(QPaintEvent*) {
  const auto& pal = draw::Palette();
  const double s = DisplayScale(this);
  QPainter p(this);
  p.fillRect(rect(), pal.ScreenBackground);
  p.setFont(PanelFont(9, s));
  p.setPen(pal.TextColor);
  p.drawText(QRect(Scaled(16, s), Scaled(12, s), width() - Scaled(32, s), Scaled(54, s)),
             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, header_);
}

// --- list of the log ----------------------------------------------------------------------------------

TShowCalTable::TShowCalTable(record::TCalLog& log, QWidget* parent)
    : QDialog(parent), log_(log), filter_(record::kCalFilterAll) {
  const double s = DisplayScale(this);
  setWindowTitle(T(texts::id::kCalLogListCaption));
  resize(Scaled(820, s), Scaled(480, s));
  table_ = new QTableWidget(this);
  table_->setColumnCount(6);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setGeometry(Scaled(16, s), Scaled(60, s), width() - Scaled(32, s), height() - Scaled(130, s));
  close_ = new TFlatButton(T(texts::id::kClose), this);
  remove_ = new TFlatButton(T(texts::id::kClear), this);
  edit_ = new TFlatButton(T(texts::id::kCalLogEdit), this);
  int x = Scaled(16, s);
  // Delete and edit are laid out from the left edge, each one 12 units after the one before.
  for (TFlatButton* b : {remove_, edit_}) {
    b->sizeToCaption();
    b->move(x, height() - Scaled(52, s));
    x += b->width() + Scaled(12, s);
  }
  close_->sizeToCaption();
  close_->setDefault(true);
  close_->move(width() - Scaled(16, s) - close_->width(), height() - Scaled(52, s));
  connect(close_, &TFlatButton::clicked, this, &QDialog::accept);
  // Repaints so the header above the table follows the selection.
  connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { update(); });
  connect(remove_, &TFlatButton::clicked, this, [this] {
    const int row = table_->currentRow();
    // Table rows map one to one onto ids_, so the row checks guard against no selection.
    if (row < 0 || row >= static_cast<int>(ids_.size())) return;
    const int id = ids_[static_cast<size_t>(row)];
    const QString when = texts::dateTimeText(record::wallClock(log_.GetEntryDateTime(id)), texts::CurrentLangId());
    if (ShowMessage(texts::fillText(T(texts::id::kCalLogRemoveQuestion), {when}), texts::id::kCalLogListCaption,
                    texts::id::kClear, this, texts::id::kCancel) == record::kAnswerLeft) {
      log_.RemoveEntry(id);
      Fill();
    }
  });
  connect(edit_, &TFlatButton::clicked, this, [this] {
    const int row = table_->currentRow();
    if (row < 0 || row >= static_cast<int>(ids_.size())) return;
    TCalLogEdit e(log_, ids_[static_cast<size_t>(row)], this);
    // The table is refilled only when the editor was accepted, since only then did the remark
    // change.
    if (e.exec() == QDialog::Accepted) Fill();
  });
  Fill();
}

void TShowCalTable::setFilter(int filter) {
  filter_ = filter;
  Fill();
}

void TShowCalTable::Fill() {
  const int lang = texts::CurrentLangId();
  // The ids come in the log's order and are reversed here, so the rows run from the last entry
  // back; row r shows ids_[r].
  ids_ = log_.EntryIds(filter_);
  std::reverse(ids_.begin(), ids_.end());
  // clear also removes the header labels, so they are set again on each fill.
  table_->clear();
  table_->setHorizontalHeaderLabels({QString(), T(texts::id::kDate), T(texts::id::kTime),
                                     T(texts::id::kCalLogReference) + QStringLiteral(" / ") +
                                         T(texts::id::kCalLogDeviation),
                                     T(texts::id::kCalibrator), T(texts::id::kRemark)});
  table_->setRowCount(static_cast<int>(ids_.size()));
  for (int row = 0; row < static_cast<int>(ids_.size()); ++row) {
    const int id = ids_[static_cast<size_t>(row)];
    const bool check = log_.GetEntryIsOff(id);
    const QDateTime t = record::wallClock(log_.GetEntryDateTime(id));
    // Checks show one decimal and calibrations two.
    const QString value = texts::numberText(log_.GetEntryVal(id), check ? 1 : 2, texts::CurrentLangId()) + QStringLiteral(" dB");
    const QString cells[6] = {T(check ? texts::id::kCalLogLetterCheck : texts::id::kCalLogLetterCalibration),
                              texts::dateText(t.date(), lang), texts::timeText(t.time()), value,
                              log_.GetEntryCalStr(id), log_.GetEntryRemark(id)};
    // The table takes ownership of each item it is given.
    for (int c = 0; c < 6; ++c) table_->setItem(row, c, new QTableWidgetItem(cells[c]));
  }
  table_->resizeColumnsToContents();
  update();
}

QString TShowCalTable::summary() const {
  // Empty unless the filter keeps at least two entries. The deviation and the average come from
  // the log without the filter argument.
  if (log_.NumEntriesF(filter_) < 2) return {};
  return QStringLiteral("\u03c3 ") + texts::numberText(log_.GetSD(), 2, texts::CurrentLangId()) + QStringLiteral("dB   \u00d8 ") +
         texts::numberText(log_.GetAverage(), 2, texts::CurrentLangId()) + QStringLiteral("dB");
}

void TShowCalTable::paintEvent(QPaintEvent*) {
  const auto& pal = draw::Palette();
  const double s = DisplayScale(this);
  QPainter p(this);
  p.fillRect(rect(), pal.ScreenBackground);
  p.setFont(PanelFont(9, s, true));
  p.setPen(pal.TextColor);
  const int row = table_->currentRow();
  QString head = summary();
  // A selected row replaces the summary with that entry's kind, calibration string and remark.
  if (row >= 0 && row < static_cast<int>(ids_.size())) {
    const int id = ids_[static_cast<size_t>(row)];
    head = T(log_.GetEntryIsOff(id) ? texts::id::kVerification : texts::id::kCalibration) + QStringLiteral(": ") +
           log_.GetEntryCalStr(id) + QStringLiteral("  ") + log_.GetEntryRemark(id);
  }
  p.drawText(QRect(Scaled(16, s), Scaled(12, s), width() - Scaled(32, s), Scaled(40, s)),
             Qt::AlignLeft | Qt::AlignVCenter, head);
}

}  // namespace ui
