/*
 * Builds and runs a modal dialog for a measurement protocol's texts: event data, the measuring
 * firm and PA team, and an import page for .rvm files. SetData and GetData copy one ProtocolTexts
 * value to and from every field. Target switching, clearing and importing each go through this
 * copy. The target combo lets one of several text sets be shown. A switch loads the new set only
 * when the fields still equal the set shown before, so edits are kept. On the import page,
 * choosing a file or kind refreshes a preview, and DoImport merges the file's texts into the
 * current fields.
 */
#include "ui/protocol/protocol_entry.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeView>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/dialog_style.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"

namespace ui {

namespace id = texts::id;
using texts::MainText;

TMessProtokollEingabe::TMessProtokollEingabe(record::Questions& questions, const control::Folders& folders,
                                             QWidget* parent)
    : QDialog(parent), questions_(questions), folders_(folders) {
  setWindowTitle(MainText(id::kProtocolEntryTitle));
  setModal(true);
  ApplyDialogStyle(this);
  const double s = DisplayScale(parent);
  auto* root = new QVBoxLayout(this);
  auto* targetLine = new QHBoxLayout;
  targetLabel_ = new QLabel(MainText(id::kProtocolDataFor), this);
  targetLabel_->setObjectName(QStringLiteral("lbTarget"));
  target_ = new QComboBox(this);
  target_->setObjectName(QStringLiteral("cbTarget"));
  target_->addItem(MainText(id::kProtocolDataNext));
  // Until SetTargets is given more than one name, the combo offers a single entry and stays
  // disabled.
  target_->setEnabled(false);
  targetLabel_->setBuddy(target_);
  targetLine->addWidget(targetLabel_);
  targetLine->addWidget(target_, 1);
  root->addLayout(targetLine);
  connect(target_, &QComboBox::currentIndexChanged, this, [this](int now) {
    // Unedited fields mean they still equal the stored set of the target shown before. Only then
    // is the new target's set loaded; typed text is kept across the switch.
    if (now < 0 || now >= targetTexts_.size()) return;
    if (shownTarget_ >= 0 && shownTarget_ < targetTexts_.size() && GetData() == targetTexts_[shownTarget_])
      SetData(targetTexts_[now]);
    shownTarget_ = now;
  });
  tabs_ = new QTabWidget(this);
  tabs_->addTab(BuildEventPage(), MainText(id::kEventPage));
  tabs_->addTab(BuildPaPage(), MainText(id::kPaPage));
  tabs_->addTab(BuildImportPage(), MainText(id::kImportFromFile));
  root->addWidget(tabs_);

  auto* bottom = new QHBoxLayout;
  auto* required = new QLabel(MainText(id::kBoldRequired), this);
  QFont bold = required->font();
  bold.setBold(true);
  required->setFont(bold);
  required->setObjectName(QStringLiteral("lbRequired"));
  bottom->addWidget(required, 1);
  clear_ = new TFlatButton(MainText(id::kClear), this);
  cancel_ = new TFlatButton(MainText(id::kCancel), this);
  ok_ = new TFlatButton(MainText(id::kOk), this);
  ok_->setDefault(true);
  for (TFlatButton* b : {clear_, cancel_, ok_}) {
    b->setScale(s);
    b->sizeToCaption();
    b->setFocusPolicy(Qt::StrongFocus);
    bottom->addWidget(b);
  }
  root->addLayout(bottom);
  connect(ok_, &TFlatButton::clicked, this, &QDialog::accept);
  connect(cancel_, &TFlatButton::clicked, this, &QDialog::reject);
  connect(clear_, &TFlatButton::clicked, this, &TMessProtokollEingabe::ClearPage);
  // Clearing has no meaning on the import page, so its button is hidden there.
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int page) { clear_->setVisible(page != kPageImport); });
  resize(Scaled(720, s), Scaled(560, s));
}

QLabel* TMessProtokollEingabe::AddLabel(QWidget* page, const QString& name, int textId, bool required) {
  // Required fields get a bold label, matching the bold note at the bottom of the dialog.
  auto* l = new QLabel(MainText(textId), page);
  l->setObjectName(name);
  QFont f = l->font();
  f.setBold(required);
  l->setFont(f);
  return l;
}

QLineEdit* TMessProtokollEingabe::AddLine(QWidget* page, const QString& name) {
  auto* e = new QLineEdit(page);
  e->setObjectName(name);
  // The dialog's eventFilter turns Enter in these fields into a move to the next field.
  e->installEventFilter(this);
  return e;
}

QPlainTextEdit* TMessProtokollEingabe::AddMemo(QWidget* page, const QString& name, int lines) {
  auto* m = new QPlainTextEdit(page);
  m->setObjectName(name);
  // Tab leaves the memo instead of inserting a tab character.
  m->setTabChangesFocus(true);
  // The height is lines times the font's line spacing plus 12. Memos of up to three lines are also
  // capped at it, so mVAOrt keeps its size while mHinweise and mPAInfo may grow.
  const int h = m->fontMetrics().lineSpacing() * lines + 12;
  m->setMinimumHeight(h);
  if (lines <= 3) m->setMaximumHeight(h);
  return m;
}

QWidget* TMessProtokollEingabe::BuildEventPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("page"));
  auto* f = new QFormLayout(page);
  edVAName = AddLine(page, QStringLiteral("edVAName"));
  edVeranstalter = AddLine(page, QStringLiteral("edVeranstalter"));
  mVAOrt = AddMemo(page, QStringLiteral("mVAOrt"), 3);
  edVAAnschrift = AddLine(page, QStringLiteral("edVAAnschrift"));
  edVAPLZ = AddLine(page, QStringLiteral("edVAPLZ"));
  edVAOrt = AddLine(page, QStringLiteral("edVAOrt"));
  edVAZeit = AddLine(page, QStringLiteral("edVAZeit"));
  mHinweise = AddMemo(page, QStringLiteral("mHinweise"), 5);
  // The postal-code field is limited to the width of ten zeros in the field's font, leaving the
  // rest of the row to the city.
  edVAPLZ->setMaximumWidth(edVAPLZ->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
  auto* city = new QHBoxLayout;
  city->addWidget(edVAPLZ);
  city->addWidget(edVAOrt, 1);
  f->addRow(AddLabel(page, QStringLiteral("lbVAName"), id::kEventName, false), edVAName);
  f->addRow(AddLabel(page, QStringLiteral("lbVeranstalter"), id::kOrganizer, true), edVeranstalter);
  f->addRow(AddLabel(page, QStringLiteral("lbVAOrt"), id::kVenue, true), mVAOrt);
  f->addRow(AddLabel(page, QStringLiteral("lbVAAnschrift"), id::kStreet, true), edVAAnschrift);
  f->addRow(AddLabel(page, QStringLiteral("lbVAPLZ"), id::kPostalCodeCity, true), city);
  f->addRow(AddLabel(page, QStringLiteral("lbVAZeit"), id::kEventPeriod, false), edVAZeit);
  f->addRow(AddLabel(page, QStringLiteral("lbHinweise"), id::kEventDescription, false), mHinweise);
  // Tab and Enter walk the fields in the order a form is filled in.
  QWidget::setTabOrder(edVAName, edVeranstalter);
  QWidget::setTabOrder(edVeranstalter, mVAOrt);
  QWidget::setTabOrder(mVAOrt, edVAAnschrift);
  QWidget::setTabOrder(edVAAnschrift, edVAPLZ);
  QWidget::setTabOrder(edVAPLZ, edVAOrt);
  QWidget::setTabOrder(edVAOrt, edVAZeit);
  QWidget::setTabOrder(edVAZeit, mHinweise);
  return page;
}

QWidget* TMessProtokollEingabe::BuildPaPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("page"));
  auto* f = new QFormLayout(page);
  edMessFA = AddLine(page, QStringLiteral("edMessFA"));
  edUnterzeichnung = AddLine(page, QStringLiteral("edUnterzeichnung"));
  edPATel = AddLine(page, QStringLiteral("edPATel"));
  edPATeam = AddLine(page, QStringLiteral("edPATeam"));
  mPAInfo = AddMemo(page, QStringLiteral("mPAInfo"), 6);
  f->addRow(AddLabel(page, QStringLiteral("lbMessFA"), id::kMeasuringCompany, true), edMessFA);
  f->addRow(AddLabel(page, QStringLiteral("lbUnterzeichnung"), id::kSignatory, true), edUnterzeichnung);
  f->addRow(AddLabel(page, QStringLiteral("lbPATel"), id::kPhoneMail, false), edPATel);
  f->addRow(AddLabel(page, QStringLiteral("lbPATeam"), id::kPaOperators, false), edPATeam);
  auto* l = AddLabel(page, QStringLiteral("lbPAInfo"), id::kPaDescription, false);
  l->setWordWrap(true);
  // The description label gets a row of its own above the memo, so the memo spans the full width.
  f->addRow(l);
  f->addRow(mPAInfo);
  QWidget::setTabOrder(edMessFA, edUnterzeichnung);
  QWidget::setTabOrder(edUnterzeichnung, edPATel);
  QWidget::setTabOrder(edPATel, edPATeam);
  QWidget::setTabOrder(edPATeam, mPAInfo);
  return page;
}

QWidget* TMessProtokollEingabe::BuildImportPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("page"));
  auto* h = new QHBoxLayout(page);
  files_ = new QFileSystemModel(this);
  files_->setReadOnly(true);
  // Both spellings are listed because name filters may match by case. With NameFilterDisables off,
  // other files are hidden rather than greyed.
  files_->setNameFilters({QStringLiteral("*.rvm"), QStringLiteral("*.RVM")});
  files_->setNameFilterDisables(false);
  files_->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
  // The tree base folder is the root when set; otherwise the user folder is.
  const QString rootPath = folders_.treeBasePath.isEmpty() ? folders_.userPfad : folders_.treeBasePath;
  files_->setRootPath(rootPath);
  tree_ = new QTreeView(page);
  tree_->setObjectName(QStringLiteral("tvImport"));
  tree_->setModel(files_);
  tree_->setRootIndex(files_->index(rootPath));
  // Only the name column stays visible.
  for (int c = 1; c < files_->columnCount(); ++c) tree_->hideColumn(c);
  tree_->header()->hide();
  h->addWidget(tree_, 1);
  auto* right = new QVBoxLayout;
  auto* kindLabel = new QLabel(MainText(id::kSelectImportData), page);
  kind_ = new QComboBox(page);
  kind_->setObjectName(QStringLiteral("cbImportKind"));
  kind_->addItems({MainText(id::kImportPaKind), MainText(id::kImportEventKind), MainText(id::kImportAllKind)});
  kindLabel->setBuddy(kind_);
  preview_ = new QLabel(MainText(id::kPleaseSelectFile), page);
  preview_->setObjectName(QStringLiteral("lbPreview"));
  preview_->setWordWrap(true);
  preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  preview_->setFrameShape(QFrame::Box);
  preview_->setMinimumWidth(Scaled(260, DisplayScale(this)));
  import_ = new TFlatButton(MainText(id::kImportButton), page);
  import_->setScale(DisplayScale(this));
  import_->sizeToCaption();
  import_->setFocusPolicy(Qt::StrongFocus);
  // The button appears only once UpdatePreview reports the chosen file and kind importable.
  import_->hide();
  right->addWidget(kindLabel);
  right->addWidget(kind_);
  right->addWidget(preview_, 1);
  right->addWidget(import_, 0, Qt::AlignRight);
  h->addLayout(right, 1);
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& cur) {
    if (cur.isValid()) SelectImportFile(files_->filePath(cur));
  });
  connect(kind_, &QComboBox::currentIndexChanged, this, [this] { UpdatePreview(); });
  connect(import_, &TFlatButton::clicked, this, [this] { DoImport(); });
  // The user's measurement folder opened, as that is where earlier measurements lie.
  const QString start = folders_.userPfad;
  connect(files_, &QFileSystemModel::directoryLoaded, this, [this, start](const QString& path) {
    // Directories load one by one. Each loaded ancestor of start triggers another attempt to open
    // start, until the user has chosen a file or start is found.
    if (!importFile_.isEmpty() || !start.startsWith(path)) return;
    const QModelIndex at = files_->index(start);
    if (!at.isValid()) return;
    for (QModelIndex up = at.parent(); up.isValid(); up = up.parent()) tree_->expand(up);
    tree_->expand(at);
    tree_->scrollTo(at);
  });
  // Asking the model for start makes it load the directories on that path; their directoryLoaded
  // signals then open it.
  files_->index(start);
  return page;
}

void TMessProtokollEingabe::SetData(const report::ProtocolTexts& t) {
  edVAName->setText(t.eventName);
  edVeranstalter->setText(t.organizer);
  mVAOrt->setPlainText(t.locationText);
  edVAAnschrift->setText(t.street);
  edVAPLZ->setText(t.postalCode);
  edVAOrt->setText(t.city);
  edVAZeit->setText(t.period);
  mHinweise->setPlainText(t.notes);
  edMessFA->setText(t.measuringCompany);
  edUnterzeichnung->setText(t.signatory);
  edPATel->setText(t.contact);
  edPATeam->setText(t.paTeam);
  mPAInfo->setPlainText(t.paText);
}

void TMessProtokollEingabe::SetTargets(const QStringList& names, const QList<report::ProtocolTexts>& texts,
                                       int current) {
  // Blocking signals keeps the target lambda from comparing fields against the old sets while the
  // list is rebuilt.
  const QSignalBlocker block(target_);
  target_->clear();
  target_->addItems(names);
  targetTexts_ = texts;
  // The index is clamped into range. For example, current 5 with 3 names gives 2. With no names,
  // max keeps the upper bound at 0, so clamp still has a valid range.
  shownTarget_ = std::clamp(current, 0, std::max(0, int(names.size()) - 1));
  target_->setCurrentIndex(shownTarget_);
  // A single target cannot be switched, so the combo stays disabled.
  target_->setEnabled(names.size() > 1);
  // Fewer text sets than names leaves the fields unchanged for an index past the sets.
  if (shownTarget_ < targetTexts_.size()) SetData(targetTexts_[shownTarget_]);
}

int TMessProtokollEingabe::GetTarget() const { return target_->currentIndex(); }
QString TMessProtokollEingabe::TargetText() const { return target_->currentText(); }

// Reads every field in the same mapping SetData writes. Target switching, importing and clearing
// work on this copy.
report::ProtocolTexts TMessProtokollEingabe::GetData() const {
  report::ProtocolTexts t;
  t.eventName = edVAName->text();
  t.organizer = edVeranstalter->text();
  t.locationText = mVAOrt->toPlainText();
  t.street = edVAAnschrift->text();
  t.postalCode = edVAPLZ->text();
  t.city = edVAOrt->text();
  t.period = edVAZeit->text();
  t.notes = mHinweise->toPlainText();
  t.measuringCompany = edMessFA->text();
  t.signatory = edUnterzeichnung->text();
  t.contact = edPATel->text();
  t.paTeam = edPATeam->text();
  t.paText = mPAInfo->toPlainText();
  return t;
}

QString TMessProtokollEingabe::GetHinweisText() const { return mHinweise->toPlainText(); }
void TMessProtokollEingabe::SetHinweisText(const QString& s) { mHinweise->setPlainText(s); }
QString TMessProtokollEingabe::GetVAOrtText() const { return mVAOrt->toPlainText(); }
void TMessProtokollEingabe::SetVAOrtText(const QString& s) { mVAOrt->setPlainText(s); }
QString TMessProtokollEingabe::GetPAText() const { return mPAInfo->toPlainText(); }
void TMessProtokollEingabe::SetPaText(const QString& s) { mPAInfo->setPlainText(s); }

void TMessProtokollEingabe::SetPage(int page) {
  // Any page outside the three known ones shows the event page.
  tabs_->setCurrentIndex(page >= kPageEvent && page <= kPageImport ? page : kPageEvent);
  // setCurrentIndex emits no change for the page already shown, so the clear button's visibility
  // is set here directly.
  clear_->setVisible(tabs_->currentIndex() != kPageImport);
}
int TMessProtokollEingabe::GetPage() const { return tabs_->currentIndex(); }

void TMessProtokollEingabe::SelectImportFile(const QString& path) {
  importFile_ = path;
  UpdatePreview();
}

void TMessProtokollEingabe::SetImportKind(int kind) { kind_->setCurrentIndex(kind); }

void TMessProtokollEingabe::UpdatePreview() {
  const report::ImportPreview p = report::importPreview(importFile_, kind_->currentIndex());
  // The flag is cached so DoImport can refuse without building the preview again.
  importable_ = p.importable;
  preview_->setText(p.text);
  import_->setVisible(p.importable);
}

QString TMessProtokollEingabe::ImportPreviewText() const { return preview_->text(); }
bool TMessProtokollEingabe::ImportAvailable() const { return importable_; }

bool TMessProtokollEingabe::DoImport() {
  // The preview must have marked the file and kind importable. A failed load returns false with
  // the fields untouched.
  if (!importable_) return false;
  report::ProtocolTexts from;
  if (!report::loadImportTexts(importFile_, &questions_, from)) return false;
  const int kind = kind_->currentIndex();
  report::ProtocolTexts now = GetData();
  // The file's texts are merged into the current fields by kind. Fields the kind does not cover
  // keep what was typed.
  now.importFrom(from, kind);
  SetData(now);
  // A PA import shows the PA page; any other kind shows the event page.
  SetPage(kind == report::kImportPa ? kPagePa : kPageEvent);
  return true;
}

void TMessProtokollEingabe::ClearPage() {
  report::ProtocolTexts t = GetData();
  // Only the shown page's fields are cleared. On the import page the data is written back
  // unchanged.
  if (GetPage() == kPagePa)
    t.clearPa();
  else if (GetPage() == kPageEvent)
    t.clearEvent();
  SetData(t);
}

QLineEdit* TMessProtokollEingabe::edit(const QString& name) const { return findChild<QLineEdit*>(name); }
QPlainTextEdit* TMessProtokollEingabe::memo(const QString& name) const { return findChild<QPlainTextEdit*>(name); }
QLabel* TMessProtokollEingabe::label(const QString& name) const { return findChild<QLabel*>(name); }

bool TMessProtokollEingabe::eventFilter(QObject* o, QEvent* e) {
  // In a one-line field Enter moves on like Tab; Escape is left to the dialog (cancel).
  if (e->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(o)) {
    auto* k = static_cast<QKeyEvent*>(e);
    // The key is consumed so it neither reaches the field nor makes the dialog accept.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

void TMessProtokollEingabe::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // A memo keeps its line breaks; anywhere else Enter confirms.
    if (qobject_cast<QPlainTextEdit*>(focusWidget())) return;
    // On the import page, Enter on the import button imports instead of accepting.
    if (GetPage() == kPageImport && focusWidget() == import_) {
      DoImport();
      return;
    }
    // Enter anywhere else, including the tree or a combo, confirms the dialog.
    accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

}  // namespace ui
