// analyze FILE [options]: measures a recording as if it had been captured.

#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "engine/analysis_report.h"
#include "engine/clock.h"
#include "engine/offline_analysis.h"

namespace cli {

namespace {

// std::getline drops a trailing empty field, which the check after the loop adds back. For
// example, "A,A," gives "A","A","" (three parts, so the letter check reports the empty one), ","
// gives two empty parts and "" gives none.
std::vector<std::string> splitComma(std::string_view s) {
  std::vector<std::string> parts;
  std::stringstream ss{std::string(s)};
  std::string p;
  while (std::getline(ss, p, ',')) parts.push_back(p);
  if (!s.empty() && s.back() == ',') parts.push_back("");
  return parts;
}

// The 2e9 bound keeps every accepted value inside the std::int32_t range that analysisOptions
// casts to.
bool wholeNumber(std::string_view s, double& d) { return toNumber(s, d) && d == std::floor(d) && std::fabs(d) <= 2e9; }

// Z, and any other text, maps to 4; filters() has already limited the letters to A, C and Z, in
// either case.
std::int32_t filterOf(const std::string& s) {
  if (s == "A" || s == "a") return 1;
  if (s == "C" || s == "c") return 2;
  return 4;
}

// The checks tell the first wrong value in the user's words; the run below then only converts.

bool leqWindow(std::string_view v, std::string& why) {
  double d;
  // Negative values pass here up to -86400. The tighter limit on moving windows is checked in
  // analysisOptions against the calculator's maxLeqIndex, after the conversion to samples. -2
  // passes both this test and the minute test.
  if (!toNumber(v, d) || d != std::floor(d) || d == 0 || std::fabs(d) > 3600 * 24) {
    why = "--leq needs a whole number of seconds other than 0";
    return false;
  }
  // Fixed blocks end on whole minutes of the clock.
  if (d > 0 && std::fmod(d, 60.0) != 0) {
    why = "--leq: fixed blocks need a whole number of minutes (60, 120, ... s)";
    return false;
  }
  return true;
}

// why is filled before the test, so callers must read it only when the result is false.
bool leqkWindow(std::string_view v, std::string& why) {
  double d;
  why = "--leqk needs 1 to 3750 seconds";
  return wholeNumber(v, d) && d > 0 && d <= 3750;
}

bool peakWindow(std::string_view v, std::string& why) {
  double d;
  why = "--peak needs 1 to 262144 samples";
  return wholeNumber(v, d) && d > 0 && d <= 262'144;
}

// Letters are checked one by one, so "A,B,C" reports 'B'. "A,A" has two parts and is refused on
// the count alone.
bool filters(std::string_view v, std::string& why) {
  const auto parts = splitComma(v);
  if (parts.size() != 3) {
    why = "--filters needs three letters, e.g. A,A,C";
    return false;
  }
  for (const auto& p : parts)
    if (p != "A" && p != "a" && p != "C" && p != "c" && p != "Z" && p != "z") {
      why = "--filters: '" + p + "' is not A, C or Z";
      return false;
    }
  return true;
}

// Any number is accepted, negative or fractional, because it is applied the same way to all three
// quantities.
bool offset(std::string_view v, std::string& why) {
  double d;
  why = "--offset needs a number of dB";
  return toNumber(v, d);
}

bool interval(std::string_view v, std::string& why) {
  double d;
  why = "--interval needs 1 to 86400 seconds";
  return wholeNumber(v, d) && d > 0 && d <= 86'400;
}

// Shared by --limits and --warn, so their messages differ only in the option name passed in.
bool triple(std::string_view option, std::string_view v, std::string& why) {
  const auto parts = splitComma(v);
  if (parts.size() != 3) {
    why = std::string(option) + " needs three comma-separated numbers";
    return false;
  }
  double d;
  for (const auto& p : parts)
    if (!toNumber(p, d)) {
      why = std::string(option) + ": '" + p + "' is not a number";
      return false;
    }
  return true;
}
bool limits(std::string_view v, std::string& why) { return triple("--limits", v, why); }
bool warnings(std::string_view v, std::string& why) { return triple("--warn", v, why); }

// toDateTime writes its own reason into why, which is then prefixed with the option name.
bool startTime(std::string_view v, std::string& why) {
  engine::TDateTime t;
  if (toDateTime(v, t, why)) return true;
  why = "--start: " + why;
  return false;
}

bool channel(std::string_view v, std::string& why) {
  why = "--channel needs left or right";
  return v == "left" || v == "right";
}

bool microphones(std::string_view v, std::string& why) {
  why = "--mics needs 1 or 2";
  return v == "1" || v == "2";
}

// Each value option names the check that refuses a bad value before runAnalyze runs. The
// conversions below therefore ignore parse failures and index split parts without testing their
// count.
const Option kOptions[] = {
    {"--leq", Kind::Value, "S", "1800",
     "Leq window in seconds: negative moving, positive fixed blocks, -2 whole\nmeasurement", leqWindow},
    {"--leqk", Kind::Value, "S", "10", "short-Leq window in seconds", leqkWindow},
    {"--peak", Kind::Value, "N", "2", "peak window in samples: 2 peak, 1680 impulse, 6000 fast, 48000 slow",
     peakWindow},
    {"--filters", Kind::Value, "L,K,P", "A,A,C", "weighting A, C or Z of Leq, short Leq and peak", filters},
    {"--offset", Kind::Value, "DB", "0", "level offset of all three quantities: calibration plus correction", offset},
    {"--interval", Kind::Value, "S", "60", "save interval in seconds", interval},
    {"--limits", Kind::Value, "L,K,P", "99,99,135", "limits in dB", limits},
    {"--warn", Kind::Value, "L,K,P", "95,95,130", "warning levels in dB", warnings},
    {"--start", Kind::Value, "T", "2026-01-01T00:00:00", "local start time YYYY-MM-DDTHH:MM:SS[.mmm]",
     startTime},
    {"--channel", Kind::Value, "C", "left", "left or right", channel},
    {"--mics", Kind::Value, "N", "1",
     "microphones: 2 measures a two-channel file, the measurement microphone on\n--channel, the "
     "reference microphone on the other",
     microphones},
    {"--json", Kind::Flag, {}, {}, "one JSON object on stdout instead of the summary"},
    {"--progress", Kind::Flag, {}, {}, "progress bar on stderr (default when stderr is a terminal)"},
};

// The result of toNumber is ignored because the value already passed its check. Otherwise d would
// stay 0.
double number(const Args& args, std::string_view option) {
  double d = 0;
  toNumber(args.value(option), d);
  return d;
}

void numbers3(const Args& args, std::string_view option, double out[3]) {
  const auto parts = splitComma(args.value(option));
  // Indexing 0 to 2 relies on triple() having required exactly three parts.
  for (int i = 0; i < 3; ++i) toNumber(parts[static_cast<std::size_t>(i)], out[i]);
}

// What the command line asks for, as the calculator's settings.
engine::AnalysisOptions analysisOptions(const Args& args) {
  engine::AnalysisOptions o;
  auto& s = o.settings;
  const double leq = number(args, "--leq");
  // Seconds are multiplied by 8, with -2 kept as it stands. For example, 1800 becomes 14400 and
  // -60 becomes -480.
  s.leqSamples = leq == -2 ? -2 : static_cast<std::int32_t>(leq) * 8;
  // For example, the default of 10 s becomes 80.
  s.leqKSamples = static_cast<std::int32_t>(number(args, "--leqk")) * 8;
  // The peak window is already a count of samples and is not scaled.
  s.peakSamples = static_cast<std::int32_t>(number(args, "--peak"));
  const auto letters = splitComma(args.value("--filters"));
  for (int k = 0; k < 3; ++k) s.filter[k] = filterOf(letters[static_cast<std::size_t>(k)]);
  // One offset is applied to all three quantities.
  s.korr[0] = s.korr[1] = s.korr[2] = number(args, "--offset");
  s.saveIntervalSec = static_cast<std::int32_t>(number(args, "--interval"));
  numbers3(args, "--limits", s.limit);
  numbers3(args, "--warn", s.warn);
  // Any value other than "right" selects channel 0; the check allows only left and right.
  o.channel = args.value("--channel") == "right" ? 1 : 0;
  // Two inputs as the live path has them with the measurement and the reference microphone set up.
  if (args.value("--mics") == "2") s.micConfig = 3;
  // The bound is compared in the scaled units, so it must come after the ×8 conversion; -2 is
  // exempt as the whole-measurement case.
  if (s.leqSamples < 0 && s.leqSamples != -2 && -s.leqSamples > engine::TCalcer::maxLeqIndex)
    throw UsageFailure{UsageFailure::Refused, "--leq", "--leq: a moving window can be at most 3750 s"};
  // The date is parsed again here with parseIso, a different parser from the check's toDateTime,
  // so a refusal is still possible at this point.
  if (!engine::parseIso(args.value("--start"), o.startLocal))
    throw UsageFailure{UsageFailure::Refused, "--start", "--start needs YYYY-MM-DDTHH:MM:SS[.mmm]"};
  // The zone offset in force at the local start time.
  const std::int64_t asIfUtc = engine::dateTimeToMs(o.startLocal);
  // The local time is first read as if it were UTC, and the offset found there shifts it to the
  // real instant, where the offset is looked up again. For example, local 12:00 in a +2 h zone is
  // first looked up at 12:00 UTC, then again at 10:00 UTC. This matters near a daylight-saving
  // change.
  o.zoneOffsetMs = engine::systemLocalOffsetMs(asIfUtc - engine::systemLocalOffsetMs(asIfUtc));
  o.systemZone = true;
  return o;
}

// A bar of 40 characters on stderr, redrawn when the percentage changes.
std::function<void(double)> progressBar(int& lastShown) {
  // lastShown is captured by reference, so the int in runAnalyze must outlive analyzeFile, which
  // it does. Starting it at -1 makes 0% draw once.
  return [&lastShown](double f) {
    const int pct = static_cast<int>(f * 100.0);
    if (pct == lastShown) return;
    lastShown = pct;
    const int width = 40;
    // For example, 37% gives 37*40/100 = 14 '=' characters from the 40-character literal, then 26
    // spaces of padding. The leading \r redraws over the same line.
    const int fill = pct * width / 100;
    std::fprintf(stderr, "\r[%.*s%*s] %3d%%", fill, "========================================", width - fill, "", pct);
    std::fflush(stderr);
  };
}

int runAnalyze(const Args& args) {
  const std::string& path = args.arguments()[0];
  // minArguments guarantees one argument, but it may be an empty string, which is refused as
  // missing.
  if (path.empty()) throw UsageFailure{UsageFailure::MissingArgument, {}, {}};
  engine::AnalysisOptions o = analysisOptions(args);
  int lastShown = -1;
  // The bar also appears without --progress whenever stderr is a terminal.
  const bool progress = args.has("--progress") || isatty(STDERR_FILENO);
  if (progress) o.progress = progressBar(lastShown);

  engine::AnalysisResult result;
  std::string error;
  const engine::AnalysisOutcome outcome = engine::analyzeFile(path, o, result, error);
  // The closing newline is written only if the bar drew at least once, so the error or summary
  // starts on a fresh line.
  if (progress && lastShown >= 0) std::fputs("\n", stderr);
  if (outcome != engine::AnalysisOutcome::Done) {
    std::fprintf(stderr, "auralon-cli analyze: %s: %s\n", path.c_str(), error.c_str());
    // Damaged maps to its own exit code; every other failed outcome is reported as unreadable
    // audio.
    return outcome == engine::AnalysisOutcome::Damaged ? kExitDamaged : kExitAudioUnreadable;
  }
  if (args.has("--json"))
    std::printf("%s\n", engine::analysisJson(result).c_str());
  else
    std::fputs(engine::analysisSummary(path, o, result).c_str(), stdout);
  return kExitDone;
}

// One line on stderr, without the usage: the help is one option away.
void refuseAnalyze(const Command&, const UsageFailure& f) {
  // A reason set by the thrower wins; the switch only fills in the generic kinds, and its default
  // also covers a missing file.
  std::string why = f.why;
  if (why.empty()) {
    switch (f.kind) {
      case UsageFailure::UnknownOption: why = "unknown option " + f.argument; break;
      case UsageFailure::MissingValue: why = f.argument + " needs a value"; break;
      case UsageFailure::ExtraArgument: why = "only one file can be analysed at a time"; break;
      default: why = "no file given (see --help)"; break;
    }
  }
  std::fprintf(stderr, "auralon-cli analyze: %s\n", why.c_str());
}

}  // namespace

// constinit forces constant initialization, so other translation units can read this table during
// static initialization without order problems.
constinit const Command kAnalyze{
    .name = "analyze",
    .summary = "analyze FILE [options]   measure an audio file as if it had been captured",
    .synopsis = "usage: auralon-cli analyze FILE [options]\n",
    .about = "Measures a 48 kHz (or 96 kHz) WAV/FLAC recording as if it had been captured.\n",
    .options = kOptions,
    .minArguments = 1,
    .maxArguments = 1,
    .run = runAnalyze,
    .refuse = refuseAnalyze,
};

}  // namespace cli
