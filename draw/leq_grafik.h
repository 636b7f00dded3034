#pragma once
// TLeqGrafik (with TGraphStatus): the level history of a measurement (Leq, short Leq, peak and, on screen, the Leq as a
// percentage of the limit energy) over a dB grid and a time axis. It owns no data: every drawing is
// handed the measurement record. Two paths share colours and scroll state: the screen path paints
// into the graph panel's bitmap, the report path draws through the vector surface (PDF, printer,
// viewer page).

#include <QColor>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "draw/vector_surface.h"
#include "engine/clock.h"

namespace record {
class TDaten;
}

namespace draw {

struct GraphView;

struct TGraphStatus {
  std::int32_t status = 0;     // 0 following the newest value, 1 block view, 2 fixed position
  std::int32_t total = 0;      // number of stored values
  std::int32_t showStart = 0;  // index of the first value shown
  std::int32_t showEnd = 0;    // showStart + value columns drawn
  std::int32_t bmSize = 0;     // bitmap width
  std::int32_t bmLeft = 0;     // left margin
};

// Contrast of two colours by relative luminance: 1 (same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);
// `colour` as drawn on `background`: unchanged when it stands out enough, else moved to a lightness
// that does (same hue and saturation).
QColor LegibleOn(const QColor& colour, const QColor& background);

// Grid step of the dB axis for a span.
int GridStepDb(int rangeDb);
// Labels of the horizontal grid lines from the top: half a step below the top, then every step.
QStringList GridLabels(int gapDb, int rangeDb);
// Values between two time ticks, before the final doubling (see the tick rule in the .cpp).
int TickValueCount(int secondsPerValue, double pixelsPerValue, bool minuteRule, bool screenBlockView);

class TLeqGrafik {
 public:
  explicit TLeqGrafik(double dpiSf = 1.0);
  ~TLeqGrafik();
  TLeqGrafik(const TLeqGrafik&) = delete;
  TLeqGrafik& operator=(const TLeqGrafik&) = delete;

  // Label font and margins for a display scale.
  void InitFontSettings(double dpiSf);

  // ---- screen path ----
  // Draws into the whole bitmap when it is wider than 50 pixels.
  bool DrawGraph(QImage* buffer, record::TDaten* daten, int langId, bool drawMark, bool highSpeed, bool showPeak,
                 bool showLeqK, bool showLeqP, bool showLeq, bool drawAll);
  bool DrawDirect(QImage* buffer, record::TDaten* daten, int langId, QRect target, bool drawMark, bool highSpeed,
                  bool showPeak, bool showLeqK, bool showLeqP, bool showLeq, bool drawAll);
  // The object's own trace switches.
  bool DrawDirect(QImage* buffer, record::TDaten* daten, int langId, QRect target, bool drawMark);

  // ---- report path ----
  // Draws into the surface's visible area when it is wider than 50 units; never throws.
  bool DrawGraph(DrawSurface& gr, record::TDaten* daten, int langId, double dpiSf, bool useAnt, bool highSpeed,
                 bool showPeak, bool showLeqK, bool showLeq, bool drawAll);
  bool DrawDirect(DrawSurface& gr, record::TDaten* daten, int langId, double dpiSf, bool useAnt, bool highSpeed,
                  bool showPeak, bool showLeqK, bool showLeq, bool drawAll);

  // ---- scroll control ----
  int GetAntPos() const { return antPos.load(); }
  bool SetAntPos(int newPos);
  void AntStart();
  void AntEnd();
  void AntPlus(int points);
  void AntMinus(int points);
  void SetBlock(bool useBlock) { useLeqBlock = useBlock; }
  bool GetBlock() const { return useLeqBlock; }

  // ---- queries ----
  engine::TDateTime GetTime(double xpos) const;  // 0 when outside the view
  double GetXPos(engine::TDateTime zeit) const;  // -1 when before the view or unknown
  TGraphStatus GetGraphStatus() const;
  double GetLastXPos() const;
  int GetTraceLeftStart() const { return deltaL; }
  int GetTraceTop() const { return deltaT; }
  int GetLastStartId() const { return lastStartId; }
  double GetShowFactor() const { return showFactor; }
  double GetWidth() const { return masterTraceWidth; }
  int GetDrawCount() const { return eli; }

  // ---- colours and pens ----
  // By number: 0 peak, 1 LeqK, 2 Leq, 3 Leq percentage, 4 (any other for the getter) label.
  void SetColorById(int id, const QColor& c);
  QColor GetColorById(int id) const;
  void SetColorByIdWin(int id, std::uint32_t winColor);
  void SetBackColor(const QColor& c) { cBack32 = c; }
  QColor GetBackColor() const { return cBack32; }
  void SetLabelColor(const QColor& c) { cLabel = c; }
  // The main window's graph takes the palette's text colour as its label colour, now and after every
  // layout switch.
  void FollowPalette(bool on);
  QColor GetLabelColor() const { return cLabel; }
  void SetWidth(double w);
  bool setLeqKurzDash(DashStyle d);
  bool setPeakDash(DashStyle d);
  // Colours and trace width of another graph (the evaluation copies the main window's).
  void CopyStyleFrom(const TLeqGrafik& other);

  void setShowLeq(bool on) { showLeq = on; }
  void setShowLeqP(bool on) { showLeqP = on; }
  void setShowLeqK(bool on) { showLeqk = on; }
  void setshowPeak(bool on) { showPeak = on; }

 private:
  bool drawScreen(QImage& buffer, record::TDaten& d, int langId, QRect target, bool drawMark, bool highSpeed,
                  bool showPeak, bool showLeqK, bool showLeqP, bool showLeq, bool drawAll);
  bool drawReport(DrawSurface& gr, record::TDaten& d, int langId, double dpiSf, bool useAnt, bool highSpeed,
                  bool showPeak, bool showLeqK, bool showLeq, bool drawAll);
  // Steps of the screen path that keep what the drawing showed.
  void noteScreenRaster(const GraphView& v, int width, int left);
  void noteScreenView(const GraphView& v);
  void noteScreenState(const GraphView& v, int ant, int w, int bitmapWidth, double lastX);
  // The values the report path shows; moves the scroll position when following.
  void chooseReportValues(record::TDaten& d, int w, bool useAnt, bool drawAll, GraphView& v);

  TGraphStatus myGraphStatus;
  double lastXPos = -1;
  std::atomic<int> oneDraw{0};
  std::atomic<int> antPos{-1};
  bool useLeqBlock = false;

  QColor cLabel{255, 255, 0};
  QColor cLEQ{0, 255, 0};
  QColor cLEQK{255, 0, 0};
  QColor cPeak{255, 255, 255};
  QColor cLEQP{0, 128, 0};
  QColor cBack32{0, 0, 128};
  DashStyle leqKDash = DashStyle::Solid;
  DashStyle peakDash = DashStyle::Solid;
  double masterTraceWidth = 1.0;

  mutable std::mutex csPos;
  engine::TDateTime startIntern = 0;
  int drawRange = 0;
  bool blockIntern = false;
  int intervalIntern = 60;
  int blockSizeIntern = -1;
  int xOffsetPoints = 0;
  double faktorIntern = 1.0;

  int deltaL = 0;
  int deltaT = 0;
  int foHi = -10;
  double dpiSf_ = 1.0;
  int eli = 0;
  QMetaObject::Connection paletteConn_;
  bool showLeq = true, showLeqk = true, showLeqP = false, showPeak = true;
  int lastStartId = 0;
  double showFactor = -1;
};

}  // namespace draw
