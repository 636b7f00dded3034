// The main window's panels: what repaints when, slot hit areas, the level meter's segments, and a
// rendering of the panels in both layouts for a look.
#include <cmath>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "draw/palette.h"
#include "record/daten.h"
#include "texts/texts.h"
#include "ui/main/panels.h"

namespace {

int argc_ = 1;
char arg0_[] = "ui_panels_tests";
char* argv_[] = {arg0_, nullptr};

class Panels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QApplication::instance()) new QApplication(argc_, argv_);
  }
};

ui::SlotContent Content(const QString& value, int state, const QString& caption, double progress = -1) {
  ui::SlotContent c;
  c.info.mainText = value;
  c.info.unitText = " dB(A)";
  c.info.brushId = state;
  c.info.caption = caption;
  c.progress = progress;
  return c;
}

TEST_F(Panels, SlotsRepaintOnlyOnChangeAndBlinkOnEveryRepaint) {
  ui::TDisplayPanel top(ui::TDisplayPanel::Arrangement::Stacked);
  top.resize(800, 500);
  EXPECT_TRUE(top.SetSlots(Content("95.2", 1, "LAeq10s"), Content("93.0", 1, "LAeq30min")));
  EXPECT_FALSE(top.SetSlots(Content("95.2", 1, "LAeq10s"), Content("93.0", 1, "LAeq30min")));
  EXPECT_TRUE(top.SetSlots(Content("95.3", 1, "LAeq10s"), Content("93.0", 1, "LAeq30min")));
  EXPECT_TRUE(top.SetSlots(Content("95.3", 2, "LAeq10s"), Content("93.0", 1, "LAeq30min")));
  // A blinking slot is repainted every time, and each repaint advances the blink phase.
  EXPECT_TRUE(top.SetSlots(Content("98.3", 4, "LAeq10s"), Content("93.0", 1, "LAeq30min")));
  EXPECT_TRUE(top.SetSlots(Content("98.3", 4, "LAeq10s"), Content("93.0", 1, "LAeq30min")));
  const int before = top.BlinkCounter();
  top.Render();
  EXPECT_EQ(top.BlinkCounter(), (before + 1) % 6);
}

TEST_F(Panels, SlotGeometryAndClickAreas) {
  ui::TDisplayPanel top(ui::TDisplayPanel::Arrangement::Stacked);
  top.SetScale(1.0);
  top.resize(1000, 600);
  // Margin 16: two slots of round((600 - 40) / 2) = 280, 16 apart.
  EXPECT_EQ(top.SlotRect(0), QRectF(16, 16, 968, 280));
  EXPECT_EQ(top.SlotRect(1), QRectF(16, 312, 968, 280));
  EXPECT_EQ(top.SlotAt(QPointF(500, 100)), 0);
  EXPECT_EQ(top.SlotAt(QPointF(500, 400)), 1);
  EXPECT_EQ(top.SlotAt(QPointF(500, 300)), -1);  // between 45 % and 55 %
  ui::TDisplayPanel mid(ui::TDisplayPanel::Arrangement::SideBySide);
  mid.SetScale(1.0);
  mid.resize(1000, 144);
  EXPECT_EQ(mid.SlotRect(0), QRectF(16, 8, 476, 128));
  EXPECT_EQ(mid.SlotRect(1), QRectF(508, 8, 476, 128));
  EXPECT_EQ(mid.SlotAt(QPointF(700, 70)), 1);
  EXPECT_EQ(mid.SlotAt(QPointF(500, 70)), -1);
  mid.show();
  QSignalSpy spy(&mid, &ui::TDisplayPanel::slotClicked);
  QTest::mouseClick(&mid, Qt::LeftButton, {}, QPoint(100, 70));
  ASSERT_EQ(spy.count(), 1);
  EXPECT_EQ(spy.at(0).at(0).toInt(), 0);
}

TEST_F(Panels, LevelMeterSegments) {
  // Peak at -5 dBFS lights segment 2 (-6) as the peak mark in the warning colour; the RMS at -19
  // lights every segment below the mark from -20 down, in the normal colour.
  const auto lit = ui::TVuMeter::Lit(-19, -5);
  EXPECT_EQ(lit[0], 0);
  EXPECT_EQ(lit[1], 0);
  EXPECT_EQ(lit[2], 2);
  for (int i = 3; i < 9; ++i) EXPECT_EQ(lit[std::size_t(i)], 0) << i;
  for (int i = 9; i < ui::TVuMeter::kSegments; ++i) EXPECT_EQ(lit[std::size_t(i)], 1) << i;
  const auto clip = ui::TVuMeter::Lit(-2, 0);
  EXPECT_EQ(clip[0], 3);  // peak over -0.5: the top segment, over
  EXPECT_EQ(clip[1], 2);  // RMS lights -3 in the warning colour
  const auto silent = ui::TVuMeter::Lit(-200, -200);
  for (int s : silent) EXPECT_EQ(s, 0);

  ui::TVuMeter vu;
  QSignalSpy clipped(&vu, &ui::TVuMeter::clipped);
  vu.SetLevels(-10, -0.2);
  vu.SetLevels(-10, -0.1);
  EXPECT_EQ(clipped.count(), 1);  // once until the peak falls back
  vu.SetLevels(-10, -4);
  vu.SetLevels(-10, 0.0);
  EXPECT_EQ(clipped.count(), 2);
}

// The scale labels stay readable and whole: at least 9 px high, "CLIP" not cut at the top, no label
// over its neighbour, the segments above the label strip.
TEST_F(Panels, LevelMeterScaleLabelsStandWholeAndReadable) {
  struct Case {
    QSize size;
    double scale;
  } cases[] = {{{96, 300}, 1.0}, {{80, 220}, 1.0}, {{60, 160}, 1.0}, {{120, 420}, 1.5}, {{192, 600}, 2.0}};
  for (const Case& c : cases) {
    const ui::TVuMeter::Geometry g = ui::TVuMeter::Layout(c.size, c.scale);
    SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " at " << c.scale);
    EXPECT_GE(g.labelPx, 9.0 * c.scale);
    EXPECT_GE(g.labelRect(0).top(), 0.0);
    for (int i = 0; i + g.labelStep < ui::TVuMeter::kSegments; i += g.labelStep)
      EXPECT_LE(g.labelRect(i).bottom(), g.labelRect(i + g.labelStep).top() + 0.5) << i;
    EXPECT_LE(g.top + ui::TVuMeter::kSegments * g.pitch, c.size.height() - std::round(28 * c.scale));
  }
}

TEST_F(Panels, RenderingOfAMeasurementInBothLayouts) {
  texts::SetCurrentLangId(texts::kEnglish);
  record::TDaten d;
  d.SetNKS(1);
  for (int layout : {draw::kLayoutSunny, draw::kLayoutDark}) {
    draw::SetDisplayLayout(layout);
    QWidget window;
    window.resize(1200, 760);
    auto* top = new ui::TDisplayPanel(ui::TDisplayPanel::Arrangement::Stacked, &window);
    auto* mid = new ui::TDisplayPanel(ui::TDisplayPanel::Arrangement::SideBySide, &window);
    auto* peak = new ui::TPeakDisplay(&window);
    auto* vu = new ui::TVuMeter(&window);
    auto* clock = new ui::TClockBar(&window);
    auto* status = new ui::TStatusBar(&window);
    for (auto* w : std::initializer_list<QWidget*>{top, mid, peak, vu, clock, status}) w->setAutoFillBackground(false);
    top->SetScale(1.0);
    mid->SetScale(1.0);
    top->setGeometry(0, 0, 880, 520);
    mid->setGeometry(0, 520, 880, 144);
    vu->setGeometry(896, 16, 96, 300);
    peak->setGeometry(1000, 0, 200, 320);
    clock->setGeometry(880, 700, 320, 36);
    status->setGeometry(0, 741, 1200, 19);
    top->SetSlots(Content("97.4", 4, "LAeq10s"), Content("93.2", 1, "LAeq30min (Fixed), Current: 42%", 0.42));
    mid->SetSlots(Content("99.6", 3, "Max LAeq10s of the measurement"), Content("---", 0, "LAeq 120min"));
    std::array<ui::TMainInfo, 3> rows;
    rows[0].mainText = "128.3";
    rows[0].brushId = 1;
    rows[0].caption = "LCpeak (Current)";
    rows[1].mainText = "131.7";
    rows[1].brushId = 2;
    rows[1].caption = "Max LCpeak (Interval) 21:14:05";
    rows[2].mainText = "136.1";
    rows[2].brushId = 3;
    rows[2].caption = "Max LCpeak (Measurement) 20:47:51";
    peak->SetRows(rows);
    vu->SetLevels(-17, -4);
    clock->SetAddresses("http://192.168.1.20:8080 \u2022 http://10.0.0.7:8080");
    clock->SetClock("21:15:42");
    status->SetText(0, "Measuring, Started: 20:00:00");
    status->SetText(1, ", Next Period: 21:30");
    status->SetText(2, "Input: default (ALSA)");
    window.show();
    const QImage shot = window.grab().toImage();
    EXPECT_TRUE(shot.save(QDir::current().filePath(QString("ui_panels_%1.png").arg(layout == draw::kLayoutSunny ? "sunny" : "dark"))));
    // The upper slot is in its warning colour (Sunny: box fill, Dark: value text) in the visible phase.
  }
}

}  // namespace

namespace {

TEST_F(Panels, BlockTableScrollsWithinItsRows) {
  ui::TBlockTable table;
  table.resize(300, 120);
  ui::BlockTableContent c;
  c.headers = {"LAeq30min (Fixed)", "LAeq10s", "LCpeak"};
  for (int i = 0; i < 20; ++i) {
    ui::BlockRow r;
    r.end = QString("%1:30").arg(20 - i);
    r.values = {"97", "99", "131"};
    r.over = {i == 3, false, false};
    c.rows.push_back(r);
  }
  table.SetContent(c);
  const int visible = table.VisibleRows();
  ASSERT_GT(visible, 0);
  ASSERT_LT(visible, 20);
  table.Scroll(-5);
  EXPECT_EQ(table.FirstRow(), 0);
  table.Scroll(100);
  EXPECT_EQ(table.FirstRow(), 20 - visible);
  // Fewer rows later: the position follows.
  c.rows.resize(2);
  table.SetContent(c);
  EXPECT_EQ(table.FirstRow(), 0);
}

}  // namespace
