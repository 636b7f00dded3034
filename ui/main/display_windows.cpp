/*
 * Builds the texts that explain each display type, and the two small windows that use them: a
 * frameless pop-up for explanations and messages and a modal list for choosing what a display slot
 * shows. TinfoWindow::ShowInfo sizes the pop-up from its text and buttons, places it inside the
 * screen's work area and starts its close timer; painting, the wheel and the mouse handlers then
 * use the line counts and title height it stored. TSelectDisplay lays a fixed row table out at
 * yStep pixels per row; clicks and keys go through Select, and OK, Enter, Cancel or Escape go
 * through Answer, which posts and emits the choice and closes the dialog.
 */
#include "ui/main/display_windows.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "draw/draw_kit.h"
#include "draw/palette.h"
#include "engine/message_sink.h"
#include "record/daten.h"
#include "texts/labels.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"
#include "ui/main/main_info.h"

namespace ui {

using draw::TPalette;
using draw::Palette;
using draw::PaletteNotifier;
using draw::WithAlpha;
using draw::RoundedBox;

namespace {

// Line breaks are reduced to single newlines so wrapping and line counting see one break per line.
QString T(int id, int lang) {
  QString s = texts::MainText(id, lang);
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return s;
}

// Two newlines leave an empty line between a label and its explanation.
const QString kBlank = QStringLiteral("\n\n");

QRect WorkArea(const QWidget* w) {
  const QScreen* s = w ? w->screen() : nullptr;
  if (!s) s = QGuiApplication::primaryScreen();
  // Without any screen a fixed 1280 x 800 area is used.
  return s ? s->availableGeometry() : QRect(0, 0, 1280, 800);
}

}  // namespace

// Unknown types give an empty string, which the chooser then draws as nothing.
QString DisplayDescription(int type, const record::TDaten& d, int lang) {
  const QString leqKLabel = d.GetLEQKLabel(lang);
  const QString leqLetter = texts::weightingLetter(d.GetFilter(record::kMessLeq));
  const QString peakLetter = texts::weightingLetter(d.GetFilter(record::kMessPeak));
  const int leqSeconds = d.GetLEQDauer();
  const QString kSeconds = QString::number(d.GetLEQKurzDauer());
  switch (type) {
    case kDispNone: return T(texts::id::kInfoNoDisplay, lang);
    case kDispLeqK: return leqKLabel + kBlank + texts::fillText(T(texts::id::kInfoLeqShort, lang), {kSeconds});
    case kDispLeq:
    case kDispLeqPercent:
      // Only the plain Leq type switches to the full-window text; the percent type keeps the
      // label.
      if (type == kDispLeq && d.IsLeqFull()) return T(texts::id::kInfoLeqFull, lang);
      // A non-positive duration selects the texts around a minute count: -1800 gives 30, and
      // integer division drops the remainder, so -90 gives 1.
      return d.GetLEQLabel(lang) + kBlank +
             (leqSeconds <= 0 ? T(texts::id::kInfoLeqMovingStart, lang) + QString::number(std::abs(leqSeconds) / 60) + T(texts::id::kInfoLeqMovingEnd, lang) : T(texts::id::kInfoLeqFixed, lang));
    case kDispLeqExpected: return T(texts::id::kInfoLeqExpected, lang);
    case kDispLeqKExpected: return T(texts::id::kInfoExpectationOpen, lang) + leqKLabel + ')' + kBlank + T(texts::id::kInfoLeqShortExpectedStart, lang) + kSeconds + T(texts::id::kInfoLeqShortExpectedEnd, lang);
    case kDispMaxLeqK: return texts::fillText(T(texts::id::kMaxOfMeasurement, lang), {leqKLabel}) + kBlank + T(texts::id::kInfoMaxLeqShort, lang);
    case kDispMaxLeq: return T(texts::id::kInfoMaxLeq, lang);
    case kDispLeqDistance: return T(texts::id::kInfoLeqDistance, lang);
    case kDispLeqKDistance: return T(texts::id::kToGiveOpen, lang) + leqKLabel + ')' + kBlank + T(texts::id::kInfoLeqShortDistance, lang);
    case kDispLeqExpectedDistance: return T(texts::id::kInfoLeqExpectedDistance, lang);
    case kDispLeqKExpectedDistance: return T(texts::id::kToGiveExpectationOpen, lang) + leqKLabel + ')' + kBlank + T(texts::id::kInfoLeqShortExpectedDistance, lang);
    case kDispLeq120: return T(texts::id::kInfoLeq120, lang);
    case kDispRmsFast: return texts::fillText(T(texts::id::kInfoRmsFast, lang), {leqLetter});
    case kDispRmsSlow: return texts::fillText(T(texts::id::kInfoRmsSlow, lang), {leqLetter});
    case kDispLeqFull: return T(texts::id::kInfoLeqFull, lang);
    // The three peak texts are filled with the unit, the RMS texts with the weighting letter of
    // the matching filter.
    case kDispPeak: return T(texts::id::kSetupPeak, lang) + kBlank + texts::fillText(T(texts::id::kInfoPeak, lang), {QStringLiteral("dB")});
    case kDispBlockPeak: return T(texts::id::kHighestPeakPeriod, lang) + kBlank + texts::fillText(T(texts::id::kInfoPeakPeriod, lang), {QStringLiteral("dB")});
    case kDispMeasurementPeak: return T(texts::id::kHighestPeakMeasurement, lang) + kBlank + texts::fillText(T(texts::id::kInfoPeakMeasurement, lang), {QStringLiteral("dB")});
    case kDispPeakRmsFast: return texts::fillText(T(texts::id::kInfoRmsFast, lang), {peakLetter});
    case kDispPeakRmsSlow: return texts::fillText(T(texts::id::kInfoRmsSlow, lang), {peakLetter});
    case kDispRmsSlowHold: return T(texts::id::kInfoRmsSlowHold, lang);
    // The delta text takes the same letter for both of its placeholders.
    case kDispDeltaRms: return texts::fillText(T(texts::id::kInfoDeltaRms, lang), {leqLetter, leqLetter});
    case kDispDeltaPeakRms: return texts::fillText(T(texts::id::kInfoDeltaRms, lang), {peakLetter, peakLetter});
    case kDispClockSeconds:
    case kDispClock: return T(texts::id::kInfoClock, lang);
    default: return {};
  }
}

// ---- info window --------------------------------------------------------------------------------------

TinfoWindow::TinfoWindow(engine::MessageSink* sink, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), sink_(sink), owner_(owner) {
  // 240/255 is about 94 % opacity.
  setWindowOpacity(240.0 / 255.0);
  // paintEvent fills every pixel, frame first and panel inside, so Qt need not clear the
  // background.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  // The timer repeats so that with keepOpenOnce the first timeout only clears the flag and the
  // second hides: 4000 ms then gives about 8000 ms on screen.
  tEnd_.setSingleShot(false);
  connect(&tEnd_, &QTimer::timeout, this, &TinfoWindow::OnTimer);
  connect(&PaletteNotifier::instance(), &PaletteNotifier::layoutChanged, this, [this] { update(); });
}

QRect TinfoWindow::CloseIconRect() const {
  // A square of 22 scaled pixels, 2 pixels from the right edge and centred in the title bar.
  const int side = Scaled(22, scale_);
  return QRect(width() - side - 2, (titleH_ - side) / 2, side, side);
}

void TinfoWindow::ShowInfo(const InfoRequest& r) {
  // The scale is read again on each call, so every size below follows the owner's current display.
  scale_ = DisplayScale(owner_);
  head_ = r.title;
  info_ = r.text;
  info_.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  myNoClose_ = r.keepOpenOnce;
  leftArg_ = r.leftArg;
  rightArg_ = r.rightArg;
  // Earlier buttons are deleted on each call and rebuilt from the new request, so the button
  // getters return null when a caption is empty.
  delete left_;
  delete right_;
  left_ = right_ = nullptr;
  // An empty caption makes no button.
  auto make = [this](const QString& caption, int arg) -> TFlatButton* {
    if (caption.isEmpty()) return nullptr;
    auto* b = new TFlatButton(caption, this);
    b->setScale(scale_);
    b->sizeToCaption();
    connect(b, &TFlatButton::clicked, this, [this, arg] { Request(arg); });
    b->show();
    return b;
  };
  left_ = make(r.leftCaption, r.leftArg);
  right_ = make(r.rightCaption, r.rightArg);

  const QRect work = WorkArea(owner_);
  const int minW = Scaled(250, scale_);
  const int m = Scaled(12, scale_);
  // A maxWidth below the minimum is ignored in favour of 30 % of the work area: 1920 pixels wide
  // gives 576.
  int w = std::max(minW, r.maxWidth >= minW ? r.maxWidth : int(work.width() * 0.3));
  // Both buttons side by side with room between them.
  const int buttonsW = (left_ ? left_->width() : 0) + (right_ ? right_->width() : 0) + 3 * m;
  // The button width may widen the window, but never past the work area.
  w = std::min(std::max(w, buttonsW), work.width());
  const QFont font = PanelFont(9, scale_);
  const QFontMetricsF fm(font);
  titleH_ = Scaled(30, scale_);
  // The text is measured 14 scaled pixels narrower for a possible scroll bar, with a height of
  // 100000 so it is never cut.
  const QRectF textBounds = fm.boundingRect(QRectF(0, 0, w - 2 * m - Scaled(14, scale_), 100000), Qt::TextWordWrap, info_);
  // At least one line, even for empty text.
  lines_ = std::max(1, int(std::ceil(textBounds.height() / fm.lineSpacing())));
  // Without buttons the bar shrinks to one margin.
  buttonBarH_ = (left_ || right_) ? FlatButtonHeight(scale_) + 2 * m : m;
  int h = titleH_ + m + int(std::ceil(textBounds.height())) + buttonBarH_;
  // The height is capped at 80 % of the work area (800 of 1000) and a scroll bar appears past
  // that.
  const int maxH = int(work.height() * 0.8);
  scrollShown_ = h > maxH;
  if (scrollShown_) h = maxH;
  // Only whole lines count as visible, and at least one.
  visibleLines_ = std::max(1, int((h - titleH_ - m - buttonBarH_) / fm.lineSpacing()));
  // A new text always starts scrolled to the top.
  scroll_ = 0;
  resize(w, h);
  // The right button sits in the lower right corner, the left one in the lower left.
  if (right_) right_->move(w - m - right_->width(), h - m - right_->height());
  if (left_) left_->move(m, h - m - left_->height());

  // Placement in the work area.
  QPoint p = r.at;
  // x and y are handled apart: a negative x centres horizontally, a y above the work area centres
  // vertically, and otherwise placement shifts the point by half or all of the size.
  if (p.x() < 0) p.setX(work.left() + (work.width() - w) / 2);
  else if (r.placement == 1) p.rx() -= w / 2;
  else if (r.placement == 2) p.rx() -= w;
  if (p.y() < work.top()) p.setY(work.top() + (work.height() - h) / 2);
  else if (r.placement == 1) p.ry() -= h / 2;
  else if (r.placement == 2) p.ry() -= h;
  // QRect::right is left + width - 1, hence the + 1 so the window may reach the last column; a
  // too-large window is pinned to the left and top edges.
  p.setX(std::max(work.left(), std::min(p.x(), work.right() + 1 - w)));
  p.setY(std::max(work.top(), std::min(p.y(), work.bottom() + 1 - h)));
  move(p);

  tEnd_.stop();
  // A timeout of 0 leaves the timer stopped, so the window stays until a button or the close icon
  // is used.
  if (r.timeoutMs > 0) tEnd_.start(r.timeoutMs);
  show();
  raise();
  update();
}

// Called on each timeout: first clears a pending keep-open flag, otherwise stops the timer and
// hides.
void TinfoWindow::OnTimer() {
  if (myNoClose_) {
    myNoClose_ = false;
    return;
  }
  tEnd_.stop();
  hide();
}

// The command is posted only when both sink and owner are set, while the signal is always emitted.
void TinfoWindow::Request(int arg) {
  tEnd_.stop();
  if (sink_ && owner_) sink_->post(engine::kCodeInfoClose, arg);
  emit closeRequested(arg);
  hide();
}

void TinfoWindow::paintEvent(QPaintEvent*) {
  const TPalette& pal = Palette();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.fillRect(rect(), pal.FrameColor);
  // Filling the inner rectangle over the frame colour leaves a 1-pixel border.
  const QRect inner = rect().adjusted(1, 1, -1, -1);
  p.fillRect(inner, pal.PanelFill);
  const int m = Scaled(12, scale_);
  // Title bar with the close icon at its right end.
  const QRect title(inner.left(), inner.top(), inner.width(), titleH_ - 1);
  p.fillRect(title, pal.ScreenBackground);
  p.setFont(PanelFont(9, scale_, true));
  p.setPen(pal.TextColor);
  p.drawText(title.adjusted(m, 0, -CloseIconRect().width() - m, 0), Qt::AlignLeft | Qt::AlignVCenter, head_);
  // The X is drawn 6 scaled pixels inside the icon's square.
  const QRectF ci = QRectF(CloseIconRect()).adjusted(6 * scale_, 6 * scale_, -6 * scale_, -6 * scale_);
  p.setPen(QPen(pal.TextColor, 2 * scale_, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(ci.topLeft(), ci.bottomRight());
  p.drawLine(ci.topRight(), ci.bottomLeft());

  const QFont font = PanelFont(9, scale_);
  const QFontMetricsF fm(font);
  // The text area narrows for the scroll bar only when one is shown.
  const QRectF textArea(m, titleH_ + m / 2.0, width() - 2 * m - (scrollShown_ ? Scaled(14, scale_) : 0),
                        height() - titleH_ - m / 2.0 - buttonBarH_);
  p.save();
  p.setClipRect(textArea);
  p.setFont(font);
  p.setPen(pal.TextColor);
  // Shifting the text up by whole lines and letting the clip cut it gives line-wise scrolling.
  p.drawText(textArea.translated(0, -scroll_ * fm.lineSpacing()).adjusted(0, 0, 0, 100000),
             Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, info_);
  p.restore();
  if (scrollShown_) {
    // A slim scroll bar: the track and the visible part of the text.
    const QRectF track(width() - Scaled(10, scale_), textArea.top(), Scaled(6, scale_), textArea.height());
    RoundedBox(p, track, track.width() / 2, WithAlpha(pal.ProgressColor, 60));
    // The thumb spans the visible fraction: 40 lines, 10 visible, scrolled to 5 give 0.125 to
    // 0.375 of the track.
    const double f0 = double(scroll_) / lines_, f1 = std::min(1.0, double(scroll_ + visibleLines_) / lines_);
    RoundedBox(p, QRectF(track.left(), track.top() + f0 * track.height(), track.width(), (f1 - f0) * track.height()),
               track.width() / 2, pal.AccentColor);
  }
}

void TinfoWindow::mousePressEvent(QMouseEvent* e) {
  // While the keep-open flag is set, the window can be neither dragged nor closed with the mouse.
  if (myNoClose_ || e->button() != Qt::LeftButton) return;
  const QPoint pos = e->position().toPoint();
  // Only the title bar outside the close icon starts a drag.
  if (pos.y() < titleH_ && !CloseIconRect().contains(pos)) {
    dragging_ = true;
    // The offset keeps the grabbed point under the cursor so the window does not jump.
    dragOffset_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
  }
}

void TinfoWindow::mouseMoveEvent(QMouseEvent* e) {
  if (dragging_ && (e->buttons() & Qt::LeftButton)) move(e->globalPosition().toPoint() - dragOffset_);
}

void TinfoWindow::mouseReleaseEvent(QMouseEvent* e) {
  // Any release ends a drag; only a left release over the icon closes, with argument 0.
  dragging_ = false;
  if (myNoClose_ || e->button() != Qt::LeftButton) return;
  if (CloseIconRect().contains(e->position().toPoint())) Request(0);
}

void TinfoWindow::wheelEvent(QWheelEvent* e) {
  if (!scrollShown_) return;
  // Each wheel event scrolls exactly one line whatever its delta.
  const int step = e->angleDelta().y() > 0 ? -1 : 1;
  // The upper bound keeps the last page full; it is 0 when all lines fit.
  scroll_ = std::clamp(scroll_ + step, 0, std::max(0, lines_ - visibleLines_));
  update();
}

// ---- display chooser ----------------------------------------------------------------------------------

const std::vector<TSelectDisplay::Row>& TSelectDisplay::Rows() {
  // Type -1 marks a heading; the two RMS text ids appear twice, and peakLetter decides which
  // filter fills them.
  static const std::vector<Row> rows = {
      {texts::id::kGroupLeq, -1},  {texts::id::kLeqDb, kDispLeq},   {texts::id::kLeqPercentage, kDispLeqPercent}, {texts::id::kLeq120Minutes, kDispLeq120}, {texts::id::kLeqFull, kDispLeqFull},
      {texts::id::kGroupLeqShort, -1},  {texts::id::kLeqShortTerm, kDispLeqK},  {texts::id::kGroupPeak, -1},              {texts::id::kCurrentPeak, kDispPeak},  {texts::id::kHighestPeakPeriod, kDispBlockPeak},
      {texts::id::kHighestPeakMeasurement, kDispMeasurementPeak},   {texts::id::kGroupPreview, -1},             {texts::id::kPreviewLeq, kDispLeqExpected},
      {texts::id::kPreviewBothLeq, kDispLeqKExpected},      {texts::id::kGroupMaximum, -1},             {texts::id::kMaxLeq, kDispMaxLeq}, {texts::id::kMaxLeqShortTerm, kDispMaxLeqK},
      {texts::id::kGroupToGive, -1}, {texts::id::kLeqDistance, kDispLeqDistance}, {texts::id::kLeqShortDistance, kDispLeqKDistance}, {texts::id::kPreviewDistance, kDispLeqExpectedDistance},
      {texts::id::kPreviewBothDistance, kDispLeqKExpectedDistance}, {texts::id::kGroupSpl, -1}, {texts::id::kRmsFastRow, kDispRmsFast}, {texts::id::kRmsSlowRow, kDispRmsSlow},
      {texts::id::kRmsFastRow, kDispPeakRmsFast, true}, {texts::id::kRmsSlowRow, kDispPeakRmsSlow, true}, {texts::id::kGroupInformation, -1}, {texts::id::kClockSeconds, kDispClockSeconds},
      {texts::id::kClock, kDispClock}, {texts::id::kNoDisplay, kDispNone},
  };
  return rows;
}

TSelectDisplay::TSelectDisplay(const record::TDaten& d, engine::MessageSink* sink, QWidget* owner)
    : QDialog(owner), d_(d), sink_(sink), scale_(DisplayScale(owner)) {
  setModal(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  const QFontMetricsF fm(PanelFont(9, scale_));
  // With a font height of 15 pixels a row is 22.275 pixels.
  yStep = 1.1 * fm.height() * 1.35;  // a comfortable click target around the text
  // Rows start 10 pixels down, the same unscaled offset used by RowRect and RowAt.
  const int rowsH = int(10 + yStep * int(Rows().size()));
  const int w = Scaled(540, scale_);
  // The extra 170 scaled pixels hold the separator, the description and the two buttons.
  const int h = rowsH + Scaled(170, scale_);
  setFixedSize(w, h);
  ok_ = new TFlatButton(texts::MainText(texts::id::kOk), this);
  cancel_ = new TFlatButton(texts::MainText(texts::id::kCancel), this);
  for (TFlatButton* b : {ok_, cancel_}) {
    b->setScale(scale_);
    b->resize(Scaled(150, scale_), Scaled(33, scale_));
  }
  ok_->setDefault(true);
  ok_->move(w - Scaled(156, scale_), h - Scaled(39, scale_));
  cancel_->move(w - Scaled(156, scale_), h - Scaled(78, scale_));
  // Slot 2 with type 7 is answered as 131079.
  connect(ok_, &TFlatButton::clicked, this, [this] { Answer(myTargetId * 65536 + currentId); });
  connect(cancel_, &TFlatButton::clicked, this, [this] { Answer(-1); });
  // OK stays hidden until a type is selected.
  ok_->setVisible(false);
  setFocusPolicy(Qt::StrongFocus);
}

void TSelectDisplay::SetCurrentId(int type, int slot) {
  myTargetId = slot;
  static const int kSlotTitles[] = {texts::id::kSlotTop, texts::id::kSlotMiddle, texts::id::kSlotLowerLeft, texts::id::kSlotLowerRight};
  // A slot outside 1..4 gets the generic title.
  setWindowTitle(slot >= 1 && slot <= 4 ? texts::MainText(kSlotTitles[slot - 1]) : texts::MainText(texts::id::kChangeDisplay));
  // A type missing from the table leaves nothing selected.
  currentId = RowOf(type) >= 0 ? type : -1;
  ok_->setVisible(currentId >= 0);
  update();
}

int TSelectDisplay::RowOf(int type) const {
  // Linear search; type -1 finds the first heading, so callers check currentId >= 0 before
  // trusting the result.
  for (int i = 0; i < int(Rows().size()); ++i)
    if (Rows()[std::size_t(i)].type == type) return i;
  return -1;
}

QRect TSelectDisplay::RowRect(int row) const {
  return QRect(0, int(10 + row * yStep), width(), int(std::ceil(yStep)));
}

int TSelectDisplay::RowAt(QPoint pos) const {
  // Positions above the first row floor to a negative row and map to -1.
  const int row = int(std::floor((pos.y() - 10) / yStep));
  return pos.y() >= 10 && row >= 0 && row < int(Rows().size()) ? row : -1;
}

QString TSelectDisplay::RowText(int row) const {
  const Row& r = Rows()[std::size_t(row)];
  const QString t = texts::MainText(r.textId);
  // The RMS rows take the weighting letter of the peak or Leq filter.
  if (r.textId == texts::id::kRmsFastRow || r.textId == texts::id::kRmsSlowRow)
    return texts::fillText(t, {texts::weightingLetter(d_.GetFilter(r.peakLetter ? record::kMessPeak : record::kMessLeq))});
  return t;
}

void TSelectDisplay::Select(int row) {
  // Headings and positions outside the list do not change the selection.
  if (row < 0 || row >= int(Rows().size()) || Rows()[std::size_t(row)].type < 0) return;
  currentId = Rows()[std::size_t(row)].type;
  ok_->setVisible(true);
  update();
}

// Posts and emits the value, then closes: -1 rejects the dialog, any other value accepts it.
void TSelectDisplay::Answer(int value) {
  if (sink_) sink_->post(engine::kCodeDisplayChosen, value);
  emit chosen(value);
  if (value < 0)
    reject();
  else
    accept();
}

void TSelectDisplay::paintEvent(QPaintEvent*) {
  const TPalette& pal = Palette();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.fillRect(rect(), pal.ScreenBackground);
  const int m = Scaled(16, scale_);
  const QFont normal = PanelFont(9, scale_);
  const QFont bold = PanelFont(9, scale_, true);
  for (int i = 0; i < int(Rows().size()); ++i) {
    const QRect r = RowRect(i);
    const bool heading = Rows()[std::size_t(i)].type < 0;
    const bool selected = !heading && Rows()[std::size_t(i)].type == currentId;
    if (selected) RoundedBox(p, QRectF(r).adjusted(m / 2.0, 1, -m / 2.0, -1), 4 * scale_, pal.AccentColor);
    p.setFont(heading ? bold : normal);
    p.setPen(selected ? pal.ScreenBackground : pal.TextColor);
    // Headings are indented one margin, entries two.
    p.drawText(r.adjusted(heading ? m : 2 * m, 0, -m, 0), Qt::AlignLeft | Qt::AlignVCenter, RowText(i));
  }
  // The separator sits half a margin below the last row.
  const int sepY = RowRect(int(Rows().size()) - 1).bottom() + m / 2;
  p.setPen(QPen(WithAlpha(pal.FrameColor, 120), 1));
  p.drawLine(QPointF(m, sepY + 0.5), QPointF(width() - m, sepY + 0.5));
  if (currentId >= 0 && RowOf(currentId) >= 0) {
    p.setFont(normal);
    p.setPen(pal.TextColor);
    // The description ends at 70 % of the width, left of the buttons: at scale 1 that is 378
    // against the buttons' 384.
    const QRect desc(m, sepY + m / 2, int(width() * 0.7) - m, height() - sepY - m);
    p.drawText(desc, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
               DisplayDescription(currentId, d_, texts::CurrentLangId()));
  }
}

void TSelectDisplay::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) Select(RowAt(e->position().toPoint()));
}

void TSelectDisplay::keyPressEvent(QKeyEvent* e) {
  const int rows = int(Rows().size());
  int row = RowOf(currentId);
  auto step = [&](int dir) {
    // With nothing selected, down starts before row 1 and up starts past the end; headings are
    // skipped, and row 0, a heading, is never reached.
    int r = row < 0 ? (dir > 0 ? 0 : rows) : row;
    do {
      r += dir;
    } while (r >= 1 && r < rows && Rows()[std::size_t(r)].type < 0);
    if (r >= 1 && r < rows) Select(r);
  };
  switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter answers only when a listed type is selected.
      if (currentId >= 0 && RowOf(currentId) >= 0) Answer(myTargetId * 65536 + currentId);
      return;
    case Qt::Key_Escape: Answer(-1); return;
    // Row 0 is a heading, so Home selects the first entry after it.
    case Qt::Key_Home: Select(1); return;
    case Qt::Key_End: Select(rows - 1); return;
    case Qt::Key_Up: step(-1); return;
    case Qt::Key_Down: step(1); return;
    default: return;
  }
}

}  // namespace ui
