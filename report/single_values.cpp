// The single-value list of the printed protocol: every stored value of the measurement as one table
// row, a date row whenever the day changes, alternate rows shaded, and each run of rows above a
// judged limit framed.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "record/daten.h"
#include "report/auswertung.h"
#include "report/formats.h"
#include "report/print_run.h"
#include "report/zoned_times.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace report {

using draw::VFont;
using draw::VStringFormat;

void TAuswertung::PrintProtokoll(Run& run, const VFont& FontNormal, const VFont& FontBold, bool isMarkMax,
                                 bool bwLeq, bool bwLeqk, bool bwPeak, bool doNewPage) {
  if (!run.d) return;
  record::TDaten& d = *run.d;
  const int lang = run.lang;
  const QLocale loc = numberLocale(lang);
  const int nks = d.GetNKS();
  auto T = [&](int id) { return texts::MainText(id, lang); };

  if ((doNewPage || run.pages == 0) && !startPage(run, false)) return;
  draw::DrawSurface& g = *run.surface;

  const draw::VBrush shade{QColor(0, 0, 0, 15)};
  const draw::VPen pen{Qt::black, Run::kTablePen};
  VStringFormat cellRight;
  cellRight.horizontal = draw::StringAlign::Far;
  cellRight.line = draw::StringAlign::Centre;
  cellRight.flags = VStringFormat::NoWrap;
  VStringFormat cellLeft = cellRight;
  cellLeft.horizontal = draw::StringAlign::Near;
  VStringFormat cellCentre = cellRight;
  cellCentre.horizontal = draw::StringAlign::Centre;

  // Columns, each defined by its right edge.
  enum Col { kTime, kLeqK, kLeq, kPeak, kClip };
  std::vector<Col> cols{kTime};
  std::vector<QString> heads{T(texts::id::kTimeEnd)};
  if (bwLeqk) {
    cols.push_back(kLeqK);
    heads.push_back(d.GetLEQKLabel(lang));
  }
  if (bwLeq) {
    cols.push_back(kLeq);
    heads.push_back(texts::leqLabel(d.GetFilter(kQuantityLeq), d.GetLEQDauer(), false, lang));
  }
  if (bwPeak) {
    cols.push_back(kPeak);
    heads.push_back(d.GetPeakLabel(lang));
  }
  cols.push_back(kClip);
  heads.push_back(T(texts::id::kClipping));

  // Headings and dates in bold, the many values in the regular face so the table stays readable.
  const VFont& valueFont = FontNormal;
  const ExceedanceRule rule = ExceedanceRule::FromRecord(d);
  const std::vector<engine::TSaveIT6> values = d.GetWerte(0);
  const int n = int(values.size());
  const ZonedTimes zones(d, lang);
  ZonedTimes::Walk times = zones.walk();
  // The widest time the column may have to hold: with the zone when the record spans a change.
  QString widestTime = QStringLiteral("00:00:00");
  if (zones.spansChange())
    for (const record::ZoneChange& c : zones.line().changes())
      for (std::int64_t u : {c.utcMs - 1, c.utcMs}) {
        const QString t = QStringLiteral("00:00:00") + zones.zone(u);
        if (t.size() > widestTime.size()) widestTime = t;
      }

  QRectF line;           // table line of the current page
  std::vector<double> right;  // right edges of the columns
  double rowH = 0, y = 0;
  int printed = 0;       // rows printed on this page
  double markTop = -1;   // top of the open exceedance frame

  auto layoutColumns = [&]() {
    const double w = line.width(), x = line.x();
    right.assign(cols.size(), 0);
    // The first column is widened when its heading would stick out of the table on the left.
    right[0] = x + std::max({0.13 * w, g.measureString(heads[0], FontBold, {}, cellRight).width() + 6,
                             g.measureString(widestTime, valueFont, {}, cellRight).width() + 6});
    if (cols.size() < 2) return;
    double widths = 0;
    std::vector<double> hw(cols.size(), 0);
    for (std::size_t c = 1; c < cols.size(); ++c) {
      hw[c] = g.measureString(heads[c], FontBold, {}, cellRight).width();
      widths += hw[c];
    }
    const double gap = (x + 0.97 * w - right[0] - widths) / double(cols.size() - 1);
    for (std::size_t c = 1; c < cols.size(); ++c) right[c] = right[c - 1] + hw[c] + gap;
  };
  auto closeMark = [&]() {
    if (markTop >= 0) g.drawRectangle(pen, QRectF(line.x(), markTop, line.width(), y - markTop));
    markTop = -1;
  };
  auto cellRect = [&](std::size_t c) {
    const double left = c == 0 ? line.x() : right[c - 1];
    return QRectF(left, y, right[c] - left, rowH);
  };
  auto startListPage = [&]() {
    run.frame(*this);
    line = run.rl;
    rowH = 0.02 * run.page.height();
    const QRectF head(line.x(), line.y() + 0.01 * run.page.height(), line.width(), rowH);
    g.fillRectangle(shade, head);
    g.drawRectangle(pen, head);
    layoutColumns();
    y = head.y();
    for (std::size_t c = 0; c < cols.size(); ++c)
      g.drawString(heads[c], FontBold, cellRect(c).adjusted(0, 0, c == 0 ? 0 : -2, 0), cellRight, bFont);
    y = head.bottom();
    // The note stands above the footer.
    const double noteH = g.measureString(T(texts::id::kIntervalMaximaNote), fGraph, {}, cellLeft).height();
    g.drawString(T(texts::id::kIntervalMaximaNote), fGraph,
                 QRectF(run.page.x() + 0.1 * run.page.width(), run.page.y() + 0.99 * run.page.height() - 2.2 * noteH,
                        0.8 * run.page.width(), noteH + 1),
                 cellLeft, bFont);
    printed = 0;
  };

  startListPage();
  const double B = std::round(0.9 * (run.page.height() + run.page.y()));
  auto levelCell = [&](double v) { return v > 0 ? levelText(v, nks, loc) : QStringLiteral("---"); };
  auto dayOf = [](double t) { return roundedDaySecond(t).day; };

  long long lastDay = std::numeric_limits<long long>::min();
  for (int i = 0; i < n; ++i) {
    const engine::TSaveIT6& v = values[std::size_t(i)];
    const long long day = dayOf(v.TimeStamp);
    if (i == 0 || day != lastDay) {
      closeMark();
      if (printed % 2 == 1) g.fillRectangle(shade, QRectF(line.x(), y, line.width(), rowH));
      g.drawString(dateText(v.TimeStamp, lang), FontBold, QRectF(line.x() + 2, y, line.width(), rowH), cellLeft,
                   bFont);
      y += rowH;
      ++printed;
      lastDay = day;
    }
    if (printed % 2 == 1) g.fillRectangle(shade, QRectF(line.x(), y, line.width(), rowH));
    for (std::size_t c = 0; c < cols.size(); ++c) {
      QString text;
      switch (cols[c]) {
        case kTime: text = times.hms(v.TimeStamp); break;
        case kLeqK: text = levelCell(v.LeqK); break;
        case kLeq: text = levelCell(v.leq); break;
        case kPeak: text = levelCell(v.Peak); break;
        case kClip: text = clippingText(v.clipCount, loc); break;
      }
      g.drawString(text, valueFont, cellRect(c).adjusted(0, 0, c == 0 ? 0 : -2, 0), cellRight, bFont);
    }
    const bool over = isMarkMax && rule.exceeds(v.leq, v.LeqK, v.Peak);
    if (over && markTop < 0) markTop = y;
    if (!over) closeMark();
    y += rowH;
    ++printed;

    if (i + 1 >= n) break;
    const bool nextIsLast = i + 2 == n;
    const bool nextNewDate = dayOf(values[std::size_t(i + 1)].TimeStamp) != day;
    bool breakNow;
    if (i >= n - 10) breakNow = y > B - 5 * rowH && !nextIsLast;
    else breakNow = y > B || (y > B - rowH && nextNewDate);
    if (breakNow) {
      closeMark();
      if (!startPage(run, false)) return;
      startListPage();
    }
  }
  closeMark();

  // End of the list and the signature.
  y += rowH;
  g.drawString(T(texts::id::kEndOfList), FontBold, QRectF(line.x(), y, line.width(), rowH), cellCentre, bFont);
  const QRectF& p = run.page;
  VStringFormat bottomLeft;
  bottomLeft.line = draw::StringAlign::Far;
  bottomLeft.flags = VStringFormat::NoWrap;
  g.drawString(T(texts::id::kPlaceDateSignature), FontNormal, QRectF(line.x(), p.y(), line.width(), 0.87 * p.height()), bottomLeft, bFont);
  const double sy = p.y() + 0.95 * p.height();
  g.drawLine(draw::VPen{Qt::black, 0.5}, {line.x(), sy}, {line.x() + 0.6 * p.width(), sy});
  const QString signatory = d.GetUnterzeichner();
  if (signatory.size() > 1)
    g.drawString(signatory, FontNormal, QRectF(line.x(), p.y(), line.width(), 0.95 * p.height() - 1), bottomLeft,
                 bFont);
}

}  // namespace report
