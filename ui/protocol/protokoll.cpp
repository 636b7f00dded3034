/*
 * Shows one measurement record in a main window with three stacked pages: the text report, a table
 * of single values beside an overview strip with navigation buttons, and a graph. SingleValueModel
 * turns the record's values into table rows and puts a bold date row in front of each new day.
 * TProtokoll holds the record in pdaten and replaces it only after a load has worked.
 * PrepareViewData then rebuilds the menus, the text, the list and the graph. Navigation works on
 * value indices, not rows: FirstRow and SetFirstRow convert between the two through the model. The
 * overview box and the graph redraw from the same record.
 */
#include "ui/protocol/protokoll.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "draw/leq_grafik.h"
#include "draw/palette.h"
#include "record/wall_clock.h"
#include "record/zone_line.h"
#include "report/auswertung.h"
#include "texts/dates.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/dialog_style.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"
#include "ui/protocol/time_select.h"

namespace ui {

namespace id = texts::id;
using texts::MainText;

namespace {

// Red used for the list's mark bar, for marked cells and for the overview's mark strip.
const QColor kMarkRed(220, 0, 0);

// --- single-value list -------------------------------------------------------------------------------

// A marked row carries a red bar at its left edge; odd rows are shaded.
class MarkDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Paints the normal cell first, then draws the bar on top, so the bar is never hidden by the
  // alternating row shading.
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyledItemDelegate::paint(p, option, index);
    // Qt::UserRole returns the row's mark bits, and any nonzero set counts as marked. Date rows
    // return an empty variant, which converts to 0, so they get no bar.
    if (index.column() == 0 && index.data(Qt::UserRole).toUInt() != 0)
      p->fillRect(QRect(option.rect.left(), option.rect.top(), 5, option.rect.height()), kMarkRed);
  }
};

// The overview of the whole measurement beside the list: highest levels per column, limit lines,
// marked stretches underlined; a click or a drag on it moves the list there.
class OverviewBox : public QWidget {
 public:
  // Keeps the viewer so that each paint reads the current record, model and top row; nothing is
  // cached here.
  OverviewBox(TProtokoll* viewer, QWidget* parent) : QWidget(parent), viewer_(viewer) {
    const double s = DisplayScale(parent);
    setFixedHeight(Scaled(130, s));
    setMinimumWidth(Scaled(200, s));
    setToolTip(MainText(id::kOverviewHint));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const draw::TPalette& pal = draw::Palette();
    p.fillRect(rect(), pal.PanelFill);
    const record::TDaten& d = viewer_->daten();
    const auto& values = viewer_->model().Values();
    // The lowest scaled 20 pixels are kept for the position strip that shows where the list
    // stands.
    const int boxH = height() - Scaled(20, DisplayScale(this));
    const int w = width();
    // One column per value where the values do not fill the width, else one per pixel.
    const auto cols = report::BuildOverview(values, viewer_->model().Marks(),
                                            std::min(w, static_cast<int>(values.size())));
    // With three columns or fewer the curves are skipped and only the position strip is drawn.
    if (cols.size() > 3) {
      // Maps 0 to 150 dB onto the box height, with 150 at the top. Example: boxH 110 gives scaleY
      // of about 0.733, so 75 dB is drawn at y 55 and values above 150 stay at y 0.
      const double scaleY = boxH / 150.0;
      auto y = [&](double level) { return (150.0 - std::clamp(level, 0.0, 150.0)) * scaleY; };
      // Example: 400 pixels over 2000 values gives 400 columns, so step is 1. With 120 values
      // there are 120 columns, so step is about 3.33.
      const double step = double(w) / cols.size();
      // The first judged level is drawn as a filled orange area down to the box bottom. The other
      // two levels are drawn as lines.
      if (d.ForceProt(0)) {
        QPolygonF area;
        area << QPointF(0, boxH);
        for (std::size_t i = 0; i < cols.size(); ++i) area << QPointF(i * step, y(cols[i].leq));
        area << QPointF(w, boxH);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 165, 0));
        p.drawPolygon(area);
      }
      struct Trace {
        bool judged;
        // A member pointer lets the one loop below read either the leqK field or the peak field of
        // each column.
        double report::OverviewColumn::*level;
        QColor colour;
      } traces[] = {{d.ForceProt(1), &report::OverviewColumn::leqK, QColor(0, 127, 0)},
                    {d.ForceProt(2), &report::OverviewColumn::peak, QColor(0, 0, 255)}};
      for (const Trace& t : traces) {
        if (!t.judged) continue;
        QPolygonF poly;
        for (std::size_t i = 0; i < cols.size(); ++i) poly << QPointF(i * step, y(cols[i].*t.level));
        p.setPen(QPen(t.colour, 1));
        p.drawPolyline(poly);
      }
      const struct {
        bool judged;
        int limit;
      } limits[] = {{d.ForceProt(0), d.GetMaxLEQ()}, {d.ForceProt(1), d.GetMaxLeqK()}, {d.ForceProt(2), d.GetMaxPeak()}};
      p.setPen(QPen(pal.TextColor, 1, Qt::DotLine));
      for (const auto& l : limits)
        if (l.judged) p.drawLine(QPointF(0, y(l.limit)), QPointF(w, y(l.limit)));
      const int barH = Scaled(10, DisplayScale(this));
      for (std::size_t i = 0; i < cols.size(); ++i)
        if (cols[i].marks) p.fillRect(QRectF(i * step, boxH - barH, std::max(1.0, step), barH), kMarkRed);
      const int lang = texts::CurrentLangId();
      p.setFont(PanelFont(7, DisplayScale(this)));
      p.setPen(pal.TextColor);
      p.drawText(QRect(0, 0, w - 4, boxH - barH), Qt::AlignRight | Qt::AlignBottom, d.GetLEQLabel(lang));
      p.setPen(QColor(0, 0, 255));
      p.drawText(QRect(4, 0, w, boxH), Qt::AlignLeft | Qt::AlignTop, d.GetPeakLabel(lang));
      p.setPen(QColor(0, 127, 0));
      p.drawText(QRect(0, 0, w - 4, boxH), Qt::AlignRight | Qt::AlignTop, d.GetLEQKLabel(lang));
    }
    // The strip below: where the list stands.
    const int stripTop = boxH;
    p.setPen(pal.TextColor);
    p.drawLine(0, stripTop + 4, w, stripTop + 4);
    if (!values.empty()) {
      // The triangle sits at the top value's share of the width. Example: top value 500 of 2000 on
      // 400 pixels gives x 100.
      const double x = double(viewer_->FirstRow()) * w / values.size();
      QPolygonF tri;
      tri << QPointF(x, stripTop + 5) << QPointF(x - 6, height() - 1) << QPointF(x + 6, height() - 1);
      p.setBrush(pal.AccentColor);
      p.drawPolygon(tri);
    }
  }
  // A press moves the list at once; moves without the left button held are ignored.
  void mousePressEvent(QMouseEvent* e) override { Move(e->position().x()); }
  void mouseMoveEvent(QMouseEvent* e) override {
    if (e->buttons() & Qt::LeftButton) Move(e->position().x());
  }

 private:
  // Turns a pixel into a value index. Example: width 400 and 2000 values give 5 values per pixel,
  // so x 100 gives 500. SetFirstRow clamps the result.
  void Move(double x) {
    const int n = viewer_->model().ValueCount();
    if (n == 0 || width() <= 0) return;
    // An empty record or a zero width returns early, which also keeps the division here from using
    // zero.
    viewer_->SetFirstRow(static_cast<int>(std::lround(x / (double(width()) / n))));
  }
  TProtokoll* viewer_;
};

// The graph page's drawing area: the viewer's picture of the level history.
class GraphBox : public QWidget {
 public:
  // Painting is passed to the callback, so the viewer decides how the graph image is made and when
  // it is refreshed.
  explicit GraphBox(std::function<void(QPainter&, const QRect&)> paint, QWidget* parent)
      : QWidget(parent), paint_(std::move(paint)) {
    // Takes keyboard focus so that the viewer's event filter receives the arrow and page keys
    // meant for the graph.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(300, 200);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paint_(p, rect());
  }

 private:
  std::function<void(QPainter&, const QRect&)> paint_;
};

// Decimals outside 0 to 3 are clamped. The number is formatted in the current language and gets a
// " dB" unit.
QString Level(double v, int decimals) {
  return texts::numberText(v, std::clamp(decimals, 0, 3), texts::CurrentLangId()) + QStringLiteral(" dB");
}

}  // namespace

// --- model -------------------------------------------------------------------------------------------

void SingleValueModel::Reset(std::vector<engine::TSaveIT6> values, std::vector<std::uint32_t> marks, int decimals,
                             bool leq, bool leqK, bool peak, const QStringList& labels, std::vector<QString> zones) {
  // Everything is replaced inside begin/endResetModel, so the views never read a half-built
  // mapping.
  beginResetModel();
  values_ = std::move(values);
  zones_ = std::move(zones);
  // Zones may be empty, which happens when the time zone does not change. Resizing fills the list
  // with empty suffixes, so every value has one.
  zones_.resize(values_.size());
  marks_ = std::move(marks);
  decimals_ = decimals;
  labels_ = labels;
  // Id and time columns are always present, as is the clip column. The three level columns appear
  // only when switched on, in fixed order.
  columns_ = {kId, kTime};
  if (leq) columns_.push_back(kLeq);
  if (leqK) columns_.push_back(kLeqK);
  if (peak) columns_.push_back(kPeak);
  columns_.push_back(kClip);
  rowToValue_.clear();
  // valueToRow_ maps each value to its table row, and rowToValue_ maps each row back to a value.
  valueToRow_.assign(values_.size(), 0);
  rowToValue_.reserve(values_.size() + 4);
  QDate last;
  for (std::size_t i = 0; i < values_.size(); ++i) {
    // A day changes rarely; its date is looked up only when the time stamp crosses a whole day.
    const QDate day = record::wallClock(values_[i].TimeStamp).date();
    if (day != last) {
      // A date row stores -(i+1), where i is the first value of that day, so it can be told apart
      // from the value rows. Example: values 0 to 2 on one day and value 3 on the next give rows
      // [-1, 0, 1, 2, -4, 3] and valueToRow [1, 2, 3, 5].
      rowToValue_.push_back(-static_cast<int>(i) - 1);
      last = day;
    }
    valueToRow_[i] = static_cast<int>(rowToValue_.size());
    rowToValue_.push_back(static_cast<int>(i));
  }
  endResetModel();
}

// The model is a flat table, so a valid parent has no children.
int SingleValueModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rowToValue_.size());
}
int SingleValueModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// Out-of-range rows give -1. A date row gives the first value of its day, so in the example above
// row 4 gives value 3.
int SingleValueModel::ValueOfRow(int row) const {
  if (row < 0 || row >= static_cast<int>(rowToValue_.size())) return -1;
  const int v = rowToValue_[static_cast<std::size_t>(row)];
  return v >= 0 ? v : -v - 1;
}
// Clamps the value index, so callers may pass any number. An empty model answers row 0.
int SingleValueModel::RowOfValue(int value) const {
  if (values_.empty()) return 0;
  value = std::clamp(value, 0, static_cast<int>(values_.size()) - 1);
  // The date row above the first value of a day is shown with it.
  const int row = valueToRow_[static_cast<std::size_t>(value)];
  // With rows [-1, 0, 1, 2, -4, 3], value 3 gives row 4, its date row, while value 1 gives row 2,
  // because the row above it holds a value.
  return row > 0 && rowToValue_[static_cast<std::size_t>(row - 1)] < 0 ? row - 1 : row;
}

QVariant SingleValueModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= static_cast<int>(rowToValue_.size())) return {};
  const int raw = rowToValue_[static_cast<std::size_t>(index.row())];
  const int column = columns_[static_cast<std::size_t>(index.column())];
  // Date rows show only the day in the time column and are bold in every column.
  if (raw < 0) {
    if (role == Qt::DisplayRole && column == kTime)
      return texts::dateText(record::wallClock(values_[static_cast<std::size_t>(-raw - 1)].TimeStamp).date(),
                             texts::CurrentLangId());
    if (role == Qt::FontRole) {
      QFont f;
      f.setBold(true);
      return f;
    }
    return {};
  }
  const engine::TSaveIT6& v = values_[static_cast<std::size_t>(raw)];
  const std::uint32_t m = marks_[static_cast<std::size_t>(raw)];
  switch (role) {
    case Qt::DisplayRole:
      switch (column) {
        // The id is padded with zeros to six digits, so 42 shows as 000042.
        case kId: return QStringLiteral("%1").arg(v.id, 6, 10, QLatin1Char('0'));
        // The zone suffix is empty unless the record crosses a change of time zone.
        case kTime: return texts::timeText(record::wallClock(v.TimeStamp).time()) + zones_[static_cast<std::size_t>(raw)];
        case kLeq: return Level(v.leq, decimals_);
        case kLeqK: return Level(v.LeqK, decimals_);
        case kPeak: return Level(v.Peak, decimals_);
        case kClip:
          // German uses a decimal comma for clip times, and every other language uses a point.
          return report::ClipTimeText(v.clipCount, texts::CurrentLangId() == texts::kGerman ? QLatin1Char(',')
                                                                                              : QLatin1Char('.'));
      }
      return {};
    case Qt::ForegroundRole: {
      // A cell turns red only if its own column's mark bit is set, so one value can be red in the
      // peak column and plain in the Leq column.
      const bool red = (column == kLeq && (m & report::kMarkLeq)) || (column == kLeqK && (m & report::kMarkLeqK)) ||
                       (column == kPeak && (m & report::kMarkPeak)) || (column == kClip && (m & report::kMarkClip));
      if (red) return QBrush(kMarkRed);
      return {};
    }
    case Qt::TextAlignmentRole:
      // The level and clip columns are right-aligned and the id and time columns are centred. This
      // relies on the column constants being ordered so that every level and clip column compares
      // at least kLeq.
      return column >= kLeq ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant(int(Qt::AlignCenter));
    // Gives the raw mark bits to the delegate, which draws the left bar from them.
    case Qt::UserRole: return m;
  }
  return {};
}

QVariant SingleValueModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
      section >= static_cast<int>(columns_.size()))
    return {};
  switch (columns_[static_cast<std::size_t>(section)]) {
    case kId: return QStringLiteral("ID");
    case kTime: return MainText(id::kTime);
    case kLeq: return labels_.value(0);
    case kLeqK: return labels_.value(1);
    case kPeak: return labels_.value(2);
    case kClip: return MainText(id::kClippingColumn);
  }
  return {};
}

// --- viewer ------------------------------------------------------------------------------------------

TProtokoll::TProtokoll(record::Questions& questions, QWidget* parent)
    : QMainWindow(parent), questions_(questions), pdaten(std::make_unique<record::TDaten>()) {
  // Opens as its own top-level window even when it has a parent.
  setWindowFlag(Qt::Window);
  ApplyDialogStyle(this);
  const double s = DisplayScale(parent);
  grafik_ = std::make_unique<draw::TLeqGrafik>(s);
  grafik_->FollowPalette(true);
  // Page order in the stack is the text report, then the single values, then the graph. SetMode
  // switches between them by widget, not by index.
  stack_ = new QStackedWidget(this);
  MemoProt = new QPlainTextEdit(stack_);
  MemoProt->setObjectName(QStringLiteral("MemoProt"));
  MemoProt->setReadOnly(true);
  // A monospaced font keeps the columns of the text report aligned, and NoWrap keeps long lines
  // unbroken.
  QFont courier(QStringLiteral("Courier"));
  courier.setStyleHint(QFont::Monospace);
  courier.setPointSizeF(10 * s);
  MemoProt->setFont(courier);
  MemoProt->setLineWrapMode(QPlainTextEdit::NoWrap);
  stack_->addWidget(MemoProt);
  BuildValuesPage();
  BuildGraphPage();
  setCentralWidget(stack_);
  // The menus must exist before Retranslate, which sets every menu's and action's text.
  BuildMenus();
  Retranslate();
  resize(Scaled(1000, s), Scaled(700, s));
  // Starts on the text report, which also sets the matching menu check and enables the right
  // menus.
  SetMode(kModeText);
}

TProtokoll::~TProtokoll() = default;

void TProtokoll::BuildValuesPage() {
  valuesPage_ = new QWidget(stack_);
  valuesPage_->setObjectName(QStringLiteral("page"));
  auto* h = new QHBoxLayout(valuesPage_);
  list_ = new QTableView(valuesPage_);
  list_->setObjectName(QStringLiteral("lvEinzelwerte"));
  list_->setModel(&model_);
  // The delegate belongs to the view and is deleted with it.
  list_->setItemDelegate(new MarkDelegate(list_));
  // Without selection the keys and buttons scroll the whole list; the event filter handles the
  // arrow keys.
  list_->setSelectionMode(QAbstractItemView::NoSelection);
  list_->setAlternatingRowColors(true);
  list_->verticalHeader()->hide();
  // Every row is one text line high: the view then never measures rows, however many there are.
  list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // A fixed height lets ListRows work out the rows in view by dividing the viewport height by this
  // value.
  list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 4);
  list_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list_->horizontalHeader()->setStretchLastSection(true);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  list_->setWordWrap(false);
  list_->installEventFilter(this);
  h->addWidget(list_, 3);
  auto* nav = new QVBoxLayout;
  pbInfo = new OverviewBox(this, valuesPage_);
  pbInfo->setObjectName(QStringLiteral("pbInfo"));
  nav->addWidget(pbInfo);
  const double s = DisplayScale(this);
  // Each button keeps its text id as a property, so Retranslate can reset the captions without a
  // separate table.
  const std::pair<Jump, int> texted[] = {{Jump::NextMarked, id::kNextMarkedEntry},
                                         {Jump::PreviousMarked, id::kPreviousMarkedEntry},
                                         {Jump::NextHour, id::kStartOfNextHour},
                                         {Jump::ThisHour, id::kStartOfThisHour},
                                         {Jump::HourLater, id::kOneHourLater},
                                         {Jump::HourEarlier, id::kOneHourEarlier}};
  for (auto [jump, text] : texted) {
    auto* b = new TFlatButton(MainText(text), valuesPage_);
    b->setScale(s);
    b->setProperty("textId", text);
    b->setFocusPolicy(Qt::StrongFocus);
    connect(b, &TFlatButton::clicked, this, [this, jump = jump] { DoJump(jump); });
    navButtons_.push_back(b);
    nav->addWidget(b);
  }
  auto* glyphs = new QHBoxLayout;
  const std::pair<Jump, NavGlyph> glyphed[] = {{Jump::Start, NavGlyph::Start},  {Jump::PageUp, NavGlyph::JumpLeft},
                                               {Jump::RowUp, NavGlyph::Left},   {Jump::RowDown, NavGlyph::Right},
                                               {Jump::PageDown, NavGlyph::JumpRight}, {Jump::End, NavGlyph::End}};
  // Tooltip ids in the same order as the glyph buttons; t steps through both together.
  const int tips[] = {id::kListStart, id::kListPageUp, id::kListRowUp, id::kListRowDown, id::kListPageDown, id::kListEnd};
  int t = 0;
  for (auto [jump, glyph] : glyphed) {
    auto* b = new TNavButton(glyph, valuesPage_);
    b->setProperty("textId", tips[t++]);
    // Holding a step button repeats the step, slowly at first, as a scroll arrow does.
    connect(b, &TNavButton::clicked, this, [this, jump = jump] { DoJump(jump); });
    if (jump == Jump::RowUp || jump == Jump::RowDown || jump == Jump::PageUp || jump == Jump::PageDown) {
      // The timer is a child of its button and is deleted with it. The event filter starts it on
      // press and stops it on release or hide.
      auto* repeat = new QTimer(b);
      connect(repeat, &QTimer::timeout, this, [this, repeat, jump = jump] {
        DoJump(jump);
        const int count = repeat->property("count").toInt() + 1;
        repeat->setProperty("count", count);
        // After the 500 ms start delay the step repeats every 125 ms for the first 14 steps, then
        // every 65 ms.
        repeat->setInterval(count < 15 ? 125 : 65);
      });
      b->installEventFilter(this);
      // The event filter finds the timer through this property; buttons without it do not repeat.
      b->setProperty("repeatTimer", QVariant::fromValue(static_cast<QObject*>(repeat)));
    }
    listButtons_.push_back(b);
    glyphs->addWidget(b);
  }
  nav->addLayout(glyphs);
  nav->addStretch(1);
  h->addLayout(nav, 2);
  stack_->addWidget(valuesPage_);
  // The overview's triangle follows every scroll, whether it comes from the wheel, the scroll bar
  // or a jump.
  connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, pbInfo, [this] { pbInfo->update(); });
}

void TProtokoll::BuildGraphPage() {
  graphPage_ = new QWidget(stack_);
  graphPage_->setObjectName(QStringLiteral("page"));
  auto* v = new QVBoxLayout(graphPage_);
  graphBox_ = new GraphBox(
      [this](QPainter& p, const QRect& r) {
        // A resize invalidates the cached image, so it is redrawn at the new size before it is
        // painted.
        if (graphImage_.size() != r.size()) RepaintGraph();
        p.drawImage(r.topLeft(), graphImage_);
      },
      graphPage_);
  graphBox_->setObjectName(QStringLiteral("pbGrafik"));
  // Key and wheel events on the graph reach TProtokoll::eventFilter, which turns them into graph
  // steps.
  graphBox_->installEventFilter(this);
  v->addWidget(graphBox_, 1);
  auto* buttons = new QHBoxLayout;
  // Start, a page back, a step back, a step on, a page on, the end, the whole measurement.
  const NavGlyph glyphs[] = {NavGlyph::Start, NavGlyph::JumpLeft, NavGlyph::Left, NavGlyph::Right,
                             NavGlyph::JumpRight, NavGlyph::End, NavGlyph::All};
  buttons->addStretch(1);
  // The loop index is the GraphStep code: 0 start, 1 page back, 2 step back, 3 step on, 4 page on,
  // 5 end, 6 whole measurement.
  for (int i = 0; i < 7; ++i) {
    auto* b = new TNavButton(glyphs[i], graphPage_);
    connect(b, &TNavButton::clicked, this, [this, i] { GraphStep(i); });
    graphButtons_.push_back(b);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);
  v->addLayout(buttons);
  stack_->addWidget(graphPage_);
}

void TProtokoll::BuildMenus() {
  Datei1 = menuBar()->addMenu(QString());
  DIN159055Laden1 = Datei1->addAction(QString(), this, [this] { DoFileSelect(); });
  // Amending, CSV export and printing are only announced through signals; whoever is connected
  // does the work.
  aProtData = Datei1->addAction(QString(), this, [this] { emit amendRequested(); });
  aCSVEinzelwerte = Datei1->addAction(QString(), this, [this] { emit csvRequested(); });
  aPrintProt = Datei1->addAction(QString(), this, [this] { emit printRequested(false); });
  aPrintProt->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  pmPPrintDirekt = Datei1->addAction(QString(), this, [this] { emit printRequested(true); });
  // Direct print stays hidden until UpdateMenus finds a printer name and printing is allowed.
  pmPPrintDirekt->setVisible(false);
  Datei1->addSeparator();
  Fensterschlieen1 = Datei1->addAction(QString(), this, [this] { close(); });
  Anzeige1 = menuBar()->addMenu(QString());
  auto* views = new QActionGroup(this);
  Informationen1 = Anzeige1->addAction(QString(), this, [this] { SetMode(kModeText); });
  aEinzelwerte = Anzeige1->addAction(QString(), this, [this] { SetMode(kModeValues); });
  Grafik1 = Anzeige1->addAction(QString(), this, [this] { SetMode(kModeGraph); });
  // The action group makes the three views exclusive; SetMode sets the check when the view is
  // changed in code.
  for (QAction* a : {Informationen1, aEinzelwerte, Grafik1}) {
    a->setCheckable(true);
    views->addAction(a);
  }
  Optionen1 = menuBar()->addMenu(QString());
  Obergrenze1 = Optionen1->addMenu(QString());
  auto* tops = new QActionGroup(this);
  // Each top value is kept as action data, so PrepareViewData can check the entry that matches the
  // record.
  for (int top : {160, 140, 120, 100, 80}) {
    QAction* a = Obergrenze1->addAction(QStringLiteral("%1 dB").arg(top), this, [this, top] {
      // Changes the display top of the record shown, then redraws the graph at once.
      pdaten->SetGraGap(top);
      RepaintGraph();
    });
    a->setCheckable(true);
    a->setData(top);
    tops->addAction(a);
  }
  Anzeigebereich1 = Optionen1->addMenu(QString());
  auto* ranges = new QActionGroup(this);
  for (int range : {40, 60, 80, 100}) {
    QAction* a = Anzeigebereich1->addAction(QStringLiteral("%1 dB").arg(range), this, [this, range] {
      pdaten->SetGraRange(range);
      RepaintGraph();
    });
    a->setCheckable(true);
    a->setData(range);
    ranges->addAction(a);
  }
  Kurven1 = Optionen1->addMenu(QString());
  Werte1 = Optionen1->addMenu(QString());
  // Pointers to the member flags let one loop build all three trace toggles and all three column
  // toggles.
  bool* curveFlags[3] = {&bkLeq, &bkLeqK, &bkPeak};
  bool* columnFlags[3] = {&bwleq, &bwleqk, &bwPeak};
  for (int i = 0; i < 3; ++i) {
    // Trace toggles only redraw the graph; column toggles rebuild the list model with the new
    // column set.
    curves_[i] = Kurven1->addAction(QString(), this, [this, f = curveFlags[i]](bool on) {
      *f = on;
      RepaintGraph();
    });
    columns_[i] = Werte1->addAction(QString(), this, [this, f = columnFlags[i]](bool on) {
      *f = on;
      RebuildList();
    });
    for (QAction* a : {curves_[i], columns_[i]}) {
      a->setCheckable(true);
      a->setChecked(true);
    }
  }
  mbZeitSuchen = Optionen1->addAction(QString(), this, [this] { PickTime(); });
  // Ctrl+A is added to the window rather than to a menu, so the shortcut works without a visible
  // entry.
  aShowAll = new QAction(this);
  aShowAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
  connect(aShowAll, &QAction::triggered, this, [this] { GraphStep(6); });
  addAction(aShowAll);
  auto* german = new QAction(this);
  german->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  connect(german, &QAction::triggered, this, [this] {
    // A language change is only requested when the language differs, but the texts are refreshed
    // in either case.
    if (texts::CurrentLangId() != texts::kGerman) emit languageRequested(texts::kGerman);
    Retranslate();
  });
  auto* english = new QAction(this);
  english->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  connect(english, &QAction::triggered, this, [this] {
    if (texts::CurrentLangId() != texts::kEnglish) emit languageRequested(texts::kEnglish);
    Retranslate();
  });
  addAction(german);
  addAction(english);
}

void TProtokoll::closeEvent(QCloseEvent* e) {
  QMainWindow::closeEvent(e);
  // closed is emitted only when the close was accepted, so an ignored close leaves listeners
  // unaware of it.
  if (e->isAccepted()) emit closed();
}

void TProtokoll::Retranslate() {
  ApplyDialogStyle(this);
  Datei1->setTitle(MainText(id::kReportMenu));
  DIN159055Laden1->setText(MainText(id::kLoadReport));
  aProtData->setText(MainText(id::kAmendProtocolData));
  aCSVEinzelwerte->setText(MainText(id::kExportCsv));
  aPrintProt->setText(MainText(id::kPrintReport));
  // The caption includes the printer name, so SetDirectPrint calls Retranslate to refresh it.
  pmPPrintDirekt->setText(MainText(id::kDirectPrint) + QStringLiteral(" (") + directPrinter_ + QLatin1Char(')'));
  Fensterschlieen1->setText(MainText(id::kCloseThisWindow));
  Anzeige1->setTitle(MainText(id::kDisplayMenu));
  Informationen1->setText(MainText(id::kOfficialReport));
  aEinzelwerte->setText(MainText(id::kSingleValues));
  Grafik1->setText(MainText(id::kGraphic));
  Optionen1->setTitle(MainText(id::kViewerOptionsMenu));
  Obergrenze1->setTitle(MainText(id::kDisplayTop));
  Anzeigebereich1->setTitle(MainText(id::kDisplayRange));
  Kurven1->setTitle(MainText(id::kTraces));
  Werte1->setTitle(MainText(id::kValuesMenu));
  mbZeitSuchen->setText(MainText(id::kLookForTimestamp));
  const int lang = texts::CurrentLangId();
  // Trace and column entries are named with the record's own level labels in the current language.
  const QString labels[3] = {pdaten->GetLEQLabel(lang), pdaten->GetLEQKLabel(lang), pdaten->GetPeakLabel(lang)};
  for (int i = 0; i < 3; ++i) {
    curves_[i]->setText(labels[i]);
    columns_[i]->setText(labels[i]);
  }
  for (TFlatButton* b : navButtons_) {
    b->setCaption(MainText(b->property("textId").toInt()));
  }
  for (TNavButton* b : listButtons_) b->setToolTip(MainText(b->property("textId").toInt()));
  const int graphTips[] = {id::kListStart, id::kListPageUp, id::kListRowUp, id::kListRowDown, id::kListPageDown,
                           id::kListEnd, id::kShowWholeMeasurement};
  // Seven tooltips for the seven graph buttons, in GraphStep order.
  for (std::size_t i = 0; i < graphButtons_.size(); ++i) graphButtons_[i]->setToolTip(MainText(graphTips[i]));
  pbInfo->setToolTip(MainText(id::kOverviewHint));
  UpdateCaption();
  // The report text and the list are rebuilt only when a file is named or the record has values;
  // PrepareViewData fills them in the remaining case.
  if (!proName.isEmpty() || pdaten->GetWerteAnzahl() > 0) {
    MemoProt->setPlainText(report::TAuswertung().MemoProtokoll(pdaten.get(), lang).join(QLatin1Char('\n')));
    RebuildList();
  }
}

bool TProtokoll::LoadProt(const QString& fileName) {
  // A missing file resets the title, asks through questions_, and returns false with the shown
  // record untouched.
  if (!QFileInfo::exists(fileName)) {
    setWindowTitle(MainText(id::kReportMenu));
    record::MessageQuestion q;
    q.text = MainText(id::kFileNotFound) + QLatin1Char('\n') + fileName;
    q.title = MainText(id::kReportMenu);
    q.right = MainText(id::kOk);
    questions_.ask(q);
    return false;
  }
  // Loaded beside the shown record first: a file that fails, or a wrong password, changes nothing.
  auto fresh = std::make_unique<record::TDaten>();
  // The wait cursor is restored before the result is checked, so it is cleared on failure too.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int r = fresh->LoadFromFile(fileName, record::kLoadFull, &questions_);
  QApplication::restoreOverrideCursor();
  if (r != record::kLoadOk) return false;
  // Only a successful load replaces the record. Any earlier running state is cleared because a
  // loaded file is complete.
  pdaten = std::move(fresh);
  proName = fileName;
  running_ = false;
  PrepareViewData();
  return true;
}

// The record is copied, so later changes to the caller's record do not show here. With no file
// name, amending stays disabled.
bool TProtokoll::LoadProt(const record::TDaten& daten) {
  auto copy = std::make_unique<record::TDaten>();
  daten.CopyTo(*copy);
  pdaten = std::move(copy);
  proName.clear();
  PrepareViewData();
  // Returns whether the copy has values; the view is prepared either way.
  return pdaten->GetWerteAnzahl() > 0;
}

void TProtokoll::ShowAmended(std::unique_ptr<record::TDaten> daten) {
  if (!daten) return;
  // The top value index is saved before the swap and restored afterwards, so the list stays where
  // it was.
  const int first = FirstRow();
  pdaten = std::move(daten);
  running_ = false;
  PrepareViewData();
  SetFirstRow(first);
}

bool TProtokoll::DoFileSelect(const QString& folder) {
  record::FileQuestion q;
  q.title = MainText(id::kLoadReport);
  // An empty folder falls back to the folder of the file shown, if there is one.
  q.folder = folder.isEmpty() && !proName.isEmpty() ? QFileInfo(proName).absolutePath() : folder;
  q.filters = {MainText(id::kReportFileFilter)};
  const auto f = questions_.openFile(q);
  // A cancel or an empty name loads nothing and returns false.
  if (!f || f->isEmpty()) return false;
  return LoadProt(*f);
}

void TProtokoll::SetRunning(bool running) {
  // Running disables printing, amending and the time search.
  running_ = running;
  UpdateMenus();
}

void TProtokoll::PrepareViewData() {
  // The graph shows the whole measurement after loading, within the record's own display limits.
  showAll_ = true;
  // The graph view starts at position 0 with the whole measurement shown.
  grafik_->SetAntPos(0);
  // If the record's top or range is not one of the menu values, no entry is checked.
  for (QAction* a : Obergrenze1->actions()) a->setChecked(a->data().toInt() == pdaten->GetGraGap());
  for (QAction* a : Anzeigebereich1->actions()) a->setChecked(a->data().toInt() == pdaten->GetGraRange());
  Retranslate();
  if (proName.isEmpty() && pdaten->GetWerteAnzahl() == 0) {
    MemoProt->setPlainText(report::TAuswertung().MemoProtokoll(pdaten.get(), texts::CurrentLangId()).join('\n'));
    RebuildList();
  }
  SetFirstRow(0);
  UpdateMenus();
  RepaintGraph();
  // Redraws the page shown, so the text, list or graph appears without waiting for another event.
  stack_->currentWidget()->update();
}

void TProtokoll::RebuildList() {
  // The top value index is kept across the rebuild, so a column toggle or language change does not
  // move the list.
  const int first = FirstRow();
  const int lang = texts::CurrentLangId();
  std::vector<engine::TSaveIT6> values = pdaten->GetWerte();
  std::vector<std::uint32_t> marks = report::BuildMarkList(*pdaten, values);
  std::vector<QString> zones;
  // Zone suffixes are computed only when the record crosses a change of time zone; the cursor
  // walks forward from the start time.
  if (const record::ZoneLine line = record::ZoneLine::of(*pdaten); line.spansChange()) {
    record::ZoneCursor cursor = record::ZoneCursor::fromStart(line, pdaten->GetStartTime());
    for (const engine::TSaveIT6& v : values) zones.push_back(cursor.suffix(v.TimeStamp, lang));
  }
  model_.Reset(std::move(values), std::move(marks), pdaten->GetNKS(), bwleq, bwleqk, bwPeak,
               {pdaten->GetLEQLabel(lang), pdaten->GetLEQKLabel(lang), pdaten->GetPeakLabel(lang)}, std::move(zones));
  SetFirstRow(first);
  pbInfo->update();
}

void TProtokoll::UpdateCaption() {
  QString what = pdaten->GetVeranstaltung();
  if (what.isEmpty()) what = pdaten->GetORT();
  // The caption uses the event name, then the place, then the file name; "---" counts as no entry.
  if (what.isEmpty() || what == QStringLiteral("---")) what = QFileInfo(proName).fileName();
  // With no start time and nothing to name, the plain menu title is used.
  if (pdaten->GetStartTime() <= 0 && what.isEmpty()) {
    setWindowTitle(MainText(id::kReportMenu));
    return;
  }
  setWindowTitle(texts::dateText(record::wallClock(pdaten->GetStartTime()).date(), texts::CurrentLangId()) +
                 QLatin1Char(' ') + what);
}

void TProtokoll::UpdateMenus() {
  // A record without values has CSV export and the time search disabled.
  const bool has = pdaten->GetWerteAnzahl() > 0;
  // Across the end of summer time the end may read earlier than the start: the time measured counts.
  aPrintProt->setEnabled(record::ZoneLine::of(*pdaten).elapsedDays(pdaten->GetStartTime(), pdaten->GetStopTime()) > 0 &&
                         !running_);
  aCSVEinzelwerte->setEnabled(has);
  aProtData->setEnabled(!proName.isEmpty() && !running_);
  mbZeitSuchen->setVisible(!running_);
  // The time search is enabled only on the values page, and hidden entirely while running.
  mbZeitSuchen->setEnabled(has && lastMode == kModeValues);
  pmPPrintDirekt->setVisible(!directPrinter_.isEmpty() && aPrintProt->isEnabled());
  const bool graphOptions = lastMode == kModeGraph;
  // Top, range and traces concern only the graph; the values menu stays enabled on every page.
  for (QMenu* m : {Obergrenze1, Anzeigebereich1, Kurven1}) m->setEnabled(graphOptions);
}

void TProtokoll::SetDirectPrint(const QString& printerName) {
  directPrinter_ = printerName;
  Retranslate();
  UpdateMenus();
}

void TProtokoll::SetMode(int anzeigeMode) {
  // Any mode other than graph or values falls back to the text report.
  lastMode = anzeigeMode == kModeGraph || anzeigeMode == kModeValues ? anzeigeMode : kModeText;
  switch (lastMode) {
    case kModeGraph:
      stack_->setCurrentWidget(graphPage_);
      Grafik1->setChecked(true);
      RepaintGraph();
      graphBox_->setFocus();
      break;
    case kModeValues:
      stack_->setCurrentWidget(valuesPage_);
      aEinzelwerte->setChecked(true);
      list_->setFocus();
      break;
    default:
      stack_->setCurrentWidget(MemoProt);
      Informationen1->setChecked(true);
      MemoProt->setFocus();
  }
  UpdateMenus();
  // Listeners learn the mode after the menus are updated.
  emit modeChanged(lastMode);
}

int TProtokoll::ListRows() const {
  const int h = list_->verticalHeader()->defaultSectionSize();
  // Counts whole rows that fit the viewport, at least 1. Example: 400 pixels at 20 pixels per row
  // gives 20.
  return std::max(1, list_->viewport()->height() / std::max(1, h));
}

int TProtokoll::FirstRow() const {
  if (model_.ValueCount() == 0) return 0;
  // rowAt gives -1 for an empty view, which becomes row 0. A date row at the top yields the first
  // value of its day.
  const int row = std::max(0, list_->rowAt(0));
  return model_.ValueOfRow(row);
}

void TProtokoll::SetFirstRow(int valueIndex) {
  const int n = model_.ValueCount();
  if (n == 0) return;
  // Clamping makes out-of-range targets stop at the first or last value; an empty model leaves the
  // list as it is.
  valueIndex = std::clamp(valueIndex, 0, n - 1);
  const int row = model_.RowOfValue(valueIndex);
  // ScrollPerItem: the scroll bar counts rows, so the row becomes the top row exactly (as far as the
  // list reaches).
  list_->verticalScrollBar()->setValue(row);
  pbInfo->update();
}

// Counts date rows as well, since they take space in the view.
bool TProtokoll::ScrollArrowVisible() const { return model_.rowCount() > ListRows(); }

void TProtokoll::DoJump(Jump j) {
  const int n = model_.ValueCount();
  if (n == 0) return;
  const int first = FirstRow();
  const int rows = ListRows();
  // A zero interval is treated as 1, so the hour steps never divide by zero.
  const int interval = std::max(1, pdaten->GetDrawInterval());
  const QTime at = record::wallClock(model_.Values()[static_cast<std::size_t>(first)].TimeStamp).time();
  // Seconds past the hour of the top value. Example: 14:07:30 gives 450.
  const int pastHour = at.minute() * 60 + at.second();
  int target = first;
  switch (j) {
    case Jump::NextMarked: target = report::NextMarked(model_.Marks(), first); break;
    case Jump::PreviousMarked: target = report::PreviousMarked(model_.Marks(), first); break;
    case Jump::NextHour: target = first + report::StepToNextHour(pastHour, interval); break;
    case Jump::ThisHour: target = first + report::StepToThisHour(pastHour, interval); break;
    case Jump::HourLater: target = first + report::StepOneHour(interval); break;
    case Jump::HourEarlier: target = first - report::StepOneHour(interval); break;
    case Jump::Start: target = 0; break;
    // End puts the last value near the bottom. Example: 100 values and 20 rows give 81, which the
    // clamp may shorten.
    case Jump::End: target = n - rows + 1; break;
    case Jump::RowUp: target = first - 1; break;
    case Jump::RowDown: target = first + 1; break;
    // A page moves rows-1 values, so one row of the old view stays in view. Example: 20 rows move
    // 19 values.
    case Jump::PageUp: target = first - (rows - 1); break;
    case Jump::PageDown: target = first + (rows - 1); break;
  }
  SetFirstRow(target);
}

void TProtokoll::JumpToTime(engine::TDateTime t) {
  // Elapsed days are measured along the zone line, so a time-zone change does not shift the index.
  // Example: 1 hour at a 10 s interval gives value 360.
  const double seconds = record::ZoneLine::of(*pdaten).elapsedDays(pdaten->GetStartTime(), t) * 86400.0;
  SetFirstRow(static_cast<int>(std::lround(seconds / std::max(1, pdaten->GetDrawInterval()))));
}

void TProtokoll::PickTime() {
  // Does nothing while running or with no values.
  if (running_ || model_.ValueCount() == 0) return;
  TTimeSelect picker(pdaten->GetStartTime(), pdaten->GetStopTime(), this);
  // The picker opens at the top value's time.
  picker.SetTimeLatch(model_.Values()[static_cast<std::size_t>(FirstRow())].TimeStamp);
  if (picker.exec() != QDialog::Accepted) return;
  // The jump is shown on the values page, so other pages switch to it first.
  if (lastMode != kModeValues) SetMode(kModeValues);
  JumpToTime(picker.GetTimeLatch());
}

void TProtokoll::RepaintGraph() {
  if (!graphBox_) return;
  const QSize size = graphBox_->size();
  // An empty size (before the page is laid out) skips drawing; the paint callback redraws once the
  // size is known.
  if (size.isEmpty()) return;
  // The image is reallocated only when the size changes; otherwise it is refilled in place.
  if (graphImage_.size() != size) graphImage_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
  graphImage_.fill(draw::Palette().PanelFill);
  // Without values the graph stays an empty panel of the background colour.
  if (pdaten->GetWerteAnzahl() > 0)
    grafik_->DrawDirect(&graphImage_, pdaten.get(), texts::CurrentLangId(), graphImage_.rect(), false, false, bkPeak,
                        bkLeqK, false, bkLeq, showAll_);
  graphBox_->update();
}

void TProtokoll::GraphStep(int which) {
  // Any move ends the whole-measurement view; the last button brings it back.
  showAll_ = which == 6;
  switch (which) {
    case 0: grafik_->SetAntPos(0); break;
    // The page steps pass 300 and the single steps pass 150.
    case 1: grafik_->AntMinus(300); break;
    case 2: grafik_->AntMinus(150); break;
    case 3: grafik_->AntPlus(150); break;
    case 4: grafik_->AntPlus(300); break;
    case 5: grafik_->AntEnd(); break;
    default: break;
  }
  RepaintGraph();
}

void TProtokoll::keyPressEvent(QKeyEvent* e) {
  // In graph mode, Up and Down step the graph on and back, and Page and Home/End follow the
  // buttons. Keys with modifiers pass on.
  if (lastMode == kModeGraph && e->modifiers() == Qt::NoModifier) {
    const std::pair<int, int> keys[] = {{Qt::Key_Up, 3},       {Qt::Key_Down, 2}, {Qt::Key_PageDown, 4},
                                        {Qt::Key_PageUp, 1},   {Qt::Key_End, 5},  {Qt::Key_Home, 0}};
    for (auto [key, step] : keys)
      if (e->key() == key) {
        GraphStep(step);
        return;
      }
  }
  // Escape closes the window on every page.
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QMainWindow::keyPressEvent(e);
}

bool TProtokoll::eventFilter(QObject* o, QEvent* e) {
  // The graph box has the focus, so its keys are handed to the window's key handling. The result
  // reports whether that handling accepted them.
  if (o == graphBox_ && e->type() == QEvent::KeyPress) {
    keyPressEvent(static_cast<QKeyEvent*>(e));
    return e->isAccepted();
  }
  if (o == graphBox_ && e->type() == QEvent::Wheel) {
    // Each 120-unit wheel notch moves the graph by 10 and ends the whole-measurement view.
    const int delta = static_cast<QWheelEvent*>(e)->angleDelta().y();
    showAll_ = false;
    if (delta > 0) grafik_->AntPlus(std::abs(delta) / 12);
    if (delta < 0) grafik_->AntMinus(std::abs(delta) / 12);
    RepaintGraph();
    return true;
  }
  // Keys other than the six listed reach the table unchanged.
  if (o == list_ && e->type() == QEvent::KeyPress) {
    // The keys move the list itself, not a current cell.
    const std::pair<int, Jump> keys[] = {{Qt::Key_Up, Jump::RowUp},       {Qt::Key_Down, Jump::RowDown},
                                         {Qt::Key_PageUp, Jump::PageUp},   {Qt::Key_PageDown, Jump::PageDown},
                                         {Qt::Key_Home, Jump::Start},      {Qt::Key_End, Jump::End}};
    for (auto [key, jump] : keys)
      if (static_cast<QKeyEvent*>(e)->key() == key) {
        DoJump(jump);
        return true;
      }
  }
  // Only buttons with a repeat timer react here. The event is not consumed, so the button still
  // sees its press and release.
  if (auto* timer = qobject_cast<QTimer*>(o->property("repeatTimer").value<QObject*>())) {
    if (e->type() == QEvent::MouseButtonPress) {
      timer->setProperty("count", 0);
      timer->start(500);
    } else if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::Hide) {
      timer->stop();
    }
  }
  return QMainWindow::eventFilter(o, e);
}

// The overview's triangle position depends on the width, so it is redrawn after a resize.
void TProtokoll::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  pbInfo->update();
}

}  // namespace ui
