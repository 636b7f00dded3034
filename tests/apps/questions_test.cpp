// How the command line answers the questions of the program's logic: message boxes by the command's
// policy, the password once from the option or the terminal, file choosers never.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QStringList>
#include <cstdlib>
#include <string>

#include "apps/cli/cli_questions.h"

namespace {

using record::kAnswerCentre;
using record::kAnswerLeft;
using record::kAnswerRight;

record::MessageQuestion box(QString left, QString centre, QString right) {
  record::MessageQuestion m;
  m.title = QStringLiteral("Title");
  m.text = QStringLiteral("first\r\nsecond\nthird");
  m.left = std::move(left);
  m.centre = std::move(centre);
  m.right = std::move(right);
  return m;
}

TEST(CommandQuestions, MessageBoxesFollowTheCommandsPolicy) {
  struct Case {
    const char* name;
    QString allowed;
    bool tell;
    record::MessageQuestion question;
    int answer;
  } cases[] = {
      // Only the action the command was asked for is taken; everything else is cancelled.
      {"asked-for action", "Replace", false, box("Replace", "", "Cancel"), kAnswerLeft},
      {"another action", "Replace", false, box("Retry", "", "Cancel"), kAnswerRight},
      {"nothing allowed", "", false, box("", "", "Cancel"), kAnswerRight},
      {"nothing allowed, no buttons", "", false, box("", "", ""), kAnswerRight},
      // A headless measurement goes on with the right-most button a box offers.
      {"right offered", "", true, box("Yes", "No", "Cancel"), kAnswerRight},
      {"centre offered", "", true, box("Yes", "No", "-"), kAnswerCentre},
      {"left only", "", true, box("OK", "", ""), kAnswerLeft},
      {"telling wins over the allowed action", "Yes", true, box("Yes", "", "Cancel"), kAnswerRight},
  };
  for (const auto& c : cases) {
    QStringList told;
    cli::QuestionPolicy policy;
    policy.allowedAction = c.allowed;
    if (c.tell) policy.tell = [&told](const QString& line) { told << line; };
    cli::CommandQuestions q(policy);
    EXPECT_EQ(q.ask(c.question), c.answer) << c.name;
    EXPECT_EQ(told, c.tell ? QStringList{"Title: first second third"} : QStringList{}) << c.name;
  }
}

// Standard input replaced for the length of a test.
class StdinFrom {
 public:
  explicit StdinFrom(int fd) : saved_(::dup(STDIN_FILENO)) { ::dup2(fd, STDIN_FILENO); }
  ~StdinFrom() {
    ::dup2(saved_, STDIN_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
};

TEST(CommandQuestions, ThePasswordIsGivenOnceAndNeverAskedWithoutATerminal) {
  const int nul = ::open("/dev/null", O_RDONLY);
  StdinFrom noTerminal(nul);
  {
    cli::CommandQuestions q({.password = QStringLiteral("geheim")});
    EXPECT_EQ(q.password("t", "file.rvm"), QStringLiteral("geheim"));
    EXPECT_EQ(q.used(), QStringLiteral("geheim"));
    // A second prompt means the first answer was wrong: there is nothing else to try.
    EXPECT_EQ(q.password("t", "file.rvm"), std::nullopt);
  }
  {
    cli::CommandQuestions q;
    EXPECT_EQ(q.password("t", "file.rvm"), std::nullopt);
    EXPECT_EQ(q.used(), std::nullopt);
  }
  {
    cli::CommandQuestions q;
    EXPECT_EQ(q.openFile({}), std::nullopt);
    EXPECT_EQ(q.saveFile({}), std::nullopt);
  }
  ::close(nul);
}

TEST(CommandQuestions, ThePasswordIsReadFromTheTerminalWithoutEcho) {
  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(::grantpt(master), 0);
  ASSERT_EQ(::unlockpt(master), 0);
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  const std::string typed = "s3cret\n";
  ASSERT_EQ(::write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  {
    StdinFrom fromTerminal(terminal);
    testing::internal::CaptureStderr();
    cli::CommandQuestions q;
    const auto answer = q.password("t", "file.rvm");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Password for file.rvm: \n");
    EXPECT_EQ(answer, QStringLiteral("s3cret"));
    EXPECT_EQ(q.used(), QStringLiteral("s3cret"));
    // The terminal echoes again afterwards.
    termios after{};
    ASSERT_EQ(::tcgetattr(STDIN_FILENO, &after), 0);
    EXPECT_NE(after.c_lflag & ECHO, 0u);
  }
  {
    // A command that takes its password from the option only never reads the terminal.
    StdinFrom fromTerminal(terminal);
    cli::CommandQuestions q({.askTerminal = false});
    EXPECT_EQ(q.password("t", "file.rvm"), std::nullopt);
  }
  ::close(terminal);
  ::close(master);
}

}  // namespace
