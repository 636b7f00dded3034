#pragma once
// The command-line toolkit of auralon-cli. A command is a table of options, a few lines of usage text
// and one function that joins the domain calls; the toolkit reads the arguments from the table, prints
// the usage, answers --help and hands wrong usage to the command's own way of refusing it.

#include <QString>
#include <QStringList>
#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"

namespace cli {

enum class Kind {
  Flag,   // --name
  Value,  // --name V or --name=V
};

// Accepts or refuses the value of an option while the line is read, so that the first wrong argument
// is the one reported. `why` may stay empty when the command's refusal says enough.
using Check = bool (*)(std::string_view value, std::string& why);

struct Option {
  std::string_view name = {};       // "--leq"
  Kind kind = Kind::Flag;
  std::string_view value = {};      // the value's name in the usage: "S", "L,K,P"
  std::string_view byDefault = {};  // the value when the option is absent; the usage shows "(default ...)"
  std::string_view help = {};       // the usage text ('\n' continues it); empty: the option is not listed
  Check check = nullptr;            // refuses values that cannot be right
  std::string_view alias = {};      // a second spelling ("--color")
};

struct UsageFailure {
  enum Kind {
    UnknownOption,    // argument: the whole argument
    MissingValue,     // argument: the option
    BadValue,         // argument: the option; why: what the check said
    ExtraArgument,    // argument: the first one too many
    MissingArgument,  // fewer arguments than the command needs
    Refused,          // the command itself refused the combination; why says what is wrong
  };
  Kind kind;
  std::string argument;
  std::string why;
};

// Where `--help` / `-h` sends the usage; None: they are unknown options.
enum class Help { None, ToStdout, ToStderr };

// Which arguments are taken for options rather than for files or folders.
enum class OptionLook {
  AnyDash,        // everything that starts with '-'
  NotLoneDash,    // '-' followed by more; a lone '-' is an argument
  DoubleDash,     // only what starts with "--" (and -h)
};

class Args;

struct Command {
  std::string_view name = {};
  std::string_view summary = {};   // its line in the program's list of commands
  std::string_view synopsis = {};  // the "usage: ..." lines, ending in '\n'
  std::string_view about = {};     // what follows the synopsis, ending in '\n'; may be empty
  std::span<const Option> options = {};
  int minArguments = 0;
  int maxArguments = 0;
  int (*run)(const Args&) = nullptr;
  // Tells the user what is wrong; the exit status is always kExitBadInput.
  void (*refuse)(const Command&, const UsageFailure&) = nullptr;
  Help help = Help::ToStdout;
  OptionLook look = OptionLook::AnyDash;
};

// What the line said, with the table's defaults for what it did not say.
class Args {
 public:
  // Given on the line (flags and options with a value).
  bool has(std::string_view option) const;
  // The last value given, else the table's default, else empty.
  std::string value(std::string_view option) const;
  // The same, decoded from the terminal's encoding.
  QString text(std::string_view option) const;
  // Only what was given on the line.
  std::optional<QString> given(std::string_view option) const;
  // Every value of an option given more than once, in the order of the line.
  QStringList texts(std::string_view option) const;

  const std::vector<std::string>& arguments() const { return arguments_; }
  QString argument(std::size_t i) const;

 private:
  friend std::optional<Args> parse(const Command&, int, char**);
  const Command* command_ = nullptr;
  std::map<std::string, std::string, std::less<>> values_;
  std::map<std::string, std::vector<std::string>, std::less<>> all_;
  std::vector<std::string> arguments_;
};

// Reads argv (argv[0] is the command's name) in order; throws UsageFailure at the first wrong
// argument. Nothing when the usage was asked for.
std::optional<Args> parse(const Command& command, int argc, char** argv);

// The synopsis, the text about the command and every option that has a help text.
std::string usageText(const Command& command);
void printUsage(const Command& command, std::FILE* to);
// What is wrong with the line, in one sentence: the check's own words when it gave some.
std::string reason(const UsageFailure& failure);
// A refusal that says why ("auralon-cli NAME: ...") and shows the usage (on stderr).
void refuseWithUsage(const Command& command, const UsageFailure& failure);

// Runs one command: argv[0] is its name. Usage failures go to its refusal, also those it throws itself.
int run(const Command& command, int argc, char** argv);
// The whole program: argv[1] names the command.
int dispatch(std::span<const Command* const> commands, int argc, char** argv);
std::string programUsage(std::span<const Command* const> commands);

// One line of text and a newline, flushed at once (headless measurements are followed live).
void printLine(std::FILE* to, const QString& line);
// A decimal number, all of `text`, finite: digits with an optional sign, decimal point and exponent,
// nothing hexadecimal. The C locale's rules whatever the environment says.
bool toNumber(std::string_view text, double& out);
// A local date and time YYYY-MM-DDTHH:MM:SS[.mmm] that exists on the calendar, from 1900 on (the
// records count days from the end of 1899). `why` says what is wrong when it is not one.
bool toDateTime(std::string_view text, engine::TDateTime& out, std::string& why);

}  // namespace cli
