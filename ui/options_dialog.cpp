/*
 * Builds the options dialog: a wrapping tab strip above a stack of pages, with Cancel and OK
 * below. Each page is a form whose rows carry three closures (load from Settings, store to
 * Settings, relabel) that the page runs in the order the rows were added. The factory functions
 * build the six program pages, and TrvpOptionen loads each page as it is added. When OK is
 * pressed, the dialog validates every page before any page stores, then syncs the settings file.
 * The dialog copies every key of the store when it is built, and cancelling puts those values back
 * unless a successful Apply came first.
 */
#include "ui/options_dialog.h"

#include <QComboBox>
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
#include "texts/text_ids.h"
#include "texts/labels.h"
#include "texts/texts.h"
#include "ui/display_windows.h"
#include "ui/draw_kit.h"
#include "ui/flat_button.h"
#include "ui/main_info.h"
#include "ui/selbox.h"
#include "ui/tmessage.h"

namespace ui {

namespace key = control::key;
namespace tid = texts::id;

namespace {

// Every caption is fetched through this at the moment it is set, so each relabel step calls it
// again instead of keeping old strings.
QString T(int id) { return texts::MainText(id); }

// Lists and edits in the palette's colours, like the rest of the program.
QString ControlStyle() {
  const draw::TPalette& p = draw::Palette();
  // The arguments fill the placeholders in order: %1 edit background, %2 edit text, %3 frame, %4
  // selected list item, %5 label text. The sheet is built on each call, so a page built later uses
  // the palette that is current then.
  return QStringLiteral(
             "QComboBox, QSpinBox, QLineEdit { background: %1; color: %2; border: 1px solid %3; padding: 2px 4px; }"
             "QComboBox QAbstractItemView { background: %1; color: %2; selection-background-color: %4; }"
             "QLabel { color: %5; }")
      .arg(p.EditBackground.name(), p.EditText.name(), p.ControlFrameColor.name(), p.HoverColor.name(),
           p.TextColor.name());
}

}  // namespace

// ---- tabs --------------------------------------------------------------------------------------

TOptionsTabs::TOptionsTabs(QWidget* parent) : QWidget(parent) {
  // Strong focus lets the strip take focus by Tab or by click, so the arrow keys reach
  // keyPressEvent. The opaque attribute matches paintEvent, which fills the whole rectangle first.
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The height is fixed from NeededHeight rather than by the layout, while the width follows the
  // dialog and decides how the tabs wrap.
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// New captions change the widths and so the number of rows, so the fixed height is recomputed.
// current_ is left unchanged; retranslate calls SetCurrent right after.
void TOptionsTabs::SetTitles(const QStringList& titles) {
  titles_ = titles;
  setFixedHeight(NeededHeight());
  updateGeometry();
  update();
}

void TOptionsTabs::SetCurrent(int index) {
  // An out-of-range index is ignored and the old tab stays current. This method does not emit
  // chosen; only the mouse and key handlers do.
  if (index < 0 || index >= titles_.size()) return;
  current_ = index;
  update();
}

// The scale changes both the font and the row height, so the wrapping and the height must be
// redone.
void TOptionsTabs::SetScale(double scale) {
  scale_ = scale;
  setFixedHeight(NeededHeight());
  updateGeometry();
  update();
}

int TOptionsTabs::RowHeight() const { return Scaled(30, scale_); }

// The tabs wrap into as many rows as the width needs, each as wide as its caption.
QRect TOptionsTabs::TabRect(int index) const {
  // The layout is recomputed from the first tab on each call. Example: width 300 and tabs 120 wide
  // each put tab 0 at x 0 and tab 1 at x 120; tab 2 would end at 360, so it goes to x 0 one row
  // lower.
  const QFontMetrics fm(PanelFont(9, scale_));
  // The width is clamped to 1 so that a widget not yet laid out still wraps in a defined way.
  const int pad = Scaled(14, scale_), w = std::max(width(), 1);
  int x = 0, y = 0;
  for (int i = 0; i < titles_.size(); ++i) {
    const int tw = fm.horizontalAdvance(titles_[i]) + 2 * pad;
    // The x > 0 test keeps a tab wider than the widget on a row of its own, starting at x 0,
    // instead of pushing it down row after row.
    if (x > 0 && x + tw > w) {
      x = 0;
      y += RowHeight();
    }
    if (i == index) return QRect(x, y, tw, RowHeight());
    x += tw;
  }
  // An index past the titles gives an empty rectangle, which no click can hit.
  return {};
}

// At least one row even with no titles. The lowest tab's bottom plus one gives the height of all
// rows, then a small gap is added below.
int TOptionsTabs::NeededHeight() const {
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
    // Inset so that the frames of neighbouring tabs, including the current tab's two-pixel frame,
    // do not overlap.
    const QRectF r = QRectF(TabRect(i)).adjusted(1, 1, -1, 0);
    const bool on = i == current_;
    p.setPen(QPen(on ? pal.AccentColor : pal.FrameColor, on ? 2 : 1));
    p.setBrush(on ? pal.PanelFill : pal.ScreenBackground);
    p.drawRoundedRect(r, 3 * scale_, 3 * scale_);
    p.setPen(on ? pal.ValueTextColor : pal.CaptionColor);
    p.drawText(r, Qt::AlignCenter, titles_[i]);
  }
  // The size check keeps a current_ left past a shorter title list from drawing a focus frame.
  if (hasFocus() && current_ < titles_.size()) {
    p.setPen(QPen(pal.AccentColor, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(TabRect(current_)).adjusted(4, 4, -4, -4));
  }
}

void TOptionsTabs::mousePressEvent(QMouseEvent* e) {
  for (int i = 0; i < titles_.size(); ++i)
    if (TabRect(i).contains(e->position().toPoint())) {
      SetCurrent(i);
      emit chosen(i);
      return;
    }
}

void TOptionsTabs::keyPressEvent(QKeyEvent* e) {
  // Left and Right step through the tabs with wrap-around: with n tabs, Left from tab 0 gives (0 -
  // 1 + n) % n = n - 1. Any other key goes to QWidget.
  const int step = e->key() == Qt::Key_Left ? -1 : e->key() == Qt::Key_Right ? 1 : 0;
  if (step == 0 || titles_.isEmpty()) return QWidget::keyPressEvent(e);
  SetCurrent((current_ + step + int(titles_.size())) % int(titles_.size()));
  // SetCurrent runs before the emit, so a listener already sees the new current_.
  emit chosen(current_);
}

// ---- a page made of rows -----------------------------------------------------------------------

namespace {

// One page of options, each row bound to its value: loads, stores and relabels itself.
class TFormPage : public OptionsPage {
 public:
  // The stretch under the form keeps the rows at the top when the stack is taller than the form.
  TFormPage(int titleId, QWidget* parent = nullptr) : OptionsPage(parent), titleId_(titleId) {
    form_ = new QFormLayout;
    form_->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto* box = new QVBoxLayout(this);
    box->addLayout(form_);
    box->addStretch();
    setStyleSheet(ControlStyle());
  }
  QString title() const override { return T(titleId_); }
  // Rows whose function is empty are skipped, here and in store and retranslate.
  void load(const control::Settings& s) override {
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

  // k is captured by reference in the closures, so the key object must live as long as the page.
  TSelBox* AddCheck(int textId, const control::BoolKey& k) {
    auto* box = new TSelBox(this);
    box->SetLabel(T(textId));
    box->SetScale(DisplayScale(this));
    form_->addRow(box);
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
    auto fill = [combo, items] {
      const int at = combo->currentIndex();
      combo->clear();
      for (const auto& [textId, v] : items) combo->addItem(T(textId), QVariant::fromValue(v));
      // On the first fill the combo was empty and at is -1, so nothing is selected until load
      // runs.
      combo->setCurrentIndex(at);
    };
    fill();
    rows_.push_back({[combo, &k, fallback](const control::Settings& s) {
                       // The lookup goes by the stored value, then by the fallback, then the first
                       // entry. Double values must match exactly: a stored peak release of 0.3 is
                       // not listed, so the 1.0 entry is chosen.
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
  // QSpinBox clamps setValue into [min, max], so an out-of-range stored value is written back
  // clamped on OK. The step does not restrict values: a stored 15 in a 10..120 box stays 15.
  QSpinBox* AddNumber(int labelId, const control::IntKey& k, int min, int max, int step, const QString& unit) {
    auto* spin = new QSpinBox(this);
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
  // Spaces are trimmed only when storing, so a loaded value keeps its spaces until OK.
  QLineEdit* AddText(int labelId, const control::StringKey& k) {
    auto* edit = new QLineEdit(this);
    auto* label = new QLabel(T(labelId), this);
    form_->addRow(label, edit);
    rows_.push_back({[edit, &k](const control::Settings& s) { edit->setText(s.get(k)); },
                     [edit, &k](control::Settings& s) { s.set(k, edit->text().trimmed()); },
                     [label, labelId] { label->setText(T(labelId)); }});
    return edit;
  }
  // For rows whose widgets the caller builds itself, through form(). Any of the three functions
  // may be left empty.
  void AddRow(std::function<void(const control::Settings&)> load, std::function<void(control::Settings&)> store,
              std::function<void()> relabel = {}) {
    rows_.push_back({std::move(load), std::move(store), std::move(relabel)});
  }
  QFormLayout* form() const { return form_; }

 private:
  struct Row {
    std::function<void(const control::Settings&)> load;
    std::function<void(control::Settings&)> store;
    std::function<void()> relabel;
  };
  int titleId_;
  QFormLayout* form_;
  // The rows, in the order they were added; load, store and relabel all walk them in this order.
  std::vector<Row> rows_;
};

// "Anzeige": what the four value displays show.
OptionsPage* DisplaysPage(record::TDaten& d) {
  // The page has no parent yet; addPage inserts it into the dialog's stack, which then owns it.
  auto* page = new TFormPage(tid::kDisplayMenu);
  // The slot texts, in the same order as control::kDisplaySlotKeys.
  const int slotTexts[4] = {tid::kSlotTop, tid::kSlotMiddle, tid::kSlotLowerLeft, tid::kSlotLowerRight};
  for (int i = 0; i < 4; ++i) {
    auto* combo = new QComboBox(page);
    auto* label = new QLabel(T(slotTexts[i]), page);
    page->form()->addRow(label, combo);
    // The display types in the chooser's order; the RMS rows name the weighting of their level.
    auto fill = [combo, &d] {
      const int at = combo->currentIndex();
      combo->clear();
      for (const TSelectDisplay::Row& r : TSelectDisplay::Rows()) {
        // Rows with a negative type get no entry in the list.
        if (r.type < 0) continue;
        QString t = T(r.textId);
        // The fast and slow RMS rows get the weighting letter of the peak filter when peakLetter
        // is set, else of the Leq filter. d is read on every fill, so it must outlive the page.
        if (r.textId == tid::kRmsFastRow || r.textId == tid::kRmsSlowRow)
          t = texts::fillText(t, {texts::weightingLetter(d.GetFilter(r.peakLetter ? record::kMessPeak : record::kMessLeq))});
        combo->addItem(t, r.type);
      }
      combo->setCurrentIndex(at);
    };
    fill();
    const control::IntKey& k = *control::kDisplaySlotKeys[i];
    const int textId = slotTexts[i];
    page->AddRow(
        [combo, &k](const control::Settings& s) {
          // A stored value not in the list selects the entry with type 0. If that is missing too,
          // nothing is selected, and storing then writes the 0 of an empty QVariant.
          const int at = combo->findData(s.get(k));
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
  // The checks are rows of the base page. The interval list is not a settings row: load and store
  // read and write it on the record d_ directly.
  explicit TRecordingPage(record::TDaten& d) : TFormPage(tid::kLoggingPageTitle), d_(d) {
    autoFn_ = AddCheck(tid::kAutoFileName, key::AutoFileName);
    useFn_ = AddCheck(tid::kFixedFileName, key::FileName);
    autoStart_ = AddCheck(tid::kAutoStartOption, key::AutoStart);
    AddCheck(tid::kReadOnlyReport, key::MakeReadOnly);
    interval_ = new QComboBox(this);
    label_ = new QLabel(T(tid::kLoggingInterval), this);
    form()->addRow(label_, interval_);
    FillIntervals();
    // The two naming options exclude each other; the automatic start needs one of them.
    connect(autoFn_, &TSelBox::clicked, this, [this](bool on) {
      if (on) useFn_->SetStatus(false, true);
      FollowNaming();
    });
    connect(useFn_, &TSelBox::clicked, this, [this](bool on) {
      if (on) autoFn_->SetStatus(false, true);
      FollowNaming();
    });
  }
  void load(const control::Settings& s) override {
    // The base load runs first, so the checks hold their stored states before FollowNaming adjusts
    // the automatic start.
    TFormPage::load(s);
    FollowNaming();
    const int i = interval_->findData(d_.GetDrawInterval());
    // A record interval not in the list selects the 60-second entry.
    interval_->setCurrentIndex(i >= 0 ? i : interval_->findData(60));
  }
  void store(control::Settings& s) const override {
    TFormPage::store(s);
    // This value goes into the record, not into Settings, so the dialog's backup and Restore do
    // not cover it.
    d_.SetDrawInterval(interval_->currentData().toInt());
  }
  void retranslate() override {
    TFormPage::retranslate();
    label_->setText(T(tid::kLoggingInterval));
    FillIntervals();
  }
  TSelBox* autoStartBox() const { return autoStart_; }

 private:
  // The pairs are (text id, seconds). The index is kept across a refill in the same way as in
  // AddChoice.
  void FillIntervals() {
    const int at = interval_->currentIndex();
    interval_->clear();
    const std::pair<int, int> items[] = {{374, 1}, {375, 2}, {376, 5}, {377, 10}, {378, 20},
                                         {379, 30}, {380, 60}, {381, 120}, {382, 300}};
    for (auto [textId, seconds] : items) interval_->addItem(T(textId), seconds);
    interval_->setCurrentIndex(at);
  }
  void FollowNaming() {
    const bool named = autoFn_->GetIsSelected() || useFn_->GetIsSelected();
    // With neither naming box checked, the automatic start is cleared; with either checked, it
    // keeps its state. named is passed as the second argument.
    autoStart_->SetStatus(named && autoStart_->GetIsSelected(), named);
  }
  record::TDaten& d_;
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
  // The entries use consecutive text ids starting at kNoFlashing, with the values 0 to 5.
  auto fillBlink = [blink] {
    const int at = blink->currentIndex();
    blink->clear();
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
        // The clamp makes a stored low part of 6 to 15 select the last entry instead of none.
        blink->setCurrentIndex(std::clamp(mode & 15, 0, 5));
        flashRed->SetStatus((mode & 16) != 0, true);
      },
      [blink, flashRed](control::Settings& s) {
        // Example: list position 3 with flashing over the limit stores 3 | 16 = 19. Loading 19
        // gives 19 & 15 = 3, and bit 16 is set.
        s.set(key::BlinkMode, blink->currentIndex() | (flashRed->GetIsSelected() ? 16 : 0));
      },
      [blinkLabel, flashRed, fillBlink] {
        blinkLabel->setText(T(tid::kFlashDisplay));
        flashRed->SetLabel(T(tid::kFlashOverLimit));
        fillBlink();
      });
  // The template arguments are given explicitly because a braced list cannot deduce the vector's
  // element type. Each pair is (text id, value), and the last argument is the fallback.
  page->AddChoice<control::IntKey, int>(tid::kBringToFront, key::AEMode,
                                        {{465, 0}, {466, 1}, {467, 2}, {468, 3}, {469, 4}}, 1);
  page->AddChoice<control::IntKey, int>(tid::kThreshold, key::AELimit,
                                        {{470, 10}, {471, 5}, {472, 3}, {473, 2}, {474, 1}, {475, 0}}, 5);
  page->AddChoice<control::FloatKey, double>(
      tid::kPeakReleaseTime, key::RLZ,
      {{447, 0.25}, {448, 0.5}, {449, 1.0}, {450, 2.0}, {451, 3.0}, {452, 4.0}, {453, 5.0}, {454, 0.0}}, 1.0);
  page->AddCheck(tid::kShowProgressBar, key::showProgress);
  return page;
}

// "Audioaufzeichnung": recording around limit exceedances.
OptionsPage* AudioRecordingPage() {
  // All values are in seconds. The maximum box steps by 10 but accepts any value from 10 to 120
  // when typed or loaded.
  auto* page = new TFormPage(tid::kAudioRecordingHeading);
  page->AddCheck(tid::kRecordViolations, key::recRecordP);
  page->AddNumber(tid::kRecordBefore, key::recVor, 1, 10, 1, QStringLiteral(" s"));
  page->AddNumber(tid::kRecordAfter, key::recNach, 1, 10, 1, QStringLiteral(" s"));
  page->AddNumber(tid::kRecordMax, key::recMax, 10, 120, 10, QStringLiteral(" s"));
  return page;
}

// "Sonstiges": files, reminders, shutdown, corrections.
OptionsPage* MiscPage() {
  auto* page = new TFormPage(tid::kMiscPageTitle);
  page->AddCheck(tid::kDocumentsFolderOnly, key::useMyDocuments);
  page->AddCheck(tid::kConfirmOverwrite, key::OverWritePrompt);
  page->AddCheck(tid::kCheckCorrectionsOnStart, key::CheckStart);
  page->AddCheck(tid::kCheckCorrectionsOnSetup, key::CheckSetup);
  page->AddCheck(tid::kBlockShutdown, key::BlockWinExit);
  page->AddCheck(tid::kEnterCorrectionsDirectly, key::AllowKorrCalc);
  return page;
}

// "Webzeit": when the time server is asked, and which.
OptionsPage* TimeServerPage() {
  // The host name is stored trimmed by AddText.
  auto* page = new TFormPage(tid::kWebTime);
  page->AddCheck(tid::kQueryTimeServer, key::tsUse);
  page->AddCheck(tid::kAtProgramStart, key::tsStartUp);
  page->AddCheck(tid::kAtMeasurementStart, key::tsStart);
  page->AddCheck(tid::kAtMeasurementEnd, key::tsEnd);
  page->AddText(tid::kHostAddress, key::tsHost);
  return page;
}

}  // namespace

// The six pages in tab order, each without a parent. record is held by reference in the displays
// and recording pages, so it must outlive them.
std::vector<OptionsPage*> MakeProgramPages(record::TDaten& record) {
  return {DisplaysPage(record), new TRecordingPage(record), VisualPage(), AudioRecordingPage(), MiscPage(),
          TimeServerPage()};
}

// ---- the dialog --------------------------------------------------------------------------------

TrvpOptionen::TrvpOptionen(control::Settings& settings, QWidget* owner) : QDialog(owner), settings_(settings) {
  setModal(true);
  // Everything the store holds now, to be put back when the dialog is cancelled.
  QSettings& store = settings_.store();
  // The copy is taken once, here. Restore compares against it, so any change to the store while
  // the dialog is open, from any code, is undone on cancel.
  for (const QString& k : store.allKeys()) backup_.insert(k, store.value(k));
  const double s = DisplayScale(owner);
  tabs_ = new TOptionsTabs(this);
  tabs_->SetScale(s);
  stack_ = new QStackedWidget(this);
  ok_ = new TFlatButton(T(tid::kOk), this);
  cancel_ = new TFlatButton(T(tid::kCancel), this);
  ok_->setDefault(true);
  for (TFlatButton* b : {ok_, cancel_}) {
    b->setScale(s);
    b->setFocusPolicy(Qt::StrongFocus);
  }
  // Only the strip's choice switches pages here; SetPage sets both the strip and the stack
  // directly.
  connect(tabs_, &TOptionsTabs::chosen, this, [this](int i) { stack_->setCurrentIndex(i); });
  // The dialog closes only when every page validates and the file is written; otherwise it stays
  // open.
  connect(ok_, &TFlatButton::clicked, this, [this] {
    if (Apply()) accept();
  });
  connect(cancel_, &TFlatButton::clicked, this, &TrvpOptionen::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cancel_);
  buttons->addStretch();
  buttons->addWidget(ok_);
  auto* box = new QVBoxLayout(this);
  box->addWidget(tabs_);
  box->addWidget(stack_, 1);
  box->addLayout(buttons);
  resize(Scaled(590, s), Scaled(580, s));
  // No pages exist yet, so this sets only the window title and the button captions.
  retranslate();
}

TrvpOptionen::~TrvpOptionen() = default;

void TrvpOptionen::addPage(OptionsPage* page, int index) {
  // An out-of-range index appends. pages_ and the stack are kept in the same order, which SetPage
  // and Apply rely on.
  if (index < 0 || index > pageCount()) index = pageCount();
  // The page shows the current settings before it becomes visible.
  page->load(settings_);
  pages_.insert(pages_.begin() + index, page);
  stack_->insertWidget(index, page);
  retranslate();
}

void TrvpOptionen::SetPage(int index) {
  // An invalid index shows the first page.
  if (index < 0 || index >= pageCount()) index = 0;
  tabs_->SetCurrent(index);
  stack_->setCurrentIndex(index);
}

int TrvpOptionen::currentPage() const { return stack_->currentIndex(); }

void TrvpOptionen::retranslate() {
  setWindowTitle(T(tid::kOptionsMenu) + QStringLiteral(" ") + T(tid::kProgramName));
  ok_->setCaption(T(tid::kOk));
  cancel_->setCaption(T(tid::kCancel));
  QStringList titles;
  for (OptionsPage* p : pages_) {
    // Each page relabels before its title is read. With no pages, currentPage() is -1, which
    // SetCurrent ignores.
    p->retranslate();
    titles << p->title();
  }
  tabs_->SetTitles(titles);
  tabs_->SetCurrent(currentPage());
}

bool TrvpOptionen::Apply() {
  // Every page is validated before any page stores, so a failure leaves Settings untouched and
  // shows the first failing page.
  for (int i = 0; i < pageCount(); ++i) {
    const QString why = pages_[std::size_t(i)]->validate();
    if (!why.isEmpty()) {
      SetPage(i);
      ShowMessage(why, windowTitle(), T(tid::kOk), this);
      return false;
    }
  }
  for (OptionsPage* p : pages_) p->store(settings_);
  // When sync fails, the values stay stored in memory. applied_ stays false, so a later cancel
  // restores the backup.
  if (!settings_.sync()) {
    ShowMessage(T(tid::kSettingsNotSaved) + QStringLiteral("\n") + settings_.fileName(), windowTitle(), T(tid::kOk), this);
    return false;
  }
  applied_ = true;
  return true;
}

void TrvpOptionen::Restore() {
  QSettings& store = settings_.store();
  // Keys added since construction are removed, then only values that differ are written back. The
  // result of sync is not checked.
  for (const QString& k : store.allKeys())
    if (!backup_.contains(k)) store.remove(k);
  for (auto it = backup_.cbegin(); it != backup_.cend(); ++it)
    if (store.value(it.key()) != it.value()) store.setValue(it.key(), it.value());
  settings_.sync();
}

void TrvpOptionen::reject() {
  // applied_ is set by a successful Apply and keeps a later cancel from reverting what was saved.
  if (!applied_) Restore();
  QDialog::reject();
}

void TrvpOptionen::changeEvent(QEvent* e) {
  // Relabels every page when the application language changes, keeping the current tab.
  if (e->type() == QEvent::LanguageChange) retranslate();
  QDialog::changeEvent(e);
}

void TrvpOptionen::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), draw::Palette().ScreenBackground); }

}  // namespace ui
