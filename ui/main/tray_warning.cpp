/*
 * Draws a warning triangle and drives a tray icon that announces an event by blinking. ShowEvent
 * stores the texts, starts the blink timer if it is idle and shows icon and balloon; each tick
 * runs Step, which swaps the two icons. Hide stops the timer and resets the frame; Activate hides
 * first, then calls the restore function.
 */
#include "ui/main/tray_warning.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QSystemTrayIcon>
#include <cmath>

#include "texts/text_ids.h"
#include "texts/texts.h"

namespace ui {

QImage WarningTriangle(int n) {
  // Smaller sizes are raised to 8 so that the 3-pixel insets still leave a triangle.
  n = std::max(n, 8);
  QImage img(n, n, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  // For n = 16 the base lies at about 13.3, so the 3-pixel pen stays inside the image.
  const double base = n / std::sqrt(2.0) + 2;
  const QPolygonF tri({QPointF(n / 2.0, 3), QPointF(n - 3, base), QPointF(3, base)});
  p.setBrush(QColor(255, 255, 0));
  p.setPen(QPen(QColor(255, 0, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.drawPolygon(tri);
  return img;
}

TTrayWarning::TTrayWarning(QIcon appIcon, std::function<void()> restore, QObject* parent)
    : QObject(parent), appIcon_(std::move(appIcon)), restore_(std::move(restore)) {
  // Drawn once in the size the desktop uses for small icons.
  const int n = qApp ? qApp->style()->pixelMetric(QStyle::PM_SmallIconSize) : 16;
  warnIcon_ = QIcon(QPixmap::fromImage(WarningTriangle(n)));
  // Without an application icon both frames show the triangle.
  if (appIcon_.isNull()) appIcon_ = warnIcon_;
  blink_.setInterval(kBlinkMs);
  connect(&blink_, &QTimer::timeout, this, &TTrayWarning::Step);
  if (QSystemTrayIcon::isSystemTrayAvailable()) {
    tray_ = new QSystemTrayIcon(appIcon_, this);
    connect(tray_, &QSystemTrayIcon::activated, this, [this] { Activate(); });
    connect(tray_, &QSystemTrayIcon::messageClicked, this, [this] { Activate(); });
  }
}

TTrayWarning::~TTrayWarning() {
  if (tray_) tray_->hide();
}

void TTrayWarning::ShowEvent(const QString& text, const QString& dateTime) {
  hint_ = texts::MainText(texts::id::kProgramName) + QStringLiteral(": ") + text;
  balloonTitle_ = texts::MainText(texts::id::kProgramName);
  balloonText_ = text + QLatin1Char('\n') + dateTime;
  visible_ = true;
  // A second event while blinking keeps the running phase instead of restarting it.
  if (!blink_.isActive()) {
    frame_ = 0;
    blink_.start();
  }
  if (tray_) {
    tray_->setToolTip(hint_);
    tray_->setIcon(frame_ ? warnIcon_ : appIcon_);
    tray_->show();
    tray_->showMessage(balloonTitle_, balloonText_, QSystemTrayIcon::Warning, kBalloonMs);
  }
}

void TTrayWarning::Step() {
  // After Hide a tick already queued changes nothing.
  if (!visible_) return;
  frame_ ^= 1;
  if (tray_) tray_->setIcon(frame_ ? warnIcon_ : appIcon_);
}

void TTrayWarning::Hide() {
  visible_ = false;
  blink_.stop();
  frame_ = 0;
  if (tray_) tray_->hide();
}

void TTrayWarning::Activate() {
  Hide();
  if (restore_) restore_();
}

}  // namespace ui
