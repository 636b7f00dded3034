// The test-noise panel: where the wedge, the switch and the arrows sit, what a press or drag there does
// to the level and the switch, the arrows' repeat, and how the panel looks in both layouts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "draw/palette.h"
#include "texts/texts.h"
#include "ui/main/noise_panel.h"

namespace {

int argc_ = 1;
char arg0_[] = "ui_noise_panel_tests";
char* argv_[] = {arg0_, nullptr};

class NoisePanel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QApplication::instance()) new QApplication(argc_, argv_);
  }
  void SetUp() override {
    panel.SetScale(1.0);
    panel.resize(300, 200);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
  }
  void Press(QPointF pos) { QTest::mousePress(&panel, Qt::LeftButton, {}, pos.toPoint()); }
  void Release(QPointF pos) { QTest::mouseRelease(&panel, Qt::LeftButton, {}, pos.toPoint()); }
  void Click(QPointF pos) {
    Press(pos);
    Release(pos);
  }
  // A move with the left button held, as a drag delivers it.
  void DragTo(QPointF pos) {
    QMouseEvent move(QEvent::MouseMove, pos, panel.mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&panel, &move);
  }

  ui::TTestNoisePanel panel;
};

bool Near(QColor a, QColor b, int tolerance = 40) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST_F(NoisePanel, GeometryFollowsMarginsAndRowHeight) {
  // c = round(17.5) = 18, e = 24; the wedge is 30 % of 200 high and ends c above the bottom; the row
  // lies c above the wedge.
  EXPECT_EQ(panel.WedgeRect(), QRectF(18, 122, 264, 60));
  const QRectF sw = panel.SwitchRect();
  EXPECT_EQ(sw.left(), 18);
  EXPECT_EQ(sw.width(), 48);
  EXPECT_NEAR(sw.center().y(), 122 - 18 - 12, 0.5);
  EXPECT_EQ(panel.RaiseRect(), QRectF(282 - 24, 80, 24, 24));
  EXPECT_EQ(panel.LowerRect().size(), QSizeF(24, 24));
  EXPECT_LT(panel.LowerRect().right(), panel.RaiseRect().left());
  EXPECT_LT(panel.CaptionRect().bottom(), sw.top());
  EXPECT_EQ(panel.CaptionRect().center().x(), 150);

  panel.SetScale(2.0);  // c = 35, e = 48
  EXPECT_EQ(panel.WedgeRect(), QRectF(35, 105, 230, 60));
  EXPECT_EQ(panel.RaiseRect(), QRectF(265 - 48, 105 - 35 - 48, 48, 48));
  EXPECT_EQ(panel.SwitchRect().width(), 96);
}

TEST_F(NoisePanel, PressesOnAndBesideTheWedgeSetTheLevel) {
  const QRectF w = panel.WedgeRect();
  const double y = w.bottom() - 3;  // inside the band, where the wedge is filled everywhere but the tip
  struct Case {
    const char* name;
    double x;
    int before, after;
  };
  const Case cases[] = {
      {"left end", w.left(), -20, -80},
      {"right end", w.right(), -20, 0},
      {"middle", w.center().x(), -20, -40},
      {"a quarter", w.left() + w.width() / 4, -20, -60},
      {"one dB right of the middle", w.left() + w.width() * 41 / 80, -20, -39},
      {"left of the wedge", w.left() / 2, -20, -21},
      {"right of the wedge", w.right() + 9, -20, -19},
      {"left of the wedge at the bottom", w.left() / 2, -80, -80},
      {"right of the wedge at the top", w.right() + 9, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel.SetLevel(c.before);
    QSignalSpy spy(&panel, &ui::TTestNoisePanel::levelChanged);
    Click(QPointF(c.x, y));
    EXPECT_EQ(panel.Level(), c.after);
    // Signalled exactly when the level moved.
    ASSERT_EQ(spy.count(), c.after != c.before ? 1 : 0);
    if (!spy.isEmpty()) {
      EXPECT_EQ(spy.at(0).at(0).toInt(), c.after);
    }
  }
  // Above or below the wedge's band nothing happens.
  panel.SetLevel(-20);
  Click(QPointF(w.center().x(), w.top() - 5));
  Click(QPointF(w.center().x(), w.bottom() + 5));
  EXPECT_EQ(panel.Level(), -20);
}

TEST_F(NoisePanel, DraggingFollowsTheMouseAndStopsAtTheEnds) {
  const QRectF w = panel.WedgeRect();
  panel.SetLevel(-50);
  QSignalSpy spy(&panel, &ui::TTestNoisePanel::levelChanged);
  Press(QPointF(w.center().x(), w.bottom() - 2));
  EXPECT_EQ(panel.Level(), -40);
  DragTo(QPointF(w.left() + w.width() * 3 / 4, w.bottom() - 2));
  EXPECT_EQ(panel.Level(), -20);
  // Far past either end, and off the band: the level stays at the end.
  DragTo(QPointF(w.right() + 100, 10));
  EXPECT_EQ(panel.Level(), 0);
  DragTo(QPointF(-100, w.bottom()));
  EXPECT_EQ(panel.Level(), -80);
  Release(QPointF(-100, w.bottom()));
  EXPECT_EQ(spy.count(), 4);
  // After the release a move is only a move.
  DragTo(QPointF(w.center().x(), w.bottom() - 2));
  EXPECT_EQ(panel.Level(), -80);

  // A press that began elsewhere does not turn into a drag on the wedge.
  Press(QPointF(w.center().x(), w.top() - 5));
  DragTo(QPointF(w.center().x(), w.bottom() - 2));
  EXPECT_EQ(panel.Level(), -80);
  Release(QPointF(w.center().x(), w.bottom() - 2));
}

TEST_F(NoisePanel, SetLevelClampsWithoutSignal) {
  QSignalSpy spy(&panel, &ui::TTestNoisePanel::levelChanged);
  const std::pair<int, int> cases[] = {{-30, -30}, {5, 0}, {-81, -80}, {-1000, -80}, {0, 0}, {-80, -80}};
  for (auto [in, out] : cases) {
    panel.SetLevel(in);
    EXPECT_EQ(panel.Level(), out) << in;
  }
  EXPECT_EQ(spy.count(), 0);
}

TEST_F(NoisePanel, ArrowsStepAndRepeatWhileHeld) {
  const QRectF area = panel.ArrowArea();
  const QPointF lower(area.left() + 3, area.center().y());
  const QPointF raise(area.right() - 3, area.center().y());
  panel.SetLevel(-40);
  // A short click steps once.
  Click(lower);
  EXPECT_EQ(panel.Level(), -41);
  Click(raise);
  Click(raise);
  EXPECT_EQ(panel.Level(), -39);

  // Held down, the step repeats until the button is let go.
  Press(raise);
  EXPECT_EQ(panel.Level(), -38);
  EXPECT_TRUE(QTest::qWaitFor([&] { return panel.Level() <= -36; }, 3000));
  Release(raise);
  const int released = panel.Level();
  QTest::qWait(2 * ui::TTestNoisePanel::kRepeatDelayMs);
  EXPECT_EQ(panel.Level(), released);

  Press(lower);
  EXPECT_TRUE(QTest::qWaitFor([&] { return panel.Level() <= released - 3; }, 3000));
  Release(lower);

  // Holding at the end goes no further and signals nothing.
  panel.SetLevel(-1);
  QSignalSpy spy(&panel, &ui::TTestNoisePanel::levelChanged);
  Press(raise);
  QTest::qWait(ui::TTestNoisePanel::kRepeatDelayMs + 3 * ui::TTestNoisePanel::kRepeatIntervalMs);
  Release(raise);
  EXPECT_EQ(panel.Level(), 0);
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(NoisePanel, HidingWhileAnArrowIsHeldStopsTheRepeat) {
  panel.SetLevel(-40);
  Press(panel.RaiseRect().center());
  EXPECT_EQ(panel.Level(), -39);
  panel.hide();  // no release will come
  QTest::qWait(ui::TTestNoisePanel::kRepeatDelayMs + 3 * ui::TTestNoisePanel::kRepeatIntervalMs);
  EXPECT_EQ(panel.Level(), -39);
}

TEST_F(NoisePanel, SwitchHalvesOnlyWhenTheNoiseCanBePlayed) {
  const QRectF sw = panel.SwitchRect();
  const QPointF offHalf(sw.left() + sw.width() / 4, sw.center().y());
  const QPointF onHalf(sw.right() - sw.width() / 4, sw.center().y());
  struct Case {
    const char* name;
    bool canPlay, onBefore;
    QPointF at;
    bool onAfter;
  };
  const Case cases[] = {
      {"off to on", true, false, onHalf, true},
      {"on to off", true, true, offHalf, false},
      {"on stays on", true, true, onHalf, true},
      {"off stays off", true, false, offHalf, false},
      {"cannot play: on half", false, false, onHalf, false},
      {"cannot play: off half", false, true, offHalf, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel.SetCanPlay(c.canPlay);
    panel.SetNoiseOn(c.onBefore);
    panel.SetLevel(-30);
    QSignalSpy switched(&panel, &ui::TTestNoisePanel::noiseSwitched);
    QSignalSpy level(&panel, &ui::TTestNoisePanel::levelChanged);
    Click(c.at);
    EXPECT_EQ(panel.NoiseOn(), c.onAfter);
    ASSERT_EQ(switched.count(), c.onAfter != c.onBefore ? 1 : 0);
    if (!switched.isEmpty()) {
      EXPECT_EQ(switched.at(0).at(0).toBool(), c.onAfter);
    }
    EXPECT_EQ(level.count(), 0);
    EXPECT_EQ(panel.PinkNoiseSwitch().GetIsEnabled(), c.canPlay);
  }
}

// Whether any pixel of the rectangle is close to the colour.
bool AnyPixel(const QImage& img, const QRectF& r, const QColor& c) {
  const QRect ri = r.toAlignedRect().intersected(img.rect());
  for (int y = ri.top(); y <= ri.bottom(); ++y)
    for (int x = ri.left(); x <= ri.right(); ++x)
      if (Near(img.pixelColor(x, y), c, 60)) return true;
  return false;
}

TEST_F(NoisePanel, ArrowsHideAtTheEndsAndHighlightUnderTheMouse) {
  for (int layout : {draw::kLayoutSunny, draw::kLayoutDark}) {
    draw::SetDisplayLayout(layout);
    const draw::TPalette& pal = draw::Palette();
    struct Case {
      int level;
      bool lower, raise;
    };
    for (const Case c : {Case{-80, false, true}, Case{-40, true, true}, Case{0, true, false}}) {
      SCOPED_TRACE(c.level);
      panel.SetLevel(c.level);
      EXPECT_EQ(panel.LowerShown(), c.lower);
      EXPECT_EQ(panel.RaiseShown(), c.raise);
      const QImage img = panel.grab().toImage();
      EXPECT_EQ(AnyPixel(img, panel.LowerRect(), pal.TextColor), c.lower);
      EXPECT_EQ(AnyPixel(img, panel.RaiseRect(), pal.TextColor), c.raise);
    }
  }
  draw::SetDisplayLayout(draw::kLayoutSunny);
  const QColor hover = draw::Palette().HoverColor;
  panel.SetLevel(-40);
  const QRectF raise = panel.RaiseRect();
  const QPoint probe(int(raise.center().x()), int(raise.top()) + 2);  // above the glyph
  QTest::mouseMove(&panel, raise.center().toPoint());
  EXPECT_EQ(panel.Hovered(), 1);
  EXPECT_TRUE(Near(panel.grab().toImage().pixelColor(probe), hover));
  QTest::mouseMove(&panel, panel.LowerRect().center().toPoint());
  EXPECT_EQ(panel.Hovered(), -1);
  EXPECT_FALSE(Near(panel.grab().toImage().pixelColor(probe), hover));
  QTest::mouseMove(&panel, QPoint(150, 5));
  EXPECT_EQ(panel.Hovered(), 0);
}

TEST_F(NoisePanel, RenderingShowsTheFilledPartInBothLayouts) {
  const char* lang[] = {"de", "en"};
  for (int layout : {draw::kLayoutSunny, draw::kLayoutDark}) {
    draw::SetDisplayLayout(layout);
    texts::SetCurrentLangId(layout == draw::kLayoutSunny ? texts::kGerman : texts::kEnglish);
    const draw::TPalette& pal = draw::Palette();
    for (double scale : {1.0, 1.5}) {
      SCOPED_TRACE(testing::Message() << "layout " << layout << ", scale " << scale);
      panel.SetScale(scale);
      panel.resize(int(296 * scale), int(240 * scale));
      panel.SetCanPlay(true);
      panel.SetNoiseOn(layout == draw::kLayoutDark);
      panel.SetLevel(-40);
      const QRectF w = panel.WedgeRect();
      const QPoint filled(int(w.left() + w.width() * 0.4), int(w.bottom() - 4 * scale));
      const QPoint empty(int(w.left() + w.width() * 0.8), int(w.bottom() - 4 * scale));
      QImage img = panel.grab().toImage();
      EXPECT_TRUE(Near(img.pixelColor(filled), pal.NormalColor));
      EXPECT_FALSE(Near(img.pixelColor(empty), pal.NormalColor));
      img.save(QDir::current().filePath(
          QString("ui_noise_panel_%1_%2_%3.png").arg(layout == draw::kLayoutSunny ? "sunny" : "dark").arg(scale * 100).arg(lang[layout])));
      panel.SetLevel(0);
      img = panel.grab().toImage();
      EXPECT_TRUE(Near(img.pixelColor(empty), pal.NormalColor));
      // Switched on, the switch shows the on colour beside its knob; off, the off colour.
      const QRectF sw = panel.SwitchRect();
      const QPoint pill(int(panel.NoiseOn() ? sw.left() + sw.height() / 2 : sw.right() - sw.height() / 2), int(sw.center().y()));
      EXPECT_TRUE(Near(img.pixelColor(pill), panel.NoiseOn() ? pal.NormalColor : pal.SwitchOffColor));
    }
  }
  // The states not seen above, for a look: the raise arrow under the mouse at the bottom end, and the
  // switch disabled.
  draw::SetDisplayLayout(draw::kLayoutSunny);
  panel.SetScale(1.0);
  panel.resize(296, 240);
  panel.SetLevel(-80);
  panel.SetCanPlay(false);
  QTest::mouseMove(&panel, panel.RaiseRect().center().toPoint());
  panel.grab().save(QDir::current().filePath("ui_noise_panel_sunny_hover_disabled.png"));
  // A panel squeezed to nothing still paints without trouble.
  panel.resize(10, 6);
  EXPECT_FALSE(panel.grab().toImage().isNull());
}

}  // namespace
