/*
 * Builds the regulation choice dialog and its description panel. `Fill` loads the combo box with
 * each preset's display name and carries the preset id as item data, and `GetPresetId` and
 * `SetCurrentPresetById` work through that data. Each change of selection calls `ShowInfo`, which
 * renders `RegulationInfoHtml` for the chosen preset. `Import` adds a preset file, refills the
 * list and selects the new entry.
 */
#include "ui/settings/select_regulation.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include "draw/palette.h"
#include "record/daten.h"
#include "record/questions.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/dialog_buttons.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"

namespace ui {

namespace tid = texts::id;

namespace {

constexpr int kTextAgeWarning = 1157, kTextLimit = 820, kTextLimitsPlural = 821, kTextForInformation = 824;
constexpr int kTextLoad = 842;

// Returns the unit suffix with its leading space; a filter other than A or C gets plain " dB".
QString Unit(int filter) {
  switch (filter) {
    case record::kFilterA: return QStringLiteral(" dB(A)");
    case record::kFilterC: return QStringLiteral(" dB(C)");
    default: return QStringLiteral(" dB");
  }
}

}  // namespace

QString RegulationInfoHtml(const record::TRVPreset& p, int langId, engine::TDateTime now) {
  // Texts are HTML-escaped because the panel shows rich text.
  auto T = [langId](int id) { return texts::MainText(id, langId).toHtmlEscaped(); };
  const QLocale loc(langId == texts::kGerman ? QLocale::German : QLocale::English);
  const QString red = draw::Palette().OverColor.name();
  QString h;
  // The age warning appears only when the preset is at least a year old; "%d" is replaced by the
  // years before the text is escaped.
  if (const int years = PresetAgeYears(p, now); years > 0)
    h += QStringLiteral("<p style='color:%1'><b>%2</b></p>")
             .arg(red, texts::MainText(kTextAgeWarning, langId).replace(QStringLiteral("%d"), QString::number(years)).toHtmlEscaped());
  h += QStringLiteral("<p><b>%1</b></p><table cellspacing='0' cellpadding='3'>").arg(p.vor.toHtmlEscaped());
  // The binding count chooses the row caption: exactly one binding entry uses the singular limit
  // text, and two or more use the plural.
  int binding = 0;
  for (const record::TPresetMessung& m : p.messungen) binding += m.Status == record::PresetStatus::Binding;
  // The binding entries in bold first, then those only for information.
  for (record::PresetStatus status : {record::PresetStatus::Binding, record::PresetStatus::ForInformation}) {
    bool first = true;
    // Only the first three measurement entries are shown, and an entry with neither status appears
    // in neither group.
    for (int i = 0; i < 3; ++i) {
      const record::TPresetMessung& m = p.messungen[std::size_t(i)];
      if (m.Status != status) continue;
      QString rowLabel;
      // Only the first row of each group gets a caption; later rows in that group have an empty
      // first cell.
      if (first) rowLabel = status == record::PresetStatus::Binding ? T(binding == 1 ? kTextLimit : kTextLimitsPlural) : T(kTextForInformation);
      first = false;
      QString cell = record::GetInfo(p, i, langId).toHtmlEscaped() + QStringLiteral("<br>") +
                     loc.toString(m.Rot, 'f', std::clamp(p.naKoS, 0, 3)) + Unit(m.Filter);
      if (status == record::PresetStatus::Binding) cell = QStringLiteral("<b>") + cell + QStringLiteral("</b>");
      h += QStringLiteral("<tr><td valign='top'>%1</td><td>%2</td></tr>").arg(rowLabel, cell);
    }
  }
  // The applicability reminder closes the panel in red for every preset.
  h += QStringLiteral("</table><p style='color:%1'><b>%2</b></p>").arg(red, T(tid::kVerifyApplicability));
  return h;
}

TSelectMV::TSelectMV(record::TRVPresetHandler& presets, record::Questions& questions, engine::TDateTime now,
                     QWidget* owner)
    : QDialog(owner), presets_(presets), questions_(questions), now_(now) {
  setModal(true);
  setWindowTitle(texts::MainText(tid::kSelectRegulationTitle));
  const draw::TPalette& pal = draw::Palette();
  const double s = DisplayScale(owner);
  setStyleSheet(QStringLiteral("QComboBox { background: %1; color: %2; border: 1px solid %3; padding: 2px 4px; }"
                               "QComboBox QAbstractItemView { background: %1; color: %2; selection-background-color: %4; }"
                               "QLabel { color: %5; }")
                    .arg(pal.EditBackground.name(), pal.EditText.name(), pal.ControlFrameColor.name(),
                         pal.HoverColor.name(), pal.TextColor.name()));
  list_ = new QComboBox(this);
  info_ = new QLabel(this);
  info_->setWordWrap(true);
  info_->setTextFormat(Qt::RichText);
  info_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  info_->setMinimumHeight(Scaled(220, s));
  load_ = new TFlatButton(texts::MainText(kTextLoad), this);
  load_->setScale(s);
  load_->setFocusPolicy(Qt::StrongFocus);
  DialogButtons buttons = MakeDialogButtons(this, s);
  ok_ = buttons.ok;
  cancel_ = buttons.cancel;
  // The Load button goes at position 1 in the OK/Cancel row.
  buttons.row->insertWidget(1, load_);
  connect(ok_, &TFlatButton::clicked, this, &QDialog::accept);
  connect(cancel_, &TFlatButton::clicked, this, &QDialog::reject);
  connect(load_, &TFlatButton::clicked, this, [this] { Import(); });
  // `Fill` blocks this signal, so the panel updates only once the list is complete.
  connect(list_, &QComboBox::currentIndexChanged, this, [this] { ShowInfo(); });
  auto* box = new QVBoxLayout(this);
  box->addWidget(list_);
  box->addWidget(info_, 1);
  box->addLayout(buttons.row);
  Fill();
  // The active preset's entry, else the first.
  const record::TRVPreset current = presets_.GetPreset(record::TRVPresetHandler::kCurrentId);
  // The active preset is matched by its display name in the current language; when no entry has
  // that name, the first entry is selected, or none in an empty list.
  if (!SetCurrentPresetByName(texts::CurrentLangId() == texts::kGerman ? current.InfoD : current.InfoE))
    list_->setCurrentIndex(list_->count() > 0 ? 0 : -1);
  ShowInfo();
  // The dialog is 480 scaled pixels wide and as tall as its size hint, with at least 400 scaled
  // pixels of height.
  resize(Scaled(480, s), std::max(Scaled(400, s), sizeHint().height()));
}

void TSelectMV::Fill() {
  const QSignalBlocker block(list_);
  list_->clear();
  // Each entry holds its preset id as item data.
  for (const auto& [text, id] : presets_.SelectionEntries(texts::CurrentLangId())) list_->addItem(text, id);
}

bool TSelectMV::SetCurrentPresetByName(const QString& name) {
  // An empty name never matches, so the caller's fallback applies.
  const int i = name.isEmpty() ? -1 : list_->findText(name);
  if (i < 0) return false;
  list_->setCurrentIndex(i);
  return true;
}

bool TSelectMV::SetCurrentPresetById(int id) {
  const int i = list_->findData(id);
  if (i < 0) return false;
  list_->setCurrentIndex(i);
  return true;
}

// Reads the id from the selected entry's item data.
int TSelectMV::GetPresetId() const { return list_->count() > 0 ? list_->currentData().toInt() : -1; }

void TSelectMV::ShowInfo() {
  const int id = GetPresetId();
  // An empty list leaves the panel blank.
  info_->setText(list_->count() > 0 ? RegulationInfoHtml(presets_.GetPreset(id), texts::CurrentLangId(), now_) : QString());
}

QString TSelectMV::Import() {
  // The selected preset's number of decimals is passed to the import.
  const int decimals = presets_.GetPreset(GetPresetId()).naKoS;
  const QString name = presets_.Import(questions_, texts::CurrentLangId(), decimals);
  if (name.isEmpty()) return {};
  // The list is filled again so the new preset appears; if its name cannot be found, the first
  // entry is selected.
  Fill();
  if (!SetCurrentPresetByName(name)) list_->setCurrentIndex(0);
  ShowInfo();
  return name;
}

// Fills the whole dialog with the palette's screen background.
void TSelectMV::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), draw::Palette().ScreenBackground); }

}  // namespace ui
