// The level-history graph: scales, the values each view shows, scrolling, colours, both drawing paths.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <array>
#include <functional>
#include <cmath>

#include "draw/leq_grafik.h"
#include "draw/palette.h"
#include "draw/vector_surface.h"
#include "record/daten.h"
#include "texts/texts.h"

namespace {

int argc_ = 1;
char arg0_[] = "draw_graph_tests";
char* argv_[] = {arg0_, nullptr};

constexpr double kStart = 46'000.75;  // 18:00:00 local on some day in 2025

class Graph : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QCoreApplication::instance()) new QGuiApplication(argc_, argv_);
  }
  void SetUp() override { draw::SetDisplayLayout(draw::kLayoutDark); }

  // A record of `n` values `interval` seconds apart; `level(i)` gives (leq, leqK, peak).
  static void Fill(record::TDaten& d, int n, int interval, std::function<std::array<double, 3>(int)> level) {
    d.SetDrawInterval(interval);
    d.SetStartTime(kStart);
    for (int i = 0; i < n; ++i) {
      engine::TSaveIT6 v;
      v.id = i + 1;
      v.TimeStamp = kStart + (i + 1) * interval / 86400.0;
      const auto l = level(i);
      v.leq = l[0];
      v.LeqK = l[1];
      v.Peak = l[2];
      d.AddWert(v);
    }
  }
};

TEST_F(Graph, GridAndTickRules) {
  EXPECT_EQ(draw::GridLabels(140, 80), QStringList({"130dB", "110dB", "90dB", "70dB"}));
  EXPECT_EQ(draw::GridLabels(140, 60), QStringList({"135dB", "125dB", "115dB", "105dB", "95dB", "85dB"}));
  struct StepCase {
    int range, step;
  } steps[] = {{40, 10}, {60, 10}, {80, 20}, {100, 20}, {120, 25}, {140, 25}, {90, 20}};
  for (auto c : steps) EXPECT_EQ(draw::GridStepDb(c.range), c.step) << c.range;
  // One pixel per 1-s value: a tick every 60 values; the whole day in 720 pixels: the minute rule.
  EXPECT_EQ(draw::TickValueCount(1, 1.0, false, false), 60);
  EXPECT_EQ(draw::TickValueCount(1, 720.0 / 86400, true, false), 7200);  // first b with >= 50 px: 120 min
  EXPECT_EQ(draw::TickValueCount(60, 24.0, true, false), 5);  // 2 minutes: 48 px < 50, 5 minutes: 120 px
  EXPECT_EQ(draw::TickValueCount(60, 24.0, true, true), 1);   // quartered, at least 1
  EXPECT_EQ(draw::TickValueCount(0, 1.0, true, false), 60);
}

TEST_F(Graph, EmptyRecordDrawsFrameOnlyAndFixesASmallSpan) {
  record::TDaten d;
  d.SetGraRange(20);
  draw::TLeqGrafik g;
  QImage img(640, 200, QImage::Format_ARGB32_Premultiplied);
  ASSERT_TRUE(g.DrawGraph(&img, &d, texts::kEnglish, true, false, true, true, true, true, false));
  EXPECT_EQ(d.GetGraRange(), 80);
  EXPECT_EQ(g.GetGraphStatus().total, 0);
  EXPECT_EQ(g.GetLastXPos(), g.GetTraceLeftStart());  // nothing drawn: never left of the plot
  EXPECT_FALSE(g.DrawGraph(nullptr, &d, texts::kEnglish, true, false, true, true, true, true, false));
  EXPECT_FALSE(g.DrawGraph(&img, nullptr, texts::kEnglish, true, false, true, true, true, true, false));
  QImage narrow(50, 100, QImage::Format_ARGB32_Premultiplied);
  EXPECT_FALSE(g.DrawGraph(&narrow, &d, texts::kEnglish, true, false, true, true, true, true, false));
}

TEST_F(Graph, FollowingShowsTheNewestValuesOnePerPixel) {
  record::TDaten d;
  Fill(d, 3600, 1, [](int i) { return std::array<double, 3>{80.0 + (i % 7), 85.0, 110.0}; });
  draw::TLeqGrafik g;
  const int plotW = 600;
  QImage img(plotW + g.GetTraceLeftStart(), 220, QImage::Format_ARGB32_Premultiplied);
  ASSERT_TRUE(g.DrawGraph(&img, &d, texts::kEnglish, false, false, true, true, false, true, false));
  const draw::TGraphStatus st = g.GetGraphStatus();
  EXPECT_EQ(st.status, 0);
  EXPECT_EQ(st.showStart, 3000);
  EXPECT_EQ(st.showEnd, 3600);
  EXPECT_EQ(st.total, 3600);
  EXPECT_EQ(g.GetLastStartId(), 3000);
  // The time under the first plot column is that of value 3000, one second per pixel after it.
  const double left = g.GetTraceLeftStart();
  const auto t0 = g.GetTime(left);
  EXPECT_NEAR((t0 - kStart) * 86400.0, 3001.0, 0.01);
  EXPECT_NEAR((g.GetTime(left + 59) - t0) * 86400.0, 59.0, 0.01);
  EXPECT_EQ(g.GetTime(left - 5), 0.0);
  EXPECT_NEAR(g.GetXPos(t0 + 60 / 86400.0), left + 60, 0.01);
  EXPECT_EQ(g.GetXPos(t0 - 1 / 86400.0), -1);
  EXPECT_NEAR(g.GetLastXPos(), left + 599, 0.5);
}

TEST_F(Graph, ScrollPositions) {
  record::TDaten d;
  Fill(d, 1000, 1, [](int) { return std::array<double, 3>{80, 85, 110}; });
  draw::TLeqGrafik g;
  QImage img(400 + g.GetTraceLeftStart(), 200, QImage::Format_ARGB32_Premultiplied);

  EXPECT_FALSE(g.SetAntPos(-1));  // unchanged
  g.SetBlock(true);
  EXPECT_TRUE(g.SetAntPos(100));
  EXPECT_FALSE(g.GetBlock());  // an explicit position ends the block view
  g.DrawGraph(&img, &d, 2, false, false, true, true, false, true, false);
  EXPECT_EQ(g.GetGraphStatus().status, 2);
  EXPECT_EQ(g.GetGraphStatus().showStart, 100);

  g.AntMinus(250);
  EXPECT_EQ(g.GetAntPos(), 0);
  g.AntPlus(900);  // beyond the end: the view stops at the last full window
  g.DrawGraph(&img, &d, 2, false, false, true, true, false, true, false);
  EXPECT_EQ(g.GetGraphStatus().showStart, 600);

  g.AntEnd();  // jump to the end once, then stay there
  g.DrawGraph(&img, &d, 2, false, false, true, true, false, true, false);
  EXPECT_EQ(g.GetGraphStatus().showStart, 600);
  EXPECT_EQ(g.GetAntPos(), 600);
  Fill(d, 10, 1, [](int) { return std::array<double, 3>{80, 85, 110}; });
  g.DrawGraph(&img, &d, 2, false, false, true, true, false, true, false);
  EXPECT_EQ(g.GetGraphStatus().showStart, 600);
  g.AntStart();
  g.DrawGraph(&img, &d, 2, false, false, true, true, false, true, false);
  EXPECT_EQ(g.GetGraphStatus().showStart, 610);
  EXPECT_EQ(g.GetGraphStatus().status, 0);
}

TEST_F(Graph, WholeMeasurementShowsColumnMaxima) {
  // 7 200 values in 720 pixels: ten per column; one value in ten peaks at 120 dB, the rest at 70.
  record::TDaten d;
  Fill(d, 7200, 1, [](int i) { return std::array<double, 3>{0, 0, i % 10 == 3 ? 120.0 : 70.0}; });
  d.SetGraGap(140);
  d.SetGraRange(100);
  draw::TLeqGrafik g;
  g.SetColorById(0, QColor(255, 0, 255));
  QImage img(720 + g.GetTraceLeftStart(), 100 + g.GetTraceTop(), QImage::Format_ARGB32_Premultiplied);
  ASSERT_TRUE(g.DrawGraph(&img, &d, 2, false, true, true, false, false, false, true));
  EXPECT_EQ(g.GetGraphStatus().showEnd, 720);
  const int top = g.GetTraceTop();
  const int y120 = top + 20;  // 1 px per dB: 140 - 120
  const int y70 = top + 70;
  int at120 = 0, at70 = 0;
  for (int x = g.GetTraceLeftStart() + 2; x < img.width() - 2; ++x) {
    at120 += img.pixelColor(x, y120) == QColor(255, 0, 255);
    at70 += img.pixelColor(x, y70) == QColor(255, 0, 255);
  }
  EXPECT_GT(at120, 700);
  EXPECT_EQ(at70, 0);
}

TEST_F(Graph, LabelColourFollowsThePaletteSwitch) {
  draw::SetDisplayLayout(draw::kLayoutSunny);
  draw::TLeqGrafik g;
  g.FollowPalette(true);
  EXPECT_EQ(g.GetLabelColor(), QColor(0, 0, 0));
  draw::SetDisplayLayout(draw::kLayoutDark);
  EXPECT_EQ(g.GetLabelColor(), QColor(230, 230, 230));
  EXPECT_EQ(g.GetColorById(4), QColor(230, 230, 230));
  draw::TLeqGrafik other;
  other.CopyStyleFrom(g);
  EXPECT_EQ(other.GetLabelColor(), QColor(230, 230, 230));
}

TEST_F(Graph, TraceColoursStayVisibleInBothLayouts) {
  EXPECT_NEAR(draw::ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(draw::ContrastRatio(QColor(90, 140, 200), QColor(90, 140, 200)), 1.0, 1e-9);
  // Colours that stand out are kept; those too close to the panel move away in lightness, same hue.
  const QColor light(210, 210, 210), dark(32, 32, 32);
  struct Case {
    QColor colour, background;
    bool kept;
  } cases[] = {
      {QColor(255, 255, 255), light, false}, {QColor(255, 255, 255), dark, true},
      {QColor(0, 255, 0), dark, true},        {QColor(0, 0, 0), dark, false},
      {QColor(255, 255, 0), light, false},    {QColor(0, 0, 255), light, true},
  };
  for (const Case& c : cases) {
    const QColor out = draw::LegibleOn(c.colour, c.background);
    EXPECT_GE(draw::ContrastRatio(out, c.background), c.kept ? 2.0 : 4.5) << c.colour.name().toStdString();
    if (c.kept) EXPECT_EQ(out, c.colour);
    else if (c.colour.hslHue() >= 0) EXPECT_EQ(out.hslHue(), c.colour.hslHue());
  }

  // The default white peak trace is drawn in a visible grey on the light layout, white on the dark one.
  record::TDaten d;
  Fill(d, 300, 1, [](int) { return std::array<double, 3>{80.0, 85.0, 110.0}; });
  for (int layout : {draw::kLayoutSunny, draw::kLayoutDark}) {
    draw::SetDisplayLayout(layout);
    draw::TLeqGrafik g;
    g.FollowPalette(true);
    g.SetWidth(4);  // a broad trace has pixels of its full colour
    QImage img(600, 220, QImage::Format_ARGB32_Premultiplied);
    ASSERT_TRUE(g.DrawGraph(&img, &d, texts::kEnglish, false, false, true, false, false, false, false));
    const QColor expected = draw::LegibleOn(QColor(255, 255, 255), draw::Palette().PanelFill);
    const int x = g.GetTraceLeftStart() + 150;
    int hits = 0;
    for (int y = 0; y < img.height(); ++y) {
      const QColor p = img.pixelColor(x, y);
      hits += std::abs(p.red() - expected.red()) < 10 && std::abs(p.green() - expected.green()) < 10 &&
              std::abs(p.blue() - expected.blue()) < 10;
    }
    EXPECT_GT(hits, 0) << "layout " << layout;
    EXPECT_EQ(g.GetColorById(0), QColor(255, 255, 255));  // the stored colour is untouched
  }
}

TEST_F(Graph, ColoursByNumberAndDashes) {
  draw::TLeqGrafik g;
  g.SetColorByIdWin(2, 0x00332211);
  EXPECT_EQ(g.GetColorById(2), QColor(0x11, 0x22, 0x33));
  EXPECT_EQ(g.GetColorById(99), g.GetColorById(4));
  EXPECT_TRUE(g.setPeakDash(draw::DashStyle::Dash));
  EXPECT_FALSE(g.setPeakDash(draw::DashStyle::Dash));
  g.SetWidth(2.5);
  EXPECT_EQ(g.GetWidth(), 2.5);
}

TEST_F(Graph, ScreenAndReportRenderings) {
  // A 4-hour club night, 1 s values, two 30-minute blocks done: rendered for a look and kept.
  record::TDaten d;
  // The Leq of a fixed block accumulates the block's energy over the whole block length, so it only
  // rises within a block and starts again from silence in the next one.
  double energy = 0;
  Fill(d, 4 * 3600, 1, [&energy](int i) {
    if (i % 1800 == 0) energy = 0;
    const double level = 94 + 5 * std::sin(i / 2000.0) + 3 * std::sin(i / 97.0) + (i > 9000 && i < 9600 ? 8 : 0);
    energy += std::pow(10.0, level / 10.0);
    const double leq = 10 * std::log10(energy / 1800.0);
    return std::array<double, 3>{leq, level, level + 18 + 3 * std::sin(i / 7.0)};
  });
  d.SetGraGap(140);
  d.SetGraRange(80);
  draw::TLeqGrafik g(1.0);
  g.FollowPalette(true);
  g.SetColorById(0, QColor(255, 255, 255));
  g.SetColorById(1, QColor(255, 80, 80));
  g.SetColorById(2, QColor(0, 230, 90));
  g.SetColorById(3, QColor(0, 160, 255));
  g.SetWidth(1.5);
  for (int layout : {draw::kLayoutSunny, draw::kLayoutDark}) {
    draw::SetDisplayLayout(layout);
    QImage img(1000, 190, QImage::Format_ARGB32_Premultiplied);
    ASSERT_TRUE(g.DrawGraph(&img, &d, texts::kEnglish, layout == draw::kLayoutDark, false, true, true, true, true, false));
    img.save(QDir::current().filePath(QString("draw_graph_%1.png").arg(layout == draw::kLayoutSunny ? "sunny" : "dark")));
    ASSERT_TRUE(g.DrawGraph(&img, &d, texts::kEnglish, false, false, true, true, false, true, true));
    img.save(QDir::current().filePath(QString("draw_graph_all_%1.png").arg(layout == draw::kLayoutSunny ? "sunny" : "dark")));
  }
  // Report path: onto paper (white background) in a PDF and into an image.
  g.SetBackColor(Qt::white);
  g.SetColorById(4, QColor(90, 90, 90));
  g.SetColorById(0, QColor(40, 40, 200));
  QImage page = draw::NewSurfaceImage(QSize(1200, 400), 150);
  {
    auto s = draw::OpenSurface(page);
    s->setPageUnit(draw::PageUnit::Point);
    EXPECT_TRUE(g.DrawGraph(*s, &d, texts::kEnglish, 1.0, true, false, true, true, true, true));
    s->finish();
  }
  page.save(QDir::current().filePath("draw_graph_report.png"));
  QTemporaryDir dir;
  auto pdf = draw::OpenPdfSurface(dir.filePath("graph.pdf"), true);
  ASSERT_TRUE(pdf);
  pdf->setPageUnit(draw::PageUnit::Point);
  pdf->setClip(QRectF(0, 0, 700, 250));
  EXPECT_TRUE(g.DrawGraph(*pdf, &d, texts::kEnglish, 1.0, true, false, true, true, true, true));
  EXPECT_TRUE(pdf->finish());
  EXPECT_GT(QFileInfo(dir.filePath("graph.pdf")).size(), 1000);
}

}  // namespace
