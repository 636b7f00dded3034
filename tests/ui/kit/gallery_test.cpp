// Renders every piece of the drawing kit in both layouts into PNG files beside the test (kept as
// artefacts for a look by eye) and checks that the pieces actually drew.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>

#include "draw/draw_kit.h"
#include "draw/palette.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/schalter.h"
#include "ui/kit/selbox.h"
#include "ui/kit/tmessage.h"

namespace {

// Namespace scope because QApplication holds on to argc and argv for its lifetime.
int argc_ = 1;
char arg0_[] = "ui_gallery";
char* argv_[] = {arg0_, nullptr};

// Every position and size is multiplied by `s`, so the 1.5 sheet is 960×450 with the same
// arrangement. Rows: five button states (the last adds hover to default), four selection boxes,
// three switches, seven navigation buttons and four value boxes.
QImage KitSheet(double s) {
  const draw::TPalette& pal = draw::Palette();
  QImage img(int(640 * s), int(300 * s), QImage::Format_ARGB32_Premultiplied);
  img.fill(pal.ScreenBackground);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  ui::FlatButtonStyle st;
  st.scale = s;
  const char* names[] = {"Idle", "Hover", "Pressed", "Default", "Default hover"};
  const int states[] = {ui::kBtnIdle, ui::kBtnHover, ui::kBtnPressed, ui::kBtnDefault, ui::kBtnDefault + ui::kBtnHover};
  for (int i = 0; i < 5; ++i)
    ui::PaintFlatButton(p, QRectF(10 * s + i * 122 * s, 10 * s, 110 * s, 33 * s), names[i], states[i], st);

  ui::TSelBox box;
  box.SetScale(s);
  const char* labels[] = {"Selected", "Not selected", "Selected, disabled", "Disabled"};
  for (int i = 0; i < 4; ++i) {
    // Arguments are (selected, enabled): 0 selected and enabled, 1 enabled only, 2 selected only,
    // 3 neither, matching the labels.
    box.SetStatus(i == 0 || i == 2, i < 2);
    box.SetLabel(labels[i]);
    box.Paint(p, QRectF(10 * s + i * 155 * s, 60 * s, 150 * s, 22 * s));
  }

  ui::TSchalterH sw;
  sw.SetScale(s);
  sw.SetColors(pal.SwitchOffColor, pal.NormalColor);
  for (int i = 0; i < 3; ++i) {
    // The first two switches are enabled and the third is disabled; only the first is drawn with
    // its knob to the left.
    sw.SetEnabled(i < 2);
    sw.SetSizeAndPos(66 * s, 0, QPointF(50 * s + i * 90 * s, 115 * s));
    sw.DrawSwitch(p, i == 0, pal.ScreenBackground);
  }

  const ui::NavGlyph glyphs[] = {ui::NavGlyph::Start, ui::NavGlyph::JumpLeft, ui::NavGlyph::Left, ui::NavGlyph::All,
                                 ui::NavGlyph::Right, ui::NavGlyph::JumpRight, ui::NavGlyph::End};
  // The middle glyph (index 3, All) is drawn highlighted.
  for (int i = 0; i < 7; ++i)
    ui::PaintNavButton(p, QRectF(10 * s + i * 62 * s, 150 * s, 56 * s, 56 * s), glyphs[i], i == 3, s,
                       texts::MainText(texts::id::kFull, texts::kEnglish));

  // Value boxes in the four limit states, with a progress bar.
  for (int i = 0; i < 4; ++i) {
    const QRectF slot(10 * s + i * 155 * s, 220 * s, 145 * s, 70 * s);
    const QColor state = pal.stateColor(i);
    // Dark layout: panel fill with the state colour as value text; sunny: the state colour as
    // fill. Box 0 shows "---", the others 93.3, 98.3 and 103.3.
    draw::RoundedBox(p, slot, pal.CornerRadius * s, pal.isDark() ? pal.PanelFill : state);
    ui::CentredText(p, slot.adjusted(0, 0, 0, -20 * s), i == 0 ? "---" : QString::number(88.3 + i * 5, 'f', 1),
                    ui::PanelFont(20, s, true), pal.isDark() && i > 0 ? state : pal.ValueTextColor);
    ui::CentredText(p, slot.adjusted(0, 40 * s, 0, 0), "LAeq 30min", ui::PanelFont(9, s), pal.CaptionColor);
    // Bars fill 0.2, 0.4, 0.6 and 0.8; the last argument alternates between 2 and 0.
    ui::ProgressBar(p, slot.adjusted(0, 6 * s, -4 * s, -6 * s), 0.2 * (i + 1), i % 2 ? 0 : 2);
  }
  return img;
}

// Looks at every third pixel and stops at the first that differs from the background; the compare
// is exact, so antialiased edges count as ink.
bool HasInk(const QImage& img, const QColor& background) {
  for (int y = 0; y < img.height(); y += 3)
    for (int x = 0; x < img.width(); x += 3)
      if (img.pixelColor(x, y) != background) return true;
  return false;
}

TEST(Gallery, KitAndMessageBoxInBothLayouts) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  texts::SetCurrentLangId(texts::kEnglish);
  for (int layout : {draw::kLayoutSunny, draw::kLayoutDark}) {
    draw::SetDisplayLayout(layout);
    const QString tag = layout == draw::kLayoutSunny ? "sunny" : "dark";
    for (double s : {1.0, 1.5}) {
      const QImage sheet = KitSheet(s);
      EXPECT_TRUE(HasInk(sheet, draw::Palette().ScreenBackground));
      // `s * 100` puts 100 or 150 in the file name.
      EXPECT_TRUE(sheet.save(QDir::current().filePath(QString("ui_kit_%1_%2.png").arg(tag).arg(s * 100))));
    }
    ui::TTMessage box(texts::MainText(texts::id::kRestoreCancelQuestion, texts::kEnglish), texts::MainText(texts::id::kRestoreCancelTitle, texts::kEnglish),
                      texts::MainText(texts::id::kClear, texts::kEnglish), "", texts::MainText(texts::id::kCancel, texts::kEnglish));
    box.placeOnScreen();
    box.show();
    const QImage shot = box.grab().toImage();
    // The box is judged against the panel fill it is drawn on, not the screen background.
    EXPECT_TRUE(HasInk(shot, draw::Palette().PanelFill));
    EXPECT_TRUE(shot.save(QDir::current().filePath(QString("ui_message_%1.png").arg(tag))));
  }
}

}  // namespace
