/*
 * Edits one DMX scene, the one tied to the given mode, as a page of channel cells with a value
 * slider. TDMXMatrix paints kRows by kCols cells, starting at channel first_, from the live scene
 * data. It turns mouse presses and wheel turns into signals. TDMXSetup links those signals to a
 * scroll bar counted in rows and to a 0–255 slider. All edits go through data_.UpdateVal and are
 * read back from data_.live(), so the matrix and slider show the stored values.
 */
#include "ui/settings/dmx_setup.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <algorithm>

#include "draw/palette.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"

namespace ui {

namespace id = texts::id;

namespace {
constexpr int kMaxFirstRow = 44;  // 45 rows of 10 reach channel 512 on the last page
int sceneOf(int mode) { return net::SceneIndexOfMode(mode); }
}  // namespace

TDMXMatrix::TDMXMatrix(const net::TDMXData& data, int mode, QWidget* parent)
    : QWidget(parent), data_(data), mode_(mode), scale_(DisplayScale(parent)) {
  setFocusPolicy(Qt::NoFocus);
}

QSize TDMXMatrix::sizeHint() const { return {Scaled(kCols * 46 + 1, scale_), Scaled(kRows * 40 + 1, scale_)}; }

QRect TDMXMatrix::cellRect(int index) const {
  // The last pixel row and column are kept for the closing border. Each cell edge is taken from
  // its own cumulative product, so the cells tile without gaps. For example, with a width-1 of 460
  // and ten columns, cell 3 spans x 138 to 184.
  const double w = (width() - 1) / double(kCols), h = (height() - 1) / double(kRows);
  const int c = index % kCols, r = index / kCols;
  return QRect(int(c * w), int(r * h), int((c + 1) * w) - int(c * w), int((r + 1) * h) - int(r * h));
}

int TDMXMatrix::channelAt(QPoint p) const {
  // Points on the right and bottom border lines, or outside the widget, map to no channel.
  if (p.x() < 0 || p.y() < 0 || p.x() >= width() - 1 || p.y() >= height() - 1) return -1;
  const int c = p.x() * kCols / (width() - 1), r = p.y() * kRows / (height() - 1);
  const int ch = first_ + r * kCols + c;
  // Cells on the last page that lie past the channel count give -1, so clicks on them are ignored.
  return ch < net::kDmxChannels ? ch : -1;
}

void TDMXMatrix::setFirst(int first) {
  first_ = std::clamp(first, 0, kMaxFirstRow * kCols);
  update();
}

void TDMXMatrix::setSelected(int channel) {
  selected_ = std::clamp(channel, 0, net::kDmxChannels - 1);
  update();
}

void TDMXMatrix::paintEvent(QPaintEvent*) {
  const draw::TPalette& pal = draw::Palette();
  QPainter p(this);
  p.fillRect(rect(), pal.ScreenBackground);
  // A mode without a scene (a negative index) is painted with scene 0.
  const net::DmxScene& scene = data_.live().scenes[size_t(std::max(0, sceneOf(mode_)))];
  QFont bold = PanelFont(7.5, scale_, true);
  QFont normal = PanelFont(7.5, scale_, false);
  for (int i = 0; i < kRows * kCols; ++i) {
    const int ch = first_ + i;
    if (ch >= net::kDmxChannels) break;
    const QRect r = cellRect(i);
    const int v = scene[size_t(ch)];
    const bool sel = ch == selected_;
    if (sel)
      p.fillRect(r, pal.TextColor);
    else if (v)
      p.fillRect(r, pal.HoverColor);
    const QColor ink = sel ? pal.ScreenBackground : pal.TextColor;
    const QRect top(r.left(), r.top() + 2, r.width(), r.height() / 2 - 2);
    const QRect bottom(r.left(), r.top() + r.height() / 2, r.width(), r.height() / 2 - 2);
    // The top half shows the channel number counted from 1 and padded to three digits; the bottom
    // half shows its value, in bold when it is non-zero.
    CentredText(p, top, QStringLiteral("%1").arg(ch + 1, 3, 10, QChar('0')), bold, ink);
    CentredText(p, bottom, QStringLiteral("%1").arg(v, 3, 10, QChar('0')), v ? bold : normal, ink);
    p.setPen(pal.TextColor);
    p.drawRect(r);
  }
}

void TDMXMatrix::mousePressEvent(QMouseEvent* e) {
  const int ch = channelAt(e->position().toPoint());
  if (ch < 0) return;
  emit channelClicked(ch);
  if (e->button() == Qt::RightButton) emit menuRequested(ch, e->globalPosition().toPoint());
}

// Each wheel event scrolls exactly one row, whatever the size of its delta.
void TDMXMatrix::wheelEvent(QWheelEvent* e) { emit wheelRows(e->angleDelta().y() > 0 ? -1 : 1); }

QString TDMXSetup::caption(int mode) {
  static const int names[4] = {id::kSceneNormal, id::kSceneWarning, id::kSceneOver, id::kNoMeasurementScene};
  const int s = sceneOf(mode);
  // A mode without a scene gives the title with an empty scene name.
  return texts::MainText(id::kConfigureDmx) + QStringLiteral(": ") + (s >= 0 ? texts::MainText(names[s]) : QString());
}

TDMXSetup::TDMXSetup(net::TDMXData& data, int mode, QWidget* parent) : QDialog(parent), data_(data), mode_(mode) {
  const double s = DisplayScale(parent);
  setWindowTitle(caption(mode));
  setModal(true);
  const int sp = Scaled(12, s);
  matrix_ = new TDMXMatrix(data_, mode_, this);
  const QSize m = matrix_->sizeHint();
  matrix_->setGeometry(sp, sp, m.width(), m.height());
  gbPos_ = new QScrollBar(Qt::Vertical, this);
  // The scroll bar counts rows; its valueChanged handler below turns a row into a first channel by
  // multiplying by kCols.
  gbPos_->setRange(0, kMaxFirstRow);
  gbPos_->setPageStep(TDMXMatrix::kRows);
  gbPos_->setGeometry(matrix_->geometry().right() + Scaled(4, s), sp, Scaled(18, s), m.height());
  gbDMX_ = new QSlider(Qt::Vertical, this);  // top = 255
  gbDMX_->setRange(0, 255);
  gbDMX_->setPageStep(25);
  gbDMX_->setTickInterval(10);
  gbDMX_->setTickPosition(QSlider::TicksBothSides);
  gbDMX_->setGeometry(gbPos_->geometry().right() + sp, sp, Scaled(36, s), m.height());
  // Neither bar takes focus, so the dialog's keyPressEvent receives the arrow keys.
  for (QWidget* w : {static_cast<QWidget*>(gbPos_), static_cast<QWidget*>(gbDMX_)}) w->setFocusPolicy(Qt::NoFocus);

  ok_ = new TFlatButton(texts::MainText(id::kApply), this);
  cancel_ = new TFlatButton(texts::MainText(id::kCancel), this);
  for (TFlatButton* b : {ok_, cancel_}) {
    b->setScale(s);
    b->sizeToCaption();
  }
  ok_->setDefault(true);
  const int w = gbDMX_->geometry().right() + sp;
  const int by = matrix_->geometry().bottom() + sp;
  cancel_->move(sp, by);
  ok_->move(w - sp - ok_->width(), by);
  setFixedSize(w, by + ok_->height() + sp);

  connect(ok_, &TFlatButton::clicked, this, &QDialog::accept);
  connect(cancel_, &TFlatButton::clicked, this, &QDialog::reject);
  connect(matrix_, &TDMXMatrix::channelClicked, this, &TDMXSetup::selectChannel);
  connect(matrix_, &TDMXMatrix::menuRequested, this, &TDMXSetup::showMenu);
  connect(matrix_, &TDMXMatrix::wheelRows, this, [this](int rows) { gbPos_->setValue(gbPos_->value() + rows); });
  connect(gbPos_, &QScrollBar::valueChanged, this, [this](int row) { matrix_->setFirst(row * TDMXMatrix::kCols); });
  connect(gbDMX_, &QSlider::valueChanged, this, [this](int v) {
    // Writes only when the value differs from the stored one; together with the QSignalBlocker in
    // syncSlider, this keeps a slider sync from writing back into the scene.
    if (v != value()) setValue(v);
  });
  setFocusPolicy(Qt::StrongFocus);
  // Selecting channel 0 also sets the slider to that channel's stored value.
  selectChannel(0);
}

void TDMXSetup::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), draw::Palette().ScreenBackground); }

void TDMXSetup::selectChannel(int channel) {
  channel = std::clamp(channel, 0, net::kDmxChannels - 1);
  matrix_->setSelected(channel);
  // Keep the selected channel on the visible page.
  const int row = channel / TDMXMatrix::kCols;
  // Scrolls by the least amount that brings the row onto the page. Rows above are shown at the top
  // and rows below at the bottom.
  if (row < gbPos_->value()) gbPos_->setValue(row);
  if (row >= gbPos_->value() + TDMXMatrix::kRows) gbPos_->setValue(row - TDMXMatrix::kRows + 1);
  syncSlider();
}

int TDMXSetup::value() const {
  const int s = sceneOf(mode_);
  // A mode without a scene reads as 0.
  return s < 0 ? 0 : data_.live().scenes[size_t(s)][size_t(matrix_->selected())];
}

void TDMXSetup::setValue(int v) {
  data_.UpdateVal(mode_, matrix_->selected(), std::clamp(v, 0, 255));
  syncSlider();
  matrix_->update();
}

void TDMXSetup::setAllZero() {
  // Goes through UpdateVal one channel at a time, so each write takes the same path as a single
  // edit.
  for (int ch = 0; ch < net::kDmxChannels; ++ch) data_.UpdateVal(mode_, ch, 0);
  syncSlider();
  matrix_->update();
}

void TDMXSetup::syncSlider() {
  const QSignalBlocker block(gbDMX_);
  gbDMX_->setValue(value());
}

void TDMXSetup::showMenu(int channel, QPoint at) {
  selectChannel(channel);
  QMenu menu(this);
  menu.addSection(texts::MainText(id::kDmxChannel).replace(QStringLiteral("%d"), QString::number(channel + 1)));
  const std::pair<const char*, int> quick[] = {{"0%   (DMX: 0)", 0},     {"25%  (DMX: 64)", 64},  {"50%  (DMX: 128)", 128},
                                               {"75%   (DMX: 192)", 192}, {"100% (DMX: 255)", 255}};
  for (auto [label, v] : quick) {
    const int value = v;
    // The value is copied into the lambda so each menu entry keeps its own level.
    menu.addAction(QString::fromLatin1(label), this, [this, value] { setValue(value); });
  }
  menu.addSeparator();
  menu.addAction(texts::MainText(id::kDmxAllChannelsZero), this, &TDMXSetup::setAllZero);
  menu.exec(at);
}

void TDMXSetup::keyPressEvent(QKeyEvent* e) {
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const int step = ctrl ? 100 : shift ? 10 : 1;
  const int ch = matrix_->selected();
  switch (e->key()) {
    case Qt::Key_Left: {
      // With Shift or Ctrl: to the previous multiple of 10 or 100, the channels counted from 1.
      const int n = ch + 1;
      // Example with Shift: channel 25 (ch 24) moves to channel 20, and channel 10 moves to
      // channel 1. The lower bound of 1 keeps the target on the first channel.
      selectChannel(step == 1 ? ch - 1 : std::max(1, ((n - 1) / step) * step) - 1);
      break;
    }
    case Qt::Key_Right: {
      const int n = ch + 1;
      // Example with Shift: channel 25 moves to 30, and channel 30 moves to 40. selectChannel
      // clamps targets past the last channel.
      selectChannel(step == 1 ? ch + 1 : (n / step + 1) * step - 1);
      break;
    }
    // Up and Down change the value by 1, 10 or 100, and setValue clamps the result to 0..255.
    case Qt::Key_Up: setValue(value() + step); break;
    case Qt::Key_Down: setValue(value() - step); break;
    case Qt::Key_C: setValue(0); break;
    case Qt::Key_F: setValue(255); break;
    case Qt::Key_Escape: reject(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: accept(); break;
    default: QDialog::keyPressEvent(e);
  }
}

}  // namespace ui
