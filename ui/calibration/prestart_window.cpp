/*
 * Holds three dialogs around the calibration log and the start of a measurement. TPreStart turns
 * the recording data, the active preset and the file state into text blocks, then shows buttons
 * that depend on the calibration state; exec() returns one of the kPreStart codes. Its paintEvent
 * records the block rectangles that mousePressEvent turns into codes. TCalLogEdit edits the remark
 * of one log entry. TShowCalTable lists the log filtered by kind and device, with ids_ mapping
 * table rows to entry ids for selection, removal, editing, printing and the summary lines painted
 * above the table.
 */
#include "ui/calibration/prestart_window.h"

#include <QActionGroup>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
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
#include "ui/calibration/cal_list_print.h"
#include "ui/kit/dialog_style.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/tmessage.h"

namespace ui {

namespace {

QString T(int id) { return texts::MainText(id); }

// Filter A gives " dB(A)", filter C gives " dB(C)", and any other filter gives a plain " dB".
QString unitOf(int filter) {
  return filter == record::kFilterA ? QStringLiteral(" dB(A)") : filter == record::kFilterC ? QStringLiteral(" dB(C)")
                                                                                           : QStringLiteral(" dB");
}

// Rounds half away from zero, so 99.5 becomes "100" and -0.5 becomes "-1".
QString whole(double v) { return QString::number(std::lround(v)); }

}  // namespace

// --- pre-start status window --------------------------------------------------------------------------

TPreStart::TPreStart(const record::TDaten& d, const control::ActivePreset& preset, engine::TDateTime now,
                     int fileStatus, const QString& fileName, QWidget* parent)
    : QDialog(parent) {
  const double s = DisplayScale(this);
  setWindowTitle(T(texts::id::kCurrentParameters));
  setFixedSize(Scaled(520, s), Scaled(560, s));
  describeLocation(d);
  describeSettings(d, preset);
  describeFile(fileStatus, fileName);
  // describeCalibration must run before buildButtons, because the buttons read the calState_ it
  // sets.
  describeCalibration(d, preset, now);
  // Only file status 0 lets the measure button appear.
  buildButtons(fileStatus == 0);
  // Repaints on a layout change so the blocks pick up the new palette.
  connect(&draw::PaletteNotifier::instance(), &draw::PaletteNotifier::layoutChanged, this, [this] { update(); });
}

void TPreStart::describeLocation(const record::TDaten& d) {
  // The event on the first line, then postal code, place and address on the second.
  location_ = d.GetVeranstaltung() + QStringLiteral("\n") + d.GetPLZ() + QStringLiteral(" ") + d.GetORT() +
              QStringLiteral(", ") + d.GetAdresse();
}

// The preset's name and regulation, then each binding limit with its warning threshold.
void TPreStart::describeSettings(const record::TDaten& d, const control::ActivePreset& preset) {
  // German shows the preset's German info text; every other language shows the English one.
  const int lang = texts::CurrentLangId();
  settings_ = T(texts::id::kPresets) + QStringLiteral(": ") +
              (lang == texts::kGerman ? preset.InfoD : preset.InfoE);
  if (!preset.vor.isEmpty()) settings_ += QStringLiteral("\n") + preset.vor;
  settings_ += QStringLiteral("\n");
  // The three arrays share one index with preset.messungen: 0 is Leq, 1 is LeqK, 2 is Peak. Only
  // Leq's unit follows its filter; the others always get " dB". For example, Rot 100.4 and Gelb
  // 97.6 with filter A print as "100 dB(A)" and "98 dB(A)".
  const int quantities[3] = {record::kMessLeq, record::kMessLeqK, record::kMessPeak};
  const QString labels[3] = {d.GetLEQLabel(lang), d.GetLEQKLabel(lang), d.GetPeakLabel(lang)};
  for (int q = 0; q < 3; ++q) {
    const auto& m = preset.messungen[static_cast<size_t>(q)];
    // Limits that are not binding do not appear in the summary.
    if (m.Status != record::PresetStatus::Binding) continue;
    const QString unit = q == 0 ? unitOf(d.GetFilter(quantities[q])) : QStringLiteral(" dB");
    settings_ += QStringLiteral("\n") + labels[q] + QStringLiteral("\n") + T(texts::id::kUpperLimit) +
                 QStringLiteral("  ") + whole(m.Rot) + unit + QStringLiteral("\n") +
                 T(texts::id::kWarningThreshold) + whole(m.Gelb) + unit + QStringLiteral("\n");
  }
}

void TPreStart::describeFile(int fileStatus, const QString& fileName) {
  // Status 1 shows the disk-full text and status 2 uses fileName as the message itself; any other
  // value leaves fileLine_ empty, and paintEvent then skips that block.
  if (fileStatus == 0) fileLine_ = T(texts::id::kFileName) + QStringLiteral(": ") + fileName;
  else if (fileStatus == 1) fileLine_ = T(texts::id::kDiskFull);
  else if (fileStatus == 2) fileLine_ = fileName;
}

// No calibration at all, or (when the preset asks for one on the day) one older than a day.
void TPreStart::describeCalibration(const record::TDaten& d, const control::ActivePreset& preset,
                                    engine::TDateTime now) {
  // A calibration time of zero or less counts as none. Otherwise the difference is compared with
  // 1.0, one day: a calibration at 45000.25 checked at 45001.30 differs by 1.05 and is old. When
  // neither case applies, calState_ and calText_ are not touched here.
  const engine::TDateTime cal = d.GetCalTime();
  if (cal <= 0.0) {
    calState_ = kCalibrationMissing;
    calText_ = T(texts::id::kNoValidCalibration) + T(texts::id::kPleaseCalibrate);
  } else if (preset.kalAb && now - cal >= 1.0) {
    calState_ = kCalibrationOld;
    const QDateTime t = record::wallClock(cal);
    // The time text is cut to its first five characters.
    calText_ = T(texts::id::kLastCalibrationPerformed) + texts::dateText(t.date(), texts::CurrentLangId()) +
               T(texts::id::kCalAt) + texts::timeText(t.time()).left(5) + QStringLiteral("\n") +
               T(texts::id::kPleaseRepeatCalibration);
  }
}

// Measuring needs a calibration and a file that can be written; an old calibration may be repeated.
void TPreStart::buildButtons(bool fileFine) {
  const double s = DisplayScale(this);
  cancel_ = new TFlatButton(T(texts::id::kCancelMeasurement), this);
  // With an old calibration the measure button reads "measure anyway".
  measure_ = new TFlatButton(T(calState_ == kCalibrationOld ? texts::id::kMeasureAnyway : texts::id::kMeasure), this);
  calibrate_ = new TFlatButton(T(texts::id::kPerformCalibration), this);
  measure_->setDefault(true);
  // Measuring needs some calibration and a usable file. The calibrate button stays hidden only
  // when the calibration is fine.
  measure_->setVisible(calState_ != kCalibrationMissing && fileFine);
  calibrate_->setVisible(calState_ != kCalibrationFine);
  // The buttons are placed once, since the window has a fixed size. Cancel sits at the left,
  // measure at the right edge, and calibrate to measure's left, even when measure is hidden.
  const int y = height() - Scaled(52, s);
  for (TFlatButton* b : {cancel_, measure_, calibrate_}) b->sizeToCaption(Scaled(200, s));
  cancel_->move(Scaled(16, s), y);
  measure_->move(width() - Scaled(16, s) - measure_->width(), y);
  calibrate_->move(measure_->x() - Scaled(12, s) - calibrate_->width(), y);
  // Each button closes the window, and its code becomes the return value of exec().
  connect(cancel_, &TFlatButton::clicked, this, [this] { done(kPreStartCancel); });
  connect(measure_, &TFlatButton::clicked, this, [this] { done(kPreStartMeasure); });
  connect(calibrate_, &TFlatButton::clicked, this, [this] { done(kPreStartCalibrate); });
}

void TPreStart::paintEvent(QPaintEvent*) {
  const auto& pal = draw::Palette();
  const double s = DisplayScale(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), pal.ScreenBackground);
  const int x = Scaled(16, s), w = width() - 2 * x;
  int y = Scaled(16, s);
  // Measures the wrapped text inside a box up to 400 scaled pixels tall, then frames it 16 pixels
  // taller than the text. It stores the frame as the hit rectangle and moves y below it with a
  // 10-pixel gap. At scale 1, text 54 pixels tall gives a frame of 70, and the next block starts
  // 80 pixels lower.
  auto block = [&](const QString& text, bool bold, const QColor& c, QRect* hit) {
    p.setFont(PanelFont(9, s, bold));
    const QRect box(x + Scaled(10, s), y + Scaled(8, s), w - Scaled(20, s), Scaled(400, s));
    const QRect used = p.boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    const QRect frame(x, y, w, used.height() + Scaled(16, s));
    p.setPen(pal.FrameColor);
    p.setBrush(pal.PanelFill);
    p.drawRoundedRect(frame, Scaled(6, s), Scaled(6, s));
    p.setPen(c);
    p.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text);
    if (hit) *hit = frame;
    y = frame.bottom() + Scaled(10, s);
  };
  // The location and settings frames are kept for clicks. The file block gets no hit rectangle, so
  // clicking it does nothing.
  block(location_, true, pal.TextColor, &locationRect_);
  block(settings_, false, pal.TextColor, &settingsRect_);
  if (!fileLine_.isEmpty()) block(fileLine_, false, pal.CaptionColor, nullptr);
  // Reset on every paint, so with a fine calibration no click can hit a stale calibration area.
  calRect_ = QRect();
  if (calState_ != kCalibrationFine) {
    // The symbol: a circle with a cross for no calibration, a triangle for one too old.
    const int r = Scaled(14, s);
    const QRect sym(x, y + Scaled(4, s), 2 * r, 2 * r);
    p.setPen(Qt::NoPen);
    p.setBrush(calState_ == kCalibrationMissing ? pal.OverColor : pal.WarnColor);
    if (calState_ == kCalibrationMissing) p.drawEllipse(sym);
    else p.drawPolygon(QPolygon({QPoint(sym.center().x(), sym.top()), sym.bottomLeft(), sym.bottomRight()}));
    p.setPen(QPen(Qt::white, 2 * s));
    p.setFont(PanelFont(10, s, true));
    p.drawText(sym, Qt::AlignCenter, calState_ == kCalibrationMissing ? QStringLiteral("\u2715") : QStringLiteral("!"));
    p.setFont(PanelFont(9, s, true));
    p.setPen(pal.OverColor);
    // The warning text sits right of the symbol in a fixed 60-pixel-high area, which is also the
    // click target for calibrating.
    calRect_ = QRect(x + 2 * r + Scaled(10, s), y, w - 2 * r - Scaled(10, s), Scaled(60, s));
    p.drawText(calRect_, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, calText_);
  }
}

// Clicks are tested in a fixed order: calibration text, then settings, then location. Each closes
// the window with the code for that block; clicks anywhere else are ignored.
void TPreStart::mousePressEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  if (calRect_.contains(at)) done(kPreStartCalibrate);
  else if (settingsRect_.contains(at)) done(kPreStartSettings);
  else if (locationRect_.contains(at)) done(kPreStartData);
}

// Enter measures only while the measure button is visible, so the keyboard offers no way past a
// missing calibration or an unusable file. Other keys are not handled here.
void TPreStart::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) done(kPreStartCancel);
  else if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && measure_->isVisible()) done(kPreStartMeasure);
}

// --- remark editor ------------------------------------------------------------------------------------

TCalLogEdit::TCalLogEdit(record::TCalLog& log, int entryId, QWidget* parent)
    : QDialog(parent), log_(log), id_(entryId) {
  const double s = DisplayScale(this);
  // An entry whose GetEntryIsOff is true is a check, and it gets the check caption and header
  // instead of the calibration ones.
  const bool check = log.GetEntryIsOff(entryId);
  setWindowTitle(T(check ? texts::id::kCalLogEditCheckCaption : texts::id::kCalLogEditCalCaption));
  setFixedSize(Scaled(480, s), Scaled(300, s));
  // The header text gets the entry's date filled in, and the entry's calibrator string is
  // appended.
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
  // The remark is written to the log only on OK; cancel leaves the entry as it was.
  connect(ok, &TFlatButton::clicked, this, [this] {
    log_.SetEntryRemark(id_, memo_->toPlainText());
    accept();
  });
  connect(cancel, &TFlatButton::clicked, this, &QDialog::reject);
  ApplyDialogStyle(this);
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
  // A non-native menu bar, so the menus stay inside the dialog, where LayoutControls places them.
  menu_ = new QMenuBar(this);
  menu_->setNativeMenuBar(false);
  QMenu* list = menu_->addMenu(T(texts::id::kCalLogListMenu));
  mmPrint = list->addAction(T(texts::id::kPrint), this, [this] { print(); });
  mmClearAll = list->addAction(T(texts::id::kCalLogClearList), this, [this] { clearAll(); });
  list->addSeparator();
  mmExit = list->addAction(T(texts::id::kClose), this, &QDialog::accept);
  QMenu* filter = menu_->addMenu(T(texts::id::kFilter));
  auto* kinds = new QActionGroup(this);
  // Each filter action is checkable, carries its filter value and joins an action group, so
  // exactly one kind is ticked at a time.
  auto addFilter = [&](int textId, int value) {
    QAction* a = filter->addAction(T(textId), this, [this, value] { setFilter(value); });
    a->setCheckable(true);
    a->setData(value);
    kinds->addAction(a);
    return a;
  };
  miFilterKal = addFilter(texts::id::kCalibrationHeading, record::kCalFilterCalibrations);
  miFilterOff = addFilter(texts::id::kVerification, record::kCalFilterChecks);
  miFilterAll = addFilter(texts::id::kAllEntries, record::kCalFilterAll);
  miFilterAll->setChecked(true);
  filter->addSeparator();
  deviceMenu_ = filter->addMenu(T(texts::id::kCalLogDeviceMenu));
  // The device submenu's own action is checkable; FillDeviceMenu ticks it while a device filter is
  // active.
  deviceMenu_->menuAction()->setCheckable(true);

  table_ = new QTableWidget(this);
  // The columns are kind letter, date, time, value, calibrator and remark.
  table_->setColumnCount(6);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  close_ = new TFlatButton(T(texts::id::kClose), this);
  remove_ = new TFlatButton(T(texts::id::kClear), this);
  edit_ = new TFlatButton(T(texts::id::kCalLogEdit), this);
  for (TFlatButton* b : {remove_, edit_, close_}) b->sizeToCaption();
  close_->setDefault(true);
  connect(close_, &TFlatButton::clicked, this, &QDialog::accept);
  connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { update(); });
  connect(remove_, &TFlatButton::clicked, this, [this] { removeSelected(); });
  connect(edit_, &TFlatButton::clicked, this, [this] {
    // The editor runs modally, and the table is refilled only when the edit is accepted.
    const int id = selectedId();
    if (id < 0) return;
    TCalLogEdit e(log_, id, this);
    if (e.exec() == QDialog::Accepted) Fill();
  });
  // The list and the menus in the colours of the program's layout.
  ApplyDialogStyle(this);
  connect(&draw::PaletteNotifier::instance(), &draw::PaletteNotifier::layoutChanged, this, [this] {
    ApplyDialogStyle(this);
    update();
  });
  resize(Scaled(820, s), Scaled(500, s));
  // The device menu is built before the first fill, so Fill filters against a checked device_.
  FillDeviceMenu();
  Fill();
}

QAction* TShowCalTable::filterAction(int filter) const {
  // Any value other than calibrations or checks maps to the "all entries" action.
  return filter == record::kCalFilterCalibrations ? miFilterKal
         : filter == record::kCalFilterChecks     ? miFilterOff
                                                  : miFilterAll;
}

void TShowCalTable::resizeEvent(QResizeEvent*) { LayoutControls(); }

void TShowCalTable::LayoutControls() {
  const double s = DisplayScale(this);
  // The table starts 58 scaled pixels below the menu, leaving room for the two lines paintEvent
  // draws, and 68 are left for the buttons below. At scale 1 with a 24-pixel menu and a height of
  // 500, the table starts at 82 and is 350 tall.
  const int top = menu_->sizeHint().height();
  menu_->setGeometry(0, 0, width(), top);
  // Above the list: the entry line and the device line.
  table_->setGeometry(Scaled(16, s), top + Scaled(58, s), width() - Scaled(32, s),
                      height() - top - Scaled(58 + 68, s));
  const int y = height() - Scaled(52, s);
  int x = Scaled(16, s);
  for (TFlatButton* b : {remove_, edit_}) {
    b->move(x, y);
    x += b->width() + Scaled(12, s);
  }
  close_->move(width() - Scaled(16, s) - close_->width(), y);
}

void TShowCalTable::setFilter(int filter) {
  // Unknown values fall back to all. Ticking the matching action keeps the menu in step when the
  // filter is set from code.
  filter_ = filter == record::kCalFilterCalibrations || filter == record::kCalFilterChecks ? filter
                                                                                          : record::kCalFilterAll;
  filterAction(filter_)->setChecked(true);
  Fill();
}

void TShowCalTable::setDevice(const QString& device) {
  device_ = device;
  FillDeviceMenu();
  Fill();
}

void TShowCalTable::FillDeviceMenu() {
  const QStringList devices = log_.GetDevicesList();
  // A device that is no longer in the log cannot filter any more.
  if (!device_.isEmpty() && !devices.contains(device_, Qt::CaseInsensitive)) device_.clear();
  deviceMenu_->menuAction()->setChecked(!device_.isEmpty());
  // The submenu appears only with two or more devices; with fewer, Fill ignores device_ as well.
  deviceMenu_->menuAction()->setVisible(devices.size() > 1);
  // The entries are built anew only when the devices changed: a choice from the menu itself only moves
  // the tick (its action is still being delivered).
  if (devices != menuDevices_) {
    menuDevices_ = devices;
    deviceMenu_->clear();
    // With fewer than two devices the menu stays empty, so the tick loop has nothing to do.
    if (devices.size() < 2) return;
    deviceMenu_->addAction(T(texts::id::kCalLogAllDevices), this, [this] { setDevice(QString()); });
    deviceMenu_->addSeparator();
    for (const QString& dev : devices) {
      QAction* a = deviceMenu_->addAction(dev, this, [this, dev] { setDevice(dev); });
      a->setCheckable(true);
    }
  }
  // Only the device actions are checkable, so the "all devices" entry is never ticked.
  for (QAction* a : deviceMenu_->actions())
    if (a->isCheckable()) a->setChecked(!device_.isEmpty() && a->text().compare(device_, Qt::CaseInsensitive) == 0);
}

void TShowCalTable::Fill() {
  const int lang = texts::CurrentLangId();
  ids_.clear();
  // The device filter counts only while the log still has at least two devices.
  const bool byDevice = !device_.isEmpty() && log_.GetDevicesList().size() > 1;
  for (int id : log_.EntryIds(filter_))
    if (!byDevice || log_.GetEntryDevice(id).compare(device_, Qt::CaseInsensitive) == 0) ids_.push_back(id);
  // Rows appear in the reverse of EntryIds' order. From here on ids_[row] is the entry id behind
  // each table row, and selection, removal and printing rely on it.
  std::reverse(ids_.begin(), ids_.end());
  table_->clear();
  // The value column is named after what it holds: reference for calibrations, deviation for
  // checks, both for all.
  const QString valueHead = filter_ == record::kCalFilterCalibrations ? T(texts::id::kCalLogReference)
                            : filter_ == record::kCalFilterChecks
                                ? T(texts::id::kCalLogDeviation)
                                : T(texts::id::kCalLogReference) + QStringLiteral(" / ") + T(texts::id::kCalLogDeviation);
  table_->setHorizontalHeaderLabels({QString(), T(texts::id::kDate), T(texts::id::kTime), valueHead,
                                     T(texts::id::kCalibrator), T(texts::id::kRemark)});
  table_->setRowCount(static_cast<int>(ids_.size()));
  for (int row = 0; row < static_cast<int>(ids_.size()); ++row) {
    const int id = ids_[static_cast<size_t>(row)];
    const bool check = log_.GetEntryIsOff(id);
    const QDateTime t = record::wallClock(log_.GetEntryDateTime(id));
    // Checks show one decimal and calibrations two.
    const QString value = texts::numberText(log_.GetEntryVal(id), check ? 1 : 2, lang) + QStringLiteral(" dB");
    const QString cells[6] = {T(check ? texts::id::kCalLogLetterCheck : texts::id::kCalLogLetterCalibration),
                              texts::dateText(t.date(), lang), texts::timeText(t.time()), value,
                              log_.GetEntryCalStr(id).simplified(), log_.GetEntryRemark(id).simplified()};
    for (int c = 0; c < 6; ++c) table_->setItem(row, c, new QTableWidgetItem(cells[c]));
  }
  table_->resizeColumnsToContents();
  // Every column fits its content except the remark, which takes the rest of the width.
  table_->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);
  // Clearing is possible whenever the log has entries, even if the filter hides them all; printing
  // needs at least one listed row.
  mmClearAll->setEnabled(log_.NumEntries() > 0);
  mmPrint->setEnabled(!ids_.empty());
  update();
}

int TShowCalTable::selectedId() const {
  // Without a selection model or a selected row the answer is -1, which every caller treats as
  // nothing selected.
  const auto rows = table_->selectionModel() ? table_->selectionModel()->selectedRows() : QModelIndexList{};
  if (rows.isEmpty()) return -1;
  const int row = rows.first().row();
  // A row outside ids_ also yields -1.
  return row >= 0 && row < static_cast<int>(ids_.size()) ? ids_[static_cast<size_t>(row)] : -1;
}

void TShowCalTable::removeSelected() {
  const int id = selectedId();
  if (id < 0) return;
  const QString when = texts::dateTimeText(record::wallClock(log_.GetEntryDateTime(id)), texts::CurrentLangId());
  // Only the left answer, the clear button, goes on to remove the entry.
  if (ShowMessage(texts::fillText(T(texts::id::kCalLogRemoveQuestion), {when}), texts::id::kCalLogListCaption,
                  texts::id::kClear, this, texts::id::kCancel) != record::kAnswerLeft)
    return;
  log_.RemoveEntry(id);
  // The device menu is rebuilt first, since removing an entry can take the last one of a device
  // with it, and that clears the device filter.
  FillDeviceMenu();
  Fill();
}

void TShowCalTable::clearAll() {
  if (ShowMessage(T(texts::id::kCalLogClearList), texts::id::kCalLogListCaption, texts::id::kClear, this,
                  texts::id::kCancel) != record::kAnswerLeft)
    return;
  log_.ClearAll();
  FillDeviceMenu();
  Fill();
}

int TShowCalTable::printTo(QPrinter& printer) const {
  printer.setDocName(T(texts::id::kCalLogListCaption));
  printer.setFullPage(true);
  QPainter p;
  if (!p.begin(&printer)) return 0;
  // The list is painted on the full page with the origin at its top left, and each further page is
  // started through the callback. The result is the number of pages; it is 0 when the printer
  // cannot be opened.
  const QRect page = printer.pageLayout().fullRectPixels(printer.resolution());
  const CalListPrint list(log_, ids_, filter_, texts::CurrentLangId());
  const int pages = list.paint(p, QRect(QPoint(0, 0), page.size()), log_.clock().nowLocal(),
                               [&printer] { printer.newPage(); });
  p.end();
  return pages;
}

void TShowCalTable::print() {
  // Nothing to print without listed rows, so no print dialog is shown then.
  if (ids_.empty()) return;
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(T(texts::id::kPrint));
  if (dialog.exec() != QDialog::Accepted) return;
  printTo(printer);
}

QString TShowCalTable::summary() const {
  const int id = selectedId();
  // A selected entry is described by its kind, calibrator and remark.
  if (id >= 0)
    return T(log_.GetEntryIsOff(id) ? texts::id::kVerification : texts::id::kCalibration) + QStringLiteral(": ") +
           log_.GetEntryCalStr(id).simplified() + QStringLiteral("  ") + log_.GetEntryRemark(id).simplified();
  // Spread and mean of the values listed. A calibration value and a check's deviation do not average
  // into anything meaningful, so with every kind listed the calibrations stand for the list.
  std::vector<double> v;
  for (int shown : ids_)
    if (filter_ != record::kCalFilterAll || !log_.GetEntryIsOff(shown)) v.push_back(log_.GetEntryVal(shown));
  // Fewer than two values give no spread, and the line stays empty.
  if (v.size() < 2) return {};
  double mean = 0.0, sq = 0.0;
  for (double x : v) mean += x;
  mean /= double(v.size());
  for (double x : v) sq += (x - mean) * (x - mean);
  // Divides by n, not n-1: values 93.8, 94.0 and 94.2 give a mean of 94.00 and a squared sum of
  // 0.08, so σ = √(0.08/3) ≈ 0.16 dB.
  const double sd = std::sqrt(sq / double(v.size()));
  const int lang = texts::CurrentLangId();
  return QStringLiteral("\u03c3 ") + texts::numberText(sd, 2, lang) + QStringLiteral(" dB   \u00d8 ") +
         texts::numberText(mean, 2, lang) + QStringLiteral(" dB");
}

QString TShowCalTable::deviceLine() const {
  const int id = selectedId();
  if (id >= 0) {
    const QString dev = log_.GetEntryDevice(id);
    // The device name "---" stands for an entry recorded without a device.
    return dev == QStringLiteral("---") ? T(texts::id::kCalLogNoDevice)
                                        : texts::fillText(T(texts::id::kCalLogDeviceUsed), {dev});
  }
  // Without a selection, the line names the active device filter, and only while the log has two
  // or more devices.
  if (device_.isEmpty() || log_.GetDevicesList().size() < 2) return {};
  return device_ == QStringLiteral("---") ? T(texts::id::kCalLogOnlyNoDevice)
                                          : texts::fillText(T(texts::id::kCalLogOnlyDevice), {device_});
}

// Bold only when the line describes the active filter, never for a selected entry.
bool TShowCalTable::deviceLineBold() const { return selectedId() < 0 && !deviceLine().isEmpty(); }

void TShowCalTable::paintEvent(QPaintEvent*) {
  const auto& pal = draw::Palette();
  const double s = DisplayScale(this);
  QPainter p(this);
  p.fillRect(rect(), pal.ScreenBackground);
  const int top = menu_->height();
  const int x = Scaled(16, s), w = width() - Scaled(32, s);
  // The entry line: the kind in bold, then calibrator and remark; or spread and mean of the log.
  const int id = selectedId();
  const QRect line1(x, top + Scaled(6, s), w, Scaled(22, s));
  p.setPen(pal.TextColor);
  if (id >= 0) {
    const QString kind = T(log_.GetEntryIsOff(id) ? texts::id::kVerification : texts::id::kCalibration);
    p.setFont(PanelFont(9, s, true));
    // The rest of the line starts after the kind's width plus two spaces.
    const int kw = p.fontMetrics().horizontalAdvance(kind + QStringLiteral("  "));
    p.drawText(line1, Qt::AlignLeft | Qt::AlignVCenter, kind);
    p.setFont(PanelFont(9, s));
    QStringList parts{log_.GetEntryCalStr(id).simplified(), log_.GetEntryRemark(id).simplified()};
    // Empty calibrator or remark texts are dropped, so no bullet is left standing alone.
    parts.removeAll(QString());
    const QString rest = parts.join(QStringLiteral("  \u2022  "));
    // The rest is cut with an ellipsis to fit the width left after the kind.
    p.drawText(line1.adjusted(kw, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(rest, Qt::ElideRight, line1.width() - kw));
  } else {
    p.setFont(PanelFont(9, s, true));
    p.drawText(line1, Qt::AlignLeft | Qt::AlignVCenter, summary());
  }
  // The second line, just below the first, shows the device of the selection or of the active
  // filter.
  p.setFont(PanelFont(8.5, s, deviceLineBold()));
  p.setPen(pal.CaptionColor);
  p.drawText(QRect(x, line1.bottom() + Scaled(2, s), w, Scaled(22, s)), Qt::AlignLeft | Qt::AlignVCenter, deviceLine());
}

}  // namespace ui
