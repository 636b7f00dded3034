#pragma once
// Pieces shared by the auralon-cli commands of the record library. Internal.

#include <QString>
#include <optional>

#include "record/questions.h"

namespace record {
class TDaten;
}

namespace record::cli {

inline constexpr int kExitLoaded = 0;
inline constexpr int kExitDamaged = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitPassword = 3;

// Answers for a command line: the password comes from the option, or from the terminal when there
// is one (never a prompt without one); every message box is answered Cancel (no retry, no save of a
// converted file, no reset) unless its action is the one allowed.
class CliQuestions final : public Questions {
 public:
  explicit CliQuestions(std::optional<QString> password) : password_(std::move(password)) {}

  QString allowedAction;
  int ask(const MessageQuestion& m) override;
  std::optional<QString> openFile(const FileQuestion&) override { return std::nullopt; }
  std::optional<QString> saveFile(const FileQuestion&) override { return std::nullopt; }
  std::optional<QString> password(const QString& title, const QString& prompt) override;
  // The password that opened the file, if one was needed.
  const std::optional<QString>& used() const { return used_; }

 private:
  std::optional<QString> password_;
  std::optional<QString> used_;
  bool asked_ = false;
};

// Loads a measurement completely for a command; prints the reason and returns the exit status.
int loadForCommand(TDaten& d, const QString& file, CliQuestions& questions, const char* command);

// Takes the value of an option "--name V" or "--name=V" at argv[i]; advances i. False when absent.
bool optionValue(int argc, char** argv, int& i, const char* name, QString& value, bool& missing);

}  // namespace record::cli
