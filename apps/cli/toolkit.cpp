/*
 * Reads a command's arguments against its option table, prints usage and refusals, and dispatches
 * the program to one command. dispatch picks the command named by argv[1] and calls run, which
 * parses the rest with parse. parse throws UsageFailure at the first wrong argument, and run hands
 * it to the command's refuse and exits with kExitBadInput. Args keeps the last value of each
 * option, every value in order, and the plain arguments, and falls back to the table's default.
 * toNumber and toDateTime read numbers and local times strictly, whatever the environment's
 * locale.
 */
#include "apps/cli/toolkit.h"

#include <cmath>
#include <cstdlib>
#include <locale.h>

#include "apps/cli/exit_codes.h"

namespace cli {

namespace {

// The column where the help texts of the options begin.
constexpr std::size_t kHelpColumn = 19;

const Option* find(const Command& c, std::string_view name) {
  for (const Option& o : c.options)
    if (o.name == name || (!o.alias.empty() && o.alias == name)) return &o;
  return nullptr;
}

bool looksLikeOption(OptionLook look, std::string_view a) {
  switch (look) {
    case OptionLook::AnyDash: return !a.empty() && a[0] == '-';
    // A lone "-" is not taken for an option, so it can stand as a file argument.
    case OptionLook::NotLoneDash: return a.size() > 1 && a[0] == '-';
    // With this look, "-v" is treated as an argument rather than as an unknown option.
    case OptionLook::DoubleDash: return a.starts_with("--");
  }
  return false;
}

std::string optionLine(const Option& o) {
  std::string head = "  " + std::string(o.name);
  if (!o.value.empty()) head += " " + std::string(o.value);
  // Pads the name and value so the help text begins at column kHelpColumn; a longer head just gets
  // one space. For example, "  --out FILE.rvm" (16 characters) is padded to 18, then a space is
  // added, so the help starts at 19.
  if (head.size() < kHelpColumn - 1) head.resize(kHelpColumn - 1, ' ');
  head += ' ';
  std::string help(o.help);
  if (!o.byDefault.empty()) help += " (default " + std::string(o.byDefault) + ")";
  std::string line = head;
  for (char ch : help) {
    line += ch;
    // A '\n' in the help text continues on a new line, indented to the help column.
    if (ch == '\n') line.append(kHelpColumn, ' ');
  }
  return line + '\n';
}

}  // namespace

bool Args::has(std::string_view option) const { return values_.find(option) != values_.end(); }

std::string Args::value(std::string_view option) const {
  if (const auto it = values_.find(option); it != values_.end()) return it->second;
  // If the option was not given, the table's byDefault is used. An unknown name, or an option
  // without a default, gives empty.
  if (const Option* o = command_ ? find(*command_, option) : nullptr) return std::string(o->byDefault);
  return {};
}

QString Args::text(std::string_view option) const { return QString::fromLocal8Bit(value(option)); }

std::optional<QString> Args::given(std::string_view option) const {
  if (!has(option)) return std::nullopt;
  return text(option);
}

QStringList Args::texts(std::string_view option) const {
  QStringList out;
  if (const auto it = all_.find(option); it != all_.end())
    for (const std::string& v : it->second) out << QString::fromLocal8Bit(v);
  return out;
}

QString Args::argument(std::size_t i) const {
  return i < arguments_.size() ? QString::fromLocal8Bit(arguments_[i]) : QString();
}

std::optional<Args> parse(const Command& c, int argc, char** argv) {
  Args args;
  args.command_ = &c;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    // Arguments are read in order, so an error in an earlier argument throws before a later --help
    // is seen. With Help::None, "--help" and "-h" are handled like any other argument.
    if (c.help != Help::None && (a == "--help" || a == "-h")) return std::nullopt;
    std::string_view name = a;
    std::optional<std::string_view> attached;
    // Only "--" arguments are split, and only at the first '='. For example, "--out=a=b" gives the
    // name "--out" and the value "a=b".
    if (const auto eq = a.find('='); a.starts_with("--") && eq != std::string_view::npos) {
      name = a.substr(0, eq);
      attached = a.substr(eq + 1);
    }
    if (const Option* o = find(c, name)) {
      std::string v;
      if (o->kind == Kind::Flag) {
        // A flag given with "=..." is reported as an unknown option, naming the whole argument.
        if (attached) throw UsageFailure{UsageFailure::UnknownOption, std::string(a), {}};
      } else if (attached) {
        v = *attached;
      } else if (i + 1 < argc) {
        // The next argv entry becomes the value even when it starts with '-'.
        v = argv[++i];
      } else {
        throw UsageFailure{UsageFailure::MissingValue, std::string(name), {}};
      }
      std::string why;
      if (o->check && !o->check(v, why)) throw UsageFailure{UsageFailure::BadValue, std::string(name), why};
      // Values are stored under the table's name, so an alias and its name share one entry. all_
      // keeps every value; values_ keeps only the last.
      args.all_[std::string(o->name)].push_back(v);
      args.values_[std::string(o->name)] = std::move(v);
    } else if (looksLikeOption(c.look, a)) {
      throw UsageFailure{UsageFailure::UnknownOption, std::string(a), {}};
    } else if (args.arguments_.size() >= static_cast<std::size_t>(c.maxArguments)) {
      throw UsageFailure{UsageFailure::ExtraArgument, std::string(a), {}};
    } else {
      args.arguments_.emplace_back(a);
    }
  }
  // Checked only after the whole line is read, so any other failure is reported before a missing
  // argument.
  if (args.arguments_.size() < static_cast<std::size_t>(c.minArguments))
    throw UsageFailure{UsageFailure::MissingArgument, {}, {}};
  return args;
}

std::string usageText(const Command& c) {
  std::string text = std::string(c.synopsis) + std::string(c.about);
  for (const Option& o : c.options)
    if (!o.help.empty()) text += optionLine(o);
  return text;
}

void printUsage(const Command& c, std::FILE* to) { std::fputs(usageText(c).c_str(), to); }

std::string reason(const UsageFailure& f) {
  // A check's own text replaces the generic sentence for every kind of failure.
  if (!f.why.empty()) return f.why;
  switch (f.kind) {
    case UsageFailure::UnknownOption: return "unknown option '" + f.argument + "'";
    case UsageFailure::MissingValue: return f.argument + " needs a value";
    case UsageFailure::BadValue: return f.argument + ": a value that cannot be right";
    case UsageFailure::ExtraArgument: return "one argument too many: '" + f.argument + "'";
    case UsageFailure::MissingArgument: return "an argument is missing";
    case UsageFailure::Refused: return f.argument + " refused";
  }
  return {};
}

void refuseWithUsage(const Command& c, const UsageFailure& f) {
  std::fprintf(stderr, "auralon-cli %.*s: %s\n", static_cast<int>(c.name.size()), c.name.data(), reason(f).c_str());
  printUsage(c, stderr);
}

int run(const Command& c, int argc, char** argv) {
  try {
    const std::optional<Args> args = parse(c, argc, argv);
    if (!args) {
      // --help ends with exit 0, printing the usage on the stream the command chose.
      printUsage(c, c.help == Help::ToStderr ? stderr : stdout);
      return kExitDone;
    }
    return c.run(*args);
  } catch (const UsageFailure& f) {
    c.refuse(c, f);
    return kExitBadInput;
  }
}

std::string programUsage(std::span<const Command* const> commands) {
  std::string text = "usage: auralon-cli COMMAND [options]\n\ncommands:\n";
  for (const Command* c : commands) text += "  " + std::string(c->summary) + "\n";
  return text;
}

int dispatch(std::span<const Command* const> commands, int argc, char** argv) {
  const std::string usage = programUsage(commands);
  if (argc < 2) {
    std::fputs(usage.c_str(), stderr);
    return kExitBadInput;
  }
  const std::string_view first = argv[1];
  if (first == "--help" || first == "-h" || first == "help") {
    std::fputs(usage.c_str(), stdout);
    return kExitDone;
  }
  for (const Command* c : commands)
    if (first == c->name) return run(*c, argc - 1, argv + 1);
  std::fprintf(stderr, "auralon-cli: unknown command '%s'\n", argv[1]);
  std::fputs(usage.c_str(), stderr);
  return kExitBadInput;
}

void printLine(std::FILE* to, const QString& line) {
  // The line is encoded in the terminal's locale and flushed so that a watcher sees each line at
  // once.
  std::fputs(line.toLocal8Bit().constData(), to);
  std::fputc('\n', to);
  std::fflush(to);
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [+-] digits [. digits] [e [+-] digits], with digits on at least one side of the point.
bool decimalSyntax(std::string_view t) {
  // For example, "1.", ".5" and "-2e3" pass, while ".", "e5", "1e" and "0x1" fail.
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < t.size() && isDigit(t[i])) ++i;
    return i - from;
  };
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < t.size() && t[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == t.size();
}

// A fixed number of digits at `at`.
bool field(std::string_view t, std::size_t at, std::size_t n, int& out) {
  // A field that would reach past the end of the text fails, so nothing is read out of range.
  if (at + n > t.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + n; ++i) {
    if (!isDigit(t[i])) return false;
    out = out * 10 + (t[i] - '0');
  }
  return true;
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // Uses the Gregorian leap rule: 2000 is a leap year but 1900 is not, so "1900-02-29" is refused.
  // The caller checks that the month is 1 to 12 before this index is used.
  return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

bool toDateTime(std::string_view text, engine::TDateTime& out, std::string& why) {
  int y, mo, d, h, mi, s;
  // The size check comes first, and the highest index read is 18, so every field read stays inside
  // the text.
  const bool shaped = text.size() >= 19 && field(text, 0, 4, y) && text[4] == '-' && field(text, 5, 2, mo) &&
                      text[7] == '-' && field(text, 8, 2, d) && text[10] == 'T' && field(text, 11, 2, h) &&
                      text[13] == ':' && field(text, 14, 2, mi) && text[16] == ':' && field(text, 17, 2, s);
  int ms = 0;
  const std::string_view fraction = shaped ? text.substr(19) : std::string_view{};
  // After the seconds, only '.' followed by one to three digits may follow, and nothing else, not
  // even a trailing 'Z'.
  const bool fractionOk = fraction.empty() || (fraction.size() >= 2 && fraction.size() <= 4 && fraction[0] == '.' &&
                                               field(fraction, 1, fraction.size() - 1, ms));
  if (!shaped || !fractionOk) {
    why = "needs YYYY-MM-DDTHH:MM:SS[.mmm]";
    return false;
  }
  // The year is checked before the calendar, so a year such as 1899 gets its own reason.
  if (y < 1900) {
    why = "years before 1900 are not taken";
    return false;
  }
  if (mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo)) {
    why = std::string(text.substr(0, 10)) + " is not a day of the calendar";
    return false;
  }
  if (h > 23 || mi > 59 || s > 59) {
    why = std::string(text.substr(11, 8)) + " is not a time of the day";
    return false;
  }
  // The shape and ranges are checked above; the conversion itself is done by engine::parseIso, and
  // its refusal gets the shape message.
  if (!engine::parseIso(std::string(text), out)) {
    why = "needs YYYY-MM-DDTHH:MM:SS[.mmm]";
    return false;
  }
  return true;
}

bool toNumber(std::string_view text, double& out) {
  if (!decimalSyntax(text)) return false;
  // Qt sets the environment's locale once an application runs; a number on the command line is
  // written the same in every language.
  static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  const std::string s(text);
  char* end = nullptr;
  out = ::strtod_l(s.c_str(), &end, cLocale);
  // Overflow to infinity fails (for example "1e999"); decimalSyntax has already refused "inf",
  // "nan" and hexadecimal.
  return end && *end == '\0' && std::isfinite(out);
}

}  // namespace cli
