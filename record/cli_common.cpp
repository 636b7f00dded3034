/*
 * Implements the answers and helpers that the auralon-cli commands share. CliQuestions answers the
 * loader's questions without any dialog. loadForCommand runs a full load through it and turns the
 * outcome into an exit status. optionValue parses the single option at argv[i]. One CliQuestions
 * object answers the password question at most once, and used() then lets loadForCommand tell a
 * wrong password from a missing one.
 */
#include "record/cli_common.h"

#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <termios.h>
#include <unistd.h>

#include "record/daten.h"

namespace record::cli {

// Left is chosen only when an action is allowed and the question's left button text equals it
// exactly. With an empty allowedAction, every question is answered with the right button.
int CliQuestions::ask(const MessageQuestion& m) {
  return !allowedAction.isEmpty() && m.left == allowedAction ? kAnswerLeft : kAnswerRight;
}

std::optional<QString> CliQuestions::password(const QString&, const QString& prompt) {
  // Only the first password question gets an answer. A repeat, such as after a wrong password,
  // returns nullopt, so the load ends as cancelled instead of asking again.
  if (asked_) return std::nullopt;
  asked_ = true;
  if (password_) {
    used_ = password_;
    return password_;
  }
  // Without an interactive terminal there is no one to ask, so nothing is printed and no password
  // is given.
  if (!::isatty(STDIN_FILENO)) return std::nullopt;
  std::fprintf(stderr, "Password for %s: ", prompt.toLocal8Bit().constData());
  std::fflush(stderr);
  termios old{};
  // Echo is switched off only when the terminal settings could be read. The saved settings are
  // restored right after the line is read, whether or not the read succeeded.
  const bool haveTerm = ::tcgetattr(STDIN_FILENO, &old) == 0;
  if (haveTerm) {
    termios quiet = old;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  const bool ok = static_cast<bool>(std::getline(std::cin, line));
  if (haveTerm) ::tcsetattr(STDIN_FILENO, TCSANOW, &old);
  std::fprintf(stderr, "\n");
  // End of input counts as no answer, and used_ stays unset, so a cancelled load reports the
  // password as missing.
  if (!ok) return std::nullopt;
  used_ = QString::fromLocal8Bit(line.c_str());
  return used_;
}

int loadForCommand(TDaten& d, const QString& file, CliQuestions& questions, const char* command) {
  const QByteArray name = file.toLocal8Bit();
  // Anything other than an existing regular file is refused before loading, with the damaged
  // status.
  if (!QFileInfo(file).isFile()) {
    std::fprintf(stderr, "auralon-cli %s: cannot open '%s'\n", command, name.constData());
    return kExitDamaged;
  }
  // The retry wait does nothing, so a command never sleeps between load attempts.
  d.setRetryWait([](int) {});
  const int result = d.LoadFromFile(file, kLoadFull, &questions);
  // used() is set whenever a password was supplied or typed. That tells a rejected password
  // ("wrong") from one never given ("missing").
  if (result == kLoadCancelled) {
    std::fprintf(stderr, "auralon-cli %s: %s password for '%s'\n", command,
                 questions.used() ? "wrong" : "missing", name.constData());
    return kExitPassword;
  }
  if (result != kLoadOk) {
    std::fprintf(stderr, "auralon-cli %s: '%s' is damaged or not a measurement file this program reads\n",
                 command, name.constData());
    return kExitDamaged;
  }
  return kExitLoaded;
}

// The name must be followed by '=' or by the end of the argument: "--sep=tab" gives "tab" and
// leaves i unchanged; "--sep tab" takes the next argument and advances i; "--separator" is no
// match. A bare name in the last position sets missing and still returns true, so the caller can
// print its usage.
bool optionValue(int argc, char** argv, int& i, const char* name, QString& value, bool& missing) {
  const char* a = argv[i];
  const size_t n = std::strlen(name);
  if (std::strncmp(a, name, n) != 0) return false;
  if (a[n] == '=') {
    value = QString::fromLocal8Bit(a + n + 1);
    return true;
  }
  if (a[n] != '\0') return false;
  if (i + 1 >= argc) {
    missing = true;
    return true;
  }
  value = QString::fromLocal8Bit(argv[++i]);
  return true;
}

}  // namespace record::cli
