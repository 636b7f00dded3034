// The right side of the main window: the event list and the block table (scroll icons, clicks that ask
// for the info window, hover), the logo in both layouts, and the tray warning.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "draw/palette.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/logo.h"
#include "ui/main/panels.h"
#include "ui/main/tray_warning.h"

namespace {

int argc_ = 1;
char arg0_[] = "ui_side_panels_tests";
char* argv_[] = {arg0_, nullptr};

class SidePanels : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QApplication::instance()) new QApplication(argc_, argv_);
  }
  void TearDown() override { draw::SetDisplayLayout(draw::kLayoutDark); }
};

QStringList Events(int n) {
  QStringList l;
  for (int i = n; i > 0; --i) l << QString("21:%1:00: Exceed LAeq 30min (Fixed) number %1").arg(i, 2, 10, QChar('0'));
  return l;
}

void Click(QWidget& w, QPointF at) { QTest::mouseClick(&w, Qt::LeftButton, {}, at.toPoint()); }

TEST_F(SidePanels, EventListScrollsByItsIconsAndAsksForTheInfoElsewhere) {
  ui::TEventPanel list;
  list.resize(320, 160);
  list.show();
  QSignalSpy info(&list, &ui::TEventPanel::infoRequested);

  // Few lines: no icons, and a click anywhere asks for the info window.
  list.SetLines(Events(2));
  EXPECT_TRUE(list.UpIconRect().isEmpty());
  EXPECT_TRUE(list.DownIconRect().isEmpty());
  Click(list, list.rect().center());
  EXPECT_EQ(info.count(), 1);

  // More lines than fit: only the down icon at first; it scrolls and does not ask for the info.
  list.SetLines(Events(30));
  const int visible = list.VisibleLines();
  ASSERT_GT(visible, 1);
  ASSERT_LT(visible, 30);
  EXPECT_TRUE(list.UpIconRect().isEmpty());
  ASSERT_FALSE(list.DownIconRect().isEmpty());
  Click(list, list.DownIconRect().center());
  EXPECT_EQ(list.FirstLine(), 1);
  ASSERT_FALSE(list.UpIconRect().isEmpty());
  Click(list, list.UpIconRect().center());
  EXPECT_EQ(list.FirstLine(), 0);
  EXPECT_EQ(info.count(), 1);
  // The icons stay inside the panel and clear of the text.
  EXPECT_TRUE(QRectF(list.rect()).contains(list.DownIconRect()));
  EXPECT_FALSE(list.TextArea().intersects(list.DownIconRect()));

  // Scrolling stops at the last full page; fewer lines pull the position back.
  list.Scroll(100);
  EXPECT_EQ(list.FirstLine(), 30 - visible);
  EXPECT_TRUE(list.DownIconRect().isEmpty());
  list.SetLines(Events(3));
  EXPECT_EQ(list.FirstLine(), 0);
  // Other buttons do nothing.
  QTest::mouseClick(&list, Qt::RightButton, {}, list.rect().center());
  EXPECT_EQ(info.count(), 1);
}

TEST_F(SidePanels, EventListHighlightsItsTextAreaUnderTheMouse) {
  ui::TEventPanel list;
  list.resize(320, 160);
  list.SetLines(Events(3));
  list.show();
  const QPoint inside = list.TextArea().center().toPoint();
  QTest::mouseMove(&list, inside);
  QMouseEvent move(QEvent::MouseMove, QPointF(inside), list.mapToGlobal(QPointF(inside)), Qt::NoButton, Qt::NoButton, {});
  QApplication::sendEvent(&list, &move);
  EXPECT_TRUE(list.Hovered());
  const QImage lit = list.grab().toImage();
  // Sample the text area beside the text (its right part is free of glyphs for short lines).
  const QPoint probe(int(list.TextArea().right()) - 6, int(list.TextArea().bottom()) - 4);
  EXPECT_EQ(lit.pixelColor(probe).rgb(), draw::Palette().EditBackground.rgb());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&list, &leave);
  EXPECT_FALSE(list.Hovered());
  EXPECT_EQ(list.grab().toImage().pixelColor(probe).rgb(), draw::Palette().PanelFill.rgb());
}

TEST_F(SidePanels, BlockTableIconsScrollAndOtherClicksAskForTheInfo) {
  ui::TBlockTable table;
  table.resize(320, 130);
  table.show();
  QSignalSpy info(&table, &ui::TBlockTable::infoRequested);
  ui::BlockTableContent c;
  c.headers = {"LAeq30min (Fixed)", "LAeq10s", "LCpeak"};
  for (int i = 0; i < 12; ++i) {
    ui::BlockRow r;
    r.end = QString("%1:30").arg(20 - i);
    r.values = {"97.0", "99.1", "131.2"};
    c.rows.push_back(r);
  }
  table.SetContent(c);
  ASSERT_LT(table.VisibleRows(), 12);
  ASSERT_FALSE(table.DownIconRect().isEmpty());
  Click(table, table.DownIconRect().center());
  Click(table, table.DownIconRect().center());
  EXPECT_EQ(table.FirstRow(), 2);
  Click(table, table.UpIconRect().center());
  EXPECT_EQ(table.FirstRow(), 1);
  EXPECT_EQ(info.count(), 0);
  Click(table, QPointF(table.width() / 3.0, table.height() / 2.0));
  EXPECT_EQ(info.count(), 1);
}

TEST_F(SidePanels, LogoKeepsItsProportionsAndFollowsTheLayout) {
  // As high as the area when it is wide enough, else as wide; always centred.
  struct Case {
    QRectF area;
    QSizeF size;
  } cases[] = {
      {QRectF(0, 0, 1000, 50), QSizeF(50 * ui::kLogoAspect, 50)},
      {QRectF(10, 20, 200, 100), QSizeF(200, 200 / ui::kLogoAspect)},
  };
  for (const Case& c : cases) {
    const QRectF r = ui::LogoRect(c.area);
    EXPECT_NEAR(r.width(), c.size.width(), 1e-9);
    EXPECT_NEAR(r.height(), c.size.height(), 1e-9);
    EXPECT_NEAR(r.center().x(), c.area.center().x(), 1e-9);
    EXPECT_NEAR(r.center().y(), c.area.center().y(), 1e-9);
  }
  EXPECT_TRUE(ui::LogoRect(QRectF(0, 0, 0, 40)).isEmpty());

  // Both variants are present and differ; each draws on its own layout's background.
  EXPECT_FALSE(ui::LogoSvg(draw::kLayoutSunny).isEmpty());
  EXPECT_FALSE(ui::LogoSvg(draw::kLayoutDark).isEmpty());
  EXPECT_NE(ui::LogoSvg(draw::kLayoutSunny), ui::LogoSvg(draw::kLayoutDark));
  for (int layout : {draw::kLayoutSunny, draw::kLayoutDark}) {
    draw::SetDisplayLayout(layout);
    ui::TLogoPanel logo;
    logo.resize(420, 60);
    const QImage img = logo.grab().toImage();
    img.save(QDir::current().filePath(layout == draw::kLayoutSunny ? "ui_logo_sunny.png" : "ui_logo_dark.png"));
    // The wordmark contrasts with the background: some pixels lie far from it in brightness.
    const int bg = draw::Palette().ScreenBackground.lightness();
    int contrasting = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = img.width() / 4; x < img.width(); ++x)
        if (std::abs(img.pixelColor(x, y).lightness() - bg) > 120) ++contrasting;
    EXPECT_GT(contrasting, 200) << "layout " << layout;
    // Corners stay background: nothing is drawn outside the logo's place.
    EXPECT_EQ(img.pixelColor(0, 0).rgb(), draw::Palette().ScreenBackground.rgb());
  }
}

TEST_F(SidePanels, TrayWarningAlternatesShowsTheEventAndRestoresOnActivation) {
  texts::SetCurrentLangId(texts::kEnglish);
  // The triangle: yellow inside, red on its outline, transparent outside.
  const int n = 32;
  const QImage tri = ui::WarningTriangle(n);
  ASSERT_EQ(tri.size(), QSize(n, n));
  EXPECT_EQ(tri.pixelColor(n / 2, int(n / std::sqrt(2.0))).rgb(), QColor(255, 255, 0).rgb());
  EXPECT_EQ(tri.pixelColor(n / 2, 4).red(), 255);
  EXPECT_LT(tri.pixelColor(n / 2, 4).green(), 100);
  EXPECT_EQ(tri.pixelColor(1, n - 2).alpha(), 0);

  int restored = 0;
  ui::TTrayWarning tray(QIcon(), [&] { ++restored; });
  EXPECT_FALSE(tray.Visible());
  tray.Step();  // nothing to alternate while hidden
  EXPECT_EQ(tray.Frame(), 0);
  tray.ShowEvent("Exceed LAeq", "13.12.2026 21:14:05");
  EXPECT_TRUE(tray.Visible());
  EXPECT_EQ(tray.Hint(), texts::MainText(texts::id::kProgramName) + ": Exceed LAeq");
  EXPECT_EQ(tray.BalloonTitle(), texts::MainText(texts::id::kProgramName));
  EXPECT_TRUE(tray.BalloonText().contains("Exceed LAeq"));
  EXPECT_TRUE(tray.BalloonText().contains("13.12.2026 21:14:05"));
  // The timer alternates the image every half second.
  QTest::qWait(3 * ui::TTrayWarning::kBlinkMs / 2);
  EXPECT_EQ(tray.Frame(), 1);
  tray.Step();
  EXPECT_EQ(tray.Frame(), 0);
  // A second event while shown keeps it shown with the new hint.
  tray.ShowEvent("Fall below LAeq", "13.12.2026 21:20:00");
  EXPECT_EQ(tray.Hint(), texts::MainText(texts::id::kProgramName) + ": Fall below LAeq");
  tray.Activate();
  EXPECT_FALSE(tray.Visible());
  EXPECT_EQ(restored, 1);
  const int frame = tray.Frame();
  QTest::qWait(ui::TTrayWarning::kBlinkMs + 100);
  EXPECT_EQ(tray.Frame(), frame);  // stopped
}

TEST_F(SidePanels, StatusBarShowsTheBatterySymbolOnlyOnBatteryAndAnswersItsClick) {
  ui::TStatusBar bar;
  bar.resize(600, 19);
  bar.show();
  QSignalSpy clicks(&bar, &ui::TStatusBar::batteryClicked);
  bar.SetText(0, "Ready");
  const QImage mains = bar.grab().toImage();
  EXPECT_TRUE(bar.BatteryRect().isEmpty());
  Click(bar, QPointF(12, 9));
  EXPECT_EQ(clicks.count(), 0);

  bar.SetOnBattery(true);
  const QRectF b = bar.BatteryRect();
  ASSERT_FALSE(b.isEmpty());
  EXPECT_DOUBLE_EQ(b.height(), bar.height());  // a square of the bar's height
  EXPECT_DOUBLE_EQ(b.width(), bar.height());
  const QImage battery = bar.grab().toImage();
  battery.save(QDir::current().filePath("ui_status_battery.png"));
  // The charge mark is drawn in the warning colour, and the first text moved right of the symbol.
  bool warn = false;
  for (int x = int(b.left()); x < int(b.right()); ++x)
    for (int y = 0; y < bar.height(); ++y) warn = warn || battery.pixelColor(x, y).rgb() == draw::Palette().WarnColor.rgb();
  EXPECT_TRUE(warn);
  auto firstInk = [](const QImage& img) {
    const QRgb bg = draw::Palette().ScreenBackground.rgb();
    for (int x = 0; x < img.width(); ++x)
      for (int y = 0; y < img.height(); ++y)
        if (img.pixel(x, y) != bg) return x;
    return -1;
  };
  auto lastInkBefore = [](const QImage& img, int limit) {
    const QRgb bg = draw::Palette().ScreenBackground.rgb();
    int last = -1;
    for (int x = 0; x < limit; ++x)
      for (int y = 0; y < img.height(); ++y)
        if (img.pixel(x, y) != bg) last = x;
    return last;
  };
  EXPECT_LT(firstInk(mains), int(b.right()));
  EXPECT_GT(lastInkBefore(battery, 200), lastInkBefore(mains, 200) + int(b.width()) / 2);
  Click(bar, b.center());
  EXPECT_EQ(clicks.count(), 1);
  Click(bar, QPointF(b.right() + 40, 9));
  EXPECT_EQ(clicks.count(), 1);
}

}  // namespace
