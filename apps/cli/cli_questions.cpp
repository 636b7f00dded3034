/*
 * Answers the program's questions from the command's QuestionPolicy, since no one is there to
 * click. A message box is answered either by showing it through the tell callback and taking its
 * right-most offered button, or by matching its left caption against allowedAction. A password is
 * handed out once, taken from the policy or read without echo from the terminal, and remembered in
 * used_.
 */
#include "apps/cli/cli_questions.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace cli {

namespace {

// A caption of one character or less means the box has no such button.
bool offered(const QString& caption) { return caption.size() > 1; }

}  // namespace

int CommandQuestions::ask(const record::MessageQuestion& m) {
  if (policy_.tell) {
    policy_.tell(m.title + QStringLiteral(": ") +
                 QString(m.text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace('\n', ' '));
    // Buttons are tried from right to left. For example, captions left "Yes", centre "", right
    // "No" answer right; with right and centre both a single character or empty, the answer falls
    // back to left.
    if (offered(m.right)) return record::kAnswerRight;
    if (offered(m.centre)) return record::kAnswerCentre;
    return record::kAnswerLeft;
  }
  // An empty allowedAction never matches, so without tell every box gets its right button unless
  // its left caption equals the allowed action.
  return !policy_.allowedAction.isEmpty() && m.left == policy_.allowedAction ? record::kAnswerLeft
                                                                             : record::kAnswerRight;
}

std::optional<QString> CommandQuestions::password(const QString&, const QString& prompt) {
  // Set before any source is tried, so even a failed or refused first attempt leaves every later
  // call with nullopt.
  if (asked_) return std::nullopt;
  asked_ = true;
  if (policy_.password) {
    used_ = policy_.password;
    return policy_.password;
  }
  // A non-terminal stdin is never read for a password, so a piped input cannot be consumed as one.
  if (!policy_.askTerminal || !::isatty(STDIN_FILENO)) return std::nullopt;
  used_ = fromTerminal(prompt);
  return used_;
}

std::optional<QString> CommandQuestions::fromTerminal(const QString& prompt) {
  std::fprintf(stderr, "Password for %s: ", prompt.toLocal8Bit().constData());
  std::fflush(stderr);
  termios old{};
  const bool haveTerm = ::tcgetattr(STDIN_FILENO, &old) == 0;
  if (haveTerm) {
    termios quiet = old;
    // Only echo is switched off; line editing stays, so getline still receives the whole line up
    // to Enter.
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  const bool ok = static_cast<bool>(std::getline(std::cin, line));
  // The saved settings are restored whether or not the read succeeded, before any early return.
  if (haveTerm) ::tcsetattr(STDIN_FILENO, TCSANOW, &old);
  // With echo off, the user's Enter was not shown, so the newline is written here instead.
  std::fprintf(stderr, "\n");
  if (!ok) return std::nullopt;
  return QString::fromLocal8Bit(line.c_str());
}

}  // namespace cli
