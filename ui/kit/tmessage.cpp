/*
 * Builds the program's borderless modal message box. The constructor creates a TFlatButton for
 * each caption longer than one character, and each button finishes the dialog with its own answer
 * code. layoutFor computes the header, body and button-strip rectangles from a scale, places the
 * buttons and fixes the window size. placeOnScreen lays the box out again for the monitor it lands
 * on and clamps it into that monitor's work area. Painting, dragging by the header and the close
 * icon are handled by hand. ShowMessage runs construction, the default choice, placement and exec
 * in that order, and returns answer_, which stays kMsgClose unless a button set it.
 */
#include "ui/kit/tmessage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "draw/draw_kit.h"
#include "draw/palette.h"
#include "texts/texts.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"

namespace ui {

using draw::TPalette;
using draw::Palette;
using draw::WithAlpha;
using draw::RoundedBox;
using draw::FontPx;

namespace {
// A one-character or empty caption counts as none, so no button is created for it.
bool HasCaption(const QString& caption) { return caption.size() > 1; }

// Ids of zero or less give an empty string, which also suppresses the matching button.
QString TextOf(int id) { return id > 0 ? texts::MainText(id) : QString(); }

// The window the box belongs to: the owner's top-level window, else the application's main window.
QWidget* OwnerWindow(QWidget* owner) {
  if (owner) return owner->window();
  QWidget* active = QApplication::activeWindow();
  if (active) return active;
  // Last resort: the first visible top-level widget in Qt's list that is not itself a message box.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && !qobject_cast<TTMessage*>(w)) return w;
  return nullptr;
}
}  // namespace

TTMessage::TTMessage(const QString& text, const QString& header, const QString& l, const QString& c,
                     const QString& r, QWidget* owner)
    : QDialog(OwnerWindow(owner), Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      myText(text), myHeader(header), labelL(l), labelC(c), labelR(r), owner_(OwnerWindow(owner)) {
  setModal(true);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setWindowTitle(header);
  // Returns null for a missing caption; every later use of btnL_, btnC_ and btnR_ checks for null.
  auto make = [this](const QString& caption, int answer) -> TFlatButton* {
    if (!HasCaption(caption)) return nullptr;
    auto* b = new TFlatButton(caption, this);
    connect(b, &TFlatButton::clicked, this, [this, answer] { finish(answer); });
    return b;
  };
  btnL_ = make(labelL, kMsgLeft);
  btnC_ = make(labelC, kMsgCentre);
  btnR_ = make(labelR, kMsgRight);
  // Return answers with the right button, the usual place of the affirmative choice.
  SetDefaultAnswer(kMsgRight);
  // A first layout at the owner's scale; placeOnScreen may lay the box out again for another
  // monitor.
  layoutFor(DisplayScale(owner_));
}

void TTMessage::SetDefaultAnswer(int answer) {
  // An unknown answer, or one whose button is absent, falls back to the right, centre, then left
  // button. Example: kMsgLeft with no left button picks the right one.
  TFlatButton* wanted = answer == kMsgLeft ? btnL_ : answer == kMsgCentre ? btnC_ : answer == kMsgRight ? btnR_ : nullptr;
  TFlatButton* def = wanted ? wanted : (btnR_ ? btnR_ : (btnC_ ? btnC_ : btnL_));
  // Every button is set, so only the chosen one is marked default, even after several calls.
  for (TFlatButton* b : {btnL_, btnC_, btnR_})
    if (b) b->setDefault(b == def);
  if (def) def->setFocus();
  default_ = def;
}

TFlatButton* TTMessage::defaultButton() const { return default_; }

void TTMessage::layoutFor(double s) {
  mySf = s;
  mySp = Scaled(16, s);
  myFrame = std::max(1, Scaled(1, s));
  myIconSize = Scaled(22, s);
  const QFont bodyFont = FontPx(13.0 * s, true);

  for (TFlatButton* b : {btnL_, btnC_, btnR_})
    if (b) {
      b->setScale(s);
      b->sizeToCaption();
    }
  // Room the buttons need side by side, with one spacing at each edge and between them.
  int buttonsW = mySp;
  for (TFlatButton* b : {btnL_, btnC_, btnR_})
    if (b) buttonsW += b->width() + mySp;

  const int clientW = std::max(Scaled(400, s), buttonsW + 2 * myFrame);
  const int innerW = clientW - 2 * myFrame;
  header_ = QRect(myFrame, myFrame, innerW, myIconSize + mySp / 2);

  const QFontMetrics fm(bodyFont);
  // The 100000 height leaves the text effectively unbounded downward, so only the wrap width
  // limits the measured height.
  const QRect textBounds =
      fm.boundingRect(QRect(0, 0, innerW - 2 * mySp, 100000), Qt::TextWordWrap | Qt::AlignLeft, myText);
  const int bodyH = textBounds.height() + 2 * mySp;
  // QRect's bottom() is inclusive, hence the +1 to start just below the header; the strips below
  // follow the same rule.
  body_ = QRect(myFrame, header_.bottom() + 1, innerW, bodyH);
  textRect_ = body_.adjusted(mySp, mySp, -mySp, -mySp);

  const int btnH = FlatButtonHeight(s);
  bottom_ = QRect(myFrame, body_.bottom() + 1, innerW, 2 * mySp + btnH);
  const int by = bottom_.top() + mySp;
  // The right button sits one spacing in from the strip's right edge, and the left button one
  // spacing in from its left edge.
  if (btnR_) btnR_->move(bottom_.right() + 1 - mySp - btnR_->width(), by);
  if (btnL_) btnL_->move(bottom_.left() + mySp, by);
  if (btnC_) {
    // Centred between its neighbours (or the edges when they are absent).
    const int left = btnL_ ? btnL_->geometry().right() + 1 : bottom_.left();
    const int right = btnR_ ? btnR_->x() : bottom_.right() + 1;
    // Example: left neighbour ends at 126, the right one starts at 274, and the width is 110, so x
    // = (126 + 274 − 110) / 2 = 145.
    btnC_->move((left + right - btnC_->width()) / 2, by);
  }
  setFixedSize(clientW, bottom_.bottom() + 1 + myFrame);
}

void TTMessage::placeOnScreen() {
  // Centre over the owner (or the screen), then scale for the monitor the box lands on and keep it
  // fully inside that monitor's work area.
  QScreen* screen = owner_ ? owner_->screen() : QGuiApplication::primaryScreen();
  QPoint centre = owner_ ? owner_->frameGeometry().center() : (screen ? screen->availableGeometry().center() : QPoint());
  if (QScreen* at = QGuiApplication::screenAt(centre)) screen = at;
  // The screen under the owner's centre wins over the owner's own screen; laying out first means
  // the centring below uses the final size.
  if (screen) layoutFor(screen->logicalDotsPerInch() / 96.0);
  QRect g(QPoint(0, 0), size());
  g.moveCenter(centre);
  if (screen) {
    const QRect work = screen->availableGeometry();
    // Right and bottom are clamped before left and top, so a box larger than the work area keeps
    // its top-left corner visible.
    if (g.right() > work.right()) g.moveRight(work.right());
    if (g.bottom() > work.bottom()) g.moveBottom(work.bottom());
    if (g.left() < work.left()) g.moveLeft(work.left());
    if (g.top() < work.top()) g.moveTop(work.top());
  }
  move(g.topLeft());
}

QRect TTMessage::closeIconRect() const {
  // Right-aligned with a quarter-spacing margin and vertically centred. Example at scale 1: header
  // height 30, so the icon is 22 square starting 4 below the header top.
  return QRect(header_.right() + 1 - myIconSize - mySp / 4, header_.top() + (header_.height() - myIconSize) / 2,
               myIconSize, myIconSize);
}

void TTMessage::paintEvent(QPaintEvent*) {
  const TPalette& pal = Palette();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  // The FrameColor fill shows only in the myFrame margin that the three sections leave uncovered,
  // and it forms the border.
  p.fillRect(rect(), pal.FrameColor);
  p.fillRect(header_, pal.ScreenBackground);
  p.fillRect(body_, pal.PanelFill);
  p.fillRect(bottom_, pal.ScreenBackground);

  // Header: title left after one spacing, close icon at the right end.
  const QFont headFont = FontPx(13.0 * mySf, true);
  const QRect ci = closeIconRect();
  p.setFont(headFont);
  p.setPen(pal.TextColor);
  // The title stops one spacing before the close icon and is elided to fit.
  const QRect titleRect(header_.left() + mySp, header_.top(), ci.left() - header_.left() - 2 * mySp, header_.height());
  p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             QFontMetrics(headFont).elidedText(myHeader, Qt::ElideRight, titleRect.width()));
  if (closeHover_) RoundedBox(p, QRectF(ci), 4.0 * mySf, pal.HoverColor);
  const double m = myIconSize * 0.3;
  QPen cross(closeHover_ && !pal.isDark() ? pal.ButtonFrameColor : pal.TextColor, 2.0 * mySf, Qt::SolidLine,
             Qt::RoundCap);
  p.setPen(cross);
  const QRectF cr = QRectF(ci).adjusted(m, m, -m, -m);
  p.drawLine(cr.topLeft(), cr.bottomRight());
  p.drawLine(cr.topRight(), cr.bottomLeft());

  // A hairline between header and body.
  p.setPen(QPen(WithAlpha(pal.FrameColor, 90), 1.0));
  p.drawLine(QPointF(body_.left(), body_.top() + 0.5), QPointF(body_.right() + 1, body_.top() + 0.5));

  p.setFont(FontPx(13.0 * mySf, true));
  p.setPen(pal.TextColor);
  p.drawText(textRect_, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, myText);
}

void TTMessage::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint pos = e->position().toPoint();
  if (closeIconRect().contains(pos)) {
    // A press only arms the close icon; the box closes on a release that is still over the icon.
    closePressed_ = true;
  } else if (header_.contains(pos)) {
    dragging_ = true;
    // The cursor's offset from the frame corner, kept so the grab point stays under the cursor
    // while moving.
    dragOffset_ = e->globalPosition().toPoint() - frameGeometry().topLeft();
  }
}

void TTMessage::mouseMoveEvent(QMouseEvent* e) {
  const bool hover = closeIconRect().contains(e->position().toPoint());
  if (hover != closeHover_) {
    closeHover_ = hover;
    update(closeIconRect());
  }
  // Dragging continues only while the left button is held, so a missed release cannot leave the
  // box following the cursor.
  if (dragging_ && (e->buttons() & Qt::LeftButton)) move(e->globalPosition().toPoint() - dragOffset_);
}

void TTMessage::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  dragging_ = false;
  const bool hit = closePressed_ && closeIconRect().contains(e->position().toPoint());
  closePressed_ = false;
  if (hit) finish(kMsgClose);
}

void TTMessage::leaveEvent(QEvent*) {
  if (closeHover_) {
    closeHover_ = false;
    update(closeIconRect());
  }
}

void TTMessage::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Escape: finish(kMsgClose); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // Return presses the focused button if focus is on one, and the default button otherwise.
      if (auto* b = qobject_cast<TFlatButton*>(focusWidget())) {
        emit b->clicked();
        return;
      }
      if (default_) emit default_->clicked();
      return;
    }
    default: QDialog::keyPressEvent(e);
  }
}

void TTMessage::closeEvent(QCloseEvent* e) {
  // Closed by the window manager or the program: counts as the close icon unless a button answered.
  QDialog::closeEvent(e);
}

void TTMessage::finish(int answer) {
  answer_ = answer;
  // done ends exec; answer_ keeps the code for answer(), which ShowMessage reads after exec
  // returns.
  done(answer);
}

int ShowMessage(const QString& text, const QString& title, const QString& left, QWidget* owner, const QString& right,
                const QString& centre, int defaultAnswer) {
  TTMessage box(text, title, left, centre, right, owner);
  // The default is set before placement and exec, so focus is on it when the box appears.
  box.SetDefaultAnswer(defaultAnswer);
  box.placeOnScreen();
  box.exec();
  return box.answer();
}

int ShowMessage(int textId, int titleId, int leftId, QWidget* owner, int rightId, int centreId) {
  // Each id passes through TextOf, so ids of zero or less give no text and no button.
  return ShowMessage(TextOf(textId), TextOf(titleId), TextOf(leftId), owner, TextOf(rightId), TextOf(centreId));
}

int ShowMessage(const QString& text, int titleId, int leftId, QWidget* owner, int rightId, int centreId) {
  return ShowMessage(text, TextOf(titleId), TextOf(leftId), owner, TextOf(rightId), TextOf(centreId));
}

}  // namespace ui
