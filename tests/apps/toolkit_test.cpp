// The command-line toolkit: how a line is read against an option table, the usage printed from the
// table, and how help, refusals and the command's own result reach the user and the exit status.

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "apps/cli/exit_codes.h"
#include "apps/cli/toolkit.h"
#include "engine/clock.h"

namespace {

using cli::Kind;
using cli::OptionLook;
using cli::UsageFailure;

// The check for --checked fills why on every call and accepts any value except 'bad'.
bool notBad(std::string_view v, std::string& why) {
  why = "--checked: 'bad' is refused";
  return v != "bad";
}

// One option of each sort: a value with a default, a plain switch, a value with a check, and a
// switch with an alias. --flag and --colour give no kind and behave as switches, as the cases
// below show.
const cli::Option kOptions[] = {
    {.name = "--name", .kind = Kind::Value, .value = "N", .byDefault = "preset"},
    {.name = "--flag"},
    {.name = "--checked", .kind = Kind::Value, .check = notBad},
    {.name = "--colour", .alias = "--color"},
};

// A command taking one or two plain arguments; the help destination and the way options are
// recognised are chosen per test.
cli::Command testCommand(OptionLook look = OptionLook::AnyDash, cli::Help help = cli::Help::ToStdout) {
  return {.name = "test", .options = kOptions, .minArguments = 1, .maxArguments = 2, .help = help, .look = look};
}

// Names of the failure kinds, for readable comparisons; '?' is returned only for a value outside
// the enum.
const char* kindName(UsageFailure::Kind k) {
  switch (k) {
    case UsageFailure::UnknownOption: return "UnknownOption";
    case UsageFailure::MissingValue: return "MissingValue";
    case UsageFailure::BadValue: return "BadValue";
    case UsageFailure::ExtraArgument: return "ExtraArgument";
    case UsageFailure::MissingArgument: return "MissingArgument";
    case UsageFailure::Refused: return "Refused";
  }
  return "?";
}

// The outcome of reading a line, in one comparable string.
std::string read(const cli::Command& c, std::vector<std::string> args) {
  // Turns the outcome of cli::parse into one string. It is 'help' when parse returns no result,
  // and otherwise the arguments and the values seen. A UsageFailure becomes its kind, followed by
  // the argument and the reason when they are not empty. --name always shows, including its
  // default.
  args.insert(args.begin(), "test");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  try {
    const auto parsed = cli::parse(c, static_cast<int>(argv.size()), argv.data());
    if (!parsed) return "help";
    std::string r = "args=";
    for (std::size_t i = 0; i < parsed->arguments().size(); ++i) r += (i ? "," : "") + parsed->arguments()[i];
    r += " name=" + parsed->value("--name");
    if (parsed->has("--flag")) r += " flag";
    if (parsed->has("--colour")) r += " colour";
    if (parsed->has("--checked")) r += " checked=" + parsed->value("--checked");
    return r;
  } catch (const UsageFailure& f) {
    std::string r = kindName(f.kind);
    if (!f.argument.empty()) r += " " + f.argument;
    if (!f.why.empty()) r += " / " + f.why;
    return r;
  }
}

struct LineCase {
  std::vector<std::string> args;
  std::string expected;
};

TEST(Toolkit, ReadsALineAgainstTheTable) {
  // '--name=v=w' splits at the first '=', '--name=' gives an empty value, and a repeated option
  // keeps the last value. A switch given '=1' and a prefix such as '--nam' are both unknown
  // options. Help only counts when it comes before the first wrong argument.
  const LineCase cases[] = {
      {{"f"}, "args=f name=preset"},
      {{"f", "--name", "v"}, "args=f name=v"},
      {{"f", "--name=v=w"}, "args=f name=v=w"},
      {{"f", "--name="}, "args=f name="},
      // An option that takes a value takes the next argument, whatever it looks like.
      {{"f", "--name", "--flag"}, "args=f name=--flag"},
      {{"f", "--name", "--help"}, "args=f name=--help"},
      {{"f", "--name", "a", "--name", "b"}, "args=f name=b"},
      {{"--flag", "f", "g"}, "args=f,g name=preset flag"},
      {{"f", "--color"}, "args=f name=preset colour"},
      {{"f", "--checked=ok"}, "args=f name=preset checked=ok"},
      {{"f", "--name"}, "MissingValue --name"},
      {{"f", "--flag=1"}, "UnknownOption --flag=1"},
      {{"f", "--bogus=1"}, "UnknownOption --bogus=1"},
      {{"f", "--nam"}, "UnknownOption --nam"},
      {{"f", "--checked", "bad"}, "BadValue --checked / --checked: 'bad' is refused"},
      {{"f", "--checked=bad"}, "BadValue --checked / --checked: 'bad' is refused"},
      // The first wrong argument is the one reported, as the line is read in order.
      {{"f", "--checked", "bad", "--bogus"}, "BadValue --checked / --checked: 'bad' is refused"},
      {{"f", "--bogus", "--checked", "bad"}, "UnknownOption --bogus"},
      {{"--bogus", "--help"}, "UnknownOption --bogus"},
      {{"--help", "--bogus"}, "help"},
      {{"f", "-h"}, "help"},
      {{}, "MissingArgument"},
      {{"f", "g", "h"}, "ExtraArgument h"},
  };
  const cli::Command c = testCommand();
  for (const auto& k : cases) {
    std::string line;
    for (const auto& a : k.args) line += a + " ";
    EXPECT_EQ(read(c, k.args), k.expected) << line;
  }
}

// OptionLook decides which words count as options. AnyDash takes every word starting with '-',
// NotLoneDash lets a lone '-' through as an argument, and DoubleDash only takes words starting
// with '--', though -h still asks for help.
TEST(Toolkit, WhatLooksLikeAnOptionDependsOnTheCommand) {
  struct Case {
    OptionLook look;
    std::string arg;
    std::string expected;
  } cases[] = {
      {OptionLook::AnyDash, "-", "UnknownOption -"},
      {OptionLook::AnyDash, "-x", "UnknownOption -x"},
      {OptionLook::NotLoneDash, "-", "args=- name=preset"},
      {OptionLook::NotLoneDash, "-x", "UnknownOption -x"},
      {OptionLook::DoubleDash, "-", "args=- name=preset"},
      {OptionLook::DoubleDash, "-x", "args=-x name=preset"},
      {OptionLook::DoubleDash, "--x", "UnknownOption --x"},
      {OptionLook::DoubleDash, "-h", "help"},
  };
  for (const auto& c : cases) EXPECT_EQ(read(testCommand(c.look), {c.arg}), c.expected) << c.arg;
  // Without help, --help is an option like any other.
  EXPECT_EQ(read(testCommand(OptionLook::AnyDash, cli::Help::None), {"--help"}), "UnknownOption --help");
}

// Usage is the synopsis, the about text and one line per option that has help; --hidden has none
// and is left out. Name and value are padded so the help starts after 19 characters, or after one
// space when they are longer. Each further help line is indented to the same column, and the
// default is added after the last one.
TEST(Toolkit, UsageIsPrintedFromTheTable) {
  const cli::Option options[] = {
      {.name = "--window", .kind = Kind::Value, .value = "S", .byDefault = "10",
       .help = "length of the window,\nin seconds"},
      {.name = "--hidden", .kind = Kind::Value, .value = "X"},
      {.name = "--a-rather-long-name", .kind = Kind::Value, .value = "VALUE", .help = "still readable"},
      {.name = "--quiet", .help = "no output (default when not on a terminal)"},
  };
  const cli::Command c{.name = "x", .synopsis = "usage: auralon-cli x [options]\n", .about = "Does x.\n",
                       .options = options};
  EXPECT_EQ(cli::usageText(c),
            "usage: auralon-cli x [options]\n"
            "Does x.\n"
            "  --window S       length of the window,\n"
            "                   in seconds (default 10)\n"
            "  --a-rather-long-name VALUE still readable\n"
            "  --quiet          no output (default when not on a terminal)\n");
}

// What the fake command below saw and answered.
struct Seen {
  // Shared with runFake and refuseFake, which are plain functions with no captured context; each
  // case resets it.
  int runs = 0;
  std::string refusal;
} seen;

// Counts each call and returns 7 so the test can tell the command's own status from the toolkit's.
// When --name is 'refuse' it throws the same failure type the parser throws.
int runFake(const cli::Args& args) {
  ++seen.runs;
  if (args.value("--name") == "refuse") throw UsageFailure{UsageFailure::Refused, "--name", "not this one"};
  return 7;
}

// Records the failure instead of printing it, so neither stream carries a refusal message.
void refuseFake(const cli::Command&, const UsageFailure& f) { seen.refusal = kindName(f.kind) + (" " + f.why); }

struct RunCase {
  std::vector<std::string> args;
  cli::Help help;
  int status;
  int runs;
  std::string refusal;
  bool usageOnStdout, usageOnStderr;
};

// cli::run does one of three things. It prints help and returns the done status without running;
// it hands a failure to the command's refuse hook with the bad-input status; or it returns the
// command's own status. With Help::None, --help fails as an unknown option with no reason. A
// failure thrown by the command goes to the same hook after the one run.
TEST(Toolkit, RunHandsOutHelpRefusalsAndTheCommandsOwnStatus) {
  const RunCase cases[] = {
      {{"f"}, cli::Help::ToStdout, 7, 1, "", false, false},
      {{"--help"}, cli::Help::ToStdout, cli::kExitDone, 0, "", true, false},
      {{"-h"}, cli::Help::ToStderr, cli::kExitDone, 0, "", false, true},
      {{"--help"}, cli::Help::None, cli::kExitBadInput, 0, "UnknownOption ", false, false},
      {{"f", "--checked", "bad"}, cli::Help::ToStdout, cli::kExitBadInput, 0,
       "BadValue --checked: 'bad' is refused", false, false},
      // A refusal the command finds itself takes the same way out.
      {{"f", "--name", "refuse"}, cli::Help::ToStdout, cli::kExitBadInput, 1, "Refused not this one", false, false},
  };
  for (const auto& k : cases) {
    std::string line;
    for (const auto& a : k.args) line += a + " ";
    SCOPED_TRACE(line);
    // Reset so that counts from an earlier case do not leak in.
    seen = {};
    cli::Command c = testCommand(OptionLook::AnyDash, k.help);
    c.synopsis = "usage: auralon-cli test F [G]\n";
    c.run = runFake;
    c.refuse = refuseFake;
    std::vector<std::string> args = k.args;
    args.insert(args.begin(), "test");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int status = cli::run(c, static_cast<int>(argv.size()), argv.data());
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, k.status);
    EXPECT_EQ(seen.runs, k.runs);
    EXPECT_EQ(seen.refusal, k.refusal);
    EXPECT_EQ(out, k.usageOnStdout ? "usage: auralon-cli test F [G]\n" : "");
    EXPECT_EQ(err, k.usageOnStderr ? "usage: auralon-cli test F [G]\n" : "");
  }
}

struct NumberCase {
  const char* text;
  bool ok;
  double value;
};

// Accepted are decimal forms with an optional sign, fraction and exponent, including '1.' and
// '007'. Refused are empty text, a comma as the decimal mark, blanks on either side, leftover
// characters, overflow such as '1e999', and the words for non-finite values.
const NumberCase kNumbers[] = {
    {"1.5", true, 1.5},  {"+3", true, 3},     {"-2", true, -2},    {"1e3", true, 1000}, {".5", true, 0.5},
    {"", false, 0},      {"1,5", false, 0},   {"5 ", false, 0},    {"abc", false, 0},   {"inf", false, 0},
    {"nan", false, 0},   {"1e999", false, 0}, {"2x", false, 0},
    // Only decimals: strtod's hexadecimal forms, its spellings of infinity and leading blanks are
    // not what a user of a sound-level meter means by a number.
    {"0x10", false, 0},  {"0X1p3", false, 0}, {"-0x1", false, 0}, {"infinity", false, 0}, {" 5", false, 0},
    {"1e", false, 0},    {"+", false, 0},     {".", false, 0},    {"1.", true, 1},      {"-.5e-2", true, -0.005},
    {"1E+2", true, 100}, {"007", true, 7},
};

// v starts at -1 and is compared only when the text is accepted; what a refused text leaves in v
// is not checked.
void expectNumbers() {
  for (const auto& c : kNumbers) {
    double v = -1;
    EXPECT_EQ(cli::toNumber(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

TEST(Toolkit, NumbersAreWholeFiniteDecimals) { expectNumbers(); }

// A running Qt application sets the environment's locale, where the decimal mark may be a comma.
TEST(Toolkit, NumbersAreReadTheSameInEveryLanguage) {
  // The locale name is copied into a string because the pointer setlocale returns may be
  // overwritten by the next setlocale call.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // Two common names for the German locale are tried; when neither is installed the test is
  // skipped rather than failed.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE"))
    GTEST_SKIP() << "no German locale installed";
  expectNumbers();
  // EXPECT failures do not stop the test, so failures inside expectNumbers still reach this line
  // and the locale is put back.
  std::setlocale(LC_NUMERIC, before.c_str());
}

struct DateCase {
  const char* text;
  const char* why;  // empty: accepted
  const char* iso;  // how the accepted time reads back
};

// Accepted times read back with three decimals, so '.5' becomes '.500'. Leap days follow the
// Gregorian rule: a year divisible by four has one, unless it is a century not divisible by 400.
// The first accepted year is 1900 and the hour stops at 23. The form is fixed: two-digit fields, a
// 'T', no sign and one to three decimals.
TEST(Toolkit, DatesAreDaysOfTheCalendarFrom1900On) {
  const DateCase cases[] = {
      {"2026-02-28T23:59:59", "", "2026-02-28T23:59:59.000"},
      {"2024-02-29T12:00:00.5", "", "2024-02-29T12:00:00.500"},
      {"1900-01-01T00:00:00", "", "1900-01-01T00:00:00.000"},
      {"2026-02-30T00:00:00", "2026-02-30 is not a day of the calendar", ""},
      {"2100-02-29T00:00:00", "2100-02-29 is not a day of the calendar", ""},
      {"2026-04-31T00:00:00", "2026-04-31 is not a day of the calendar", ""},
      {"2026-13-01T00:00:00", "2026-13-01 is not a day of the calendar", ""},
      {"2026-00-10T00:00:00", "2026-00-10 is not a day of the calendar", ""},
      {"1899-12-31T23:59:59", "years before 1900 are not taken", ""},
      {"0000-01-01T00:00:00", "years before 1900 are not taken", ""},
      {"2026-01-01T24:00:00", "24:00:00 is not a time of the day", ""},
      {"2026-01-01T12:60:00", "12:60:00 is not a time of the day", ""},
      {"2026-1-01T00:00:00", "needs YYYY-MM-DDTHH:MM:SS[.mmm]", ""},
      {"2026-01-01 00:00:00", "needs YYYY-MM-DDTHH:MM:SS[.mmm]", ""},
      {"2026-01-01T00:00:00.1234", "needs YYYY-MM-DDTHH:MM:SS[.mmm]", ""},
      {"2026-01-01T00:00:00.", "needs YYYY-MM-DDTHH:MM:SS[.mmm]", ""},
      {"+026-01-01T00:00:00", "needs YYYY-MM-DDTHH:MM:SS[.mmm]", ""},
      {"2026-01-01T 0:00:00", "needs YYYY-MM-DDTHH:MM:SS[.mmm]", ""},
      {"", "needs YYYY-MM-DDTHH:MM:SS[.mmm]", ""},
  };
  for (const auto& c : cases) {
    // t starts at -1 and is read back only when the text is accepted; why must stay empty for
    // accepted text.
    engine::TDateTime t = -1;
    std::string why;
    const bool ok = cli::toDateTime(c.text, t, why);
    EXPECT_EQ(ok, std::string(c.why).empty()) << c.text;
    EXPECT_EQ(why, c.why) << c.text;
    if (ok) {
      EXPECT_EQ(engine::formatIsoMs(t), c.iso) << c.text;
    }
  }
}

}  // namespace
