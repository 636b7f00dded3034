// The program's message box: which buttons appear, what each way of closing answers, where it lands;
// and the desktop answer of the questions interface.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/kit/desktop_questions.h"
#include "ui/kit/flat_button.h"
#include "ui/kit/selbox.h"
#include "ui/kit/tmessage.h"

namespace {

// The arguments have static storage because QApplication keeps references to argc and argv for as
// long as it lives, so locals would dangle.
int argc_ = 1;
char arg0_[] = "ui_message_tests";
char* argv_[] = {arg0_, nullptr};

// The fixture makes one QApplication for the whole suite. The instance check keeps a second one
// from being made, which Qt does not allow. It is never deleted, so it lasts until the process
// ends.
class Message : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QApplication::instance()) new QApplication(argc_, argv_);
  }
};

// Runs `act` on the modal box once it is up (while the caller sits in exec()).
template <class Dialog>
void WhenModal(std::function<void(Dialog&)> act) {
  // The counter and the function are held in shared pointers so that every copy of the lambda
  // handed to a timer shares one count and can schedule itself again.
  auto tries = std::make_shared<int>(0);
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [act, tries, poll] {
    // activeModalWidget is set only once exec() has made the box modal, and qobject_cast gives
    // null for any other kind of dialog, so the poll keeps waiting past those.
    if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      act(*d);
    } else if (++*tries < 200) {
      QTimer::singleShot(10, *poll);
    }
  };
  // A zero delay runs the first poll from the event loop. WhenModal must therefore be called
  // before the blocking call whose exec() starts that loop.
  QTimer::singleShot(0, *poll);
}

// Empty left and centre captions leave those buttons out, and the only button left becomes the
// default.
TEST_F(Message, OnlyRightCaptionShowsOneButtonAndCloseIconAnswersOne) {
  ui::TTMessage box("Body text", "Title", "", "", "OK");
  box.placeOnScreen();
  box.show();
  EXPECT_EQ(box.leftButton(), nullptr);
  EXPECT_EQ(box.centreButton(), nullptr);
  ASSERT_NE(box.rightButton(), nullptr);
  EXPECT_TRUE(box.rightButton()->isDefault());
  // The pointer is moved onto the icon before the click, as a real pointer would be.
  const QPoint c = box.closeIconRect().center();
  QTest::mouseMove(&box, c);
  QTest::mouseClick(&box, Qt::LeftButton, {}, c);
  // Closing through the icon hides the box, and answer() still gives the recorded result
  // afterwards.
  EXPECT_FALSE(box.isVisible());
  EXPECT_EQ(box.answer(), ui::kMsgClose);
}

// The table gives each expected answer as a plain number. The close icon, Escape and closing the
// window share one answer, and Return on the right button gives the same answer as a click on it.
TEST_F(Message, EveryWayOfClosingHasItsAnswer) {
  struct Case {
    const char* name;
    std::function<void(ui::TTMessage&)> act;
    int expected;
  } cases[] = {
      {"right", [](ui::TTMessage& m) { QTest::mouseClick(m.rightButton(), Qt::LeftButton); }, 4},
      {"centre", [](ui::TTMessage& m) { QTest::mouseClick(m.centreButton(), Qt::LeftButton); }, 8},
      {"left", [](ui::TTMessage& m) { QTest::mouseClick(m.leftButton(), Qt::LeftButton); }, 2},
      {"close icon", [](ui::TTMessage& m) { QTest::mouseClick(&m, Qt::LeftButton, {}, m.closeIconRect().center()); }, 1},
      {"escape", [](ui::TTMessage& m) { QTest::keyClick(&m, Qt::Key_Escape); }, 1},
      {"window closed", [](ui::TTMessage& m) { m.close(); }, 1},
      {"return", [](ui::TTMessage& m) { QTest::keyClick(m.rightButton(), Qt::Key_Return); }, 4},
  };
  // Each round arms the poll first, because ShowMessage blocks in exec() until act closes the box
  // and then returns its answer.
  for (const Case& c : cases) {
    WhenModal<ui::TTMessage>(c.act);
    EXPECT_EQ(ui::ShowMessage("Save the changes?", "Notes", "Cancel", nullptr, "Save", "Discard"), c.expected)
        << c.name;
  }
}

// A question whose affirmative answer ends something (stopping a measurement) makes the other button
// the default: Return then keeps things as they are. The desktop answer of the questions interface
// follows the question's default.
TEST_F(Message, ReturnPressesTheChosenDefaultButton) {
  struct Case {
    int defaultAnswer;
    int expected;
  } cases[] = {{ui::kMsgLeft, ui::kMsgLeft}, {ui::kMsgCentre, ui::kMsgCentre}, {ui::kMsgRight, ui::kMsgRight}};
  for (const Case& c : cases) {
    WhenModal<ui::TTMessage>([c](ui::TTMessage& m) {
      ASSERT_NE(m.defaultButton(), nullptr);
      EXPECT_TRUE(m.defaultButton()->isDefault());
      // Only the chosen button may carry the default flag. If a second one did, Return could press
      // it instead.
      for (ui::TFlatButton* b : {m.leftButton(), m.centreButton(), m.rightButton()})
        if (b != m.defaultButton()) EXPECT_FALSE(b->isDefault());
      // Return goes to the box itself, not to a button, so the box's own default handling decides
      // which answer comes back.
      QTest::keyClick(&m, Qt::Key_Return);
    });
    EXPECT_EQ(ui::ShowMessage("Stop?", "Check", "Continue", nullptr, "Stop", "Later", c.defaultAnswer), c.expected)
        << c.defaultAnswer;
  }
  // The question makes its left answer, "Continue measurement", the default. Return must give
  // kAnswerLeft, so defaultAnswer reaches the box through ask().
  ui::DesktopQuestions q(nullptr);
  record::MessageQuestion stop{"Stop the measurement?", "Check", "Continue measurement", {}, "Exit"};
  stop.defaultAnswer = record::kAnswerLeft;
  WhenModal<ui::TTMessage>([](ui::TTMessage& m) {
    // A picture of the box is written to the working directory before it is answered.
    m.grab().save("ui_stop_question.png");
    QTest::keyClick(&m, Qt::Key_Return);
  });
  EXPECT_EQ(q.ask(stop), record::kAnswerLeft);
}

TEST_F(Message, CaptionsOfOneCharacterOrMissingTextsShowNoButton) {
  ui::TTMessage box("Body", "Title", "x", "", "Go");
  EXPECT_EQ(box.leftButton(), nullptr);
  EXPECT_NE(box.rightButton(), nullptr);

  // By text numbers: 0 or less means no text, so no button.
  texts::SetCurrentLangId(texts::kEnglish);
  // checked shows that the lambda really ran; otherwise the checks inside it could be skipped
  // without anyone noticing.
  bool checked = false;
  WhenModal<ui::TTMessage>([&](ui::TTMessage& m) {
    checked = true;
    EXPECT_EQ(m.leftButton(), nullptr);
    EXPECT_EQ(m.centreButton(), nullptr);
    ASSERT_NE(m.rightButton(), nullptr);
    EXPECT_EQ(m.rightButton()->caption(), texts::MainText(texts::id::kOk, texts::kEnglish));
    QTest::mouseClick(m.rightButton(), Qt::LeftButton);
  });
  // Numbers stand for text ids here. 0 and -1 give no text and so no button, and the right button
  // shows the English OK text because the language was set just before.
  EXPECT_EQ(ui::ShowMessage(925, 101, 0, nullptr, 1054, -1), ui::kMsgRight);
  EXPECT_TRUE(checked);
}

TEST_F(Message, ButtonsWidenTheBoxAndStayInsideTheScreen) {
  // Sixty wide characters on each of the three captions force the box wider than its 400-pixel
  // base width times scale().
  const QString longCaption(60, QChar('W'));
  ui::TTMessage box("Body", "Title", longCaption, longCaption, longCaption);
  box.placeOnScreen();
  const double s = box.scale();
  EXPECT_GT(box.width(), int(400 * s));
  // Left at the left edge, right at the right edge, centre between them; none overlap.
  EXPECT_LT(box.leftButton()->geometry().right(), box.centreButton()->x());
  EXPECT_LT(box.centreButton()->geometry().right(), box.rightButton()->x());
  EXPECT_LE(box.rightButton()->geometry().right(), box.width());

  const QRect work = QApplication::primaryScreen()->availableGeometry();
  // Containment is checked only when the box fits the work area, since a wider box cannot lie
  // inside it.
  if (box.width() <= work.width()) {
    EXPECT_TRUE(work.contains(QRect(box.pos(), box.size()))) << box.x() << "," << box.y();
  }
}

TEST_F(Message, DesktopQuestionsAskThroughTheMessageBox) {
  ui::DesktopQuestions q;
  // The left button answers kAnswerLeft, which here is the "Restore" caption of the question.
  WhenModal<ui::TTMessage>([](ui::TTMessage& m) { QTest::mouseClick(m.leftButton(), Qt::LeftButton); });
  record::MessageQuestion mq{"Delete the backups?", "Restore", "Clear", "", "Cancel"};
  EXPECT_EQ(q.ask(mq), record::kAnswerLeft);
}

TEST_F(Message, PasswordPromptAnswersTheTextOrCancel) {
  ui::DesktopQuestions q;
  WhenModal<ui::TAskPassword>([](ui::TAskPassword& d) {
    // The prompt starts with the text hidden.
    EXPECT_EQ(d.edit()->echoMode(), QLineEdit::Password);
    QTest::keyClicks(d.edit(), "s3cret pw");
    // The click lands 7 pixels from the show box's left edge at half its height, and it switches
    // the edit to plain echo.
    QTest::mouseClick(d.showBox(), Qt::LeftButton, {}, QPoint(7, d.showBox()->height() / 2));
    EXPECT_EQ(d.edit()->echoMode(), QLineEdit::Normal);
    // Return accepts the prompt, so password() gives the typed text, spaces included.
    QTest::keyClick(d.edit(), Qt::Key_Return);
  });
  EXPECT_EQ(q.password("File Encryption", "The file a.rvm is encrypted."), std::optional<QString>("s3cret pw"));

  WhenModal<ui::TAskPassword>([](ui::TAskPassword& d) {
    QTest::keyClicks(d.edit(), "typed");
    // Cancel gives nullopt even though text was typed.
    QTest::mouseClick(d.cancelButton(), Qt::LeftButton);
  });
  EXPECT_EQ(q.password("File Encryption", "prompt"), std::nullopt);
}

}  // namespace
