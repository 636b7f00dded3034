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

// The list on its pages: columns, rows, the open exceedance frame and the page breaks.
struct TAuswertung::ValueList {
  enum Col { kTime, kLeqK, kLeq, kPeak, kClip };

  ValueList(TAuswertung& a, Run& run, const VFont& fontNormal, const VFont& fontBold, bool isMarkMax);
  // The time column, then short Leq, Leq and peak as chosen, then the clipping column.
  void chooseColumns(bool bwLeq, bool bwLeqk, bool bwPeak);
  void print();

  void startListPage();
  void layoutColumns();
  void dateRow(const engine::TSaveIT6& v);
  void valueRow(const engine::TSaveIT6& v);
  bool breakAfter(int i, long long day) const;
  void closeMark();
  QRectF cellRect(std::size_t c) const;
  void endOfList();
  QString widestTimeText() const;
  static long long dayOf(double t) { return roundedDaySecond(t).day; }

  TAuswertung& a;
  Run& run;
  draw::DrawSurface& g;
  record::TDaten& d;
  const int lang;
  const QLocale loc;
  const int nks;
  const VFont& fontNormal;
  const VFont& fontBold;
  // Headings and dates in bold, the many values in the regular face so the table stays readable.
  const VFont& valueFont;
  const bool isMarkMax;
  const draw::VBrush shade{QColor(0, 0, 0, 15)};
  const draw::VPen pen{Qt::black, Run::kTablePen};
  VStringFormat cellRight, cellLeft, cellCentre;
  std::vector<Col> cols;
  std::vector<QString> heads;
  const ExceedanceRule rule;
  const std::vector<engine::TSaveIT6> values;
  const ZonedTimes zones;
  ZonedTimes::Walk times;
  // The widest time the column may have to hold: with the zone when the record spans a change.
  const QString widestTime;

  QRectF line;                // table line of the current page
  std::vector<double> right;  // right edges of the columns
  double rowH = 0, y = 0;
  int printed = 0;      // rows printed on this page
  double markTop = -1;  // top of the open exceedance frame
  double bottom = 0;    // where a page of the list ends
};

TAuswertung::ValueList::ValueList(TAuswertung& a, Run& run, const VFont& fontNormal, const VFont& fontBold,
                                  bool isMarkMax)
    : a(a),
      run(run),
      g(*run.surface),
      d(*run.d),
      lang(run.lang),
      loc(a.numberLocale(run.lang)),
      nks(d.GetNKS()),
      fontNormal(fontNormal),
      fontBold(fontBold),
      valueFont(fontNormal),
      isMarkMax(isMarkMax),
      rule(ExceedanceRule::FromRecord(d)),
      values(d.GetWerte(0)),
      zones(d, lang),
      times(zones.walk()),
      widestTime(widestTimeText()) {
  cellRight.horizontal = draw::StringAlign::Far;
  cellRight.line = draw::StringAlign::Centre;
  cellRight.flags = VStringFormat::NoWrap;
  cellLeft = cellRight;
  cellLeft.horizontal = draw::StringAlign::Near;
  cellCentre = cellRight;
  cellCentre.horizontal = draw::StringAlign::Centre;
}

QString TAuswertung::ValueList::widestTimeText() const {
  QString widest = QStringLiteral("00:00:00");
  if (zones.spansChange())
    for (const record::ZoneChange& c : zones.line().changes())
      for (std::int64_t u : {c.utcMs - 1, c.utcMs}) {
        const QString t = QStringLiteral("00:00:00") + zones.zone(u);
        if (t.size() > widest.size()) widest = t;
      }
  return widest;
}

void TAuswertung::ValueList::chooseColumns(bool bwLeq, bool bwLeqk, bool bwPeak) {
  cols = {kTime};
  heads = {texts::MainText(texts::id::kTimeEnd, lang)};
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
  heads.push_back(texts::MainText(texts::id::kClipping, lang));
}

// Columns, each defined by its right edge.
void TAuswertung::ValueList::layoutColumns() {
  const double w = line.width(), x = line.x();
  right.assign(cols.size(), 0);
  // The first column is widened when its heading would stick out of the table on the left.
  right[0] = x + std::max({0.13 * w, g.measureString(heads[0], fontBold, {}, cellRight).width() + 6,
                           g.measureString(widestTime, valueFont, {}, cellRight).width() + 6});
  if (cols.size() < 2) return;
  double widths = 0;
  std::vector<double> hw(cols.size(), 0);
  for (std::size_t c = 1; c < cols.size(); ++c) {
    hw[c] = g.measureString(heads[c], fontBold, {}, cellRight).width();
    widths += hw[c];
  }
  const double gap = (x + 0.97 * w - right[0] - widths) / double(cols.size() - 1);
  for (std::size_t c = 1; c < cols.size(); ++c) right[c] = right[c - 1] + hw[c] + gap;
}

void TAuswertung::ValueList::closeMark() {
  if (markTop >= 0) g.drawRectangle(pen, QRectF(line.x(), markTop, line.width(), y - markTop));
  markTop = -1;
}

QRectF TAuswertung::ValueList::cellRect(std::size_t c) const {
  const double left = c == 0 ? line.x() : right[c - 1];
  return QRectF(left, y, right[c] - left, rowH);
}

// The page frame, the shaded heading row and the note above the footer.
void TAuswertung::ValueList::startListPage() {
  run.frame(a);
  line = run.rl;
  rowH = 0.02 * run.page.height();
  const QRectF head(line.x(), line.y() + 0.01 * run.page.height(), line.width(), rowH);
  g.fillRectangle(shade, head);
  g.drawRectangle(pen, head);
  layoutColumns();
  y = head.y();
  for (std::size_t c = 0; c < cols.size(); ++c)
    g.drawString(heads[c], fontBold, cellRect(c).adjusted(0, 0, c == 0 ? 0 : -2, 0), cellRight, a.bFont);
  y = head.bottom();
  // The note stands above the footer.
  const QString note = texts::MainText(texts::id::kIntervalMaximaNote, lang);
  const double noteH = g.measureString(note, a.fGraph, {}, cellLeft).height();
  g.drawString(note, a.fGraph,
               QRectF(run.page.x() + 0.1 * run.page.width(), run.page.y() + 0.99 * run.page.height() - 2.2 * noteH,
                      0.8 * run.page.width(), noteH + 1),
               cellLeft, a.bFont);
  printed = 0;
}

void TAuswertung::ValueList::dateRow(const engine::TSaveIT6& v) {
  closeMark();
  if (printed % 2 == 1) g.fillRectangle(shade, QRectF(line.x(), y, line.width(), rowH));
  g.drawString(dateText(v.TimeStamp, lang), fontBold, QRectF(line.x() + 2, y, line.width(), rowH), cellLeft, a.bFont);
  y += rowH;
  ++printed;
}

// One value's row; a row above a judged limit opens the exceedance frame or stays in it, any other
// closes it.
void TAuswertung::ValueList::valueRow(const engine::TSaveIT6& v) {
  auto levelCell = [&](double level) { return level > 0 ? levelText(level, nks, loc) : QStringLiteral("---"); };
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
    g.drawString(text, valueFont, cellRect(c).adjusted(0, 0, c == 0 ? 0 : -2, 0), cellRight, a.bFont);
  }
  const bool over = isMarkMax && rule.exceeds(v.leq, v.LeqK, v.Peak);
  if (over && markTop < 0) markTop = y;
  if (!over) closeMark();
  y += rowH;
  ++printed;
}

// Whether the page ends after row i (of day `day`): at the page's end, a row early when a date row
// would come next, and the last ten rows keep room for the end of the list unless only the last
// one is left.
bool TAuswertung::ValueList::breakAfter(int i, long long day) const {
  const int n = int(values.size());
  const bool nextIsLast = i + 2 == n;
  const bool nextNewDate = dayOf(values[std::size_t(i + 1)].TimeStamp) != day;
  if (i >= n - 10) return y > bottom - 5 * rowH && !nextIsLast;
  return y > bottom || (y > bottom - rowH && nextNewDate);
}

// The end of the list and the signature.
void TAuswertung::ValueList::endOfList() {
  y += rowH;
  g.drawString(texts::MainText(texts::id::kEndOfList, lang), fontBold, QRectF(line.x(), y, line.width(), rowH),
               cellCentre, a.bFont);
  const QRectF& p = run.page;
  VStringFormat bottomLeft;
  bottomLeft.line = draw::StringAlign::Far;
  bottomLeft.flags = VStringFormat::NoWrap;
  g.drawString(texts::MainText(texts::id::kPlaceDateSignature, lang), fontNormal,
               QRectF(line.x(), p.y(), line.width(), 0.87 * p.height()), bottomLeft, a.bFont);
  const double sy = p.y() + 0.95 * p.height();
  g.drawLine(draw::VPen{Qt::black, 0.5}, {line.x(), sy}, {line.x() + 0.6 * p.width(), sy});
  const QString signatory = d.GetUnterzeichner();
  if (signatory.size() > 1)
    g.drawString(signatory, fontNormal, QRectF(line.x(), p.y(), line.width(), 0.95 * p.height() - 1), bottomLeft,
                 a.bFont);
}

// Every value as one row, a date row whenever the day changes, a new page where the page ends.
void TAuswertung::ValueList::print() {
  startListPage();
  bottom = std::round(0.9 * (run.page.height() + run.page.y()));
  const int n = int(values.size());
  long long lastDay = std::numeric_limits<long long>::min();
  for (int i = 0; i < n; ++i) {
    const engine::TSaveIT6& v = values[std::size_t(i)];
    const long long day = dayOf(v.TimeStamp);
    if (i == 0 || day != lastDay) {
      dateRow(v);
      lastDay = day;
    }
    valueRow(v);
    if (i + 1 >= n) break;
    if (breakAfter(i, day)) {
      closeMark();
      if (!a.startPage(run, false)) return;
      startListPage();
    }
  }
  closeMark();
  endOfList();
}

void TAuswertung::PrintProtokoll(Run& run, const VFont& FontNormal, const VFont& FontBold, bool isMarkMax,
                                 bool bwLeq, bool bwLeqk, bool bwPeak, bool doNewPage) {
  if (!run.d) return;
  if ((doNewPage || run.pages == 0) && !startPage(run, false)) return;
  ValueList list(*this, run, FontNormal, FontBold, isMarkMax);
  list.chooseColumns(bwLeq, bwLeqk, bwPeak);
  list.print();
}

}  // namespace report
