#pragma once
// TFlatButton, TNavButton, flat buttons: a paint box that acts as a button. Its tag holds the state (0 idle, 1 hover,
// 2 pressed, plus 256 for the default button); the painting follows the state.

#include <QWidget>

#include "ui/kit/kit_widgets.h"

namespace ui {

class TFlatButton : public QWidget {
  Q_OBJECT
 public:
  explicit TFlatButton(const QString& caption = {}, QWidget* parent = nullptr);

  void setCaption(const QString& caption);
  QString caption() const { return caption_; }
  // The default button is always drawn opaque and answers Return in dialogs.
  void setDefault(bool isDefault);
  bool isDefault() const { return (tag_ & kBtnDefault) != 0; }
  int tag() const { return tag_; }
  void setOnPanel(bool onPanel);
  void setBoxInside(bool inside);
  // Sizes the button to its caption: text width + 2 margins, at least 110 x scale; maxWidth > 0 limits it.
  void sizeToCaption(int maxWidth = 0);
  double scale() const { return scale_; }
  void setScale(double scale);

  QSize sizeHint() const override;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void changeEvent(QEvent*) override;
  void keyPressEvent(QKeyEvent*) override;

 private:
  void setState(int state);

  QString caption_;
  int tag_ = kBtnIdle;
  double scale_ = 1.0;
  bool onPanel_ = false;
  bool boxInside_ = false;
  int fixedWidth_ = 0;
};

// The square navigation buttons of the page views (56 x 56 at 96 dpi).
class TNavButton : public QWidget {
  Q_OBJECT
 public:
  explicit TNavButton(NavGlyph glyph, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  NavGlyph glyph() const { return glyph_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  NavGlyph glyph_;
  int tag_ = 0;
};

}  // namespace ui
