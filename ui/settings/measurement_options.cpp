/*
 * Edits the user preset of measurement definitions: three columns for Leq, short Leq and peak,
 * each with weighting, averaging, warning and limit levels and its evaluation status, plus the
 * checks around a measurement, the decimals and a name. SetPreset copies a preset into the
 * controls under filling_, so the coupling between warning, limit and the short-Leq link does not
 * act while values are loaded; GetPreset reads the controls back onto the last shown preset. Apply
 * checks the levels, stores the preset and mirrors three checks into the settings before syncing
 * the file. Loading from a file writes into the user preset at once, so Cancel writes back the
 * preset taken when the dialog opened unless Apply succeeded.
 */
#include "ui/settings/measurement_options.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>

#include "control/setting_keys.h"
#include "control/settings.h"
#include "draw/palette.h"
#include "record/daten.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/desktop_questions.h"
#include "ui/kit/dialog_buttons.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/selbox.h"
#include "ui/kit/tmessage.h"

namespace ui {

namespace key = control::key;
namespace tid = texts::id;

namespace {

QString T(int id) { return texts::MainText(id); }

// Captions of the table that carry no name of their own.
constexpr int kTextWarnPeak = 351, kTextLimitPeak = 352, kTextWarnLeq = 353, kTextLimitLeq = 354;
constexpr int kTextDecimals = 355, kTextNoDecimals = 357;
constexpr int kTextCheckCalTime = 385, kTextCheckHeadroom = 386, kTextChecks = 388, kTextWeighting = 390;
constexpr int kTextWeightA = 391, kTextWeightC = 392, kTextWeightZ = 393, kTextAveraging = 394;
constexpr int kTextPeakMode = 395;  // 395 to 398: peak, impulse, fast, slow
constexpr int kTextLeqKAveraging = 400, kTextLeqAveraging = 401;
constexpr int kTextSaveToFile = 405, kTextLoadFromFile = 406, kTextSavePresetTitle = 847;
constexpr int kTextLeq = 438, kTextLeqK = 439, kTextPeak = 440;
constexpr int kTextFixed1 = 272, kTextMoving1 = 279;  // 1, 5, 10, 15, 30, 60, 120 minutes
constexpr int kTextPreviewColour = 1215;

// Used both for the Leq list entries and to validate stored Leq averaging in LeqAveragingOnLoad.
constexpr int kLeqMinutes[] = {1, 5, 10, 15, 30, 60, 120};
// Lies within the small values that LeqAveragingOnLoad remaps, so it is tested for explicitly
// there before any remapping.
constexpr int kWholeMeasurement = -2;
// Short-Leq averaging in seconds with the caption of each.
constexpr std::pair<int, int> kLeqKTimes[] = {{2, 375},    {5, 376},    {10, 377},   {20, 378},
                                              {30, 379},   {60, 380},   {120, 381},  {300, 382},
                                              {600, 1145}, {900, 1146}, {1200, 1147}, {1800, 1148}};
// Stored data of the peak modes, one per caption starting at kTextPeakMode, in the same order.
constexpr int kPeakSamples[] = {2, 1680, 6000, 48000};
// Same order as the weighting captions in FillLists, so entry i's text and data belong together.
constexpr int kFilters[] = {record::kFilterA, record::kFilterC, record::kFilterZ};

// Selects the entry with data value, else the one with data fallback, else the first entry.
void SelectData(QComboBox* c, int value, int fallback) {
  int i = c->findData(value);
  if (i < 0) i = c->findData(fallback);
  c->setCurrentIndex(std::max(0, i));
}

// A level field whose context menu offers the usual levels.
class TLevelSpin : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

 protected:
  // Replaces the spin box's own context menu; choosing a level calls setValue, which fires
  // valueChanged and so runs the same warning and limit coupling as typing.
  void contextMenuEvent(QContextMenuEvent* e) override {
    QMenu menu(this);
    for (int v : TOptionenMessung::PopupLevels())
      menu.addAction(QString::number(v) + QStringLiteral(" dB"), this, [this, v] { setValue(v); });
    menu.exec(e->globalPos());
  }
};

}  // namespace

// Example traces: stored 3 becomes -300, whose magnitude is 5 * 60, so a 5-minute moving window is
// returned; stored 45 is neither remapped nor a listed length and gives nullopt; stored 1800
// passes as a 30-minute block; stored -2 stays the whole measurement.
std::optional<int> LeqAveragingOnLoad(int stored) {
  // The whole measurement keeps its mark; other small values are positions in the list of older files.
  if (stored != kWholeMeasurement && std::abs(stored) <= 30) {
    switch (stored) {
      case 0: stored = 1800; break;
      case 1: stored = 3600; break;
      case 2: stored = -60; break;
      case 3: stored = -300; break;
      case 4: stored = -600; break;
      case 5: stored = -1800; break;
      default: stored = -3600;
    }
  }
  if (stored == kWholeMeasurement) return stored;
  for (int m : kLeqMinutes)
    if (std::abs(stored) == m * 60) return stored;
  return std::nullopt;
}

const QList<int>& TOptionenMessung::PopupLevels() {
  // Built once on first use and shared by every level field's menu.
  static const QList<int> levels = {90, 95, 99, 100, 110, 120, 130, 135};
  return levels;
}

TOptionenMessung::TOptionenMessung(record::TRVPresetHandler& presets, control::Settings& settings,
                                   record::TDaten& record, QWidget* owner)
    : QDialog(owner), presets_(presets), settings_(settings), record_(record) {
  setModal(true);
  // Taken before anything can change the user preset, so reject can restore it.
  before_ = presets_.GetPreset(record::TRVPresetHandler::kUserId);
  Build();
  SetPreset(before_);
}

void TOptionenMessung::Build() {
  setWindowTitle(T(tid::kMeasurementOptionsTitle));
  const double s = DisplayScale(parentWidget());
  ApplyStyle();
  QGridLayout* grid = BuildQuantityGrid(s);
  // Runs after BuildQuantityGrid because it fills combos created there.
  FillLists();
  QGridLayout* checks = BuildChecks(s);
  QHBoxLayout* nameRow = BuildNameRow();
  QHBoxLayout* files = BuildFileButtons(s);

  // The shared helper builds OK and Cancel; this dialog wires them to its own Apply and reject.
  DialogButtons buttons = MakeDialogButtons(this, s);
  ok_ = buttons.ok;
  cancel_ = buttons.cancel;
  connect(ok_, &TFlatButton::clicked, this, [this] {
    if (Apply()) accept();
  });
  connect(cancel_, &TFlatButton::clicked, this, &TOptionenMessung::reject);

  auto* v = new QVBoxLayout(this);
  v->addLayout(grid);
  v->addWidget(link_);
  v->addSpacing(Scaled(6, s));
  v->addLayout(checks);
  v->addSpacing(Scaled(6, s));
  v->addLayout(nameRow);
  v->addLayout(files);
  v->addStretch();
  v->addLayout(buttons.row);
  layout()->setSizeConstraint(QLayout::SetMinimumSize);
  // At least 590 scaled pixels wide, even when the layout would allow less.
  resize(std::max(sizeHint().width(), Scaled(590, s)), sizeHint().height());
}

void TOptionenMessung::ApplyStyle() {
  const draw::TPalette& pal = draw::Palette();
  setStyleSheet(QStringLiteral("QComboBox, QSpinBox, QLineEdit { background: %1; color: %2; border: 1px solid %3; "
                               "padding: 2px 4px; }"
                               "QComboBox QAbstractItemView { background: %1; color: %2; selection-background-color: %4; }"
                               "QLabel { color: %5; }")
                    .arg(pal.EditBackground.name(), pal.EditText.name(), pal.ControlFrameColor.name(),
                         pal.HoverColor.name(), pal.TextColor.name()));
}

QLabel* TOptionenMessung::MakeLabel(int id, bool bold) {
  auto* l = new QLabel(T(id), this);
  // Bold labels are headings and use the panel font at the parent's display scale.
  if (bold) l->setFont(PanelFont(9, DisplayScale(parentWidget()), true));
  return l;
}

TSelBox* TOptionenMessung::MakeBox(int id, double scale) {
  auto* b = new TSelBox(this);
  b->SetLabel(T(id));
  b->SetScale(scale);
  return b;
}

// One column per quantity (Leq, short Leq, peak): weighting, averaging, warning and limit, and whether
// the limit is monitored or only reported.
QGridLayout* TOptionenMessung::BuildQuantityGrid(double s) {
  // The column index q is also the quantity and the index into the preset's messungen, so the
  // column order must match Quantity.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(Scaled(14, s));
  const int headings[3] = {kTextLeq, kTextLeqK, kTextPeak};
  const int timeLabels[3] = {kTextLeqAveraging, kTextLeqKAveraging, kTextAveraging};
  const int warnLabels[3] = {kTextWarnLeq, tid::kShortLeqWarning, kTextWarnPeak};
  const int limitLabels[3] = {kTextLimitLeq, tid::kShortLeqLimit, kTextLimitPeak};
  leqTime_ = new QComboBox(this);
  leqKTime_ = new QComboBox(this);
  peakMode_ = new QComboBox(this);
  QComboBox* times[3] = {leqTime_, leqKTime_, peakMode_};
  for (int q = 0; q < 3; ++q) {
    int row = 0;
    grid->addWidget(MakeLabel(headings[q], true), row++, q);
    grid->addWidget(MakeLabel(kTextWeighting), row++, q);
    filter_[q] = new QComboBox(this);
    grid->addWidget(filter_[q], row++, q);
    grid->addWidget(MakeLabel(timeLabels[q]), row++, q);
    grid->addWidget(times[q], row++, q);
    grid->addWidget(MakeLabel(warnLabels[q]), row++, q);
    warn_[q] = new TLevelSpin(this);
    grid->addWidget(warn_[q], row++, q);
    grid->addWidget(MakeLabel(limitLabels[q]), row++, q);
    limit_[q] = new TLevelSpin(this);
    grid->addWidget(limit_[q], row++, q);
    monitor_[q] = MakeBox(tid::kMonitorLimit, s);
    grid->addWidget(monitor_[q], row++, q);
    report_[q] = MakeBox(tid::kReportOnly, s);
    grid->addWidget(report_[q], row++, q);
    // Connected after the column's widgets exist, since ConnectQuantity uses warn_, limit_,
    // monitor_ and report_ of that column.
    ConnectQuantity(Quantity(q));
  }
  return grid;
}

void TOptionenMessung::ConnectQuantity(Quantity q) {
  // The range is set before SetPreset loads values, so loaded levels are clamped to it in
  // SetPreset itself as well.
  for (QSpinBox* spin : {warn_[q], limit_[q]}) {
    spin->setRange(kMinDb, kMaxDb);
    spin->setSuffix(QStringLiteral(" dB"));
    spin->setContextMenuPolicy(Qt::DefaultContextMenu);
  }
  connect(warn_[q], &QSpinBox::valueChanged, this, [this, q] { WarningChanged(q); });
  connect(limit_[q], &QSpinBox::valueChanged, this, [this, q] { LimitChanged(q); });
  // Monitored or only reported: one excludes the other; neither leaves the quantity unused.
  connect(monitor_[q], &TSelBox::clicked, this, [this, q](bool on) {
    // A box switched off does not touch the other, which is how neither ends selected.
    if (on) report_[q]->SetStatus(false, true);
  });
  connect(report_[q], &TSelBox::clicked, this, [this, q](bool on) {
    if (on) monitor_[q]->SetStatus(false, true);
  });
}

// The link of the short Leq to the Leq, the checks around a measurement, the decimals and the colour
// preview; the link goes above the returned grid.
QGridLayout* TOptionenMessung::BuildChecks(double s) {
  link_ = MakeBox(tid::kShortLeqFollowsLeq, s);
  // Switching the link re-applies the Leq levels, so a newly linked short Leq takes them at once,
  // then FollowChecks enables or disables its fields.
  connect(link_, &TSelBox::clicked, this, [this](bool) {
    WarningChanged(kLeq);
    LimitChanged(kLeq);
    FollowChecks();
  });
  checkCal_ = MakeBox(kTextCheckCalTime, s);
  checkMax_ = MakeBox(kTextCheckHeadroom, s);
  checkAfter_ = MakeBox(tid::kVerifyAfterMeasurement, s);
  endDirect_ = MakeBox(tid::kEndDirectly, s);
  preview_ = MakeBox(kTextPreviewColour, s);
  // Turning the check after the measurement on or off changes whether ending directly is
  // available.
  connect(checkAfter_, &TSelBox::clicked, this, [this](bool) { FollowChecks(); });

  auto* checks = new QGridLayout;
  checks->addWidget(MakeLabel(kTextChecks, true), 0, 0);
  checks->addWidget(checkCal_, 1, 0);
  checks->addWidget(checkMax_, 2, 0);
  checks->addWidget(checkAfter_, 3, 0);
  checks->addWidget(endDirect_, 4, 0, 1, 2);
  checks->addWidget(MakeLabel(kTextDecimals, true), 0, 1);
  nks_ = new QComboBox(this);
  // Data is the number of decimals, 0 to 2, with captions following kTextNoDecimals in order.
  for (int i = 0; i < 3; ++i) nks_->addItem(T(kTextNoDecimals + i), i);
  checks->addWidget(nks_, 1, 1);
  checks->addWidget(preview_, 2, 1);
  checks->setColumnStretch(0, 1);
  checks->setColumnStretch(1, 1);
  return checks;
}

QHBoxLayout* TOptionenMessung::BuildNameRow() {
  info_ = new QLineEdit(this);
  // Names longer than 120 characters cannot be typed or pasted.
  info_->setMaxLength(120);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(MakeLabel(tid::kPresetName));
  nameRow->addWidget(info_, 1);
  return nameRow;
}

QHBoxLayout* TOptionenMessung::BuildFileButtons(double s) {
  load_ = new TFlatButton(T(kTextLoadFromFile), this);
  save_ = new TFlatButton(T(kTextSaveToFile), this);
  connect(load_, &TFlatButton::clicked, this, [this] { ChooseLoad(); });
  connect(save_, &TFlatButton::clicked, this, [this] { ChooseSave(); });
  auto* files = new QHBoxLayout;
  for (TFlatButton* b : {load_, save_}) {
    b->setScale(s);
    b->setFocusPolicy(Qt::StrongFocus);
    files->addWidget(b);
  }
  files->addStretch();
  return files;
}

void TOptionenMessung::FillLists() {
  const int weightTexts[3] = {kTextWeightA, kTextWeightC, kTextWeightZ};
  for (QComboBox* c : filter_)
    for (int i = 0; i < 3; ++i) c->addItem(T(weightTexts[i]), kFilters[i]);
  // Moving windows are kept negative, fixed blocks positive.
  for (int i = 0; i < 7; ++i) leqTime_->addItem(T(kTextMoving1 + i), -kLeqMinutes[i] * 60);
  // The list ends up with 15 entries: seven moving windows, seven fixed blocks, then the whole
  // measurement; index 4 is the 30-minute moving window.
  for (int i = 0; i < 7; ++i) leqTime_->addItem(T(kTextFixed1 + i), kLeqMinutes[i] * 60);
  leqTime_->addItem(T(tid::kLeqWholeMeasurement), kWholeMeasurement);
  // Short-Leq data is the averaging time in seconds.
  for (auto [seconds, textId] : kLeqKTimes) leqKTime_->addItem(T(textId), seconds);
  for (int i = 0; i < 4; ++i) peakMode_->addItem(T(kTextPeakMode + i), kPeakSamples[i]);
}

void TOptionenMessung::SetPreset(const record::TRVPreset& p) {
  filling_ = true;
  // Kept so GetPreset can start from it and keep every field the dialog does not show.
  shown_ = p;
  const auto& m = p.messungen;
  for (int q = 0; q < 3; ++q) {
    // Peak falls back to C weighting, the other two to A weighting.
    SelectData(filter_[q], m[std::size_t(q)].Filter, q == kPeak ? record::kFilterC : record::kFilterA);
    // The limit first, so that the warning is not pushed against the limit of the previous definition.
    limit_[q]->setValue(int(std::lround(std::clamp(m[std::size_t(q)].Rot, double(kMinDb), double(kMaxDb)))));
    // Example: a stored warning of 94.6 dB is rounded to 95; values outside the range are clamped
    // first.
    warn_[q]->setValue(int(std::lround(std::clamp(m[std::size_t(q)].Gelb, double(kMinDb), double(kMaxDb)))));
    // A status that is neither binding nor for information leaves both boxes off, which GetPreset
    // reads back as not evaluated.
    monitor_[q]->SetStatus(m[std::size_t(q)].Status == record::PresetStatus::Binding, true);
    report_[q]->SetStatus(m[std::size_t(q)].Status == record::PresetStatus::ForInformation, true);
  }
  const std::optional<int> leq = LeqAveragingOnLoad(m[0].Dauer);
  if (leq) SelectData(leqTime_, *leq, -1800);
  else leqTime_->setCurrentIndex(4);
  // Short Leq falls back to 10 seconds and peak to the entry with data 1680 when the stored value
  // is not listed.
  SelectData(leqKTime_, m[1].Dauer, 10);
  SelectData(peakMode_, m[2].Dauer, 1680);
  SelectData(nks_, p.naKoS, 0);
  link_->SetStatus(p.linkLeqK, true);
  checkCal_->SetStatus(p.kalAb, true);
  checkMax_->SetStatus(p.checkH, true);
  checkAfter_->SetStatus(p.offCheck, true);
  // Ending directly is shown off while the check after the measurement is on, whatever was stored.
  endDirect_->SetStatus(p.endDirect && !p.offCheck, !p.offCheck);
  preview_->SetStatus(p.leqColorMode == 2, true);
  info_->setText(p.vor);
  filling_ = false;
  // Runs after filling_ is cleared, so the enabled state follows the loaded link and checks.
  FollowChecks();
}

record::TRVPreset TOptionenMessung::GetPreset() const {
  record::TRVPreset p = shown_;
  for (int q = 0; q < 3; ++q) {
    record::TPresetMessung& e = p.messungen[std::size_t(q)];
    // The kind code is set by column: peak gets 2 and both Leq columns get 1.
    e.ART = q == kPeak ? 2 : 1;
    e.Filter = filter_[q]->currentData().toInt();
    e.Gelb = warn_[q]->value();
    e.Rot = limit_[q]->value();
    // Monitored wins if both boxes were selected; with neither, the quantity is not evaluated.
    e.Status = monitor_[q]->GetIsSelected()  ? record::PresetStatus::Binding
               : report_[q]->GetIsSelected() ? record::PresetStatus::ForInformation
                                             : record::PresetStatus::NotEvaluated;
  }
  // Moving Leq windows come back negative and fixed blocks positive, as FillLists stores them.
  p.messungen[0].Dauer = leqTime_->currentData().toInt();
  p.messungen[1].Dauer = leqKTime_->currentData().toInt();
  p.messungen[2].Dauer = peakMode_->currentData().toInt();
  p.naKoS = nks_->currentData().toInt();
  p.linkLeqK = link_->GetIsSelected();
  p.kalAb = checkCal_->GetIsSelected();
  p.checkH = checkMax_->GetIsSelected();
  p.offCheck = checkAfter_->GetIsSelected();
  // Matches FollowChecks: ending directly is never stored together with the check after the
  // measurement.
  p.endDirect = !p.offCheck && endDirect_->GetIsSelected();
  p.leqColorMode = preview_->GetIsSelected() ? 2 : 1;
  const QString name = info_->text().trimmed();
  // The one trimmed name is written to all three name fields.
  p.vor = p.InfoD = p.InfoE = name;
  // Whatever preset was shown, the result is always a user preset.
  p.isUser = true;
  return p;
}

void TOptionenMessung::WarningChanged(Quantity q) {
  if (filling_) return;
  // A warning at or above its limit lifts the limit; at the top of the range the warning gives way.
  if (warn_[q]->value() >= kMaxDb) warn_[q]->setValue(kMaxDb - 1);
  // setValue on the limit emits valueChanged, so LimitChanged runs too and passes a linked Leq
  // limit on to the short Leq.
  if (warn_[q]->value() >= limit_[q]->value()) limit_[q]->setValue(warn_[q]->value() + 1);
  // Copying into the short-Leq warning runs WarningChanged for the short Leq, which lifts its
  // limit if needed.
  if (q == kLeq && link_->GetIsSelected()) warn_[kLeqK]->setValue(warn_[kLeq]->value());
}

void TOptionenMessung::LimitChanged(Quantity q) {
  if (filling_) return;
  // Lowering a limit never pushes its warning down; only the copy to a linked short Leq happens
  // here.
  if (q == kLeq && link_->GetIsSelected()) limit_[kLeqK]->setValue(limit_[kLeq]->value());
}

void TOptionenMessung::FollowChecks() {
  // Ending directly skips the check after the measurement and so is possible only without it.
  const bool after = checkAfter_->GetIsSelected();
  // When the check after the measurement is on, ending directly is cleared as well as made
  // unavailable.
  endDirect_->SetStatus(!after && endDirect_->GetIsSelected(), !after);
  // Linked short-Leq levels are the Leq's and are not edited on their own.
  const bool linked = link_->GetIsSelected();
  warn_[kLeqK]->setEnabled(!linked);
  limit_[kLeqK]->setEnabled(!linked);
}

bool TOptionenMessung::LevelsInRange() const {
  for (int q = 0; q < 3; ++q)
    for (const QSpinBox* spin : {warn_[q], limit_[q]})
      if (!spin->hasAcceptableInput()) return false;
  return true;
}

bool TOptionenMessung::Apply() {
  if (!LevelsInRange()) {
    ShowMessage(texts::fillText(T(tid::kLevelOutOfRange), {QString::number(kMinDb), QString::number(kMaxDb)}),
                windowTitle(), T(tid::kOk), this);
    return false;
  }
  record::TRVPreset p = GetPreset();
  // The modification time is stamped when the preset is applied, not when it was shown.
  p.lastModDate = record_.clock().nowLocal();
  // The decimals go into the record at once, and the three checks are also kept as separate
  // settings.
  record_.SetNKS(p.naKoS);
  settings_.set(key::CheckCal, p.kalAb);
  settings_.set(key::CheckMax, p.checkH);
  settings_.set(key::CalStop, p.offCheck);
  presets_.SetPreset(record::TRVPresetHandler::kUserId, p);
  presets_.SavePresetIntern(settings_.store());
  // On a failed write the dialog stays open and applied_ stays false, so a later Cancel still
  // restores the preset from before.
  if (!settings_.sync()) {
    ShowMessage(T(tid::kSettingsNotSaved) + QStringLiteral("\n") + settings_.fileName(), windowTitle(), T(tid::kOk),
                this);
    return false;
  }
  // Marks that reject must not restore the earlier preset.
  applied_ = true;
  return true;
}

void TOptionenMessung::reject() {
  if (!applied_) {
    // A definition loaded from a file went into the user preset: it goes back to how it was.
    presets_.SetPreset(record::TRVPresetHandler::kUserId, before_);
    presets_.SavePresetIntern(settings_.store());
    settings_.sync();
  }
  QDialog::reject();
}

bool TOptionenMessung::LoadFrom(const QString& fileName) {
  // A file without a readable preset leaves both the user preset and the controls untouched.
  const std::optional<record::TRVPreset> p = record::ReadPresetFile(fileName);
  if (!p) {
    ShowMessage(texts::fillText(T(tid::kNoPresetInFile), {QFileInfo(fileName).fileName()}), T(tid::kLoadPreset),
                T(tid::kOk), this);
    return false;
  }
  record::TRVPreset loaded = *p;
  loaded.isUser = true;
  // The loaded preset replaces the user preset right away, not only in the controls, which is why
  // reject restores before_.
  presets_.SetPreset(record::TRVPresetHandler::kUserId, loaded);
  SetPreset(loaded);
  return true;
}

bool TOptionenMessung::SaveTo(const QString& fileName) {
  record::TRVPreset p = GetPreset();
  p.fn = fileName;
  p.lastModDate = record_.clock().nowLocal();
  // Saving also puts the current controls into the user preset, including the new file name.
  presets_.SetPreset(record::TRVPresetHandler::kUserId, p);
  // Keeps the file name in shown_ so later GetPreset calls carry it.
  shown_.fn = fileName;
  if (!presets_.SavePresetToFile(fileName, record::TRVPresetHandler::kUserId)) {
    ShowMessage(texts::fillText(T(tid::kCannotSaveUseOtherName), {QFileInfo(fileName).fileName()}), T(kTextSavePresetTitle),
                T(tid::kOk), this);
    return false;
  }
  // After a successful write the preset directory is scanned again.
  presets_.ScanForData();
  return true;
}

QString TOptionenMessung::ProposedFileName() const {
  // Example: "A/B: test" becomes "A_B_ test.lup"; an empty name gives the own-setting caption with
  // ".lup".
  QString name = info_->text().trimmed().left(30);
  // Characters no file name may hold.
  static const QString kBad = QStringLiteral("\\/:*?\"<>|");
  for (QChar& c : name)
    if (kBad.contains(c) || c.unicode() < 32) c = QLatin1Char('_');
  if (name.isEmpty()) name = T(tid::kOwnSetting);
  return name + QStringLiteral(".lup");
}

void TOptionenMessung::ChooseLoad() {
  // The user preset filter also accepts *.rvo files.
  const QString filters = QtFileFilters({T(tid::kUserPresetFiles) + QStringLiteral(";*.rvo"), T(tid::kProgramPresetFiles)});
  const QString f = QFileDialog::getOpenFileName(this, T(tid::kLoadPreset), presets_.GetPresetDir(), filters);
  if (!f.isEmpty()) LoadFrom(f);
}

void TOptionenMessung::ChooseSave() {
  const QString start = QFileInfo(presets_.GetPresetDir() + QLatin1Char('/') + ProposedFileName()).filePath();
  QString f = QFileDialog::getSaveFileName(this, T(kTextSavePresetTitle), start, QtFileFilters({T(tid::kUserPresetFiles)}));
  if (f.isEmpty()) return;
  // ".lup" is added only when the chosen name has no extension at all; "x.txt" stays as it is.
  if (QFileInfo(f).suffix().isEmpty()) f += QStringLiteral(".lup");
  SaveTo(f);
}

void TOptionenMessung::keyPressEvent(QKeyEvent* e) {
  // Enter and Esc in the name field neither confirm nor cancel the dialog.
  if (info_->hasFocus() && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Escape)) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Paints the whole dialog in the palette's background colour, which the style sheet does not
// cover.
void TOptionenMessung::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), draw::Palette().ScreenBackground); }

}  // namespace ui
