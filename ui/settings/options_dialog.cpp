/*
 * Builds the program's options dialog: a wrapping tab strip, a stack of option pages and the OK
 * and Cancel handling. Each page binds its controls to settings keys or to values of the record
 * through load, store and relabel functions run in the order the rows were added. MakeProgramPages
 * creates the seven standard pages, and addPage loads each page from the settings before showing
 * it. OK checks every page, stores them all and then removes any value that was written unchanged,
 * then syncs the store. Cancel puts back every key and value the store held when the dialog was
 * built, unless an Apply has succeeded.
 */
#include "ui/settings/options_dialog.h"

#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QLocale>
#include <QMenu>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QPainter>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <functional>

#include "control/setting_keys.h"
#include "control/settings.h"
#include "draw/palette.h"
#include "record/daten.h"
#include "texts/dates.h"
#include "texts/text_ids.h"
#include "texts/labels.h"
#include "texts/texts.h"
#include "ui/kit/desktop_questions.h"
#include "ui/kit/dialog_buttons.h"
#include "ui/main/display_windows.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"
#include "ui/main/main_info.h"
#include "ui/kit/selbox.h"
#include "ui/kit/tmessage.h"

namespace ui {

namespace key = control::key;
namespace tid = texts::id;

namespace {

// Every caption goes through this lookup, so a relabel after a language change only needs to call
// it again.
QString T(int id) { return texts::MainText(id); }

// Lists and edits in the palette's colours, like the rest of the program.
QString ControlStyle() {
  // The palette is read when the sheet is built, so a page keeps the colours that were current
  // when it was created; %1 to %5 are filled in order from the edit, frame, hover and text
  // colours.
  const draw::TPalette& p = draw::Palette();
  return QStringLiteral(
             "QComboBox, QSpinBox, QLineEdit { background: %1; color: %2; border: 1px solid %3; padding: 2px 4px; }"
             "QComboBox QAbstractItemView { background: %1; color: %2; selection-background-color: %4; }"
             "QLabel { color: %5; }")
      .arg(p.EditBackground.name(), p.EditText.name(), p.ControlFrameColor.name(), p.HoverColor.name(),
           p.TextColor.name());
}

// Captions of the text table without a name of their own.
constexpr int kTextFolder = 383, kTextFile = 384, kTextChooseFolder = 369, kTextChooseFile = 371;
constexpr int kTextPrintColours = 437, kTextPrintLeq = 438;  // 438 to 441: Leq, short Leq, peak, grid
constexpr int kTextMinCorrectionLevel = 1061, kTextPresetRemark = 1024, kTextCheck = 1212, kTextSystemTime = 1203;

// Colours are stored as Windows colour values 0x00BBGGRR.
QColor FromWinColour(quint32 v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }
// Packs red into the low byte, green into the next and blue into the third. For example, a colour
// of red 0x99, green 0x66 and blue 0x33 gives 0x00336699, and FromWinColour turns that value back
// into the same colour.
quint32 ToWinColour(const QColor& c) { return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16; }

}  // namespace

// ---- a colour square ---------------------------------------------------------------------------

TColourSquare::TColourSquare(int textId, QWidget* parent) : QWidget(parent), textId_(textId) {
  // Strong focus lets the square be reached with Tab and then opened with Space or Return in
  // keyPressEvent.
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
}

void TColourSquare::SetColour(const QColor& c) {
  colour_ = c;
  update();
}

QSize TColourSquare::sizeHint() const {
  // The width is at least 56 scaled units, or the caption's width plus 8 if that is larger. The
  // height leaves room for the 28-unit square, its margins and one line of caption.
  const double s = DisplayScale(this);
  const QFontMetrics fm(PanelFont(8, s));
  return {std::max(Scaled(56, s), fm.horizontalAdvance(T(textId_)) + Scaled(8, s)), Scaled(34, s) + fm.height()};
}

void TColourSquare::Choose() {
  const QColor c = QColorDialog::getColor(colour_, this, T(textId_));
  // A cancelled colour chooser returns an invalid colour, so the current colour is kept.
  if (c.isValid()) SetColour(c);
}

void TColourSquare::paintEvent(QPaintEvent*) {
  const draw::TPalette& pal = draw::Palette();
  const double s = DisplayScale(this);
  QPainter p(this);
  p.setFont(PanelFont(8, s));
  const int side = Scaled(28, s);
  // The square is centred horizontally, 2 scaled units from the top, and the caption is drawn
  // below it.
  const QRect sq((width() - side) / 2, Scaled(2, s), side, side);
  p.fillRect(sq, colour_);
  // A focused square gets a two-pixel frame in the accent colour as a visible focus mark.
  p.setPen(QPen(hasFocus() ? pal.AccentColor : pal.ControlFrameColor, hasFocus() ? 2 : 1));
  p.drawRect(sq);
  p.setPen(pal.TextColor);
  p.drawText(QRect(0, sq.bottom() + Scaled(3, s), width(), height() - sq.bottom()), Qt::AlignHCenter | Qt::AlignTop,
             T(textId_));
}

void TColourSquare::mouseReleaseEvent(QMouseEvent* e) {
  // The chooser only opens if the button is released over the square, so dragging off the square
  // cancels the click.
  if (rect().contains(e->position().toPoint())) Choose();
}

void TColourSquare::keyPressEvent(QKeyEvent* e) {
  // Other keys are passed on so that Tab focus movement still works.
  if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return) Choose();
  else QWidget::keyPressEvent(e);
}

// ---- tabs --------------------------------------------------------------------------------------

TOptionsTabs::TOptionsTabs(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TOptionsTabs::SetTitles(const QStringList& titles) {
  titles_ = titles;
  // The height depends on how many rows the new captions wrap into, so it is fixed again here.
  setFixedHeight(NeededHeight());
  updateGeometry();
  update();
}

void TOptionsTabs::SetCurrent(int index) {
  // An index outside the titles is ignored, so the current tab stays where it was.
  if (index < 0 || index >= titles_.size()) return;
  current_ = index;
  update();
}

void TOptionsTabs::SetScale(double scale) {
  scale_ = scale;
  // The row height and font both scale, so the needed height is worked out again.
  setFixedHeight(NeededHeight());
  updateGeometry();
  update();
}

int TOptionsTabs::RowHeight() const { return Scaled(30, scale_); }

// The tabs wrap into as many rows as the width needs, each as wide as its caption.
QRect TOptionsTabs::TabRect(int index) const {
  const QFontMetrics fm(PanelFont(9, scale_));
  const int pad = Scaled(14, scale_), w = std::max(width(), 1);
  int x = 0, y = 0;
  for (int i = 0; i < titles_.size(); ++i) {
    const int tw = fm.horizontalAdvance(titles_[i]) + 2 * pad;
    // A tab that does not fit moves to a new row, unless it is the first tab on its row. Example:
    // with a width of 300 and three tabs 120 wide, the tabs sit at x 0 and 120, and the third
    // would end at 360, so it starts the next row at x 0.
    if (x > 0 && x + tw > w) {
      x = 0;
      y += RowHeight();
    }
    if (i == index) return QRect(x, y, tw, RowHeight());
    x += tw;
  }
  // An index outside the titles gets an empty rectangle.
  return {};
}

int TOptionsTabs::NeededHeight() const {
  // Starts from one row so that an empty strip still has height, then adds 4 scaled units below
  // the lowest tab.
  int h = RowHeight();
  for (int i = 0; i < titles_.size(); ++i) h = std::max(h, TabRect(i).bottom() + 1);
  return h + Scaled(4, scale_);
}

QSize TOptionsTabs::sizeHint() const { return {Scaled(560, scale_), NeededHeight()}; }

void TOptionsTabs::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The rows of tabs follow the width; the pages take the rest of the height.
  if (height() != NeededHeight()) setFixedHeight(NeededHeight());
}

void TOptionsTabs::paintEvent(QPaintEvent*) {
  const draw::TPalette& pal = draw::Palette();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), pal.ScreenBackground);
  p.setFont(PanelFont(9, scale_));
  for (int i = 0; i < titles_.size(); ++i) {
    // The one-pixel inset keeps the frame pen inside the widget; the bottom is left open so the
    // tab meets the pages below it.
    const QRectF r = QRectF(TabRect(i)).adjusted(1, 1, -1, 0);
    const bool on = i == current_;
    p.setPen(QPen(on ? pal.AccentColor : pal.FrameColor, on ? 2 : 1));
    p.setBrush(on ? pal.PanelFill : pal.ScreenBackground);
    p.drawRoundedRect(r, 3 * scale_, 3 * scale_);
    p.setPen(on ? pal.ValueTextColor : pal.CaptionColor);
    p.drawText(r, Qt::AlignCenter, titles_[i]);
  }
  // The dotted focus mark is only drawn for an existing tab, so there is none while there are no
  // titles.
  if (hasFocus() && current_ < titles_.size()) {
    p.setPen(QPen(pal.AccentColor, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(TabRect(current_)).adjusted(4, 4, -4, -4));
  }
}

void TOptionsTabs::mousePressEvent(QMouseEvent* e) {
  // The pressed tab becomes current and is reported through chosen; presses between tabs do
  // nothing.
  for (int i = 0; i < titles_.size(); ++i)
    if (TabRect(i).contains(e->position().toPoint())) {
      SetCurrent(i);
      emit chosen(i);
      return;
    }
}

void TOptionsTabs::keyPressEvent(QKeyEvent* e) {
  const int step = e->key() == Qt::Key_Left ? -1 : e->key() == Qt::Key_Right ? 1 : 0;
  if (step == 0 || titles_.isEmpty()) return QWidget::keyPressEvent(e);
  // Adding the tab count before the modulo wraps in both directions. Example: with three tabs and
  // tab 0 current, Left gives (0 - 1 + 3) % 3 = 2.
  SetCurrent((current_ + step + int(titles_.size())) % int(titles_.size()));
  emit chosen(current_);
}

// ---- a page made of rows -----------------------------------------------------------------------

namespace {

// One page of options, each row bound to its value: loads, stores and relabels itself.
class TFormPage : public OptionsPage {
 public:
  // The stretch below the form keeps the rows at the top of the page when the page is taller than
  // they need.
  TFormPage(int titleId, QWidget* parent = nullptr) : OptionsPage(parent), titleId_(titleId) {
    form_ = new QFormLayout;
    form_->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* box = new QVBoxLayout(this);
    box->addLayout(form_);
    box->addStretch();
    setStyleSheet(ControlStyle());
  }
  QString title() const override { return T(titleId_); }
  void load(const control::Settings& s) override {
    // Rows are loaded, stored and relabelled in the order they were added; a row may leave out any
    // of its three functions.
    for (auto& b : rows_)
      if (b.load) b.load(s);
  }
  void store(control::Settings& s) const override {
    for (const auto& b : rows_)
      if (b.store) b.store(s);
  }
  void retranslate() override {
    for (auto& b : rows_)
      if (b.relabel) b.relabel();
  }

  TSelBox* AddCheck(int textId, const control::BoolKey& k) {
    // The load and store functions hold a reference to `k`, so the key object must outlive the
    // page.
    auto* box = new TSelBox(this);
    box->SetLabel(T(textId));
    box->SetScale(DisplayScale(this));
    form_->addRow(box);
    // Loading passes true as the second argument to SetStatus, the value that FollowNaming and
    // FollowPreset use for a box that is offered.
    rows_.push_back({[box, &k](const control::Settings& s) { box->SetStatus(s.get(k), true); },
                     [box, &k](control::Settings& s) { s.set(k, box->GetIsSelected()); },
                     [box, textId] { box->SetLabel(T(textId)); }});
    return box;
  }
  // A list of (text, value); `fallback` is shown when the stored value is not in the list.
  template <class Key, class V>
  QComboBox* AddChoice(int labelId, const Key& k, std::vector<std::pair<int, V>> items, V fallback) {
    auto* combo = new QComboBox(this);
    auto* label = new QLabel(T(labelId), this);
    form_->addRow(label, combo);
    // Rebuilding the list on relabel keeps the selected position; only the texts change.
    auto fill = [combo, items] {
      const int at = combo->currentIndex();
      combo->clear();
      for (const auto& [textId, v] : items) combo->addItem(T(textId), QVariant::fromValue(v));
      combo->setCurrentIndex(at);
    };
    fill();
    rows_.push_back({[combo, &k, fallback](const control::Settings& s) {
                       // Falls back first to `fallback` and then to the first entry. Example: with
                       // an AELimit list of 10, 5, 3, 2, 1, 0, a stored 7 is not found, so
                       // fallback 5 is chosen at position 1.
                       int i = combo->findData(QVariant::fromValue(s.get(k)));
                       if (i < 0) i = combo->findData(QVariant::fromValue(fallback));
                       combo->setCurrentIndex(std::max(0, i));
                     },
                     [combo, &k](control::Settings& s) { s.set(k, combo->currentData().template value<V>()); },
                     [label, labelId, fill] {
                       label->setText(T(labelId));
                       fill();
                     }});
    return combo;
  }
  QSpinBox* AddNumber(int labelId, const control::IntKey& k, int min, int max, int step, const QString& unit) {
    auto* spin = new QSpinBox(this);
    // QSpinBox clamps a loaded value to this range, so the next store writes the clamped value.
    spin->setRange(min, max);
    spin->setSingleStep(step);
    spin->setSuffix(unit);
    auto* label = new QLabel(T(labelId), this);
    form_->addRow(label, spin);
    rows_.push_back({[spin, &k](const control::Settings& s) { spin->setValue(s.get(k)); },
                     [spin, &k](control::Settings& s) { s.set(k, spin->value()); },
                     [label, labelId] { label->setText(T(labelId)); }});
    return spin;
  }
  QLineEdit* AddText(int labelId, const control::StringKey& k) {
    auto* edit = new QLineEdit(this);
    auto* label = new QLabel(T(labelId), this);
    form_->addRow(label, edit);
    // Stores the text without leading or trailing spaces.
    rows_.push_back({[edit, &k](const control::Settings& s) { edit->setText(s.get(k)); },
                     [edit, &k](control::Settings& s) { s.set(k, edit->text().trimmed()); },
                     [label, labelId] { label->setText(T(labelId)); }});
    return edit;
  }
  // A field that shows a chosen folder or file, with the button that chooses it.
  QLineEdit* AddChooser(int labelId, int buttonId, std::function<void()> choose) {
    // The row has no load or store of its own; the page that adds it fills and reads the field
    // itself, as TRecordingPage does with the folder and file.
    auto* edit = new QLineEdit(this);
    edit->setReadOnly(true);
    auto* button = new TFlatButton(T(buttonId), this);
    button->setScale(DisplayScale(this));
    button->setFocusPolicy(Qt::StrongFocus);
    connect(button, &TFlatButton::clicked, this, std::move(choose));
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    row->addWidget(button);
    auto* label = new QLabel(T(labelId), this);
    form_->addRow(label, row);
    rows_.push_back({{}, {}, [label, labelId, button, buttonId] {
                       label->setText(T(labelId));
                       button->setCaption(T(buttonId));
                     }});
    return edit;
  }
  void AddRow(std::function<void(const control::Settings&)> load, std::function<void(control::Settings&)> store,
              std::function<void()> relabel = {}) {
    // For rows whose widgets were placed by the caller, such as combined or bit-packed values.
    rows_.push_back({std::move(load), std::move(store), std::move(relabel)});
  }
  QFormLayout* form() const { return form_; }

 private:
  // One bound row; an empty function is skipped in load, store and retranslate.
  struct Row {
    std::function<void(const control::Settings&)> load;
    std::function<void(control::Settings&)> store;
    std::function<void()> relabel;
  };
  int titleId_;
  QFormLayout* form_;
  std::vector<Row> rows_;
};

// "Anzeige": what the four value displays show.
OptionsPage* DisplaysPage(record::TDaten& d) {
  auto* page = new TFormPage(tid::kDisplayMenu);
  const int slotTexts[4] = {tid::kSlotTop, tid::kSlotMiddle, tid::kSlotLowerLeft, tid::kSlotLowerRight};
  for (int i = 0; i < 4; ++i) {
    auto* combo = new QComboBox(page);
    auto* label = new QLabel(T(slotTexts[i]), page);
    page->form()->addRow(label, combo);
    // The display types in the chooser's order; the RMS rows name the weighting of their level.
    auto fill = [combo, &d] {
      const int at = combo->currentIndex();
      combo->clear();
      // Entries with a negative type have no display behind them and are left out of the list.
      for (const TSelectDisplay::Row& r : TSelectDisplay::Rows()) {
        if (r.type < 0) continue;
        QString t = T(r.textId);
        if (r.textId == tid::kRmsFastRow || r.textId == tid::kRmsSlowRow)
          t = texts::fillText(t, {texts::weightingLetter(d.GetFilter(r.peakLetter ? record::kMessPeak : record::kMessLeq))});
        combo->addItem(t, r.type);
      }
      combo->setCurrentIndex(at);
    };
    fill();
    // Each of the four slots has its own integer key, in the same order as slotTexts.
    const control::IntKey& k = *control::kDisplaySlotKeys[i];
    const int textId = slotTexts[i];
    page->AddRow(
        [combo, &k](const control::Settings& s) {
          const int at = combo->findData(s.get(k));
          // A stored type that is not in the list shows the entry whose value is 0.
          combo->setCurrentIndex(at >= 0 ? at : combo->findData(0));
        },
        [combo, &k](control::Settings& s) { s.set(k, combo->currentData().toInt()); },
        [label, textId, fill] {
          label->setText(T(textId));
          fill();
        });
  }
  page->AddCheck(tid::kClickShowsDetails, key::ShowInfo);
  return page;
}

// "Aufzeichnung": how measurement files are named and how often values are stored.
class TRecordingPage : public TFormPage {
 public:
  TRecordingPage(record::TDaten& d, const QString& userFolder)
      : TFormPage(tid::kLoggingPageTitle), userFolder_(userFolder), d_(d) {
    // The three option boxes are bound through AddCheck; the folder, file and interval are loaded
    // and stored by the overrides below.
    autoFn_ = AddCheck(tid::kAutoFileName, key::AutoFileName);
    useFn_ = AddCheck(tid::kFixedFileName, key::FileName);
    autoStart_ = AddCheck(tid::kAutoStartOption, key::AutoStart);
    folder_ = AddChooser(kTextFolder, kTextChooseFolder, [this] { ChooseFolder(); });
    file_ = AddChooser(kTextFile, kTextChooseFile, [this] { ChooseFile(); });
    AddCheck(tid::kReadOnlyReport, key::MakeReadOnly);
    interval_ = new QComboBox(this);
    label_ = new QLabel(T(tid::kLoggingInterval), this);
    form()->addRow(label_, interval_);
    FillIntervals();
    // The two naming options exclude each other; the automatic start needs one of them.
    connect(autoFn_, &TSelBox::clicked, this, [this](bool on) {
      // Turning one naming option on turns the other off, and FollowNaming then decides whether
      // the automatic start is offered.
      if (on) useFn_->SetStatus(false, true);
      FollowNaming();
    });
    connect(useFn_, &TSelBox::clicked, this, [this](bool on) {
      if (on) autoFn_->SetStatus(false, true);
      FollowNaming();
    });
  }
  void load(const control::Settings& s) override {
    // The bound boxes must be loaded before FollowNaming reads them.
    TFormPage::load(s);
    // The folder falls back to the user folder when none is stored; the field shows native
    // separators.
    folder_->setText(QDir::toNativeSeparators(s.get(key::Verzeichnis, userFolder_)));
    file_->setText(QDir::toNativeSeparators(s.get(key::Dateiname)));
    FollowNaming();
    const int i = interval_->findData(d_.GetDrawInterval());
    // The interval comes from the record, not the settings; a value not in the list shows 60.
    interval_->setCurrentIndex(i >= 0 ? i : interval_->findData(60));
  }
  void store(control::Settings& s) const override {
    TFormPage::store(s);
    // Separators are converted back to the '/' form before storing.
    s.set(key::Verzeichnis, QDir::fromNativeSeparators(folder_->text()));
    s.set(key::Dateiname, QDir::fromNativeSeparators(file_->text()));
    // The interval is written straight into the record, at the same moment as the settings are
    // stored.
    d_.SetDrawInterval(interval_->currentData().toInt());
  }
  QLineEdit* folderField() const { return folder_; }
  QLineEdit* fileField() const { return file_; }
  void retranslate() override {
    TFormPage::retranslate();
    label_->setText(T(tid::kLoggingInterval));
    FillIntervals();
  }
  TSelBox* autoStartBox() const { return autoStart_; }

 private:
  void FillIntervals() {
    // Only the captions depend on the language, so the selected position is kept across a relabel.
    const int at = interval_->currentIndex();
    interval_->clear();
    const std::pair<int, int> items[] = {{374, 1}, {375, 2}, {376, 5}, {377, 10}, {378, 20},
                                         {379, 30}, {380, 60}, {381, 120}, {382, 300}};
    for (auto [textId, seconds] : items) interval_->addItem(T(textId), seconds);
    interval_->setCurrentIndex(at);
  }
  void ChooseFolder() {
    const QString start = QDir::fromNativeSeparators(folder_->text());
    // An empty field starts the folder chooser in the user folder.
    const QString dir = QFileDialog::getExistingDirectory(this, T(kTextChooseFolder), start.isEmpty() ? userFolder_ : start);
    if (!dir.isEmpty()) folder_->setText(QDir::toNativeSeparators(dir));
  }
  void ChooseFile() {
    QString start = QDir::fromNativeSeparators(file_->text());
    // With no file chosen yet, the file chooser starts in the chosen folder.
    if (start.isEmpty()) start = QDir::fromNativeSeparators(folder_->text());
    QFileDialog dialog(this, T(kTextChooseFile), start, QtFileFilters({T(tid::kReportFileFilter)}));
    // A save dialog allows a file that does not exist yet, and a name typed without an extension
    // gets "rvm" added.
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("rvm"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      file_->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
  }
  void FollowNaming() {
    const bool named = autoFn_->GetIsSelected() || useFn_->GetIsSelected();
    // With neither naming option on, the automatic start is cleared and is no longer offered; with
    // one on, it keeps its current state.
    autoStart_->SetStatus(named && autoStart_->GetIsSelected(), named);
  }
  QString userFolder_;
  record::TDaten& d_;
  QLineEdit* folder_;
  QLineEdit* file_;
  TSelBox* autoFn_;
  TSelBox* useFn_;
  TSelBox* autoStart_;
  QComboBox* interval_;
  QLabel* label_;
};

// "Optische Info": blinking, bringing the window forward, the level meter's peak release.
OptionsPage* VisualPage() {
  auto* page = new TFormPage(tid::kVisualPageTitle);
  auto* blink = new QComboBox(page);
  auto* blinkLabel = new QLabel(T(tid::kFlashDisplay), page);
  page->form()->addRow(blinkLabel, blink);
  auto fillBlink = [blink] {
    const int at = blink->currentIndex();
    blink->clear();
    // Six entries with values 0 to 5, whose texts follow one another in the text table starting at
    // kNoFlashing.
    for (int i = 0; i <= 5; ++i) blink->addItem(T(tid::kNoFlashing + i), i);
    blink->setCurrentIndex(at);
  };
  fillBlink();
  auto* flashRed = new TSelBox(page);
  flashRed->SetLabel(T(tid::kFlashOverLimit));
  page->form()->addRow(flashRed);
  // The list position in the low four bits, flashing over the limit in bit 4.
  page->AddRow(
      [blink, flashRed](const control::Settings& s) {
        const int mode = s.get(key::BlinkMode);
        // Example: a stored 19 gives list position 19 & 15 = 3, and bit 16 is set, so flashing
        // over the limit is on. A low part above 5 is clamped to position 5.
        blink->setCurrentIndex(std::clamp(mode & 15, 0, 5));
        flashRed->SetStatus((mode & 16) != 0, true);
      },
      [blink, flashRed](control::Settings& s) {
        // The list position is stored directly as the low part, so the order of the list entries
        // is what gets stored.
        s.set(key::BlinkMode, blink->currentIndex() | (flashRed->GetIsSelected() ? 16 : 0));
      },
      [blinkLabel, flashRed, fillBlink] {
        blinkLabel->setText(T(tid::kFlashDisplay));
        flashRed->SetLabel(T(tid::kFlashOverLimit));
        fillBlink();
      });
  // A stored value not in the list shows value 1.
  page->AddChoice<control::IntKey, int>(tid::kBringToFront, key::AEMode,
                                        {{465, 0}, {466, 1}, {467, 2}, {468, 3}, {469, 4}}, 1);
  page->AddChoice<control::IntKey, int>(tid::kThreshold, key::AELimit,
                                        {{470, 10}, {471, 5}, {472, 3}, {473, 2}, {474, 1}, {475, 0}}, 5);
  // A stored release time that is not one of these values shows 1.0.
  page->AddChoice<control::FloatKey, double>(
      tid::kPeakReleaseTime, key::RLZ,
      {{447, 0.25}, {448, 0.5}, {449, 1.0}, {450, 2.0}, {451, 3.0}, {452, 4.0}, {453, 5.0}, {454, 0.0}}, 1.0);
  page->AddCheck(tid::kShowProgressBar, key::showProgress);
  return page;
}

// "Audioaufzeichnung": recording around limit exceedances.
OptionsPage* AudioRecordingPage() {
  auto* page = new TFormPage(tid::kAudioRecordingHeading);
  page->AddCheck(tid::kRecordViolations, key::recRecordP);
  // The seconds before and after go from 1 to 10 in steps of 1; the maximum goes from 10 to 120 in
  // steps of 10.
  page->AddNumber(tid::kRecordBefore, key::recVor, 1, 10, 1, QStringLiteral(" s"));
  page->AddNumber(tid::kRecordAfter, key::recNach, 1, 10, 1, QStringLiteral(" s"));
  page->AddNumber(tid::kRecordMax, key::recMax, 10, 120, 10, QStringLiteral(" s"));
  return page;
}

// "Sonstiges": files, reminders, shutdown, print colours, corrections. The minimum level of a
// correction measurement and the measurement with music belong to the default record.
class TMiscPage : public TFormPage {
 public:
  explicit TMiscPage(record::TDaten& d) : TFormPage(tid::kMiscPageTitle), d_(d) {
    // The five boxes at the top are plain settings; the correction level and the music correction
    // are read from and written to the record.
    AddCheck(tid::kDocumentsFolderOnly, key::useMyDocuments);
    AddCheck(tid::kConfirmOverwrite, key::OverWritePrompt);
    AddCheck(tid::kCheckCorrectionsOnStart, key::CheckStart);
    AddCheck(tid::kCheckCorrectionsOnSetup, key::CheckSetup);
    AddCheck(tid::kBlockShutdown, key::BlockWinExit);
    // The print colours: a square per curve; a click chooses its colour.
    colourLabel_ = new QLabel(T(kTextPrintColours), this);
    auto* squares = new QHBoxLayout;
    const control::ColourKey* keys[4] = {&key::DruckLeq, &key::DruckLeqK, &key::DruckPeak, &key::DruckGitter};
    for (int i = 0; i < 4; ++i) {
      auto* sq = new TColourSquare(kTextPrintLeq + i, this);
      squares->addWidget(sq);
      const control::ColourKey& k = *keys[i];
      // Relabel only repaints the square, because the square looks up its caption each time it
      // paints.
      AddRow([sq, &k](const control::Settings& s) { sq->SetColour(FromWinColour(s.get(k))); },
             [sq, &k](control::Settings& s) { s.set(k, ToWinColour(sq->Colour())); }, [sq] { sq->update(); });
      squares_[i] = sq;
    }
    squares->addStretch();
    form()->addRow(colourLabel_, squares);
    minKorr_ = new QComboBox(this);
    // The item values are the levels themselves: -40, -60 and -80.
    for (int level : {-40, -60, -80}) minKorr_->addItem(QStringLiteral("%1 dB").arg(level), level);
    minKorrLabel_ = new QLabel(T(kTextMinCorrectionLevel), this);
    form()->addRow(minKorrLabel_, minKorr_);
    music_ = new TSelBox(this);
    music_->SetLabel(T(tid::kMusicCorrection));
    music_->SetScale(DisplayScale(this));
    form()->addRow(music_);
    AddCheck(tid::kEnterCorrectionsDirectly, key::AllowKorrCalc);
  }
  void load(const control::Settings& s) override {
    TFormPage::load(s);
    const int i = minKorr_->findData(d_.GetMinKorrSpl());
    // A record level that is not in the list shows -60.
    minKorr_->setCurrentIndex(i >= 0 ? i : minKorr_->findData(-60));
    music_->SetStatus(d_.GetMusicKorr(), true);
  }
  void store(control::Settings& s) const override {
    TFormPage::store(s);
    d_.SetMinKorrSpl(minKorr_->currentData().toInt());
    d_.SetMusicKorr(music_->GetIsSelected());
  }
  void retranslate() override {
    TFormPage::retranslate();
    colourLabel_->setText(T(kTextPrintColours));
    minKorrLabel_->setText(T(kTextMinCorrectionLevel));
    music_->SetLabel(T(tid::kMusicCorrection));
  }

 private:
  record::TDaten& d_;
  QLabel* colourLabel_;
  TColourSquare* squares_[4] = {};
  QComboBox* minKorr_;
  QLabel* minKorrLabel_;
  TSelBox* music_;
};

// "Funktionsprüfung": when the remark window of a function check opens, and what it is filled with.
class TCalLogPage : public TFormPage {
 public:
  TCalLogPage() : TFormPage(tid::kVerification) {
    // The same mode list, with fallback 0, is used both for before and for after a check.
    const std::vector<std::pair<int, int>> modes = {{1027, 1}, {1028, 2}, {1029, 3}, {1030, 0}};
    AddChoice<control::IntKey, int>(1025, key::clModePre, modes, 0);
    AddChoice<control::IntKey, int>(1026, key::clModePost, modes, 0);
    preset_ = new TSelBox(this);
    form()->addRow(preset_);
    const int parts[3] = {tid::kEventName, tid::kVenue, tid::kSignatory};
    for (int i = 0; i < 3; ++i) {
      parts_[i] = new TSelBox(this);
      auto* indent = new QHBoxLayout;
      // The indent sets the three parts below the preset box they depend on.
      indent->addSpacing(Scaled(24, DisplayScale(this)));
      indent->addWidget(parts_[i], 1);
      form()->addRow(indent);
      partIds_[i] = parts[i];
    }
    for (TSelBox* b : {preset_, parts_[0], parts_[1], parts_[2]}) b->SetScale(DisplayScale(this));
    // The parts are offered only while a remark is filled in at all.
    connect(preset_, &TSelBox::clicked, this, [this](bool) { FollowPreset(); });
    Relabel();
  }
  void load(const control::Settings& s) override {
    TFormPage::load(s);
    // Bit 4096 is the preset remark and bits 0 to 2 are the three parts. Example: 4101 is 4096 + 4
    // + 1, so the preset and the first and third parts are on.
    const int v = s.get(key::clModePreset);
    preset_->SetStatus((v & 4096) != 0, true);
    for (int i = 0; i < 3; ++i) parts_[i]->SetStatus((v & (1 << i)) != 0, true);
    FollowPreset();
  }
  void store(control::Settings& s) const override {
    TFormPage::store(s);
    // Rebuilds the same layout, so any other bits of the stored value are dropped.
    int v = preset_->GetIsSelected() ? 4096 : 0;
    for (int i = 0; i < 3; ++i)
      if (parts_[i]->GetIsSelected()) v |= 1 << i;
    s.set(key::clModePreset, v);
  }
  void retranslate() override {
    TFormPage::retranslate();
    Relabel();
  }

 private:
  void Relabel() {
    preset_->SetLabel(T(kTextPresetRemark));
    for (int i = 0; i < 3; ++i) parts_[i]->SetLabel(T(partIds_[i]));
  }
  void FollowPreset() {
    const bool on = preset_->GetIsSelected();
    // Each part keeps its ticked state; only whether it is offered follows the preset box.
    for (TSelBox* b : parts_) b->SetStatus(b->GetIsSelected(), on);
  }
  TSelBox* preset_;
  TSelBox* parts_[3] = {};
  int partIds_[3] = {};
};

// "Webzeit": when the time server is asked, and which. `check` asks a host for its UTC time in ms
// (0 when it does not answer); without it the page offers no check.
OptionsPage* TimeServerPage(std::function<std::int64_t(const QString&)> check) {
  auto* page = new TFormPage(tid::kWebTime);
  // All rows are plain boxes apart from the host field and the check button.
  page->AddCheck(tid::kQueryTimeServer, key::tsUse);
  page->AddCheck(tid::kAtProgramStart, key::tsStartUp);
  page->AddCheck(tid::kAtMeasurementStart, key::tsStart);
  page->AddCheck(tid::kAtMeasurementEnd, key::tsEnd);
  // The field shows only a server the user chose; left empty, no server is asked.
  QLineEdit* host = page->AddText(tid::kHostAddress, key::tsHost);
  // This row runs after the AddText row, so its load replaces the text that row set and its store
  // runs after the trimmed text was written. An empty field then leaves the key absent rather than
  // stored as an empty value.
  page->AddRow(
      [host](const control::Settings& s) {
        // Shows a host only if one is actually stored; a default value of the key is not shown.
        host->setText(s.contains(QLatin1String(key::tsHost.name)) ? s.get(key::tsHost) : QString());
      },
      [host](control::Settings& s) {
        if (host->text().trimmed().isEmpty()) s.remove(QLatin1String(key::tsHost.name));
      });
  // Well-known public time servers to pick from.
  host->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(host, &QLineEdit::customContextMenuRequested, page, [host](QPoint at) {
    QMenu menu(host);
    for (const char* name : {"ptbtime1.ptb.de", "ptbtime2.ptb.de", "ptbtime3.ptb.de", "de.pool.ntp.org",
                             "pool.ntp.org", "time.cloudflare.com", "time.google.com"})
      menu.addAction(QString::fromLatin1(name), host, [host, name] { host->setText(QString::fromLatin1(name)); });
    menu.exec(host->mapToGlobal(at));
  });
  // Without a check function there is no button and no row for it.
  if (!check) return page;
  auto* button = new TFlatButton(T(kTextCheck), page);
  button->setScale(DisplayScale(page));
  button->setFocusPolicy(Qt::StrongFocus);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(button);
  page->form()->addRow(row);
  page->AddRow({}, {}, [button] { button->setCaption(T(kTextCheck)); });
  // The function is called directly from the click handler, so the dialog waits until it returns.
  QObject::connect(button, &TFlatButton::clicked, page, [page, host, check] {
    const QString name = host->text().trimmed();
    // Names shorter than four characters are ignored without a message.
    if (name.size() < 4) return;  // not a host name yet
    // A positive result is shown as the server's time beside the local system time; zero or a
    // negative result gives the unavailable message.
    const std::int64_t ms = check(name);
    auto local = [](const QDateTime& t) { return texts::dateTimeText(t, texts::CurrentLangId()); };
    const QString text =
        ms > 0 ? texts::fillText(T(tid::kTimeServerStamp), {name}) + QStringLiteral(": ") +
                     local(QDateTime::fromMSecsSinceEpoch(ms).toLocalTime()) + QStringLiteral("\n") +
                     T(kTextSystemTime) + QStringLiteral(": ") + local(QDateTime::currentDateTime())
               : texts::fillText(T(tid::kTimeServerUnavailable), {name});
    ShowMessage(text, T(tid::kWebTime), T(tid::kOk), page);
  });
  return page;
}

}  // namespace

std::vector<OptionsPage*> MakeProgramPages(record::TDaten& record, const QString& userFolder,
                                          std::function<std::int64_t(const QString&)> checkTimeServer) {
  // The order in this list is the order of the tabs and of the stack.
  return {DisplaysPage(record), new TRecordingPage(record, userFolder), VisualPage(), AudioRecordingPage(),
          new TCalLogPage(), new TMiscPage(record), TimeServerPage(std::move(checkTimeServer))};
}

// ---- the dialog --------------------------------------------------------------------------------

TrvpOptionen::TrvpOptionen(control::Settings& settings, QWidget* owner) : QDialog(owner), settings_(settings) {
  // The backup covers every key in the store, including keys the pages do not show, so Restore can
  // bring back the exact earlier state.
  setModal(true);
  // Everything the store holds now, to be put back when the dialog is cancelled.
  QSettings& store = settings_.store();
  for (const QString& k : store.allKeys()) backup_.insert(k, store.value(k));
  const double s = DisplayScale(owner);
  tabs_ = new TOptionsTabs(this);
  tabs_->SetScale(s);
  stack_ = new QStackedWidget(this);
  // The buttons row is placed below the stack, and OK only closes the dialog after Apply succeeds.
  DialogButtons buttons = MakeDialogButtons(this, s);
  ok_ = buttons.ok;
  cancel_ = buttons.cancel;
  connect(tabs_, &TOptionsTabs::chosen, this, [this](int i) { stack_->setCurrentIndex(i); });
  connect(ok_, &TFlatButton::clicked, this, [this] {
    if (Apply()) accept();
  });
  connect(cancel_, &TFlatButton::clicked, this, &TrvpOptionen::reject);
  auto* box = new QVBoxLayout(this);
  box->addWidget(tabs_);
  box->addWidget(stack_, 1);
  box->addLayout(buttons.row);
  // The starting size scales with the owner's display, like the rest of the dialog.
  resize(Scaled(590, s), Scaled(580, s));
  retranslate();
}

TrvpOptionen::~TrvpOptionen() = default;

void TrvpOptionen::addPage(OptionsPage* page, int index) {
  // An index outside 0 to pageCount appends the page at the end.
  if (index < 0 || index > pageCount()) index = pageCount();
  // The page is loaded before it is inserted, so it first appears showing the stored values.
  page->load(settings_);
  pages_.insert(pages_.begin() + index, page);
  stack_->insertWidget(index, page);
  retranslate();
}

void TrvpOptionen::SetPage(int index) {
  // An out-of-range index shows the first page.
  if (index < 0 || index >= pageCount()) index = 0;
  tabs_->SetCurrent(index);
  stack_->setCurrentIndex(index);
}

int TrvpOptionen::currentPage() const { return stack_->currentIndex(); }

void TrvpOptionen::retranslate() {
  // Relabels every page and rebuilds the tab titles from them, which also refits the strip's
  // height.
  setWindowTitle(T(tid::kOptionsMenu) + QStringLiteral(" ") + T(tid::kProgramName));
  ok_->setCaption(T(tid::kOk));
  cancel_->setCaption(T(tid::kCancel));
  QStringList titles;
  for (OptionsPage* p : pages_) {
    p->retranslate();
    titles << p->title();
  }
  tabs_->SetTitles(titles);
  // An empty stack reports -1 as its index, which SetCurrent ignores.
  tabs_->SetCurrent(currentPage());
}

namespace {

// What a known value reads as, stored or not.
QVariant EffectiveValue(const control::Settings& s, const control::SettingDef& def) {
  // Unstored values read as the definition's default, so a stored value and an untouched default
  // compare as equal.
  const QString name = QLatin1String(def.name);
  switch (def.type) {
    case control::SettingType::Bool: return s.getBool(name, def.defaultValue.toBool());
    case control::SettingType::Int: return s.getInt(name, def.defaultValue.toInt());
    case control::SettingType::Float: return s.getFloat(name, def.defaultValue.toDouble());
    case control::SettingType::DateTime: return s.getDateTime(name, def.defaultValue.toDouble());
    case control::SettingType::String: return s.getString(name, def.defaultValue.toString());
    case control::SettingType::Colour: return s.getColour(name, def.defaultValue.toUInt());
  }
  return {};
}

// A time server counts as chosen as soon as one is stored, whatever its name; a stored host is never
// taken for an untouched default.
bool PresenceCounts(const control::SettingDef& def) {
  // The comparison ignores case.
  return QLatin1String(def.name).compare(QLatin1String(key::tsHost.name), Qt::CaseInsensitive) == 0;
}

}  // namespace

TrvpOptionen::StoreState TrvpOptionen::TakeStoreState(const control::Settings& s) {
  // Records, for each known setting, whether it is stored and what it reads as.
  StoreState st;
  for (int i = 0; i < control::settingCount(); ++i) {
    const control::SettingDef& def = control::settingAt(i);
    st.insert(QLatin1String(def.name), {s.stored(QLatin1String(def.name)), EffectiveValue(s, def)});
  }
  return st;
}

// The pages write every value they show; a value the user left as it was must not become a stored
// setting of its own (a stored default then reads as the user's choice).
void TrvpOptionen::KeepOnlyChanges(control::Settings& s, const StoreState& before) {
  for (int i = 0; i < control::settingCount(); ++i) {
    const control::SettingDef& def = control::settingAt(i);
    const QString name = QLatin1String(def.name);
    const auto it = before.constFind(name);
    // Settings unknown before and the time-server host are left as the pages wrote them.
    if (it == before.cend() || PresenceCounts(def)) continue;
    // A setting whose value changed keeps its stored entry.
    if (EffectiveValue(s, def) != it->effective) continue;
    // Only entries created by this store are removed. Example: a flag with default true, unstored
    // before and written as true again, is removed; if it had been stored before, it stays.
    if (!it->stored && s.contains(name)) s.remove(name);
  }
}

bool TrvpOptionen::Apply() {
  // Pages are checked in tab order; the first page that objects is shown with its message, and
  // nothing is stored.
  for (int i = 0; i < pageCount(); ++i) {
    const QString why = pages_[std::size_t(i)]->validate();
    if (!why.isEmpty()) {
      SetPage(i);
      ShowMessage(why, windowTitle(), T(tid::kOk), this);
      return false;
    }
  }
  // The snapshot is taken before any page writes, so KeepOnlyChanges compares against the state
  // before the dialog.
  const StoreState before = TakeStoreState(settings_);
  for (OptionsPage* p : pages_) p->store(settings_);
  KeepOnlyChanges(settings_, before);
  // If the sync fails, the values stay in memory and applied_ stays false, so a later Cancel still
  // restores the backup.
  if (!settings_.sync()) {
    ShowMessage(T(tid::kSettingsNotSaved) + QStringLiteral("\n") + settings_.fileName(), windowTitle(), T(tid::kOk), this);
    return false;
  }
  // Once set, a later reject no longer restores the backup.
  applied_ = true;
  return true;
}

void TrvpOptionen::Restore() {
  QSettings& store = settings_.store();
  // Keys added since the dialog opened are removed first; then every backed-up key whose value
  // differs is written back.
  for (const QString& k : store.allKeys())
    if (!backup_.contains(k)) store.remove(k);
  for (auto it = backup_.cbegin(); it != backup_.cend(); ++it)
    if (store.value(it.key()) != it.value()) store.setValue(it.key(), it.value());
  settings_.sync();
}

void TrvpOptionen::reject() {
  // After a successful Apply the stored values stand, even if the dialog then closes by rejection.
  if (!applied_) Restore();
  QDialog::reject();
}

void TrvpOptionen::changeEvent(QEvent* e) {
  // A language change relabels the dialog, its pages and the tab titles.
  if (e->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(e);
}

// The whole dialog is filled with the screen background.
void TrvpOptionen::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), draw::Palette().ScreenBackground); }

}  // namespace ui
