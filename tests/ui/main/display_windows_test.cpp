// The display chooser and the info window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "draw/palette.h"
#include "engine/message_sink.h"
#include "record/daten.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/main/display_windows.h"
#include "ui/kit/flat_button.h"
#include "ui/main/main_info.h"

namespace {

// QApplication keeps argc by reference and argv as given for its whole life, so both live at file
// scope rather than in a stack frame.
int argc_ = 1;
char arg0_[] = "ui_display_windows";
char* argv_[] = {arg0_, nullptr};

class DisplayWindows : public ::testing::Test {
 protected:
  // Runs once before this suite's tests. Only one application object may exist in a process, so
  // one is made only when none exists yet, and it is never deleted; English is set so texts
  // compared below come from the English table.
  static void SetUpTestSuite() {
    if (!QApplication::instance()) new QApplication(argc_, argv_);
    texts::SetCurrentLangId(texts::kEnglish);
  }
};

TEST_F(DisplayWindows, ChooserSelectsTypesNotHeadings) {
  record::TDaten d;
  engine::RecordingSink sink;
  ui::TSelectDisplay chooser(d, &sink);
  // The second argument reaches the posted answer as its upper half: with 3, the Return below
  // posts 3 * 65536 + kDispLeq, and the title is the lower-left slot's text.
  chooser.SetCurrentId(ui::kDispLeqK, 3);
  EXPECT_EQ(chooser.windowTitle(), texts::MainText(texts::id::kSlotLowerLeft, texts::kEnglish));
  EXPECT_EQ(chooser.CurrentId(), ui::kDispLeqK);
  chooser.show();
  // Row 0 is the heading "LEQ": clicking it changes nothing; row 2 is the Leq percentage.
  QTest::mouseClick(&chooser, Qt::LeftButton, {}, chooser.RowRect(0).center());
  EXPECT_EQ(chooser.CurrentId(), ui::kDispLeqK);
  QTest::mouseClick(&chooser, Qt::LeftButton, {}, chooser.RowRect(2).center());
  EXPECT_EQ(chooser.CurrentId(), ui::kDispLeqPercent);
  // Keys skip headings and stay within the list.
  struct Case {
    Qt::Key key;
    int type;
  } keys[] = {{Qt::Key_Down, ui::kDispLeq120}, {Qt::Key_Down, ui::kDispLeqFull}, {Qt::Key_Down, ui::kDispLeqK},
              {Qt::Key_Up, ui::kDispLeqFull},  {Qt::Key_End, ui::kDispNone},     {Qt::Key_Down, ui::kDispNone},
              {Qt::Key_Home, ui::kDispLeq},    {Qt::Key_Up, ui::kDispLeq},       {Qt::Key_A, ui::kDispLeq}};
  // Each key acts on the selection the previous one left: from the Leq percentage row Down reaches
  // kDispLeq120, kDispLeqFull, kDispLeqK; End jumps to kDispNone and Down stays there; Home goes
  // to kDispLeq and Up stays, row 0 being a heading; a letter changes nothing.
  for (const Case& c : keys) {
    QTest::keyClick(&chooser, c.key);
    EXPECT_EQ(chooser.CurrentId(), c.type) << c.key;
  }
  // Return posts exactly one message; 3 * 65536 = 196608 plus the selected type.
  QTest::keyClick(&chooser, Qt::Key_Return);
  const auto posted = sink.take();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].code, engine::kCodeDisplayChosen);
  EXPECT_EQ(posted[0].arg, 3 * 65536 + ui::kDispLeq);

  ui::TSelectDisplay again(d, &sink);
  again.SetCurrentId(ui::kDispPeak, 1);
  again.show();
  // Cancel answers -1 instead of a packed slot and type.
  QTest::mouseClick(again.CancelButton(), Qt::LeftButton);
  const auto cancelled = sink.take();
  ASSERT_EQ(cancelled.size(), 1u);
  EXPECT_EQ(cancelled[0].arg, -1);
  for (int i = 0; i < int(ui::TSelectDisplay::Rows().size()); ++i) EXPECT_FALSE(again.RowText(i).isEmpty()) << i;
  draw::SetDisplayLayout(draw::kLayoutDark);
  again.grab().save(QDir::current().filePath("ui_display_chooser.png"));
}

TEST_F(DisplayWindows, EveryTypeHasADescription) {
  record::TDaten d;
  for (const auto& row : ui::TSelectDisplay::Rows()) {
    // Rows with a negative type are headings and have no description.
    if (row.type < 0) continue;
    const QString text = ui::DisplayDescription(row.type, d, texts::kEnglish);
    EXPECT_FALSE(text.isEmpty()) << row.type;
    EXPECT_FALSE(text.contains("%s")) << row.type << text.toStdString();
    EXPECT_FALSE(text.contains('\r')) << row.type;
  }
  EXPECT_TRUE(ui::DisplayDescription(ui::kDispRmsFast, d, texts::kEnglish).contains("Weighting: A"));
}

TEST_F(DisplayWindows, InfoWindowButtonsTimeoutAndScrolling) {
  QWidget owner;
  owner.resize(800, 600);
  owner.show();
  engine::RecordingSink sink;
  ui::TinfoWindow info(&sink, &owner);
  ui::InfoRequest r;
  r.at = QPoint(400, 300);
  r.title = "Value displayed at the top";
  r.text = "LAeq10s\r\n\r\nShort time LEQ calculated over the last 10 seconds";
  r.leftCaption = "CHANGE DISPLAY";
  r.leftArg = 3;
  r.rightCaption = "Close";
  r.timeoutMs = 0;  // stays until a button is used
  info.ShowInfo(r);
  EXPECT_TRUE(info.isVisible());
  EXPECT_FALSE(info.ScrollBarShown());
  // With timeoutMs 0, waiting 50 ms must leave the window open.
  QTest::qWait(50);
  EXPECT_TRUE(info.isVisible());
  info.grab().save(QDir::current().filePath("ui_info_window.png"));
  // The left button hides the window and posts kCodeInfoClose carrying leftArg, here 3.
  QTest::mouseClick(info.LeftButton(), Qt::LeftButton);
  EXPECT_FALSE(info.isVisible());
  auto posted = sink.take();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].code, engine::kCodeInfoClose);
  EXPECT_EQ(posted[0].arg, 3);

  // The close icon answers 0; the window stays inside the work area.
  r.at = QPoint(100000, 100000);
  // A point far off any screen is moved back inside the work area. With 30 ms and keepOpenOnce the
  // first expiry is passed over, so the window is still open at 45 ms and gone by 105 ms.
  r.timeoutMs = 30;
  r.keepOpenOnce = true;
  info.ShowInfo(r);
  const QRect work = owner.screen()->availableGeometry();
  EXPECT_TRUE(work.contains(info.geometry())) << info.x() << "," << info.y();
  QTest::qWait(45);
  EXPECT_TRUE(info.isVisible());  // the first time-out is skipped once
  QTest::qWait(60);
  EXPECT_FALSE(info.isVisible());

  r.keepOpenOnce = false;
  r.timeoutMs = 0;
  info.ShowInfo(r);
  // The close icon is hit by its position inside the window and posts 0, not leftArg.
  QTest::mouseClick(&info, Qt::LeftButton, {}, info.CloseIconRect().center());
  EXPECT_FALSE(info.isVisible());
  posted = sink.take();
  ASSERT_EQ(posted.size(), 1u);
  EXPECT_EQ(posted[0].arg, 0);

  // A text taller than 80 % of the screen scrolls.
  r.text.clear();
  // 400 lines exceed the limit; with a work area 1000 px high the window may be at most int(1000 *
  // 0.8) = 800 px.
  for (int i = 0; i < 400; ++i) r.text += QString("%1: event line\n").arg(i);
  info.ShowInfo(r);
  EXPECT_TRUE(info.ScrollBarShown());
  EXPECT_LE(info.height(), int(work.height() * 0.8));
}

}  // namespace
