#pragma once
// The owner-drawn panels of the main window (TDisplayPanel, TPeakDisplay, TVuMeter, TClockBar, TRegulationPanel, TScrollList, TBlockTable, TEventPanel, TStatusBar): the value displays (two slots above each other or side by
// side), the peak display, the input level meter, the network and clock bar and the status bar. Each
// panel is a widget that paints what it was last given; the main window feeds them on its timers and
// posted codes. All painting runs on the main thread.

#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "ui/main/display_presenter.h"
#include "ui/main/main_info.h"

class QPainter;

namespace ui {

// Per-slot content: what to show, and the filled part of the averaging window for the progress bar
// (negative: no bar).
struct SlotContent {
  TMainInfo info;
  double progress = -1;
};

// Two display slots: stacked (the upper panel, slots 1 and 2) or side by side (the middle panel,
// slots 3 and 4).
class TDisplayPanel : public QWidget {
  Q_OBJECT
 public:
  enum class Arrangement { Stacked, SideBySide };
  explicit TDisplayPanel(Arrangement arrangement, QWidget* parent = nullptr);

  // New content; repaints only when a text, caption, state or bar changed. Answers whether it did.
  bool SetSlots(const SlotContent& first, const SlotContent& second);
  const SlotContent& Slot(int i) const { return slots_[std::size_t(i)]; }
  void SetDecimals(int nks);
  void SetBoldValues(bool bold);
  void SetScale(double s);
  // The slot geometry in widget coordinates (i = 0, 1).
  QRectF SlotRect(int i) const;
  // Which slot a click at `pos` falls into (-1: none).
  int SlotAt(QPointF pos) const;
  // The blink phase (0..5) shared by all display panels.
  static int BlinkCounter() { return blinkPhase_; }
  // Renders the panel as it would appear, for tests and the web display's snapshot.
  QImage Render();

 signals:
  void slotClicked(int slot, QPoint globalPos);
  void rightClicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  void SizeFonts();
  void PaintSlot(QPainter& p, int i);

  Arrangement arrangement_;
  std::array<SlotContent, 2> slots_;
  int nks_ = 1;
  bool bold_ = true;
  double scale_ = 1.0;
  double valuePx_ = 40;
  double captionPx_ = 12;
  static int blinkPhase_;
  struct BoxCache {
    QImage image;
    QColor fill, background, captionColour;
    bool outline = false;
    QString caption;
    double captionPx = 0;
    bool withBar = false;
    int barPermille = -1;
  };
  std::array<BoxCache, 2> boxCache_;
};

// The three peak rows: current peak, the block's maximum, the measurement's maximum.
class TPeakDisplay : public QWidget {
  Q_OBJECT
 public:
  explicit TPeakDisplay(QWidget* parent = nullptr);
  // Rows carry a value text, caption and the state (0..3; the peak display does not blink).
  void SetRows(const std::array<TMainInfo, 3>& rows);
  void SetDecimals(int nks);
  void SetScale(double s);
  QRectF RowRect(int i) const;

 signals:
  void rowClicked(int row);

 protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  void SizeFonts();
  std::array<TMainInfo, 3> rows_;
  int nks_ = 1;
  double scale_ = 1.0;
  double valuePx_ = 20;
  // Each row's box with its caption, ready to blit: only the value changes eight times a second.
  struct RowCache {
    QImage image;
    QColor fill, background, captionColour;
    QString caption;
    double valuePx = 0;
  };
  std::array<RowCache, 3> rowCache_;
};

// The input level meter: 27 segments from -0.5 dBFS ("CLIP") down to -80 dBFS, one column per input.
class TVuMeter : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kSegments = 27;
  static const std::array<double, kSegments>& Thresholds();

  explicit TVuMeter(QWidget* parent = nullptr);
  // Levels in dB full scale of the measurement input and, with two inputs, the reference.
  void SetLevels(double rmsDb, double peakDb, double refRmsDb = -200, double refPeakDb = -200);
  void SetTwoInputs(bool two, bool referenceRight = true);
  void SetScale(double s);
  // Which segments are lit for a column: 0 dark, 1 normal, 2 warning, 3 over (index 0 = top).
  static std::array<int, kSegments> Lit(double rmsDb, double peakDb);
  // Where the segments and the scale labels go in a meter of `size` at `scale`.
  struct Geometry {
    double top = 0;        // first segment's top: room for the top label ("CLIP") to stand whole
    double pitch = 0;      // segment to segment
    double segH = 0;       // height of a segment
    double labelPx = 0;    // pixel size of the scale labels
    int labelStep = 2;     // a label on every labelStep-th segment
    double labelW = 0;     // width of the label column
    QRectF labelRect(int segment) const;  // where the label of `segment` is drawn (centred in it)
  };
  static Geometry Layout(QSize size, double scale);

 signals:
  // The peak went over the top segment; reported once until it falls below again.
  void clipped();

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  double rms_ = -200, peak_ = -200, refRms_ = -200, refPeak_ = -200;
  bool two_ = false;
  bool refRight_ = true;
  bool clipLatched_ = false;
  double scale_ = 1.0;
};

// Network addresses on the left, the clock in bold on the right.
class TClockBar : public QWidget {
  Q_OBJECT
 public:
  explicit TClockBar(QWidget* parent = nullptr);
  void SetAddresses(const QString& text);
  void SetClock(const QString& text);
  void SetScale(double s);
  QRectF ClockRect() const;

 signals:
  void addressClicked();
  void clockClicked(Qt::MouseButton button, QPoint globalPos);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  QString addresses_, clock_;
  double scale_ = 1.0;
  int hover_ = 0;  // 0 none, 1 addresses, 2 clock
};

// The regulation panel: the event name and location, then for each quantity of the active preset its
// label with the limit and, once reached, the highest value with its time and a state square.
class TRegulationPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TRegulationPanel(QWidget* parent = nullptr);
  void SetContent(const RegulationContent& c);
  const RegulationContent& Content() const { return content_; }
  void SetScale(double s);

 signals:
  // Upper quarter (documentation data) or the rest (regulation, or the viewer while measuring).
  void clicked(bool upperQuarter);

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  RegulationContent content_;
  double scale_ = 1.0;
  int hover_ = 0;  // 0 none, 1 upper quarter, 2 rest
};

// A list of rows with scroll icons at its right edge (shown only while there is something to scroll
// that way) and the mouse wheel; a left click elsewhere asks for the info window.
class TScrollList : public QWidget {
  Q_OBJECT
 public:
  void Scroll(int rows);
  QRectF UpIconRect() const;
  QRectF DownIconRect() const;

 signals:
  void infoRequested();

 protected:
  explicit TScrollList(QWidget* parent);
  virtual int RowCount() const = 0;
  virtual int VisibleRowCount() const = 0;
  // The rounded box the list is drawn in.
  virtual QRectF Box() const = 0;
  // After new content: the first row stays within the last full page.
  void ClampFirst();
  void PaintScrollIcons(QPainter& p) const;
  void wheelEvent(QWheelEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  int first_ = 0;
};

// The block table of interval measurements: end time, Leq, short Leq and peak of each finished block,
// newest first.
class TBlockTable : public TScrollList {
  Q_OBJECT
 public:
  explicit TBlockTable(QWidget* parent = nullptr);
  void SetContent(const BlockTableContent& c);
  int FirstRow() const { return first_; }
  int VisibleRows() const { return VisibleRowCount(); }

 protected:
  void paintEvent(QPaintEvent*) override;
  int RowCount() const override { return int(content_.rows.size()); }
  int VisibleRowCount() const override;
  QRectF Box() const override;

 private:
  BlockTableContent content_;
};

// The event list: the record's messages newest first, one line each, shortened in the middle when too
// long.
class TEventPanel : public TScrollList {
  Q_OBJECT
 public:
  explicit TEventPanel(QWidget* parent = nullptr);
  void SetLines(QStringList lines);
  const QStringList& Lines() const { return lines_; }
  int FirstLine() const { return first_; }
  int VisibleLines() const { return VisibleRowCount(); }
  QRectF TextArea() const;
  bool Hovered() const { return hover_; }

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;
  int RowCount() const override { return int(lines_.size()); }
  int VisibleRowCount() const override;
  QRectF Box() const override;

 private:
  double LineHeight() const;
  QStringList lines_;
  bool hover_ = false;
};

// Three status texts: left, centre, right.
class TStatusBar : public QWidget {
  Q_OBJECT
 public:
  explicit TStatusBar(QWidget* parent = nullptr);
  void SetText(int index, const QString& text);
  QString Text(int index) const { return texts_[std::size_t(std::clamp(index, 0, 2))]; }
  void SetScale(double s);
  // The computer runs on battery: a battery symbol stands at the left and the first text follows it.
  void SetOnBattery(bool on);
  bool OnBattery() const { return battery_; }
  // Where the symbol stands (empty while on mains).
  QRectF BatteryRect() const;

 signals:
  void batteryClicked();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  std::array<QString, 3> texts_;
  double scale_ = 1.0;
  bool battery_ = false;
};

}  // namespace ui
