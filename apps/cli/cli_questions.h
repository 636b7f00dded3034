#pragma once
// How the command line answers the questions the program's logic asks: there is nobody to click,
// so every answer follows from the command's options.

#include <QString>
#include <functional>
#include <optional>

#include "record/questions.h"

namespace cli {

struct QuestionPolicy {
  // The password given on the command line.
  std::optional<QString> password = std::nullopt;
  // Without one, the password is asked on the terminal - never when standard input is not one.
  bool askTerminal = true;
  // The left button of a message box that carries this caption is the action the command was asked
  // for; every other box is answered with its right button (no retry, no save of a converted file,
  // no reset).
  QString allowedAction = {};
  // When set, every message box is shown here instead and answered with the right-most button it
  // offers, as a headless measurement goes on where a window would wait.
  std::function<void(const QString&)> tell = {};
};

class CommandQuestions final : public record::Questions {
 public:
  explicit CommandQuestions(QuestionPolicy policy = {}) : policy_(std::move(policy)) {}

  int ask(const record::MessageQuestion& m) override;
  std::optional<QString> openFile(const record::FileQuestion&) override { return std::nullopt; }
  std::optional<QString> saveFile(const record::FileQuestion&) override { return std::nullopt; }
  // Answered once: a second prompt means the first answer was wrong.
  std::optional<QString> password(const QString& title, const QString& prompt) override;
  // The password that opened the file, if one was needed.
  const std::optional<QString>& used() const { return used_; }

 private:
  std::optional<QString> fromTerminal(const QString& prompt);

  QuestionPolicy policy_;
  std::optional<QString> used_;
  bool asked_ = false;
};

}  // namespace cli
