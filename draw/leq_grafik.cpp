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
  const int n = d.GetWerteAnzahl();
  const QRectF plot(target.left() + deltaL, target.top() + deltaT, std::max(1, target.width() - deltaL),
                    std::max(1, target.height() - deltaT));
  const int w = int(plot.width());

  QPainter p(&buffer);
  p.setRenderHint(QPainter::Antialiasing, !highSpeed);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  p.fillRect(target, pal.ScreenBackground);
  RoundedBox(p, plot.adjusted(0.5, 0.5, -0.5, -0.5), pal.CornerRadius, pal.PanelFill);

  int s = d.GetDrawInterval();
  if (s < 1) s = 60;
  const bool interval = d.GetIsInterval();
  const bool leqFull = d.IsLeqFull();
  const int blockLen = d.GetLEQDauer();
  const bool block = useLeqBlock && interval && !drawAll && !leqFull && blockLen > 0;
  {
    std::lock_guard lock(csPos);
    intervalIntern = s;
    blockIntern = block;
    drawRange = w;
    xOffsetPoints = int(plot.left());
    blockSizeIntern = leqFull ? -1 : blockLen;
  }

  const Scale sc = MakeScale(d, plot.top(), plot.bottom());

  // Marks: the bands above the limits, or just the Leq-limit line.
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

  // Which values: start index h, columns c, pixels per value px, first column offset o.
  int h = 0, c = 0;
  double px = 1.0, o = 0.0;
  std::int64_t viewStart = ToMs(d.GetStartTime());
  bool viewFromValue = false;
  double blockStartLeq = 0;
  bool blockWithHistory = false;
  const int ant = antPos.load();
  std::vector<TSaveIT6> values;
  if (drawAll) {
    px = n > 0 ? double(w) / n : 1.0;
    h = 0;
    c = px > 1 ? n : w;
    viewFromValue = n > 0;
  } else if (block) {
    const std::int64_t blockMs = std::int64_t(blockLen) * 1000;
    const int nb = d.GetNumBlocks();
    TBlockDaten7 last;
    if (nb > 0 && d.GetBlock(nb - 1, last)) {
      viewStart = FloorTo(ToMs(last.ende), 60'000);
      values = d.GetWerte(0);
      h = 0;
      for (int i = n - 1; i >= 0; --i)
        if (ToMs(values[std::size_t(i)].TimeStamp) <= viewStart) {
          h = i;
          break;
        }
      if (!values.empty()) blockStartLeq = values[std::size_t(h)].leq;
      blockWithHistory = true;
    } else {
      const std::int64_t start = ToMs(d.GetStartTime());
      const std::int64_t blockMin = std::max<std::int64_t>(1, blockMs / 60'000);
      viewStart = FloorTo(FloorTo(start, 60'000), blockMin * 60'000);
      h = 0;
      o = double(RoundEven((start - viewStart) / 1000.0 / s));
    }
    const long long perBlock = std::max<long long>(1, RoundEven(double(blockLen) / s));
    px = double(w) / perBlock;
    c = n - h;
  } else {
    px = 1.0;
    if (n > w) {
      h = (ant == -1 || ant == -2) ? n - w : std::min(std::max(0, ant), n - w);
      c = w;
    } else {
      h = 0;
      c = n;
    }
    viewFromValue = n >= 2;
  }
  if (values.empty() && n > 0) values = d.GetWerte(h);
  else if (!values.empty() && h > 0) values.erase(values.begin(), values.begin() + h);
  if (viewFromValue && !values.empty()) viewStart = ToMs(values.front().TimeStamp);
  if (FromMs(viewStart) < 10) viewStart = ToMs(d.clock().nowLocal());
  {
    std::lock_guard lock(csPos);
    startIntern = FromMs(viewStart);
    faktorIntern = px > 0 ? 1.0 / px : 1.0;
  }

  // Horizontal grid with dB labels.
  const QFont labelFont = LabelFontPx(foHi);
  const QFontMetricsF fm(labelFont);
  p.setFont(labelFont);
  // Grid lines in the label colour, but light enough that the traces stay in front.
  const QColor gridColour = WithAlpha(cLabel, 70);
  const QStringList gridLabels = GridLabels(int(sc.gap), sc.range);
  const int step = GridStepDb(sc.range);
  for (int k = 0; k < gridLabels.size(); ++k) {
    const double y = plot.top() + (k + 0.5) * step * sc.ppd;
    p.fillRect(QRectF(plot.left() + 1, std::floor(y), plot.width() - 2, 1), gridColour);
    const QString& label = gridLabels[k];
    p.setPen(pal.TextColor);
    p.drawText(QRectF(target.left(), y - fm.height() / 2, plot.left() - target.left() - 2, fm.height()),
               Qt::AlignRight | Qt::AlignVCenter, label);
  }

  // Time ticks.
  const int count0 = TickValueCount(s, px, drawAll || block, block);
  int count = count0;
  while (double(s) * count * px < 60.0 && count < (1 << 29)) count *= 2;
  const std::int64_t tickMs = std::max<long long>(1, RoundEven(double(s) * count)) * 1000;
  std::int64_t firstTick = viewStart;  // the block view starts its ticks at the block start
  if (!block) {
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
      p.setPen(pal.TextColor);
      p.drawText(QRectF(x - lw / 2, target.top() + 1, lw, fm.height()), Qt::AlignCenter, label);
      lastLabelRight = x + lw / 2;
    }
  }

  // Traces: one point per column with the column's maxima.
  Traces tr;
  const double limit = d.GetRealLeqLimit();
  const double pixelsPerPercent = (sc.y(sc.bottomDb) - sc.y(d.GetMaxLEQ())) / 100.0;
  const bool blockDrops = interval && !leqFull;
  const double xBase = plot.left() + o * px;
  double prevLeq = 0, prevX = 0;
  bool havePrev = false;
  auto emitColumn = [&](int column, const ColumnMax& m) {
    const double mLeq = m.leq, mLeqK = m.leqK, mPeak = m.peak;
    const double x = xBase + column;
    const double yLeq = sc.y(mLeq);
    double yPct = plot.bottom() - 100.0 * std::pow(10.0, (mLeq - limit) / 10.0) * pixelsPerPercent;
    yPct = std::max(0.0, yPct);
    if (!havePrev && blockWithHistory) {
      tr.leq.emplace_back(x, sc.y(blockStartLeq));
      prevLeq = blockStartLeq;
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
  ForEachColumn(values, px, c, emitColumn);

  p.save();
  p.setClipRect(plot.adjusted(1, 1, -1, -1));
  const double tw = std::max<double>(1, RoundEven(masterTraceWidth));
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
  // The stored colours are chosen for one layout (a white peak trace on the dark panel); on screen a
  // colour too close to the panel is drawn darker or lighter so that it stays visible. The stored
  // colour itself is kept.
  const QColor leqK = LegibleOn(cLEQK, pal.PanelFill), pct = LegibleOn(cLEQP, pal.PanelFill);
  const QColor peakColour = LegibleOn(cPeak, pal.PanelFill), leqColour = LegibleOn(cLEQ, pal.PanelFill);
  if (showK) polyline(tr.leqK, leqK, leqKDash);
  if (showP) polyline(tr.pct, pct, DashStyle::Solid);
  if (showPk) polyline(tr.peak, peakColour, peakDash);
  if (showL) polyline(tr.leq, leqColour, DashStyle::Solid);
  p.restore();

  // Legend along the bottom edge.
  double lx = plot.left() + 6 * dpiSf_;
  const double ly = plot.bottom() - 5;
  auto legend = [&](bool shown, const QString& label, const QColor& colour) {
    if (!shown) return;
    // A backing in the panel colour keeps the legend readable over the traces.
    RoundedBox(p, QRectF(lx - 3, plot.bottom() - fm.height() - 3, 35 + fm.horizontalAdvance(label) + 6, fm.height() + 1),
               3, WithAlpha(pal.PanelFill, 210));
    p.fillRect(QRectF(lx, ly - 1, 30, 2), colour);
    p.setPen(colour);
    p.drawText(QPointF(lx + 35, plot.bottom() - fm.descent() - 1), label);
    lx += 35 + fm.horizontalAdvance(label) + 10;
  };
  legend(showK, d.GetLEQKLabel(langId), leqK);
  legend(showL, d.GetLEQLabel(langId), leqColour);
  legend(showP, QStringLiteral("% ") + d.GetLEQLabel(langId), pct);
  legend(showPk, d.GetPeakLabel(langId), peakColour);

  myGraphStatus.status = block ? 1 : (ant == -1 ? 0 : 2);
  myGraphStatus.total = n;
  myGraphStatus.showStart = h;
  myGraphStatus.showEnd = h + c;
  myGraphStatus.bmSize = buffer.width();
  myGraphStatus.bmLeft = deltaL;
  lastStartId = h;
  lastXPos = tr.peak.empty() ? -1 : tr.peak.back().x();
  showFactor = h == 0 ? -1 : (n > 0 ? double(w) / n : -1);
  if (ant == -2) {
    int expected = -2;
    antPos.compare_exchange_strong(expected, std::max(0, n - w));
  }
  ++eli;
  return true;
}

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
  const VFont font{QStringLiteral("VERDANA"), 7, false};
  VStringFormat noWrap;
  noWrap.flags = VStringFormat::NoWrap | VStringFormat::NoClip;
  const QRectF dbSize = gr.measureString(QStringLiteral("140dB"), font, {}, noWrap);
  const double textH = dbSize.height();
  const VPen gridPen{cLabel, 0.5 * sf, DashStyle::Dot};

  const bool paper = cBack32 == QColor(Qt::white);
  if (!paper) gr.fillRectangle({cBack32}, clip);

  // The dB labels stand clear of the plot's frame (drawn 2 units wide on its edge) and of the page
  // border: the widest label plus a gap on either side decides the left margin.
  const QStringList gridLabels = GridLabels(int(MakeScale(d, 0, 1).gap), MakeScale(d, 0, 1).range);
  double labelW = dbSize.width();
  for (const QString& l : gridLabels) labelW = std::max(labelW, gr.measureString(l, font, {}, noWrap).width());
  const double labelGap = 4 * sf;
  const double left = clip.left() + 3 * sf + labelW + labelGap;
  const double width = clip.right() - sf - left;
  const double top = clip.top() + 12 * sf + textH / 2;
  const double bottom = clip.bottom() - textH - 6 * sf;
  if (width <= 10 || bottom - top <= 10) return false;
  const QRectF plot(left, top, width, bottom - top);
  if (paper) gr.drawRectangle(gridPen, clip.adjusted(0.5 * sf, 0.5 * sf, -0.5 * sf, -0.5 * sf));

  const int n = d.GetWerteAnzahl();
  int s = d.GetDrawInterval();
  if (s < 1) s = 60;
  const bool interval = d.GetIsInterval();
  const bool leqFull = d.IsLeqFull();
  const int blockLen = d.GetLEQDauer();
  const bool block = useLeqBlock && interval && !leqFull && !drawAll && blockLen > 0;
  const Scale sc = MakeScale(d, plot.top(), plot.bottom());
  const int w = std::max(1, int(width));

  int h = 0, c = 0;
  double px = 1.0, o = 0.0;
  std::int64_t blockStart = 0;
  std::vector<TSaveIT6> values = n > 0 ? d.GetWerte(0) : std::vector<TSaveIT6>{};
  if (drawAll) {
    px = n > 0 ? double(w) / n : 1.0;
    c = px > 1 ? n : w;
  } else if (block) {
    const std::int64_t blockMs = std::int64_t(blockLen) * 1000;
    const std::int64_t start = ToMs(d.GetStartTime());
    const std::int64_t aligned = FloorTo(FloorTo(start, 60'000), std::max<std::int64_t>(1, blockMs / 60'000) * 60'000);
    const std::int64_t newest = values.empty() ? start : ToMs(values.back().TimeStamp);
    blockStart = aligned + FloorTo(std::max<std::int64_t>(0, newest - aligned - 1), blockMs);
    h = 0;
    for (int i = n - 1; i >= 0; --i)
      if (ToMs(values[std::size_t(i)].TimeStamp) <= blockStart) {
        h = std::min(n - 1, i + 1);
        break;
      }
    if (h == 0) o = double(RoundEven((start - blockStart) / 1000.0 / s));
    px = double(w) / std::max<long long>(1, RoundEven(double(blockLen) / s));
    c = n - h;
  } else if (n > w) {
    const int ant = antPos.load();
    h = useAnt || ant < 0 ? n - w : std::min(ant, n - w);
    SetAntPos(h);
    c = w;
  } else {
    c = n;
  }
  if (h > 0) values.erase(values.begin(), values.begin() + std::min<std::size_t>(std::size_t(h), values.size()));

  // dB grid.
  const int step = GridStepDb(sc.range);
  VStringFormat rightCentre = noWrap;
  rightCentre.horizontal = StringAlign::Far;
  rightCentre.line = StringAlign::Centre;
  for (int k = 0; k < gridLabels.size(); ++k) {
    const double y = plot.top() + (k + 0.5) * step * sc.ppd;
    gr.drawLine(gridPen, {plot.left(), y}, {plot.right(), y});
    gr.drawString(gridLabels[k], font, QPointF(plot.left() - labelGap, y), rightCentre,
                  {paper ? QColor(Qt::black) : cLabel});
  }

  // Time ticks on round times.
  int count = TickValueCount(s, px, drawAll || block, false);
  while (double(s) * count < 60.0 && count < (1 << 29)) count *= 2;
  const std::int64_t spacing = RoundEven(double(s) * count) * 1000;
  const bool timeValid = !values.empty() && values.front().TimeStamp >= 10;
  std::int64_t viewStart = 0, firstTick = 0;
  if (timeValid) {
    viewStart = FloorTo(ToMs(values.front().TimeStamp), 60'000);
    if (h == 0) viewStart -= std::int64_t(s) * 1000;
    const std::int64_t end = viewStart + spacing;
    auto inside = [&](std::int64_t t) { return t > viewStart && t < end; };
    const std::int64_t hour = FloorTo(viewStart, 3'600'000);
    firstTick = FloorTo(viewStart + 59'999, 60'000);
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
    if (block) firstTick = blockStart;
  }
  VStringFormat centreTop = noWrap;
  centreTop.horizontal = StringAlign::Centre;
  const std::int64_t firstValueMs = values.empty() ? 0 : ToMs(values.front().TimeStamp);
  if (timeValid) {
    double lastRight = -1e9;
    for (int k = 0; k < 100000; ++k) {
      const std::int64_t t = firstTick + k * spacing;
      const double x = plot.left() + o * px + double(t - firstValueMs) / 1000.0 / s * px;
      if (x > plot.right()) break;
      if (x < plot.left()) continue;
      gr.drawLine(gridPen, {x, clip.top() + 12 * sf}, {x, plot.bottom()});
      const QString label = TimeLabel(t, false);
      const double lw = gr.measureString(label, font, {}, noWrap).width();
      if (lastRight < x - 0.6 * lw && x + lw / 2 <= clip.right()) {
        gr.drawString(label, font, QPointF(x, clip.top() + 5 * sf - textH / 2), centreTop, {cLabel});
        lastRight = x + lw / 2;
      }
    }
  }

  // The Leq limit.
  const double yLimit = sc.y(d.GetMaxLEQ());
  if (yLimit > plot.top() && yLimit < plot.bottom())
    gr.drawLine({QColor(255, 0, 0, 120), sf, DashStyle::Solid}, {plot.left(), yLimit}, {plot.right(), yLimit});

  // Traces.
  QVector<QPointF> leq, leqK, peak;

  const double xBase = plot.left() + o * px;
  const bool drops = interval && !leqFull;
  double prevLeq = 0, prevX = 0;
  auto emitColumn = [&](int column, const ColumnMax& m) {
    const double mLeq = m.leq, mLeqK = m.leqK, mPeak = m.peak;
    const double x = xBase + column;
    if (drops && !leq.isEmpty() && mLeq < prevLeq) {
      leq.append({prevX, sc.y(0)});
      leq.append({x, sc.y(0)});
    }
    leq.append({x, sc.y(mLeq)});
    leqK.append({x, sc.y(mLeqK)});
    peak.append({x, sc.y(mPeak)});
    prevLeq = mLeq;
    prevX = x;
  };
  ForEachColumn(values, px, c, emitColumn);
  gr.setClip(plot);
  const double tw = masterTraceWidth * sf;
  auto trace = [&](bool shown, const QVector<QPointF>& pts, const QColor& colour, DashStyle dash) {
    if (!shown || pts.isEmpty()) return;
    if (peak.size() == 1) {
      gr.fillRectangle({colour}, QRectF(pts.back().x() - tw / 2, pts.back().y() - tw / 2, tw, tw));
      return;
    }
    gr.drawLines({colour, tw, dash}, pts);
  };
  trace(showK, leqK, cLEQK, leqKDash);
  trace(showPk, peak, cPeak, peakDash);
  trace(showL, leq, cLEQ, DashStyle::Solid);
  gr.resetClip();

  // Legend under the plot.
  double lx = plot.left();
  const double ly = plot.bottom() + 3 * sf + textH / 2;
  // Each quantity by its label as the screen names it, with the line as its trace is drawn.
  auto legend = [&](bool shown, const QString& label, const QColor& colour, DashStyle dash) {
    if (!shown) return;
    gr.drawLine({colour, tw, dash}, {lx, ly}, {lx + 30 * sf, ly});
    VStringFormat leftCentre = noWrap;
    leftCentre.line = StringAlign::Centre;
    gr.drawString(label, font, QPointF(lx + 35 * sf, ly), leftCentre, {paper ? QColor(Qt::black) : cLabel});
    lx += 35 * sf + gr.measureString(label, font, {}, noWrap).width() + 10 * sf;
  };
  legend(showK, d.GetLEQKLabel(langId), cLEQK, leqKDash);
  legend(showL, d.GetLEQLabel(langId), cLEQ, DashStyle::Solid);
  legend(showPk, d.GetPeakLabel(langId), cPeak, peakDash);

  gr.drawRectangle({Qt::black, 2 * sf, DashStyle::Solid}, plot);
  return true;
}

}  // namespace draw
