#include "draw/leq_grafik.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "draw/draw_kit.h"
#include "draw/palette.h"
#include "record/daten.h"

namespace draw {

using engine::TBlockDaten7;
using engine::TSaveIT6;

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
// The bands above the limits tint the plot rather than cover it, so the traces on them stay legible.
constexpr QColor kMarkRed{255, 0, 0, 80};
constexpr QColor kMarkAmber{239, 177, 24, 80};
constexpr QColor kLimitLine{239, 177, 24};

// Rounding to the nearest integer, ties to even, as everywhere in the graph.
long long RoundEven(double v) { return std::llrint(v); }

// Local date-times in whole milliseconds, so that clearing seconds and aligning is exact.
std::int64_t ToMs(engine::TDateTime t) { return std::llround(t * double(kMsPerDay)); }
engine::TDateTime FromMs(std::int64_t ms) { return double(ms) / double(kMsPerDay); }
std::int64_t FloorTo(std::int64_t v, std::int64_t step) {
  if (step <= 0) return v;
  std::int64_t r = v % step;
  if (r < 0) r += step;
  return v - r;
}

QString TimeLabel(std::int64_t ms, bool withSeconds) {
  const std::int64_t inDay = ((ms % kMsPerDay) + kMsPerDay) % kMsPerDay;
  const int h = int(inDay / 3'600'000), m = int(inDay / 60'000 % 60), s = int(inDay / 1000 % 60);
  QString t = QStringLiteral("%1:%2").arg(h, 2, 10, QChar('0')).arg(m, 2, 10, QChar('0'));
  if (withSeconds && s != 0) t += QStringLiteral(":%1").arg(s, 2, 10, QChar('0'));
  return t;
}

QFont LabelFontPx(int foHi) { return FontPx(std::abs(foHi)); }

// The dB axis of one drawing.
struct Scale {
  double top, bottom, ppd, bottomDb, gap;
  int range;
  double y(double level) const {
    if (level <= bottomDb) return bottom - 1.0;
    return bottom - (level - bottomDb) * ppd;
  }
};

Scale MakeScale(record::TDaten& d, double top, double bottom) {
  int range = d.GetGraRange();
  if (range <= 20) {
    range = 80;
    d.SetGraRange(range);
  }
  Scale s;
  s.range = range;
  s.gap = d.GetGraGap();
  s.top = top;
  s.bottom = bottom;
  s.ppd = (bottom - top) / range;
  s.bottomDb = s.gap - range;
  return s;
}

// One point per trace and pixel column; within a column the maxima count.
struct Traces {
  std::vector<QPointF> leq, leqK, peak, pct;
};

}  // namespace

int GridStepDb(int range) {
  switch (range) {
    case 40:
    case 60: return 10;
    case 80:
    case 100: return 20;
    case 120:
    case 140: return 25;
    default: return 20;
  }
}

QStringList GridLabels(int gap, int range) {
  QStringList out;
  if (range <= 0) return out;
  const int step = GridStepDb(range);
  for (int k = 0; (k + 0.5) * step < range; ++k)
    out << QString::number(RoundEven(gap - (k + 0.5) * step)) + QStringLiteral("dB");
  return out;
}

int TickValueCount(int s, double p, bool minuteRule, bool screenBlockView) {
  int count = 60;
  if (minuteRule) {
    if (s <= 0) {
      count = 60;
    } else {
      static const int kMinutes[] = {1, 2, 5, 10, 15, 30, 60, 120, 240};
      long long b = 0;
      for (int m : kMinutes)
        if (p * (60.0 * m / s) >= 50.0) {
          b = m;
          break;
        }
      if (b == 0) {
        b = 480;
        while (p * (60.0 * b / s) < 50.0 && b < (1LL << 40)) b *= 2;
      }
      count = int(std::min<long long>(60 * b / s, 1 << 30));
    }
    if (screenBlockView) {
      if (s * p > 20)
        count /= 4;
      else if (s * p > 10)
        count /= 2;
    }
  }
  return std::max(1, count);
}

TLeqGrafik::TLeqGrafik(double dpiSf) { InitFontSettings(dpiSf); }

TLeqGrafik::~TLeqGrafik() { QObject::disconnect(paletteConn_); }

namespace {

// The highest levels of the values that fall into one pixel column.
struct ColumnMax {
  double leq = -1e9, leqK = -1e9, peak = -1e9;
};

// Value i falls into column round(i x px); each column's maxima go to `take(column, maxima)`, for at
// most `maxColumns` columns. (Not named "emit": Qt defines that word away.)
template <class Take>
void ForEachColumn(const std::vector<engine::TSaveIT6>& values, double px, int maxColumns, Take&& take) {
  int col = -1, columns = 0;
  ColumnMax m;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int column = int(RoundEven(double(i) * px));
    if (column != col) {
      if (col >= 0) {
        take(col, m);
        if (++columns >= maxColumns) return;
      }
      col = column;
      m = ColumnMax{};
    }
    // The record is packed: read each level by value, never through a reference.
    const double leq = values[i].leq, leqK = values[i].LeqK, peak = values[i].Peak;
    m.leq = std::max(m.leq, leq);
    m.leqK = std::max(m.leqK, leqK);
    m.peak = std::max(m.peak, peak);
  }
  if (col >= 0 && columns < maxColumns) take(col, m);
}

// Relative luminance of an sRGB colour.
double Luminance(const QColor& c) {
  auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor LegibleOn(const QColor& colour, const QColor& background) {
  constexpr double kTooLow = 2.0, kWanted = 4.5;
  if (ContrastRatio(colour, background) >= kTooLow) return colour;
  // Away from the background in lightness until the trace stands out, keeping hue and saturation.
  const bool darken = Luminance(background) > 0.18;
  const int hue = colour.hslHue(), sat = colour.hslSaturation();
  QColor out = colour;
  for (int l = colour.lightness(); l >= 0 && l <= 255; l += darken ? -5 : 5) {
    out = QColor::fromHsl(hue, sat, l, colour.alpha());
    if (ContrastRatio(out, background) >= kWanted) break;
  }
  return out;
}

void TLeqGrafik::FollowPalette(bool on) {
  QObject::disconnect(paletteConn_);
  if (!on) return;
  cLabel = Palette().TextColor;
  paletteConn_ = QObject::connect(&PaletteNotifier::instance(), &PaletteNotifier::layoutChanged,
                                  [this](int) { cLabel = Palette().TextColor; });
}

void TLeqGrafik::InitFontSettings(double dpiSf) {
  dpiSf_ = dpiSf > 0 ? dpiSf : 1.0;
  foHi = int(RoundEven(-1.375 * 7 * dpiSf_));
  const QFontMetricsF fm(LabelFontPx(foHi));
  const QRectF r = fm.boundingRect(QStringLiteral("140 dB"));
  std::lock_guard lock(csPos);
  deltaT = int(RoundEven(dpiSf_) + std::ceil(fm.height()));
  deltaL = int(RoundEven(dpiSf_) + std::ceil(r.width()));
}

// ---- scroll control -----------------------------------------------------------------------------------

bool TLeqGrafik::SetAntPos(int newPos) {
  if (antPos.exchange(newPos) == newPos) return false;
  useLeqBlock = false;
  return true;
}

void TLeqGrafik::AntStart() {
  antPos = -1;
  useLeqBlock = false;
}

void TLeqGrafik::AntEnd() {
  antPos = -2;
  useLeqBlock = false;
}

void TLeqGrafik::AntPlus(int points) { antPos.fetch_add(points); }

void TLeqGrafik::AntMinus(int points) {
  int cur = antPos.load();
  while (!antPos.compare_exchange_weak(cur, std::max(0, cur - points))) {
  }
}

// ---- colours ------------------------------------------------------------------------------------------

void TLeqGrafik::SetColorById(int id, const QColor& c) {
  QColor opaque = c;
  opaque.setAlpha(255);
  switch (id) {
    case 0: cPeak = opaque; break;
    case 1: cLEQK = opaque; break;
    case 2: cLEQ = opaque; break;
    case 3: cLEQP = opaque; break;
    case 4: cLabel = opaque; break;
    default: break;
  }
}

QColor TLeqGrafik::GetColorById(int id) const {
  switch (id) {
    case 0: return cPeak;
    case 1: return cLEQK;
    case 2: return cLEQ;
    case 3: return cLEQP;
    default: return cLabel;
  }
}

void TLeqGrafik::SetColorByIdWin(int id, std::uint32_t winColor) { SetColorById(id, WinColor(winColor)); }

void TLeqGrafik::SetWidth(double w) { masterTraceWidth = w > 0 ? w : 1.0; }

bool TLeqGrafik::setLeqKurzDash(DashStyle d) { return std::exchange(leqKDash, d) != d; }
bool TLeqGrafik::setPeakDash(DashStyle d) { return std::exchange(peakDash, d) != d; }

void TLeqGrafik::CopyStyleFrom(const TLeqGrafik& o) {
  cLabel = o.cLabel;
  cLEQ = o.cLEQ;
  cLEQK = o.cLEQK;
  cPeak = o.cPeak;
  cLEQP = o.cLEQP;
  cBack32 = o.cBack32;
  leqKDash = o.leqKDash;
  peakDash = o.peakDash;
  masterTraceWidth = o.masterTraceWidth;
}

// ---- queries ------------------------------------------------------------------------------------------

engine::TDateTime TLeqGrafik::GetTime(double xpos) const {
  std::lock_guard lock(csPos);
  if (!(faktorIntern > 0)) return 0;
  const long long k = RoundEven(faktorIntern * (xpos - xOffsetPoints));
  if (k < 0 || k > RoundEven(drawRange * faktorIntern)) return 0;
  std::int64_t start = FloorTo(ToMs(startIntern), 1000);
  const int s = intervalIntern;
  if (s > 0) {
    const std::int64_t secInMinute = (start / 1000) % 60;
    if (secInMinute != 0) start -= (secInMinute % s) * 1000;
  }
  return FromMs(start + k * s * 1000);
}

double TLeqGrafik::GetXPos(engine::TDateTime zeit) const {
  std::lock_guard lock(csPos);
  const std::int64_t start = FloorTo(ToMs(startIntern), 1000);
  const std::int64_t t = ToMs(zeit);
  if (t <= start || intervalIntern <= 0) return -1;
  if (blockIntern && blockSizeIntern < 1) return -1;
  double x = (t - start) / 1000.0 / intervalIntern;
  if (faktorIntern > 0) x /= faktorIntern;
  return x + xOffsetPoints;
}

TGraphStatus TLeqGrafik::GetGraphStatus() const { return myGraphStatus; }

double TLeqGrafik::GetLastXPos() const { return std::max<double>(lastXPos, deltaL); }

// ---- the view -----------------------------------------------------------------------------------------

// Which values one drawing shows and where they go.
struct GraphView {
  int seconds = 60;          // seconds per value
  bool interval = false;     // the record has a block raster (or the whole-measurement Leq)
  bool leqFull = false;      // the Leq runs over the whole measurement
  int blockLen = 0;          // block length in seconds
  bool block = false;        // the block view: the newest block across the whole width
  int total = 0;             // number of stored values
  int first = 0;             // index of the first value shown
  int columns = 0;           // value columns drawn at most
  double px = 1.0;           // pixels per value
  double offset = 0.0;       // values between the plot's left edge and the first value
  std::int64_t startMs = 0;  // the time at the plot's left edge (screen), the block's start (paper)
  double blockStartLeq = 0;  // the Leq at the block view's start, where its trace begins
  bool withHistory = false;  // the block view starts at a stored value
  std::vector<TSaveIT6> values;  // from the first value shown
};

namespace {

// The raster of the record; the block view only where the record has blocks and the whole
// measurement is not asked for.
GraphView ReadRaster(record::TDaten& d, bool useLeqBlock, bool drawAll) {
  GraphView v;
  v.total = d.GetWerteAnzahl();
  v.seconds = d.GetDrawInterval();
  if (v.seconds < 1) v.seconds = 60;
  v.interval = d.GetIsInterval();
  v.leqFull = d.IsLeqFull();
  v.blockLen = d.GetLEQDauer();
  v.block = useLeqBlock && v.interval && !drawAll && !v.leqFull && v.blockLen > 0;
  return v;
}

// The trace switches of one drawing.
struct Shown {
  bool peak, leqK, pct, leq;
};

// Colours, width and dashes of the traces.
struct TraceStyle {
  QColor peak, leqK, leq, pct;
  double width;
  DashStyle peakDash, leqKDash;
};

// ---- screen path: steps -----------------------------------------------------------------------------

// Which values: all of them squeezed into the width, the newest block across the width, or one value
// per pixel from the scroll position `ant` (the newest ones when following).
void ChooseScreenValues(record::TDaten& d, int w, int ant, bool drawAll, GraphView& v) {
  const int n = v.total;
  const int s = v.seconds;
  v.startMs = ToMs(d.GetStartTime());
  bool viewFromValue = false;
  if (drawAll) {
    v.px = n > 0 ? double(w) / n : 1.0;
    v.first = 0;
    v.columns = v.px > 1 ? n : w;
    viewFromValue = n > 0;
  } else if (v.block) {
    const std::int64_t blockMs = std::int64_t(v.blockLen) * 1000;
    const int nb = d.GetNumBlocks();
    TBlockDaten7 last;
    if (nb > 0 && d.GetBlock(nb - 1, last)) {
      v.startMs = FloorTo(ToMs(last.ende), 60'000);
      v.values = d.GetWerte(0);
      v.first = 0;
      for (int i = n - 1; i >= 0; --i)
        if (ToMs(v.values[std::size_t(i)].TimeStamp) <= v.startMs) {
          v.first = i;
          break;
        }
      if (!v.values.empty()) v.blockStartLeq = v.values[std::size_t(v.first)].leq;
      v.withHistory = true;
    } else {
      const std::int64_t start = ToMs(d.GetStartTime());
      const std::int64_t blockMin = std::max<std::int64_t>(1, blockMs / 60'000);
      v.startMs = FloorTo(FloorTo(start, 60'000), blockMin * 60'000);
      v.first = 0;
      v.offset = double(RoundEven((start - v.startMs) / 1000.0 / s));
    }
    const long long perBlock = std::max<long long>(1, RoundEven(double(v.blockLen) / s));
    v.px = double(w) / perBlock;
    v.columns = n - v.first;
  } else {
    v.px = 1.0;
    if (n > w) {
      v.first = (ant == -1 || ant == -2) ? n - w : std::min(std::max(0, ant), n - w);
      v.columns = w;
    } else {
      v.first = 0;
      v.columns = n;
    }
    viewFromValue = n >= 2;
  }
  if (v.values.empty() && n > 0) v.values = d.GetWerte(v.first);
  else if (!v.values.empty() && v.first > 0) v.values.erase(v.values.begin(), v.values.begin() + v.first);
  if (viewFromValue && !v.values.empty()) v.startMs = ToMs(v.values.front().TimeStamp);
  if (FromMs(v.startMs) < 10) v.startMs = ToMs(d.clock().nowLocal());
}

// The bands above the limits, or just the Leq-limit line.
void PaintLimitMarks(QPainter& p, const QRectF& plot, const Scale& sc, record::TDaten& d, bool drawMark) {
  const double yPeakLimit = sc.y(d.GetMaxPeak());
  const double yLeqLimit = std::min(sc.y(d.GetMaxLEQ()), plot.bottom());
  if (drawMark) {
    const double l = plot.left() + 1, r = plot.right() - 1;
    if (yPeakLimit - (plot.top() + 1) > 0) p.fillRect(QRectF(l, plot.top() + 1, r - l, yPeakLimit - plot.top() - 1), kMarkRed);
    const double bandTop = std::max(yPeakLimit, plot.top() + 1);
    if (yLeqLimit - bandTop > 0) p.fillRect(QRectF(l, bandTop, r - l, yLeqLimit - bandTop), kMarkAmber);
  } else if (yLeqLimit > plot.top() && yLeqLimit < plot.bottom()) {
    p.fillRect(QRectF(plot.left() + 1, std::floor(yLeqLimit), plot.width() - 2, 1), kLimitLine);
  }
}

// Horizontal grid with dB labels.
void PaintScreenGrid(QPainter& p, const QRectF& plot, const QRect& target, const Scale& sc, const QFontMetricsF& fm,
                     const QColor& gridColour, const QColor& textColour) {
  const QStringList gridLabels = GridLabels(int(sc.gap), sc.range);
  const int step = GridStepDb(sc.range);
  for (int k = 0; k < gridLabels.size(); ++k) {
    const double y = plot.top() + (k + 0.5) * step * sc.ppd;
    p.fillRect(QRectF(plot.left() + 1, std::floor(y), plot.width() - 2, 1), gridColour);
    const QString& label = gridLabels[k];
    p.setPen(textColour);
    p.drawText(QRectF(target.left(), y - fm.height() / 2, plot.left() - target.left() - 2, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, label);
  }
}

// Time ticks: a line for each, its time where the label has room.
void PaintScreenTicks(QPainter& p, const QRectF& plot, const QRect& target, const GraphView& v, bool drawAll,
                      const QFontMetricsF& fm, const QColor& gridColour, const QColor& textColour) {
  const int s = v.seconds;
  const double px = v.px;
  const int count0 = TickValueCount(s, px, drawAll || v.block, v.block);
  int count = count0;
  while (double(s) * count * px < 60.0 && count < (1 << 29)) count *= 2;
  const std::int64_t tickMs = std::max<long long>(1, RoundEven(double(s) * count)) * 1000;
  const std::int64_t viewStart = v.startMs;
  std::int64_t firstTick = viewStart;  // the block view starts its ticks at the block start
  if (!v.block) {
    std::int64_t t0 = FloorTo(viewStart, 60'000);
    if (s >= 60 && s % 60 == 0) t0 = FloorTo(t0, std::int64_t(s) * 1000);
    firstTick = t0 + tickMs;
  }
  double lastLabelRight = -1e9;
  for (int k = 0; k < 100000; ++k) {
    const std::int64_t t = firstTick + k * tickMs;
    const double x = plot.left() + double(t - viewStart) / 1000.0 / s * px;
    if (x >= plot.right() + 3) break;
    if (x < 0) continue;
    p.fillRect(QRectF(std::floor(x), plot.top() + 1, 1, plot.height() - 2), gridColour);
    const QString label = TimeLabel(t, true);
    const double lw = fm.horizontalAdvance(label);
    // A label cut by the right edge says nothing; its line stays.
    if (lastLabelRight < x - 0.6 * lw && x + lw / 2 <= target.right() + 1) {
      p.setPen(textColour);
      p.drawText(QRectF(x - lw / 2, target.top() + 1, lw, fm.height()), Qt::AlignCenter, label);
      lastLabelRight = x + lw / 2;
    }
  }
}

// One point per column with the column's maxima. Where the Leq of a block starts again from silence,
// the Leq (and its percentage) first drops to the bottom.
Traces ScreenTraces(record::TDaten& d, const GraphView& v, const Scale& sc, const QRectF& plot) {
  Traces tr;
  const double limit = d.GetRealLeqLimit();
  const double pixelsPerPercent = (sc.y(sc.bottomDb) - sc.y(d.GetMaxLEQ())) / 100.0;
  const bool blockDrops = v.interval && !v.leqFull;
  const double xBase = plot.left() + v.offset * v.px;
  double prevLeq = 0, prevX = 0;
  bool havePrev = false;
  auto emitColumn = [&](int column, const ColumnMax& m) {
    const double mLeq = m.leq, mLeqK = m.leqK, mPeak = m.peak;
    const double x = xBase + column;
    const double yLeq = sc.y(mLeq);
    double yPct = plot.bottom() - 100.0 * std::pow(10.0, (mLeq - limit) / 10.0) * pixelsPerPercent;
    yPct = std::max(0.0, yPct);
    if (!havePrev && v.withHistory) {
      tr.leq.emplace_back(x, sc.y(v.blockStartLeq));
      prevLeq = v.blockStartLeq;
      prevX = x;
      havePrev = true;
    }
    if (blockDrops && havePrev && mLeq < prevLeq) {
      tr.leq.emplace_back(prevX, sc.y(0));
      tr.leq.emplace_back(x, sc.y(0));
      tr.pct.emplace_back(prevX, plot.bottom());
      tr.pct.emplace_back(x, plot.bottom());
    }
    tr.leq.emplace_back(x, yLeq);
    tr.leqK.emplace_back(x, sc.y(mLeqK));
    tr.peak.emplace_back(x, sc.y(mPeak));
    tr.pct.emplace_back(x, yPct);
    prevLeq = mLeq;
    prevX = x;
    havePrev = true;
  };
  ForEachColumn(v.values, v.px, v.columns, emitColumn);
  return tr;
}

void PaintScreenTraces(QPainter& p, const QRectF& plot, const Traces& tr, const TraceStyle& style, Shown shown) {
  p.save();
  p.setClipRect(plot.adjusted(1, 1, -1, -1));
  const double tw = std::max<double>(1, RoundEven(style.width));
  auto polyline = [&](const std::vector<QPointF>& pts, const QColor& colour, DashStyle dash) {
    if (pts.empty()) return;
    QPen pen(colour, tw, dash == DashStyle::Dash ? Qt::DashLine : dash == DashStyle::Dot ? Qt::DotLine : Qt::SolidLine,
             Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    if (pts.size() == 1)
      p.drawPoint(pts.front());
    else
      p.drawPolyline(pts.data(), int(pts.size()));
  };
  if (shown.leqK) polyline(tr.leqK, style.leqK, style.leqKDash);
  if (shown.pct) polyline(tr.pct, style.pct, DashStyle::Solid);
  if (shown.peak) polyline(tr.peak, style.peak, style.peakDash);
  if (shown.leq) polyline(tr.leq, style.leq, DashStyle::Solid);
  p.restore();
}

// The legend along the bottom edge, from `left`.
void PaintScreenLegend(QPainter& p, const QRectF& plot, double left, const QFontMetricsF& fm, const QColor& panel,
                       record::TDaten& d, int langId, const TraceStyle& style, Shown shown) {
  double lx = left;
  const double ly = plot.bottom() - 5;
  auto legend = [&](bool on, const QString& label, const QColor& colour) {
    if (!on) return;
    // A backing in the panel colour keeps the legend readable over the traces.
    RoundedBox(p, QRectF(lx - 3, plot.bottom() - fm.height() - 3, 35 + fm.horizontalAdvance(label) + 6, fm.height() + 1),
               3, WithAlpha(panel, 210));
    p.fillRect(QRectF(lx, ly - 1, 30, 2), colour);
    p.setPen(colour);
    p.drawText(QPointF(lx + 35, plot.bottom() - fm.descent() - 1), label);
    lx += 35 + fm.horizontalAdvance(label) + 10;
  };
  legend(shown.leqK, d.GetLEQKLabel(langId), style.leqK);
  legend(shown.leq, d.GetLEQLabel(langId), style.leq);
  legend(shown.pct, QStringLiteral("% ") + d.GetLEQLabel(langId), style.pct);
  legend(shown.peak, d.GetPeakLabel(langId), style.peak);
}

}  // namespace

// ---- screen path --------------------------------------------------------------------------------------

bool TLeqGrafik::DrawGraph(QImage* buffer, record::TDaten* daten, int langId, bool drawMark, bool highSpeed,
                           bool showPk, bool showK, bool showP, bool showL, bool drawAll) {
  if (!buffer || buffer->width() <= 50) return false;
  return DrawDirect(buffer, daten, langId, buffer->rect(), drawMark, highSpeed, showPk, showK, showP, showL, drawAll);
}

bool TLeqGrafik::DrawDirect(QImage* buffer, record::TDaten* daten, int langId, QRect target, bool drawMark) {
  return DrawDirect(buffer, daten, langId, target, drawMark, false, showPeak, showLeqk, showLeqP, showLeq, false);
}

bool TLeqGrafik::DrawDirect(QImage* buffer, record::TDaten* daten, int langId, QRect target, bool drawMark,
                            bool highSpeed, bool showPk, bool showK, bool showP, bool showL, bool drawAll) {
  if (!buffer || buffer->isNull() || !daten) return false;
  try {
    return drawScreen(*buffer, *daten, langId, target, drawMark, highSpeed, showPk, showK, showP, showL, drawAll);
  } catch (const std::exception&) {
    return false;
  }
}

bool TLeqGrafik::drawScreen(QImage& buffer, record::TDaten& d, int langId, QRect target, bool drawMark,
                            bool highSpeed, bool showPk, bool showK, bool showP, bool showL, bool drawAll) {
  const TPalette& pal = Palette();
  GraphView v = ReadRaster(d, useLeqBlock, drawAll);
  const QRectF plot(target.left() + deltaL, target.top() + deltaT, std::max(1, target.width() - deltaL),
                    std::max(1, target.height() - deltaT));
  const int w = int(plot.width());

  QPainter p(&buffer);
  p.setRenderHint(QPainter::Antialiasing, !highSpeed);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.fillRect(target, pal.ScreenBackground);
  RoundedBox(p, plot.adjusted(0.5, 0.5, -0.5, -0.5), pal.CornerRadius, pal.PanelFill);
  noteScreenRaster(v, w, int(plot.left()));

  const Scale sc = MakeScale(d, plot.top(), plot.bottom());
  PaintLimitMarks(p, plot, sc, d, drawMark);
  const int ant = antPos.load();
  ChooseScreenValues(d, w, ant, drawAll, v);
  noteScreenView(v);

  const QFont labelFont = LabelFontPx(foHi);
  const QFontMetricsF fm(labelFont);
  p.setFont(labelFont);
  // Grid lines in the label colour, but light enough that the traces stay in front.
  const QColor gridColour = WithAlpha(cLabel, 70);
  PaintScreenGrid(p, plot, target, sc, fm, gridColour, pal.TextColor);
  PaintScreenTicks(p, plot, target, v, drawAll, fm, gridColour, pal.TextColor);

  const Traces tr = ScreenTraces(d, v, sc, plot);
  // The stored colours are chosen for one layout (a white peak trace on the dark panel); on screen a
  // colour too close to the panel is drawn darker or lighter so that it stays visible. The stored
  // colour itself is kept.
  const TraceStyle style{LegibleOn(cPeak, pal.PanelFill), LegibleOn(cLEQK, pal.PanelFill),
                         LegibleOn(cLEQ, pal.PanelFill),  LegibleOn(cLEQP, pal.PanelFill),
                         masterTraceWidth,                peakDash,
                         leqKDash};
  const Shown shown{showPk, showK, showP, showL};
  PaintScreenTraces(p, plot, tr, style, shown);
  PaintScreenLegend(p, plot, plot.left() + 6 * dpiSf_, fm, pal.PanelFill, d, langId, style, shown);
  noteScreenState(v, ant, w, buffer.width(), tr.peak.empty() ? -1 : tr.peak.back().x());
  return true;
}

// The raster as GetTime and GetXPos read it.
void TLeqGrafik::noteScreenRaster(const GraphView& v, int width, int left) {
  std::lock_guard lock(csPos);
  intervalIntern = v.seconds;
  blockIntern = v.block;
  drawRange = width;
  xOffsetPoints = left;
  blockSizeIntern = v.leqFull ? -1 : v.blockLen;
}

// The view's start and scale as GetTime and GetXPos read them.
void TLeqGrafik::noteScreenView(const GraphView& v) {
  std::lock_guard lock(csPos);
  startIntern = FromMs(v.startMs);
  faktorIntern = v.px > 0 ? 1.0 / v.px : 1.0;
}

// What the drawing showed, for the slider and the scroll commands; a jump to the end becomes the
// position it reached.
void TLeqGrafik::noteScreenState(const GraphView& v, int ant, int w, int bitmapWidth, double lastX) {
  const int n = v.total;
  myGraphStatus.status = v.block ? 1 : (ant == -1 ? 0 : 2);
  myGraphStatus.total = n;
  myGraphStatus.showStart = v.first;
  myGraphStatus.showEnd = v.first + v.columns;
  myGraphStatus.bmSize = bitmapWidth;
  myGraphStatus.bmLeft = deltaL;
  lastStartId = v.first;
  lastXPos = lastX;
  showFactor = v.first == 0 ? -1 : (n > 0 ? double(w) / n : -1);
  if (ant == -2) {
    int expected = -2;
    antPos.compare_exchange_strong(expected, std::max(0, n - w));
  }
  ++eli;
}

// ---- report path: steps -------------------------------------------------------------------------------

namespace {

// Text and lines of the graph on paper, and where its plot lies.
struct PaperLayout {
  VFont font{QStringLiteral("VERDANA"), 7, false};
  VStringFormat noWrap;
  double textH = 0;
  double labelGap = 0;
  VPen gridPen;
  bool paper = false;  // white background: black labels and a frame around the whole graph
  QStringList gridLabels;
  QRectF plot;
};

// The dB labels stand clear of the plot's frame (drawn 2 units wide on its edge) and of the page
// border: the widest label plus a gap on either side decides the left margin. An empty plot when the
// area is too small for one.
PaperLayout LayOutPaper(DrawSurface& gr, record::TDaten& d, const QRectF& clip, double sf, const QColor& label,
                        bool paper) {
  PaperLayout l;
  l.noWrap.flags = VStringFormat::NoWrap | VStringFormat::NoClip;
  const QRectF dbSize = gr.measureString(QStringLiteral("140dB"), l.font, {}, l.noWrap);
  l.textH = dbSize.height();
  l.gridPen = VPen{label, 0.5 * sf, DashStyle::Dot};
  l.paper = paper;
  l.gridLabels = GridLabels(int(MakeScale(d, 0, 1).gap), MakeScale(d, 0, 1).range);
  double labelW = dbSize.width();
  for (const QString& s : l.gridLabels) labelW = std::max(labelW, gr.measureString(s, l.font, {}, l.noWrap).width());
  l.labelGap = 4 * sf;
  const double left = clip.left() + 3 * sf + labelW + l.labelGap;
  const double width = clip.right() - sf - left;
  const double top = clip.top() + 12 * sf + l.textH / 2;
  const double bottom = clip.bottom() - l.textH - 6 * sf;
  if (width <= 10 || bottom - top <= 10) return l;
  l.plot = QRectF(left, top, width, bottom - top);
  return l;
}

// The dB grid with its labels left of the plot.
void PaintPaperGrid(DrawSurface& gr, const PaperLayout& l, const Scale& sc, const QColor& label) {
  const QRectF& plot = l.plot;
  const int step = GridStepDb(sc.range);
  VStringFormat rightCentre = l.noWrap;
  rightCentre.horizontal = StringAlign::Far;
  rightCentre.line = StringAlign::Centre;
  for (int k = 0; k < l.gridLabels.size(); ++k) {
    const double y = plot.top() + (k + 0.5) * step * sc.ppd;
    gr.drawLine(l.gridPen, {plot.left(), y}, {plot.right(), y});
    gr.drawString(l.gridLabels[k], l.font, QPointF(plot.left() - l.labelGap, y), rightCentre,
                  {l.paper ? QColor(Qt::black) : label});
  }
}

// The first tick after `viewStart` on the roundest time within one tick spacing: the full hour, the
// half and quarter hours, ten and five minutes, else the next full minute.
std::int64_t RoundFirstTick(std::int64_t viewStart, std::int64_t spacing) {
  const std::int64_t end = viewStart + spacing;
  auto inside = [&](std::int64_t t) { return t > viewStart && t < end; };
  const std::int64_t hour = FloorTo(viewStart, 3'600'000);
  std::int64_t firstTick = FloorTo(viewStart + 59'999, 60'000);
  bool found = false;
  if (inside(hour + 3'600'000)) {
    firstTick = hour + 3'600'000;
    found = true;
  }
  for (int m : {30, 15, 45})
    if (!found && inside(hour + m * 60'000)) {
      firstTick = hour + m * 60'000;
      found = true;
    }
  for (std::int64_t grid : {600'000LL, 300'000LL}) {
    const std::int64_t t = FloorTo(viewStart, grid) + grid;
    if (!found && inside(t)) {
      firstTick = t;
      found = true;
    }
  }
  return firstTick;
}

// Time ticks on round times (the block view from the block's start), labelled where there is room.
void PaintPaperTicks(DrawSurface& gr, const PaperLayout& l, const QRectF& clip, const GraphView& v, bool drawAll,
                     double sf, const QColor& label) {
  const QRectF& plot = l.plot;
  const int s = v.seconds;
  int count = TickValueCount(s, v.px, drawAll || v.block, false);
  while (double(s) * count < 60.0 && count < (1 << 29)) count *= 2;
  const std::int64_t spacing = RoundEven(double(s) * count) * 1000;
  const bool timeValid = !v.values.empty() && v.values.front().TimeStamp >= 10;
  if (!timeValid) return;
  std::int64_t viewStart = FloorTo(ToMs(v.values.front().TimeStamp), 60'000);
  if (v.first == 0) viewStart -= std::int64_t(s) * 1000;
  const std::int64_t firstTick = v.block ? v.startMs : RoundFirstTick(viewStart, spacing);
  VStringFormat centreTop = l.noWrap;
  centreTop.horizontal = StringAlign::Centre;
  const std::int64_t firstValueMs = ToMs(v.values.front().TimeStamp);
  double lastRight = -1e9;
  for (int k = 0; k < 100000; ++k) {
    const std::int64_t t = firstTick + k * spacing;
    const double x = plot.left() + v.offset * v.px + double(t - firstValueMs) / 1000.0 / s * v.px;
    if (x > plot.right()) break;
    if (x < plot.left()) continue;
    gr.drawLine(l.gridPen, {x, clip.top() + 12 * sf}, {x, plot.bottom()});
    const QString text = TimeLabel(t, false);
    const double lw = gr.measureString(text, l.font, {}, l.noWrap).width();
    if (lastRight < x - 0.6 * lw && x + lw / 2 <= clip.right()) {
      gr.drawString(text, l.font, QPointF(x, clip.top() + 5 * sf - l.textH / 2), centreTop, {label});
      lastRight = x + lw / 2;
    }
  }
}

// The traces on paper: one point per column with the column's maxima; where the Leq of a block starts
// again from silence it first drops to the bottom.
struct PaperTraces {
  QVector<QPointF> leq, leqK, peak;
};

PaperTraces MakePaperTraces(const GraphView& v, const Scale& sc, const QRectF& plot) {
  PaperTraces tr;
  const double xBase = plot.left() + v.offset * v.px;
  const bool drops = v.interval && !v.leqFull;
  double prevLeq = 0, prevX = 0;
  auto emitColumn = [&](int column, const ColumnMax& m) {
    const double mLeq = m.leq, mLeqK = m.leqK, mPeak = m.peak;
    const double x = xBase + column;
    if (drops && !tr.leq.isEmpty() && mLeq < prevLeq) {
      tr.leq.append({prevX, sc.y(0)});
      tr.leq.append({x, sc.y(0)});
    }
    tr.leq.append({x, sc.y(mLeq)});
    tr.leqK.append({x, sc.y(mLeqK)});
    tr.peak.append({x, sc.y(mPeak)});
    prevLeq = mLeq;
    prevX = x;
  };
  ForEachColumn(v.values, v.px, v.columns, emitColumn);
  return tr;
}

// The traces clipped to the plot; a single value is a dot.
void PaintPaperTraces(DrawSurface& gr, const QRectF& plot, const PaperTraces& tr, const TraceStyle& style,
                      Shown shown) {
  gr.setClip(plot);
  const double tw = style.width;
  auto trace = [&](bool on, const QVector<QPointF>& pts, const QColor& colour, DashStyle dash) {
    if (!on || pts.isEmpty()) return;
    if (tr.peak.size() == 1) {
      gr.fillRectangle({colour}, QRectF(pts.back().x() - tw / 2, pts.back().y() - tw / 2, tw, tw));
      return;
    }
    gr.drawLines({colour, tw, dash}, pts);
  };
  trace(shown.leqK, tr.leqK, style.leqK, style.leqKDash);
  trace(shown.peak, tr.peak, style.peak, style.peakDash);
  trace(shown.leq, tr.leq, style.leq, DashStyle::Solid);
  gr.resetClip();
}

// The legend under the plot: each quantity by its label as the screen names it, with the line as its
// trace is drawn.
void PaintPaperLegend(DrawSurface& gr, const PaperLayout& l, double sf, record::TDaten& d, int langId,
                      const TraceStyle& style, Shown shown, const QColor& label) {
  double lx = l.plot.left();
  const double ly = l.plot.bottom() + 3 * sf + l.textH / 2;
  auto legend = [&](bool on, const QString& text, const QColor& colour, DashStyle dash) {
    if (!on) return;
    gr.drawLine({colour, style.width, dash}, {lx, ly}, {lx + 30 * sf, ly});
    VStringFormat leftCentre = l.noWrap;
    leftCentre.line = StringAlign::Centre;
    gr.drawString(text, l.font, QPointF(lx + 35 * sf, ly), leftCentre, {l.paper ? QColor(Qt::black) : label});
    lx += 35 * sf + gr.measureString(text, l.font, {}, l.noWrap).width() + 10 * sf;
  };
  legend(shown.leqK, d.GetLEQKLabel(langId), style.leqK, style.leqKDash);
  legend(shown.leq, d.GetLEQLabel(langId), style.leq, DashStyle::Solid);
  legend(shown.peak, d.GetPeakLabel(langId), style.peak, style.peakDash);
}

}  // namespace

// ---- report path --------------------------------------------------------------------------------------

bool TLeqGrafik::DrawGraph(DrawSurface& gr, record::TDaten* daten, int langId, double dpiSf, bool useAnt,
                           bool highSpeed, bool showPk, bool showK, bool showL, bool drawAll) {
  if (gr.visibleClipBounds().width() <= 50) return false;
  try {
    return DrawDirect(gr, daten, langId, dpiSf, useAnt, highSpeed, showPk, showK, showL, drawAll);
  } catch (...) {
    return false;
  }
}

bool TLeqGrafik::DrawDirect(DrawSurface& gr, record::TDaten* daten, int langId, double dpiSf, bool useAnt,
                            bool highSpeed, bool showPk, bool showK, bool showL, bool drawAll) {
  if (!daten) return false;
  int expected = 0;
  if (!oneDraw.compare_exchange_strong(expected, 1)) return false;
  bool ok = false;
  try {
    ok = drawReport(gr, *daten, langId, dpiSf > 0 ? dpiSf : 1.0, useAnt, highSpeed, showPk, showK, showL, drawAll);
  } catch (const std::exception&) {
    ok = false;
  }
  oneDraw = 0;
  return ok;
}

bool TLeqGrafik::drawReport(DrawSurface& gr, record::TDaten& d, int langId, double sf, bool useAnt, bool highSpeed,
                            bool showPk, bool showK, bool showL, bool drawAll) {
  const QRectF clip = gr.visibleClipBounds();
  gr.setSmoothing(!highSpeed);
  gr.setTextGridFit(!highSpeed);
  const bool paper = cBack32 == QColor(Qt::white);
  if (!paper) gr.fillRectangle({cBack32}, clip);
  const PaperLayout l = LayOutPaper(gr, d, clip, sf, cLabel, paper);
  if (l.plot.isNull()) return false;
  if (paper) gr.drawRectangle(l.gridPen, clip.adjusted(0.5 * sf, 0.5 * sf, -0.5 * sf, -0.5 * sf));

  GraphView v = ReadRaster(d, useLeqBlock, drawAll);
  const Scale sc = MakeScale(d, l.plot.top(), l.plot.bottom());
  chooseReportValues(d, std::max(1, int(l.plot.width())), useAnt, drawAll, v);
  PaintPaperGrid(gr, l, sc, cLabel);
  PaintPaperTicks(gr, l, clip, v, drawAll, sf, cLabel);
  // The Leq limit.
  const double yLimit = sc.y(d.GetMaxLEQ());
  if (yLimit > l.plot.top() && yLimit < l.plot.bottom())
    gr.drawLine({QColor(255, 0, 0, 120), sf, DashStyle::Solid}, {l.plot.left(), yLimit}, {l.plot.right(), yLimit});

  const TraceStyle style{cPeak, cLEQK, cLEQ, cLEQP, masterTraceWidth * sf, peakDash, leqKDash};
  const Shown shown{showPk, showK, false, showL};
  PaintPaperTraces(gr, l.plot, MakePaperTraces(v, sc, l.plot), style, shown);
  PaintPaperLegend(gr, l, sf, d, langId, style, shown, cLabel);
  gr.drawRectangle({Qt::black, 2 * sf, DashStyle::Solid}, l.plot);
  return true;
}

// Which values: all of them squeezed into the width, the newest block across the width (from its
// start), or one value per unit from the scroll position, the newest ones when `useAnt` asks for them
// (the position then follows).
void TLeqGrafik::chooseReportValues(record::TDaten& d, int w, bool useAnt, bool drawAll, GraphView& v) {
  const int n = v.total;
  const int s = v.seconds;
  v.values = n > 0 ? d.GetWerte(0) : std::vector<TSaveIT6>{};
  if (drawAll) {
    v.px = n > 0 ? double(w) / n : 1.0;
    v.columns = v.px > 1 ? n : w;
  } else if (v.block) {
    const std::int64_t blockMs = std::int64_t(v.blockLen) * 1000;
    const std::int64_t start = ToMs(d.GetStartTime());
    const std::int64_t aligned = FloorTo(FloorTo(start, 60'000), std::max<std::int64_t>(1, blockMs / 60'000) * 60'000);
    const std::int64_t newest = v.values.empty() ? start : ToMs(v.values.back().TimeStamp);
    v.startMs = aligned + FloorTo(std::max<std::int64_t>(0, newest - aligned - 1), blockMs);
    v.first = 0;
    for (int i = n - 1; i >= 0; --i)
      if (ToMs(v.values[std::size_t(i)].TimeStamp) <= v.startMs) {
        v.first = std::min(n - 1, i + 1);
        break;
      }
    if (v.first == 0) v.offset = double(RoundEven((start - v.startMs) / 1000.0 / s));
    v.px = double(w) / std::max<long long>(1, RoundEven(double(v.blockLen) / s));
    v.columns = n - v.first;
  } else if (n > w) {
    const int ant = antPos.load();
    v.first = useAnt || ant < 0 ? n - w : std::min(ant, n - w);
    SetAntPos(v.first);
    v.columns = w;
  } else {
    v.columns = n;
  }
  if (v.first > 0)
    v.values.erase(v.values.begin(), v.values.begin() + std::min<std::size_t>(std::size_t(v.first), v.values.size()));
}

}  // namespace draw
