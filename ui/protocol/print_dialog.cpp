/*
 * Builds and runs the print-settings dialog. There are three parts (protocol, single values,
 * graph), each with a main box, three quantity boxes and an option, plus a language choice. Every
 * box click goes to Rules, which keeps the parts consistent and shows the print button only while
 * some part is chosen. TPrintConfig::ShowMenu fills the dialog for one record: labels, the
 * optional 120-minute and whole-measurement boxes, then the stored or default option sets. Only
 * after print is pressed does it read the three sets and the language back.
 */
#include "ui/protocol/print_dialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "record/daten.h"
#include "record/zone_line.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/dialog_style.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/selbox.h"

namespace ui {

namespace id = texts::id;
using texts::MainText;

bool OffersLeqFull(const record::TDaten& d) {
  // elapsedDays times 1440 gives minutes. For example, 0.001 days is 1.44 minutes, which is below
  // 2, so the whole-measurement Leq is not offered whatever its level.
  const double minutes = record::ZoneLine::of(d).elapsedDays(d.GetStartTime(), d.GetStopTime()) * 1440.0;
  return minutes >= 2.0 && d.GetLeqFull() > 30.0;
}

bool OffersLeq120(const record::TDaten& d) { return d.GetLEQ120() > 10.0; }

TfPrint::TfPrint(QWidget* parent) : QDialog(parent) {
  // Buttons and group titles get empty texts here; Retranslate fills every caption, so it must run
  // before the dialog is shown.
  setModal(true);
  ApplyDialogStyle(this);
  const double s = DisplayScale(parent);
  auto* root = new QVBoxLayout(this);
  gMeasurement = new QGroupBox(this);
  auto* gm = new QVBoxLayout(gMeasurement);
  header_ = new QLabel(gMeasurement);
  header_->setObjectName(QStringLiteral("lbHeader"));
  QFont f = header_->font();
  f.setBold(true);
  header_->setFont(f);
  gm->addWidget(header_);
  root->addWidget(gMeasurement);

  auto* parts = new QHBoxLayout;
  gProt = new QGroupBox(this);
  auto* gp = new QVBoxLayout(gProt);
  spProt = MakeBox(gProt, QStringLiteral("spProt"), id::kPrintReportBox);
  spLeq = MakeBox(gProt, QStringLiteral("spLeq"), 0);
  spLeqK = MakeBox(gProt, QStringLiteral("spLeqK"), 0);
  spPeak = MakeBox(gProt, QStringLiteral("spPeak"), 0);
  spL120 = MakeBox(gProt, QStringLiteral("spL120"), 0);
  spLFull = MakeBox(gProt, QStringLiteral("spLFull"), id::kLeqWholeMeasurement);
  // The protocol part has no option box, but it alone has the 120-minute and whole-measurement
  // boxes.
  for (TSelBox* b : {spProt, spLeq, spLeqK, spPeak, spL120, spLFull}) gp->addWidget(b);
  gp->addStretch(1);
  gEinzel = MakePart(QStringLiteral("sEinzel"), id::kPrintSingleValues, QStringLiteral("sE"), QStringLiteral("sEOver"),
                     id::kMarkOverruns, {&sEinzel, &sELeq, &sELeqK, &sEPeak, &sEOver});
  gGrafik = MakePart(QStringLiteral("sGrafik"), id::kPrintGraph, QStringLiteral("sG"), QStringLiteral("sGColor"),
                     id::kPrintColoured, {&sGrafik, &sGLeq, &sGLeqK, &sGPeak, &sGColor});
  parts->addWidget(gProt);
  parts->addWidget(gEinzel);
  parts->addWidget(gGrafik);
  root->addLayout(parts);

  gLang = new QGroupBox(this);
  auto* gl = new QHBoxLayout(gLang);
  cbSprache = new QComboBox(gLang);
  cbSprache->setObjectName(QStringLiteral("cbSprache"));
  cbSprache->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  cbSprache->setMinimumContentsLength(12);
  // Item data holds the language id, so SetLanguage can find an entry with findData; the visible
  // item texts are set by Retranslate.
  cbSprache->addItem(QString(), texts::kGerman);
  cbSprache->addItem(QString(), texts::kEnglish);
  gl->addWidget(cbSprache);
  gl->addStretch(1);
  root->addWidget(gLang);

  auto* buttons = new QHBoxLayout;
  cancel_ = new TFlatButton(QString(), this);
  print_ = new TFlatButton(QString(), this);
  print_->setDefault(true);
  buttons->addWidget(cancel_);
  buttons->addStretch(1);
  buttons->addWidget(print_);
  for (TFlatButton* b : {cancel_, print_}) {
    b->setScale(s);
    b->setFocusPolicy(Qt::StrongFocus);
  }
  root->addLayout(buttons);
  connect(cancel_, &TFlatButton::clicked, this, &QDialog::reject);
  // Rules hides the print button when no part is selected, so a click only accepts while printing
  // would produce something.
  connect(print_, &TFlatButton::clicked, this, [this] {
    if (print_->isVisible()) accept();
  });
  Retranslate();
  SetLanguage(texts::CurrentLangId());
  // Sets the initial enabled states and print-button visibility. Its null argument means no empty
  // part gets its Leq restored.
  Rules(nullptr);
}

TSelBox* TfPrint::MakeBox(QWidget* parent, const QString& name, int textId) {
  auto* b = new TSelBox(parent);
  b->setObjectName(name);
  b->SetScale(DisplayScale(this));
  b->setFocusPolicy(Qt::StrongFocus);
  // Only boxes with a positive text id get the property, and Retranslate relabels exactly those.
  // The quantity boxes and the 120-minute box keep the labels given by SetLabels and SetL120.
  if (textId > 0) b->setProperty("textId", textId);
  // A user click passes the box as non-null, which lets Rules restore the first quantity of a part
  // left empty.
  connect(b, &TSelBox::clicked, this, [this, b] { Rules(b); });
  return b;
}

// The single values and the graph are built alike: the part's box, its three quantities and the
// option that goes with it (marks, colour).
QGroupBox* TfPrint::MakePart(const QString& name, int textId, const QString& prefix, const QString& optionName,
                             int optionTextId, const std::array<TSelBox**, 5>& boxes) {
  // The fields are passed as pointers to member pointers so this call fills them in place. The
  // order is main, the three quantities, then the option, which is the order Part returns them in.
  auto* g = new QGroupBox(this);
  auto* layout = new QVBoxLayout(g);
  *boxes[0] = MakeBox(g, name, textId);
  *boxes[1] = MakeBox(g, prefix + QStringLiteral("Leq"), 0);
  *boxes[2] = MakeBox(g, prefix + QStringLiteral("LeqK"), 0);
  *boxes[3] = MakeBox(g, prefix + QStringLiteral("Peak"), 0);
  *boxes[4] = MakeBox(g, optionName, optionTextId);
  for (TSelBox** b : boxes) layout->addWidget(*b);
  layout->addStretch(1);
  return g;
}

// Modes 1 to 3 match the enum, and Rules loops through them as i+1. Any other value falls through
// to the protocol part.
TfPrint::PartBoxes TfPrint::Part(int mode) const {
  if (mode == kSingleValues) return {sEinzel, {sELeq, sELeqK, sEPeak}, sEOver};
  if (mode == kGraph) return {sGrafik, {sGLeq, sGLeqK, sGPeak}, sGColor};
  return {spProt, {spLeq, spLeqK, spPeak}, nullptr};
}

// Looks a box up by the object name given in MakeBox and MakePart, for example "sE" plus "Leq"
// gives "sELeq".
TSelBox* TfPrint::box(const QString& name) const { return findChild<TSelBox*>(name); }

void TfPrint::Retranslate() {
  setWindowTitle(MainText(id::kPrintSettingsTitle));
  gMeasurement->setTitle(MainText(id::kGroupMeasurement));
  gProt->setTitle(MainText(id::kGroupReport));
  gEinzel->setTitle(MainText(id::kGroupSingleValues));
  gGrafik->setTitle(MainText(id::kGroupGraph));
  gLang->setTitle(MainText(id::kPrintLanguage));
  cbSprache->setItemText(0, MainText(id::kLanguageGerman));
  cbSprache->setItemText(1, MainText(id::kLanguageEnglish));
  // A box with a textId gets that text. For spLFull this replaces the label passed to SetLFull
  // with the same text in the new language.
  for (TSelBox* b : findChildren<TSelBox*>())
    if (b->property("textId").isValid()) b->SetLabel(MainText(b->property("textId").toInt()));
  cancel_->setCaption(MainText(id::kCancel));
  print_->setCaption(MainText(id::kPrintReport));
  // Captions change length between languages, so the buttons and boxes are resized after every
  // relabel.
  for (TFlatButton* b : {cancel_, print_}) b->sizeToCaption();
  FitBoxes();
}

// Each box as wide as its label, so that no label is cut.
void TfPrint::FitBoxes() {
  for (TSelBox* b : findChildren<TSelBox*>()) b->setMinimumWidth(b->GetWidth());
}

void TfPrint::SetHeader(const QString& header) {
  myHeader = header;
  header_->setText(header);
}

bool TfPrint::SetLanguage(int languageId) {
  const int i = cbSprache->findData(languageId);
  // An id that is not in the combo leaves the selection unchanged and returns false; ShowMenu then
  // falls back to German.
  if (i < 0) return false;
  cbSprache->setCurrentIndex(i);
  return true;
}

int TfPrint::GetLanguageId() const {
  // With no current entry (index -1), German is reported.
  return cbSprache->currentIndex() < 0 ? texts::kGerman : cbSprache->currentData().toInt();
}

void TfPrint::SetLabels(const QString& lleq, const QString& lleqK, const QString& lPeak) {
  for (TSelBox* b : {spLeq, sELeq, sGLeq}) b->SetLabel(lleq);
  for (TSelBox* b : {spLeqK, sELeqK, sGLeqK}) b->SetLabel(lleqK);
  for (TSelBox* b : {spPeak, sEPeak, sGPeak}) b->SetLabel(lPeak);
  FitBoxes();
}

void TfPrint::SetL120(bool showIt, const QString& l120) {
  spL120->SetLabel(l120);
  spL120->setMinimumWidth(spL120->GetWidth());
  // isHidden reflects setVisible at once, even before the dialog is shown. SetDefault, GetValues
  // and Rules test it, so this call must come before PresetInfos.
  spL120->setVisible(showIt);
  // A box that is not offered is also deselected, so no leftover selection counts in Rules.
  if (!showIt) spL120->SetStatus(false, true);
}

void TfPrint::SetLFull(bool showIt, const QString& lFull) {
  spLFull->SetLabel(lFull);
  spLFull->setMinimumWidth(spLFull->GetWidth());
  spLFull->setVisible(showIt);
  if (!showIt) spLFull->SetStatus(false, true);
}

void TfPrint::SetDefault(int mode, const report::TPrintInfo& d) {
  const PartBoxes p = Part(mode);
  p.main->SetStatus(d.selected, true);
  p.quantities[0]->SetStatus(d.leq, true);
  p.quantities[1]->SetStatus(d.leqK, true);
  p.quantities[2]->SetStatus(d.peak, true);
  if (p.option) {
    p.option->SetStatus(d.option, true);
  } else {
    // A stored 120-minute or whole-measurement choice is only restored while the box is offered.
    spL120->SetStatus(d.l120 && !spL120->isHidden(), true);
    spLFull->SetStatus(d.lFull && !spLFull->isHidden(), true);
  }
  // Rules runs with null, so loading sets never restores a quantity on its own.
  Rules(nullptr);
}

report::TPrintInfo TfPrint::GetValues(int mode) const {
  const PartBoxes p = Part(mode);
  report::TPrintInfo v;
  v.valSet = true;
  v.leq = p.quantities[0]->GetIsSelected();
  v.leqK = p.quantities[1]->GetIsSelected();
  v.peak = p.quantities[2]->GetIsSelected();
  // Only the protocol has the 120-minute and whole-measurement values; only the other two an option.
  if (p.option) {
    v.option = p.option->GetIsSelected();
  } else {
    v.l120 = !spL120->isHidden() && spL120->GetIsSelected();
    v.lFull = !spLFull->isHidden() && spLFull->GetIsSelected();
  }
  // A part counts as selected only if at least one of its values is ticked. For example, main on
  // with all quantities off gives selected false.
  v.selected = p.main->GetIsSelected() && (v.leq || v.leqK || v.peak || v.l120 || v.lFull);
  return v;
}

void TfPrint::PresetInfos(const record::TDaten& d, const report::TPrintInfo& prot, const report::TPrintInfo& einzel,
                          const report::TPrintInfo& grafik) {
  bool rLeq = true, rLeqK = true, rPeak = true;
  // GetFlags overwrites the three true defaults and gives the start quantities for unconfirmed
  // single-value and graph sets.
  d.GetFlags(rLeq, rLeqK, rPeak);
  report::TPrintInfo p = prot, e = einzel, g = grafik;
  // An unconfirmed protocol set starts selected, with the quantities the record puts into its
  // protocol.
  if (!p.valSet) {
    p = {};
    p.selected = true;
    p.leq = d.InsProtokoll(0);
    p.leqK = d.InsProtokoll(1);
    p.peak = d.InsProtokoll(2);
  }
  if (!e.valSet) {
    e = {};
    e.leq = rLeq;
    e.leqK = rLeqK;
    e.peak = rPeak;
  }
  if (!g.valSet) {
    g = {};
    g.option = true;
    g.leq = rLeq;
    g.leqK = rLeqK;
    g.peak = rPeak;
  }
  // The protocol's quantities are the judged ones; what the protocol does not list cannot be chosen.
  p.leq = d.ForceProt(0);
  // These overwrite the stored protocol quantities even for confirmed sets, so earlier choices
  // never survive for the protocol.
  p.leqK = d.ForceProt(1);
  p.peak = d.ForceProt(2);
  SetDefault(kProtocol, p);
  SetDefault(kSingleValues, e);
  SetDefault(kGraph, g);
  // SetDefault already ran Rules with the previous protEnabled_, so Rules runs again once the
  // array is filled.
  for (int q = 0; q < 3; ++q) protEnabled_[q] = d.InsProtokoll(q);
  Rules(nullptr);
}

void TfPrint::Rules(TSelBox* clicked) {
  bool anyPart = false;
  for (int i = 0; i < 3; ++i) {
    // i is 0, 1 or 2, giving Part modes 1, 2 or 3.
    const PartBoxes p = Part(i + 1);
    const bool on = p.main->GetIsSelected();
    anyPart = anyPart || on;
    // A part without any quantity would print nothing: its long-term Leq comes back.
    bool any = false;
    for (TSelBox* q : p.quantities) any = any || q->GetIsSelected();
    if (i == 0) any = any || (!spL120->isHidden() && spL120->GetIsSelected()) ||
                      (!spLFull->isHidden() && spLFull->GetIsSelected());
    // If a click leaves a part without any ticked value, its long-term Leq is ticked again with
    // its enabled state unchanged. Loading through a null argument never does this.
    if (!any && clicked != nullptr) p.quantities[0]->SetStatus(true, p.quantities[0]->GetIsEnabled());
    for (int q = 0; q < 3; ++q) {
      // A quantity is enabled only while its part is selected. Protocol quantities also need the
      // record to list them in its protocol.
      const bool enable = on && (i != 0 || protEnabled_[q]);
      p.quantities[q]->SetStatus(p.quantities[q]->GetIsSelected(), enable);
    }
    if (p.option) p.option->SetStatus(p.option->GetIsSelected(), on);
    if (i == 0) {
      spL120->SetStatus(spL120->GetIsSelected(), on);
      spLFull->SetStatus(spLFull->GetIsSelected(), on);
    }
  }
  print_->setVisible(anyPart);
}

void TfPrint::keyPressEvent(QKeyEvent* e) {
  // Enter on a focused button falls through to the default handling, which presses that button.
  // Anywhere else, Enter prints only while the print button is visible.
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<TFlatButton*>(focusWidget())) {
    if (print_->isVisible()) accept();
    return;
  }
  if (e->modifiers() & Qt::ControlModifier) {
    if (e->key() == Qt::Key_D || e->key() == Qt::Key_E) {
      // Ctrl+D and Ctrl+E switch the texts module's current language and relabel the dialog. The
      // print-language combo keeps its selection.
      texts::SetCurrentLangId(e->key() == Qt::Key_D ? texts::kGerman : texts::kEnglish);
      Retranslate();
      return;
    }
  }
  QDialog::keyPressEvent(e);
}

bool TPrintConfig::ShowMenu(const QString& header, const record::TDaten& d, QWidget* parent,
                            const std::function<bool(TfPrint&)>& prepare) {
  TfPrint hPrint(parent);
  hPrint.SetHeader(header);
  // The print language starts as the program's current language, or German if the combo does not
  // list it.
  if (!hPrint.SetLanguage(texts::CurrentLangId())) hPrint.SetLanguage(texts::kGerman);
  const int lang = texts::CurrentLangId();
  hPrint.SetLabels(d.GetLEQLabel(lang), d.GetLEQKLabel(lang), d.GetPeakLabel(lang));
  // The offers must be set before PresetInfos, whose SetDefault and Rules test whether these boxes
  // are hidden.
  hPrint.SetL120(OffersLeq120(d), QStringLiteral("Leq 120"));
  hPrint.SetLFull(OffersLeqFull(d), MainText(id::kLeqWholeMeasurement));
  hPrint.PresetInfos(d, protInfo, einzelInfo, graphInfo);
  if (parent) hPrint.move(parent->geometry().center() - hPrint.rect().center());
  bool ok = false;
  // If prepare returns false, the dialog is never executed, and the result it left is taken as the
  // answer.
  if (prepare && !prepare(hPrint))
    ok = hPrint.result() == QDialog::Accepted;
  else
    ok = hPrint.exec() == QDialog::Accepted;
  // On cancel the stored sets and language stay as they were.
  if (!ok) return false;
  protInfo = hPrint.GetValues(TfPrint::kProtocol);
  einzelInfo = hPrint.GetValues(TfPrint::kSingleValues);
  graphInfo = hPrint.GetValues(TfPrint::kGraph);
  langIdLatch = hPrint.GetLanguageId();
  return true;
}

report::TPrintInfo TPrintConfig::GetPrintSettings(int id) const {
  switch (id) {
    // Ids 1 and 2 match kProtocol and kSingleValues; any other id returns the graph set.
    case 1: return protInfo;
    case 2: return einzelInfo;
    default: return graphInfo;
  }
}

}  // namespace ui
