// The palette and its layout switch, colour conversions and the rounded boxes' rules.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "draw/draw_kit.h"
#include "draw/palette.h"

namespace {

// QGuiApplication keeps references to argc and argv, so both live at namespace scope and outlive
// the application object.
int argc_ = 1;
char arg0_[] = "draw_kit_tests";
char* argv_[] = {arg0_, nullptr};

class Kit : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The instance check stops a second application object being made when another suite in the
    // same binary already created one; this one is not deleted.
    if (!QCoreApplication::instance()) new QGuiApplication(argc_, argv_);
  }
  // Every test starts from the sunny layout, so colour expectations do not depend on the order the
  // tests run in.
  void SetUp() override { draw::SetDisplayLayout(draw::kLayoutSunny); }
};

TEST_F(Kit, PaletteSwitchRecolours) {
  int notified = 0;
  // The lambda captures a local counter, so the connection is removed before the test returns.
  auto conn = QObject::connect(&draw::PaletteNotifier::instance(), &draw::PaletteNotifier::layoutChanged,
                               [&](int) { ++notified; });
  EXPECT_EQ(draw::Palette().TextColor, QColor(0, 0, 0));
  EXPECT_EQ(draw::Palette().OffCircleColor, draw::Palette().ScreenBackground);
  EXPECT_TRUE(draw::SetDisplayLayout(draw::kLayoutDark));
  EXPECT_EQ(draw::Palette().TextColor, QColor(230, 230, 230));
  EXPECT_EQ(draw::Palette().ScreenBackground, QColor(0, 0, 0));
  EXPECT_EQ(draw::Palette().OffCircleColor, QColor(191, 191, 191));
  // One real switch gives exactly one layoutChanged emission.
  EXPECT_EQ(notified, 1);
  // Unknown layout numbers keep the current layout; switching to the same layout is no change.
  EXPECT_FALSE(draw::SetDisplayLayout(7));
  EXPECT_FALSE(draw::SetDisplayLayout(draw::kLayoutDark));
  EXPECT_EQ(draw::DisplayLayout(), draw::kLayoutDark);
  EXPECT_EQ(notified, 1);
  QObject::disconnect(conn);
}

TEST_F(Kit, StateColoursFollowLimitState) {
  const draw::TPalette& p = draw::Palette();
  // State 0 gives the no-value colour, 1 to 3 give their own colours, and 4 and 5 repeat the
  // colours of 2 and 3.
  EXPECT_EQ(p.stateColor(0), p.NoValueColor);
  EXPECT_EQ(p.stateColor(1), QColor(0, 255, 102));
  EXPECT_EQ(p.stateColor(2), QColor(241, 229, 19));
  EXPECT_EQ(p.stateColor(3), QColor(230, 76, 88));
  EXPECT_EQ(p.stateColor(4), p.stateColor(2));
  EXPECT_EQ(p.stateColor(5), p.stateColor(3));
}

TEST_F(Kit, ColourConversionsRoundTrip) {
  // The conversion swaps the low and third bytes (red and blue) and puts alpha on top: 0xFF by
  // default, and 40 = 0x28 when given.
  EXPECT_EQ(draw::ColorToArgb(0x00332211), 0xFF112233u);
  EXPECT_EQ(draw::ColorToArgb(0x00332211, 40), 0x28112233u);
  EXPECT_EQ(draw::ArgbToColor(0xFF112233u), 0x00332211u);
  EXPECT_EQ(draw::WinColor(0x00332211), QColor(0x11, 0x22, 0x33));
  EXPECT_EQ(draw::ToWinColor(QColor(0x11, 0x22, 0x33)), 0x00332211u);
}

TEST_F(Kit, BoxRadiusRules) {
  // Radius 1 or less is a fraction of half the height, so 0.5 × 20 = 10. Above 1 it is pixels,
  // capped at half the width. A 10-wide box gives 0.
  struct Case {
    QRectF box;
    double radius;
    double expected;
  } cases[] = {
      {{0, 0, 100, 40}, 6, 6},       // pixels
      {{0, 0, 100, 40}, 0.5, 10},    // fraction of half the height
      {{0, 0, 20, 80}, 30, 10},      // never more than half the width
      {{0, 0, 10, 40}, 6, 0},        // narrow boxes are plain rectangles
      {{0, 0, 100, 40}, 1.0, 20},    // 1 is still a fraction
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(draw::BoxRadius(c.box, c.radius), c.expected) << c.box.width();
  // An inset of 2 takes 1 off each side: (0,0,10,10) becomes (1,1,8,8).
  const QRectF in = draw::InsetRect(QRectF(0, 0, 10, 10), 2);
  EXPECT_EQ(in, QRectF(1, 1, 8, 8));
}

}  // namespace
