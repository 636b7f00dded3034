#pragma once
// The printed list of the calibration log: a head on every page (title by filter, column captions,
// the print time and page number at the foot), then one block per entry, newest first. The layout is
// computed apart from the painting so that page breaks can be checked without a printer.

#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "engine/clock.h"

class QPainter;

namespace record {
class TCalLog;
}

namespace ui {

// Where one entry lands: its page (from 0) and its top and height in device pixels.
struct CalListSlot {
  int id = -1;
  int page = 0;
  int top = 0;
  int height = 0;
};

struct CalListPage {
  QRect area;       // W x H of the page in device pixels
  int bottom = 0;   // B: the lowest line an entry may reach
  int firstTop = 0; // where the entries start below the head
  int line = 0;     // l
  int gap = 0;      // g
};

class CalListPrint {
 public:
  // `ids`: the entries to print, newest first; `filter` decides the title and whether each entry
  // carries its kind line.
  CalListPrint(const record::TCalLog& log, std::vector<int> ids, int filter, int langId);

  // Lays the entries out for a page of `page` pixels painted with `p` (fonts measured on it).
  std::vector<CalListSlot> layout(QPainter& p, const QRect& page) const;
  // Paints every page; `newPage` is called between pages. Returns the number of pages.
  int paint(QPainter& p, const QRect& page, engine::TDateTime printedAt, const std::function<void()>& newPage) const;
  QString title() const;
  // Where the title stands on `page`, with its font set on `p`: inside the columns' width.
  QRect titleRect(QPainter& p, const QRect& page) const;

 private:
  CalListPage geometry(QPainter& p, const QRect& page) const;
  int entryHeight(QPainter& p, const CalListPage& g, int id) const;
  void paintHead(QPainter& p, const CalListPage& g, int pageNo, engine::TDateTime printedAt) const;
  void paintEntry(QPainter& p, const CalListPage& g, const CalListSlot& slot) const;

  const record::TCalLog& log_;
  std::vector<int> ids_;
  int filter_;
  int lang_;
};

}  // namespace ui
