/*
 * Lays out and paints the printed calibration-log list. `layout` measures each entry with fonts
 * set on the painter and gives it a page and a top. `paint` repeats that layout and the page
 * geometry on the same painter, draws the head of page 0, and from then on calls `newPage` and
 * redraws the head whenever a slot's page differs from the current one, before drawing the entry.
 * The helpers leave fonts set on the painter, and callers rely on this: `paintHead` draws the
 * title with the font that `titleRect` has just chosen.
 */
#include "ui/calibration/cal_list_print.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "record/cal_log.h"
#include "record/wall_clock.h"
#include "texts/dates.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace ui {

namespace {

// The page is laid out for an A4 sheet 4961 pixels wide at 600 dpi; the head's fonts grow and shrink
// with the width of the sheet (not with the printer's resolution, which point sizes follow anyway).
constexpr double kReferenceWidth = 4961.0, kReferenceDpi = 600.0;

// Sheet width in reference pixels, corrected by the device's dpi: a 4961-pixel page at 600 dpi and
// a 2480-pixel page at 300 dpi both give about 1.0. With no device the reference dpi is used, and
// the dpi is clamped to 1 so it can never divide by zero.
double headScale(QPainter& p, const QRect& page) {
  const int dpi = p.device() ? p.device()->logicalDpiX() : int(kReferenceDpi);
  return page.width() / kReferenceWidth * kReferenceDpi / std::max(1, dpi);
}
constexpr int kWrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The size is clamped to at least 1 point, so a small sheet cannot produce a zero or negative
// size.
QFont listFont(double points, bool bold = false) {
  QFont f(QStringLiteral("Verdana"));
  f.setPointSizeF(std::max(1.0, points));
  f.setBold(bold);
  return f;
}

// x0..x3 are the left edges of the four columns and r is the right edge of the last one. calRight
// ends the calibrator text 1% of the width before the remark column at x3.
struct Columns {
  int x0, x1, x2, x3, r, calRight;
};

// For a page 4961 wide with its left edge at 0: x0 496, x1 1091, x2 1687, x3 3076, r 4465,
// calRight 3026.
Columns columns(const QRect& page) {
  const double w = page.width();
  const int left = page.left() + int(std::lround(0.1 * w));
  return {left,
          left + int(std::lround(0.12 * w)),
          left + int(std::lround(0.24 * w)),
          left + int(std::lround(0.52 * w)),
          page.left() + int(std::lround(0.9 * w)),
          left + int(std::lround(0.51 * w))};
}

// An empty text adds no height. The box is very tall so the measured height is never clipped, and
// its width is kept at least 1.
int wrappedHeight(QPainter& p, int width, const QString& text) {
  if (text.isEmpty()) return 0;
  return p.boundingRect(QRect(0, 0, std::max(1, width), 100000), kWrap, text).height();
}

}  // namespace

// The log is held by reference, so it has to outlive this object.
CalListPrint::CalListPrint(const record::TCalLog& log, std::vector<int> ids, int filter, int langId)
    : log_(log), ids_(std::move(ids)), filter_(filter), lang_(langId) {}

// The checks filter and the calibrations filter each have their own title; any other filter gets
// the general caption.
QString CalListPrint::title() const {
  const int id = filter_ == record::kCalFilterChecks         ? texts::id::kVerificationList
                 : filter_ == record::kCalFilterCalibrations ? texts::id::kCalibrationList
                                                             : texts::id::kCalLogListCaption;
  return texts::MainText(id, lang_);
}

QRect CalListPrint::titleRect(QPainter& p, const QRect& page) const {
  // The title keeps to the width of the columns: its size comes down (to half) until it fits there,
  // and a title still too long wraps instead of running to the edge of the sheet.
  const double s = headScale(p, page);
  const Columns c = columns(page);
  const int width = c.r - c.x0;
  double points = 20 * s;
  p.setFont(listFont(points, true));
  // Each pass shrinks the font by 5% while the single-line width is too wide. Because the test
  // comes before each shrink, it stops after at most 14 shrinks, at about 9.8·s points.
  while (points > 10 * s && p.boundingRect(QRect(), 0, title()).width() > width) {
    points *= 0.95;
    p.setFont(listFont(points, true));
  }
  // The title's top sits 7% of the page height below the top of the page.
  const int titleTop = page.top() + int(std::lround(0.07 * page.height()));
  // The height is measured wrapped, with the font the loop left on the painter, so a title that
  // still does not fit gets more lines.
  const int height = p.boundingRect(QRect(0, 0, width, 100000), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title()).height();
  return QRect(c.x0, titleTop, width, height);
}

// Entries stop at 90% of the page height. The line height is 1.1 times a 10-point sample that has
// both ascenders and descenders, and the gap is 30% of a line. The captions start one line below
// the title; the entries start 2·(2l+g) lower. For example, with l = 100 and g = 30 that is 460,
// which leaves 160 below the three caption rows.
CalListPage CalListPrint::geometry(QPainter& p, const QRect& page) const {
  CalListPage g;
  g.area = page;
  g.bottom = page.top() + int(std::lround(0.9 * page.height()));
  p.setFont(listFont(10));
  g.line = int(std::lround(1.1 * p.boundingRect(QRect(), 0, QStringLiteral("AgmjpT")).height()));
  g.gap = int(std::lround(0.3 * g.line));
  const int headTop = titleRect(p, page).bottom() + 1 + g.line;
  g.firstTop = headTop + 2 * (2 * g.line + g.gap);
  return g;
}

// The height is the taller of the wrapped calibrator text and the wrapped remark, plus the kind
// line when one is drawn. It is never less than the three fixed rows (four with the kind line).
// For example, with l = 100, the kind line and texts 250 high: max(400, 350) = 400.
int CalListPrint::entryHeight(QPainter& p, const CalListPage& g, int id) const {
  const Columns c = columns(g.area);
  const bool kindLine = filter_ == record::kCalFilterAll;
  p.setFont(listFont(10));
  const int texts = std::max(wrappedHeight(p, c.calRight - c.x2, log_.GetEntryCalStr(id)),
                             wrappedHeight(p, c.r - c.x3, log_.GetEntryRemark(id)));
  return std::max((kindLine ? 4 : 3) * g.line, (kindLine ? g.line : 0) + texts);
}

std::vector<CalListSlot> CalListPrint::layout(QPainter& p, const QRect& page) const {
  const CalListPage g = geometry(p, page);
  std::vector<CalListSlot> out;
  int pageNo = 0, y = g.firstTop;
  for (int id : ids_) {
    CalListSlot slot{id, pageNo, y, entryHeight(p, g, id)};
    // An entry that would run past the lowest line starts the next page (unless it is alone on one).
    if (slot.top + slot.height > g.bottom && slot.top > g.firstTop) {
      slot.page = ++pageNo;
      slot.top = g.firstTop;
    }
    out.push_back(slot);
    // The next entry starts one gap below this one, on whichever page this one landed.
    y = slot.top + slot.height + g.gap;
  }
  return out;
}

// `titleRect` sets the title font on the painter, and the drawText right after it uses that font.
void CalListPrint::paintHead(QPainter& p, const CalListPage& g, int pageNo, engine::TDateTime printedAt) const {
  const QRect& page = g.area;
  const double s = headScale(p, page);
  const Columns c = columns(page);
  p.setPen(Qt::black);
  // The title, centred over the columns.
  const QRect titleBox = titleRect(p, page);
  p.drawText(titleBox, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title());
  // The foot: when it was printed and the page, with a rule along its top.
  p.setFont(listFont(10 * s));
  // The foot reads: print time • page label and 1-based page number.
  const QString foot = texts::dateTimeText(record::wallClock(printedAt), lang_) + QStringLiteral(" \u2022 ") +
                       texts::MainText(texts::id::kPage, lang_) + QString::number(pageNo + 1);
  // The foot hangs below the bottom line and is right-aligned; the rule covers only the width of
  // the foot text.
  const QRect footBox = p.boundingRect(QRect(c.x0, g.bottom, c.r - c.x0, page.height()), Qt::AlignRight | Qt::AlignTop, foot);
  p.drawText(footBox, Qt::AlignRight | Qt::AlignTop, foot);
  p.drawLine(footBox.left(), g.bottom, footBox.right(), g.bottom);
  // The column captions in three lines.
  p.setFont(listFont(10, true));
  // The captions start one line below the title, in three rows per column, lined up with the rows
  // of `paintEntry`.
  const int y = titleBox.bottom() + g.line;
  const int l = g.line;
  p.drawText(c.x0, y, c.x1 - c.x0, l, Qt::AlignLeft | Qt::AlignTop, texts::MainText(texts::id::kTime, lang_));
  p.drawText(c.x0, y + l, c.x1 - c.x0, l, Qt::AlignLeft | Qt::AlignTop, texts::MainText(texts::id::kDate, lang_));
  p.drawText(c.x0, y + 2 * l, c.x1 - c.x0, l, Qt::AlignLeft | Qt::AlignTop,
             texts::MainText(texts::id::kPointInTime, lang_));
  p.drawText(c.x1, y, c.x2 - c.x1, l, Qt::AlignLeft | Qt::AlignTop, texts::MainText(texts::id::kCalLogReference, lang_));
  p.drawText(c.x1, y + l, c.x2 - c.x1, l, Qt::AlignLeft | Qt::AlignTop,
             QStringLiteral("\u0394:") + texts::MainText(texts::id::kCalLogPrevious, lang_));
  p.drawText(c.x2, y + 2 * l, c.x3 - c.x2, l, Qt::AlignLeft | Qt::AlignTop, texts::MainText(texts::id::kCalibrator, lang_));
  p.drawText(c.x3, y + 2 * l, c.r - c.x3, l, Qt::AlignLeft | Qt::AlignTop, texts::MainText(texts::id::kRemark, lang_));
}

void CalListPrint::paintEntry(QPainter& p, const CalListPage& g, const CalListSlot& slot) const {
  const Columns c = columns(g.area);
  const int l = g.line, id = slot.id;
  int y = slot.top;
  p.setPen(Qt::black);
  // The kind line is drawn only when no filter narrows the list; GetEntryIsOff chooses between
  // verification and calibration.
  if (filter_ == record::kCalFilterAll) {
    p.setFont(listFont(10, true));
    p.drawText(c.x0, y, c.r - c.x0, l, Qt::AlignLeft | Qt::AlignTop,
               texts::MainText(log_.GetEntryIsOff(id) ? texts::id::kVerification : texts::id::kCalibration, lang_));
    y += l;
  }
  const QDateTime t = record::wallClock(log_.GetEntryDateTime(id));
  p.setFont(listFont(10));
  p.drawText(c.x0, y, c.x1 - c.x0, l, Qt::AlignLeft | Qt::AlignTop, texts::timeText(t.time()));
  p.drawText(c.x0, y + l, c.x1 - c.x0, l, Qt::AlignLeft | Qt::AlignTop, texts::dateText(t.date(), lang_));
  p.drawText(c.x0, y + 2 * l, c.x1 - c.x0, l, Qt::AlignLeft | Qt::AlignTop,
             texts::MainText(log_.GetEntryIsPre(id) ? texts::id::kCalOnStart : texts::id::kCalOnEnd, lang_));
  // An entry without a previous value shows "---" in the delta row.
  const double delta = log_.GetDelta(id);
  p.drawText(c.x1, y + l, c.x2 - c.x1, l, Qt::AlignLeft | Qt::AlignTop,
             delta == record::TCalLog::kNoDelta ? QStringLiteral("---")
                                                : texts::numberText(delta, 2, lang_) + QStringLiteral(" dB"));
  // The wrap boxes have the same widths and 10-point font that `entryHeight` used to measure the
  // text.
  p.drawText(QRect(c.x2, y, c.calRight - c.x2, slot.height), kWrap, log_.GetEntryCalStr(id));
  p.drawText(QRect(c.x3, y, c.r - c.x3, slot.height), kWrap, log_.GetEntryRemark(id));
  p.setFont(listFont(10, true));
  // The value is drawn in bold in the first row of the second column, above the delta.
  p.drawText(c.x1, y, c.x2 - c.x1, l, Qt::AlignLeft | Qt::AlignTop,
             texts::numberText(log_.GetEntryVal(id), 2, lang_) + QStringLiteral(" dB"));
  // A pen of width 0 draws a cosmetic line of one device pixel.
  p.setPen(QPen(Qt::black, 0));
  // The separator runs through the middle of the gap below the entry.
  const int rule = slot.top + slot.height + g.gap / 2;
  p.drawLine(c.x0, rule, c.r, rule);
}

// `layout` and `geometry` are measured on the same painter, so the page positions agree with the
// drawing. Page 0's head is always painted, so an empty list still returns 1. An empty `newPage`
// is skipped.
int CalListPrint::paint(QPainter& p, const QRect& page, engine::TDateTime printedAt,
                        const std::function<void()>& newPage) const {
  const std::vector<CalListSlot> placed = layout(p, page);
  const CalListPage g = geometry(p, page);
  int current = 0;
  paintHead(p, g, current, printedAt);
  for (const CalListSlot& slot : placed) {
    if (slot.page != current) {
      if (newPage) newPage();
      current = slot.page;
      paintHead(p, g, current, printedAt);
    }
    paintEntry(p, g, slot);
  }
  return current + 1;
}

}  // namespace ui
