/*
 * Builds the modal dialog where the user chooses the field separator, the decimal sign, a header
 * row, which of three quantities to export and the target file; the caller reads the choices back
 * through the getters after accept. Each change that affects validity (a quantity box clicked, the
 * separator changed, a file set) runs Refresh. Refresh forces the decimal sign to a point under a
 * comma separator, and shows the export button only once there is a file name longer than three
 * characters and at least one quantity. The file name comes from the injected Questions service.
 */
#include "ui/protocol/csv_export_dialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/dialog_style.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/selbox.h"

namespace ui {

namespace id = texts::id;
using texts::MainText;

namespace {
// Same order as the items added to sep_ in the constructor (0 comma, 1 semicolon, 2 tab, 3 space);
// getSep indexes this array with the combo's current index.
const QChar kSeparators[] = {QLatin1Char(','), QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(' ')};
// Indexed like dec_: 0 point, 1 comma.
const QChar kDecimals[] = {QLatin1Char('.'), QLatin1Char(',')};
}  // namespace

TcsvExportSettings::TcsvExportSettings(record::Questions& questions, QWidget* parent)
    : QDialog(parent), questions_(questions) {
  setWindowTitle(MainText(id::kCsvSettingsTitle));
  setModal(true);
  ApplyDialogStyle(this);
  const double s = DisplayScale(parent);
  auto* root = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  sep_ = new QComboBox(this);
  sep_->setObjectName(QStringLiteral("cbSeparator"));
  sep_->addItems({MainText(id::kCommaChoice), MainText(id::kSemicolonChoice), MainText(id::kTabChoice),
                  MainText(id::kSpaceChoice)});
  dec_ = new QComboBox(this);
  dec_->setObjectName(QStringLiteral("cbDecimal"));
  dec_->addItems({MainText(id::kDotChoice), MainText(id::kCommaChoice)});
  form->addRow(MainText(id::kValueSeparator), sep_);
  form->addRow(MainText(id::kDecimalSeparator), dec_);
  root->addLayout(form);
  header_ = new TSelBox(this);
  header_->SetScale(s);
  header_->SetLabel(id::kFirstRowLabels);
  header_->setFocusPolicy(Qt::StrongFocus);
  root->addWidget(header_);

  auto* group = new QGroupBox(MainText(id::kValuesForExport), this);
  auto* gl = new QVBoxLayout(group);
  // q_[0], q_[1] and q_[2] are read by GetELeq, GetELeqK and GetEPeak; each click re-runs Refresh
  // so the export button follows the selection.
  for (auto& b : q_) {
    b = new TSelBox(group);
    b->SetScale(s);
    b->setFocusPolicy(Qt::StrongFocus);
    gl->addWidget(b);
    connect(b, &TSelBox::clicked, this, [this] { Refresh(); });
  }
  root->addWidget(group);

  auto* target = new QGroupBox(MainText(id::kTargetFile), this);
  auto* tl = new QHBoxLayout(target);
  fileLabel_ = new QLabel(MainText(id::kChooseFileName), target);
  fileLabel_->setObjectName(QStringLiteral("lbFile"));
  fileButton_ = new TFlatButton(QStringLiteral("…"), target);
  fileButton_->setScale(s);
  fileButton_->setFixedWidth(Scaled(48, s));
  fileButton_->setFocusPolicy(Qt::StrongFocus);
  tl->addWidget(fileLabel_, 1);
  tl->addWidget(fileButton_);
  root->addWidget(target);

  auto* buttons = new QHBoxLayout;
  cancel_ = new TFlatButton(MainText(id::kCancel), this);
  export_ = new TFlatButton(MainText(id::kStartExport), this);
  export_->setDefault(true);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  buttons->addWidget(export_);
  for (TFlatButton* b : {cancel_, export_}) {
    b->setScale(s);
    b->sizeToCaption();
    b->setFocusPolicy(Qt::StrongFocus);
  }
  root->addLayout(buttons);
  // Only the separator needs a Refresh, because Refresh never reads the decimal choice.
  connect(sep_, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  connect(fileButton_, &TFlatButton::clicked, this, [this] { ChooseFile(); });
  connect(cancel_, &TFlatButton::clicked, this, &QDialog::reject);
  // The visibility test repeats Refresh's rule, so a click accepts only when a file and at least
  // one quantity are chosen.
  connect(export_, &TFlatButton::clicked, this, [this] {
    if (export_->isVisible()) accept();
  });
  setMinimumWidth(Scaled(460, s));
  // With no file yet, the export button starts hidden; the comma at index 0 also disables the
  // decimal list from the start.
  Refresh();
}

void TcsvExportSettings::PresetEntries(bool leq, bool leqK, bool peak) {
  const bool on[3] = {leq, leqK, peak};
  // Sets the three boxes in q_ order, then refreshes once so the export button reflects all three.
  for (int i = 0; i < 3; ++i) q_[i]->SetStatus(on[i], true);
  Refresh();
}

void TcsvExportSettings::LabelEntries(const QString& leq, const QString& leqK, const QString& peak) {
  q_[0]->SetLabel(leq);
  q_[1]->SetLabel(leqK);
  q_[2]->SetLabel(peak);
}

// std::max turns the -1 that QComboBox gives with no current item into 0, so the array is never
// read before its start.
QChar TcsvExportSettings::getSep() const { return kSeparators[std::max(0, sep_->currentIndex())]; }
QChar TcsvExportSettings::getDezi() const {
  // With a comma between the fields the decimal sign must be a point, or the numbers fall apart.
  if (getSep() == QLatin1Char(',')) return QLatin1Char('.');
  return kDecimals[std::max(0, dec_->currentIndex())];
}
bool TcsvExportSettings::GetUseHeader() const { return header_->GetIsSelected(); }
bool TcsvExportSettings::GetELeq() const { return q_[0]->GetIsSelected(); }
bool TcsvExportSettings::GetELeqK() const { return q_[1]->GetIsSelected(); }
bool TcsvExportSettings::GetEPeak() const { return q_[2]->GetIsSelected(); }
void TcsvExportSettings::SetSeparator(int index) { sep_->setCurrentIndex(index); }
void TcsvExportSettings::SetDecimal(int index) { dec_->setCurrentIndex(index); }
void TcsvExportSettings::SetUseHeader(bool on) { header_->SetStatus(on, true); }

// Asks the Questions service for a save name, preset to the current file. A cancelled or empty
// answer returns false and leaves file_ unchanged.
bool TcsvExportSettings::ChooseFile() {
  record::FileQuestion q;
  q.title = MainText(id::kChooseFileName);
  q.fileName = file_;
  q.filters = {MainText(id::kCsvFileFilter), MainText(id::kTextFileFilter), MainText(id::kAllFilesFilter)};
  const auto f = questions_.saveFile(q);
  if (!f || f->isEmpty()) return false;
  QString name = *f;
  // A name without a suffix gets ".csv": "data" becomes "data.csv", while "data.txt" stays as it
  // is.
  if (QFileInfo(name).suffix().isEmpty()) name += QStringLiteral(".csv");
  SetFile(name);
  return true;
}

void TcsvExportSettings::SetFile(const QString& file) {
  file_ = file;
  // The label shows only the file name, and the tooltip shows the full path.
  fileLabel_->setText(file.isEmpty() ? MainText(id::kChooseFileName) : QFileInfo(file).fileName());
  fileLabel_->setToolTip(file);
  Refresh();
}

void TcsvExportSettings::Refresh() {
  // Under a comma separator the decimal index is reset to the point and the list is locked, the
  // same rule getDezi applies when reading.
  const bool commaSep = sep_->currentIndex() == 0;
  if (commaSep) dec_->setCurrentIndex(0);
  dec_->setEnabled(!commaSep);
  const bool any = GetELeq() || GetELeqK() || GetEPeak();
  // For example "a.csv" (5 characters) qualifies, while a three-character name such as "a.c" keeps
  // the button hidden.
  export_->setVisible(file_.size() > 3 && any);
}

void TcsvExportSettings::keyPressEvent(QKeyEvent* e) {
  // Enter is always consumed here, so it can accept only through the visible export button, never
  // through QDialog's default handling. All other keys go to QDialog, which rejects on Escape.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    if (export_->isVisible()) accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace ui
