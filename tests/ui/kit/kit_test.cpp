// Selection circle, switch hit tests, flat buttons and the panels' drawing helpers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include "draw/draw_kit.h"
#include "draw/palette.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/schalter.h"
#include "ui/kit/selbox.h"

namespace {

// Namespace scope because QApplication holds on to argc and argv for its lifetime.
int argc_ = 1;
char arg0_[] = "ui_kit_tests";
char* argv_[] = {arg0_, nullptr};

class Kit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QApplication::instance()) new QApplication(argc_, argv_);
  }
  // Colour expectations read the palette, so each test starts from the sunny layout.
  void SetUp() override { draw::SetDisplayLayout(draw::kLayoutSunny); }
};

TEST_F(Kit, LargeDigitsFromTheGlyphCacheMatchTheFontsOwnDrawing) {
  // The same value drawn by the painter and from cached glyphs: same width, and nearly the same ink.
  for (double px : {40.0, 150.0}) {
    const QFont font = draw::FontPx(px, true);
    for (const QString text : {QString("108.4"), QString("---"), QString("> 1000 %")}) {
      // Three checks per text and size: advance within 1 px, total ink within 12 %, and summed
      // per-pixel difference under 35 % of the painter's ink.
      const QFontMetricsF fm(font);
      EXPECT_NEAR(ui::LargeTextAdvance(text, font), fm.horizontalAdvance(text), 1.0) << text.toStdString();
      // A 10 px margin on each side; the pen sits on the baseline, 10 + ascent from the top.
      QImage a(int(fm.horizontalAdvance(text)) + 20, int(fm.height()) + 20, QImage::Format_ARGB32_Premultiplied);
      QImage b = a;
      a.fill(Qt::black);
      b.fill(Qt::black);
      const QPointF pen(10, 10 + fm.ascent());
      {
        QPainter p(&a);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(pen, text);
      }
      {
        QPainter p(&b);
        ui::DrawLargeText(p, pen, text, font, Qt::white);
        ui::DrawLargeText(p, pen, text, font, Qt::white);  // twice over: no extra glyphs are made
      }
      long long inkA = 0, inkB = 0, diff = 0;
      for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
          const int ga = qGray(a.pixel(x, y)), gb = qGray(b.pixel(x, y));
          inkA += ga;
          inkB += gb;
          diff += std::abs(ga - gb);
        }
      // Guards the divisions below, which need the painter to have drawn something.
      ASSERT_GT(inkA, 0);
      EXPECT_NEAR(double(inkB) / double(inkA), 1.0, 0.12) << text.toStdString() << " at " << px;
      EXPECT_LT(double(diff) / double(inkA), 0.35) << text.toStdString() << " at " << px;
    }
  }
  // Every digit of "108.4" at 150 px was drawn in the loop, so drawing it again must not add to
  // the cache.
  const int glyphs = ui::LargeGlyphCacheSize();
  QImage img(400, 200, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&img);
  ui::DrawLargeText(p, QPointF(10, 150), "108.4", draw::FontPx(150.0, true), Qt::white);
  EXPECT_EQ(ui::LargeGlyphCacheSize(), glyphs);  // all of them drawn before
}

TEST_F(Kit, IconRectIsAScaledSquareInTheMiddle) {
  // A 33 px side is 22 × 1.5; centred on (50, 25) it starts at 33.5, 8.5.
  EXPECT_EQ(ui::IconRect(QRectF(0, 0, 100, 50), 1.5), QRectF(50 - 16.5, 25 - 16.5, 33, 33));
}

TEST_F(Kit, SelBoxStates) {
  ui::TSelBox box;
  // States as the test uses them: 1 selected and enabled, 2 enabled only, 3 selected only, 4
  // neither; a fresh box is 2.
  EXPECT_EQ(box.GetState(), 2);
  EXPECT_TRUE(box.GetIsEnabled());
  EXPECT_FALSE(box.GetIsSelected());

  // A click on an enabled box toggles the selection and returns true.
  EXPECT_TRUE(box.DoClick());
  EXPECT_EQ(box.GetState(), 1);
  EXPECT_TRUE(box.DoClick());
  EXPECT_EQ(box.GetState(), 2);

  // Disabled and not selected: clicks and selection are ignored, enabling gives state 2.
  EXPECT_TRUE(box.SetStatus(false, false));
  EXPECT_EQ(box.GetState(), 4);
  EXPECT_FALSE(box.DoClick());
  box.SetSelected(true);
  EXPECT_EQ(box.GetState(), 4);
  box.SetEnable(true);
  EXPECT_EQ(box.GetState(), 2);

  EXPECT_TRUE(box.SetStatus(true, false));
  EXPECT_EQ(box.GetState(), 3);
  EXPECT_TRUE(box.GetIsSelected());
  EXPECT_FALSE(box.GetIsEnabled());
  // Returns false when the status is already what is asked for.
  EXPECT_FALSE(box.SetStatus(true, false));
  box.SetEnable(true);
  EXPECT_EQ(box.GetState(), 1);
  box.SetEnable(false);
  EXPECT_EQ(box.GetState(), 3);

  // An invisible box keeps its enabling.
  box.SetVisible(false);
  box.SetEnable(true);
  EXPECT_EQ(box.GetState(), 3);
}

TEST_F(Kit, SelBoxClickByMouseAndWidth) {
  ui::TSelBox box;
  box.SetScale(1.0);
  box.SetLabel(QStringLiteral("Dark layout"));
  box.resize(box.sizeHint());
  EXPECT_GT(box.GetWidth(), 23);
  // The width is the label's advance in the 9 pt panel font plus a fixed 23 px, rounded up.
  EXPECT_EQ(box.GetWidth(), int(std::ceil(QFontMetricsF(ui::PanelFont(9, 1.0)).horizontalAdvance("Dark layout") + 23)));
  box.show();
  QSignalSpy spy(&box, &ui::TSelBox::clicked);
  // x = 7 at mid-height hits the circle; once the box is disabled the same click emits nothing.
  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(7, box.height() / 2));
  ASSERT_EQ(spy.count(), 1);
  EXPECT_TRUE(spy.at(0).at(0).toBool());
  box.SetEnable(false);
  QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(7, box.height() / 2));
  EXPECT_EQ(spy.count(), 1);
}

TEST_F(Kit, SwitchHitTests) {
  ui::TSchalterH sw;
  sw.SetSizeAndPos(66, 0, QPointF(100, 50));
  EXPECT_EQ(sw.GetWidth(), 66);
  // The height follows from the width: 66 × 0.5151515 rounds to 34.
  EXPECT_EQ(sw.GetHeight(), 34);  // round(66 x 0.5151515)
  // The position is the centre: 100 − 33 = 67 and 50 − 17 = 33.
  EXPECT_EQ(sw.BoundsRect(), QRectF(67, 33, 66, 34));

  struct Case {
    QPointF at;
    bool off, on;
  } cases[] = {
      {{70, 50}, true, false},   {{99.9, 40}, true, false}, {{100, 50}, false, true},
      {{132, 60}, false, true},  {{133, 50}, false, false}, {{66, 50}, false, false},
      {{100, 32}, false, false}, {{100, 67}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sw.IsOff(c.at.x(), c.at.y()), c.off) << c.at.x() << "," << c.at.y();
    EXPECT_EQ(sw.IsOn(c.at.x(), c.at.y()), c.on) << c.at.x() << "," << c.at.y();
  }
  // Moving the switch moves its hit rectangles.
  sw.SetPos(QPointF(300, 50));
  EXPECT_FALSE(sw.IsOff(70, 50));
  // After the move to x 300 the off half starts at 267.
  EXPECT_TRUE(sw.IsOff(270, 50));

  // SetEnabled reports whether anything changed; a disabled switch answers false to both hit
  // tests, checked at the moved position (+200).
  EXPECT_TRUE(sw.SetEnabled(false));
  EXPECT_FALSE(sw.SetEnabled(false));
  for (const Case& c : cases) {
    EXPECT_FALSE(sw.IsOn(c.at.x() + 200, c.at.y()));
    EXPECT_FALSE(sw.IsOff(c.at.x() + 200, c.at.y()));
  }
}

TEST_F(Kit, SwitchDrawsItsColours) {
  ui::TSchalterH sw;
  sw.SetSizeAndPos(66, 0, QPointF(40, 20));
  sw.SetColors(QColor(191, 191, 191), QColor(0, 255, 102));
  QImage img(80, 40, QImage::Format_ARGB32_Premultiplied);
  auto paint = [&](bool left) {
    img.fill(draw::Palette().ScreenBackground);
    QPainter p(&img);
    sw.DrawSwitch(p, left, draw::Palette().ScreenBackground);
  };
  // Off: the pill shows the off colour on its right half (the knob sits left), on: the on colour left.
  paint(true);
  // Bounds are x 7…73, y 3…37. Knob left: the off colour at x 60 and the frame colour over the
  // knob at x 17; knob right: the on colour at x 20 and the knob at x 63.
  EXPECT_EQ(img.pixelColor(60, 20), QColor(191, 191, 191));
  EXPECT_EQ(img.pixelColor(17, 20), draw::Palette().ControlFrameColor);
  paint(false);
  EXPECT_EQ(img.pixelColor(20, 20), QColor(0, 255, 102));
  EXPECT_EQ(img.pixelColor(63, 20), draw::Palette().ControlFrameColor);
  sw.SetEnabled(false);
  paint(false);
  // Disabled, the on half shows the screen background instead of the on colour.
  EXPECT_EQ(img.pixelColor(20, 20), draw::Palette().ScreenBackground);
}

TEST_F(Kit, FlatButtonStatesAndClick) {
  ui::TFlatButton b(QStringLiteral("Start"));
  b.setScale(1.0);
  b.sizeToCaption();
  // At scale 1, 110×33 is the smallest size; sizeToCaption(150) caps the width of a long caption.
  EXPECT_EQ(b.size(), QSize(110, 33));  // short captions keep the minimum width
  b.setCaption(QStringLiteral("A much longer caption for a button"));
  b.sizeToCaption();
  EXPECT_GT(b.width(), 110);
  b.sizeToCaption(150);
  EXPECT_LE(b.width(), 150);
  b.show();
  QSignalSpy spy(&b, &ui::TFlatButton::clicked);
  QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
  // The tag is the state the button draws: pressed while the mouse is down.
  EXPECT_EQ(b.tag(), ui::kBtnPressed);
  QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(spy.count(), 1);
  // Released outside: no click, back to idle.
  QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
  // Released at x −20, outside the button: no click is emitted.
  QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(-20, 5));
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(b.tag(), ui::kBtnIdle);
  b.setDefault(true);
  EXPECT_EQ(b.tag(), ui::kBtnDefault);
}

TEST_F(Kit, StatusMarkerRepaintsOnlyOnChange) {
  int repaints = 0;
  // The callback runs only when the text changes: two changes out of three calls give 2 repaints.
  ui::StatusMarker m([&] { ++repaints; });
  EXPECT_TRUE(m.set("Measuring"));
  EXPECT_FALSE(m.set("Measuring"));
  EXPECT_TRUE(m.set("Stopped"));
  EXPECT_EQ(repaints, 2);
}

}  // namespace
