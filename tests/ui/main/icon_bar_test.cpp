// The icon bar: which buttons it offers in which state, where they sit, and what a click sends.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "draw/palette.h"
#include "ui/main/icon_bar.h"

namespace {

int argc_ = 1;
char arg0_[] = "ui_icon_bar_tests";
char* argv_[] = {arg0_, nullptr};

struct Spies {
  explicit Spies(ui::TIconBar& bar)
      : close(&bar, &ui::TIconBar::closeClicked),
        menu(&bar, &ui::TIconBar::menuClicked),
        start(&bar, &ui::TIconBar::startClicked),
        stop(&bar, &ui::TIconBar::stopClicked) {}
  // Counts of close, menu, start, stop.
  std::array<int, 4> counts() const {
    return {int(close.count()), int(menu.count()), int(start.count()), int(stop.count())};
  }
  QSignalSpy close, menu, start, stop;
};

TEST(IconBar, OffersTheButtonsOfTheStateAndSendsTheirClicks) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  ui::TIconBar bar;
  bar.SetScale(1.0);
  bar.resize(400, bar.BarHeight());
  bar.show();
  ASSERT_EQ(bar.height(), 30);

  struct Case {
    const char* name;
    bool measuring, canStart;
    bool close, startStop;     // offered
    std::array<int, 4> click;  // signals after clicking close, menu and start/stop once each
  };
  const Case cases[] = {
      {"idle, ready", false, true, true, true, {1, 1, 1, 0}},
      {"idle, no input", false, false, true, false, {1, 1, 0, 0}},
      {"measuring", true, false, false, true, {0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bar.SetState(c.measuring, c.canStart);
    EXPECT_EQ(!bar.ButtonRect(ui::TIconBar::kClose).isEmpty(), c.close);
    EXPECT_FALSE(bar.ButtonRect(ui::TIconBar::kMenu).isEmpty());
    EXPECT_EQ(!bar.ButtonRect(ui::TIconBar::kStartStop).isEmpty(), c.startStop);
    // Packed from the right edge, square, in the order close, menu, start/stop.
    int right = bar.width();
    for (auto b : {ui::TIconBar::kClose, ui::TIconBar::kMenu, ui::TIconBar::kStartStop}) {
      const QRect r = bar.ButtonRect(b);
      if (r.isEmpty()) continue;
      EXPECT_EQ(r.right() + 1, right);
      EXPECT_EQ(r.width(), 30);
      EXPECT_EQ(bar.ButtonAt(r.center()), b);
      right = r.left();
    }
    EXPECT_EQ(bar.ButtonAt(QPoint(5, 15)), ui::TIconBar::kNone);

    Spies spies(bar);
    for (auto b : {ui::TIconBar::kClose, ui::TIconBar::kMenu, ui::TIconBar::kStartStop}) {
      const QRect r = bar.ButtonRect(b);
      if (!r.isEmpty()) QTest::mouseClick(&bar, Qt::LeftButton, {}, r.center());
    }
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(5, 15));  // empty strip: nothing
    EXPECT_EQ(spies.counts(), c.click);
  }
}

TEST(IconBar, ClickNeedsPressAndReleaseOnTheSameButtonWithTheLeftButton) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  ui::TIconBar bar;
  bar.SetScale(1.0);
  bar.resize(300, bar.BarHeight());
  bar.SetState(false, true);
  bar.show();
  Spies spies(bar);
  const QPoint closeAt = bar.ButtonRect(ui::TIconBar::kClose).center();
  const QPoint menuAt = bar.ButtonRect(ui::TIconBar::kMenu).center();
  QTest::mousePress(&bar, Qt::LeftButton, {}, closeAt);
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, menuAt);  // dragged off: no click
  QTest::mouseClick(&bar, Qt::RightButton, {}, closeAt);
  EXPECT_EQ(spies.counts(), (std::array<int, 4>{0, 0, 0, 0}));
  // A button withdrawn between press and release (a measurement started meanwhile) does not fire.
  QTest::mousePress(&bar, Qt::LeftButton, {}, closeAt);
  bar.SetState(true, false);  // close withdrawn while pressed
  QTest::mouseRelease(&bar, Qt::LeftButton, {}, closeAt);
  EXPECT_EQ(spies.counts(), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST(IconBar, HoverHighlightsTheButtonUnderTheMouse) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  draw::SetDisplayLayout(draw::kLayoutDark);
  ui::TIconBar bar;
  bar.SetScale(1.0);
  bar.resize(300, bar.BarHeight());
  bar.SetState(false, true);
  bar.show();
  const QRect menu = bar.ButtonRect(ui::TIconBar::kMenu);
  QTest::mouseMove(&bar, menu.center());
  EXPECT_EQ(bar.hovered(), ui::TIconBar::kMenu);
  const QImage img = bar.grab().toImage();
  // The hovered button's corner shows the hover colour, the other buttons' corners the background.
  EXPECT_EQ(img.pixelColor(menu.topLeft() + QPoint(1, 1)).rgb(), draw::Palette().HoverColor.rgb());
  const QRect close = bar.ButtonRect(ui::TIconBar::kClose);
  EXPECT_EQ(img.pixelColor(close.topLeft() + QPoint(1, 1)).rgb(), draw::Palette().ScreenBackground.rgb());
  // The icon itself is drawn in the text colour somewhere inside each button.
  for (const QRect& r : {menu, close}) {
    bool inked = false;
    for (int y = r.top(); y <= r.bottom() && !inked; ++y)
      for (int x = r.left(); x <= r.right() && !inked; ++x) inked = img.pixelColor(x, y).rgb() == draw::Palette().TextColor.rgb();
    EXPECT_TRUE(inked);
  }
  // Measuring withdraws the close button; a highlight on it would go with it.
  QTest::mouseMove(&bar, close.center());
  EXPECT_EQ(bar.hovered(), ui::TIconBar::kClose);
  bar.SetState(true, false);
  EXPECT_EQ(bar.hovered(), ui::TIconBar::kNone);
}

}  // namespace
