#pragma once
// TTrayWarning, the tray icon that draws attention to special events during a measurement: it alternates every
// 500 ms between the application icon and a warning triangle and shows the event in a balloon. A click
// on the icon or its balloon hides it and brings the main window back.

#include <QDateTime>
#include <QIcon>
#include <QImage>
#include <QObject>
#include <QTimer>
#include <functional>

class QSystemTrayIcon;

namespace ui {

// The warning triangle in an n x n image: yellow, outlined in red with round joins.
QImage WarningTriangle(int n);

class TTrayWarning : public QObject {
  Q_OBJECT
 public:
  // `restore` brings the main window to the front; it runs after the icon was hidden.
  TTrayWarning(QIcon appIcon, std::function<void()> restore, QObject* parent = nullptr);
  ~TTrayWarning() override;

  // Shows the icon with the hint "program: text" and a balloon with the text and its date-time.
  void ShowEvent(const QString& text, const QString& dateTime);
  // Hides the icon and calls the restore function (what a click on icon or balloon does).
  void Activate();
  void Hide();

  bool Visible() const { return visible_; }
  QString Hint() const { return hint_; }
  QString BalloonTitle() const { return balloonTitle_; }
  QString BalloonText() const { return balloonText_; }
  // 0 application icon, 1 warning triangle.
  int Frame() const { return frame_; }
  void Step();  // one 500 ms step of the alternation
  static constexpr int kBalloonMs = 60000;
  static constexpr int kBlinkMs = 500;

 private:
  QIcon appIcon_;
  QIcon warnIcon_;
  std::function<void()> restore_;
  QSystemTrayIcon* tray_ = nullptr;  // absent where the desktop has no tray
  QTimer blink_;
  bool visible_ = false;
  int frame_ = 0;
  QString hint_, balloonTitle_, balloonText_;
};

}  // namespace ui
