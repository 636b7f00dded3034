/*
 * Runs the analyze command: cliAnalyze fills AnalysisOptions with defaults, overwrites them from
 * argv, and hands them to analyzeFile. It then prints the result as one JSON object or as a
 * fixed-width text summary. The parse helpers report any bad input by throwing UsageError. One
 * catch turns that into a message on stderr and exit code 2, so a failed parse never reaches the
 * analysis. Leq and short-Leq windows are held as seconds times 8, and the summary divides by 8 to
 * show seconds again. cliDemo only writes the generated demo signal to a WAV file.
 */
#include "engine/analyze_cli.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/demo_signal.h"
#include "engine/offline_analysis.h"
#include "engine/sound_file.h"

namespace engine {

namespace {

// Printed unchanged by --help; its defaults are the values cliAnalyze sets before reading argv.
const char* kAnalyzeUsage =
    "usage: auralon-cli analyze FILE [options]\n"
    "Measures a 48 kHz (or 96 kHz) WAV/FLAC recording as if it had been captured.\n"
    "  --leq S          Leq window in seconds: negative moving, positive fixed blocks, -2 whole\n"
    "                   measurement (default 1800)\n"
    "  --leqk S         short-Leq window in seconds (default 10)\n"
    "  --peak N         peak window in samples: 2 peak, 1680 impulse, 6000 fast, 48000 slow (default 2)\n"
    "  --filters L,K,P  weighting A, C or Z of Leq, short Leq and peak (default A,A,C)\n"
    "  --offset DB      level offset of all three quantities: calibration plus correction (default 0)\n"
    "  --interval S     save interval in seconds (default 60)\n"
    "  --limits L,K,P   limits in dB (default 99,99,135)\n"
    "  --warn L,K,P     warning levels in dB (default 95,95,130)\n"
    "  --start T        local start time YYYY-MM-DDTHH:MM:SS[.mmm] (default 2026-01-01T00:00:00)\n"
    "  --channel C      left or right (default left)\n"
    "  --json           one JSON object on stdout instead of the summary\n"
    "  --progress       progress bar on stderr (default when stderr is a terminal)\n";

// Thrown by every parse step; cliAnalyze catches it in one place, prints the message and returns
// 2.
struct UsageError {
  std::string message;
};

// The whole string must be consumed: "12x" leaves end at 'x' and fails, "1e3" gives 1000. Strings
// such as "inf" or "nan" parse but are refused by the finiteness test.
bool parseNumber(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);
}

// Accepts only integral values up to 2e9 in magnitude, so the cast cannot overflow an int32; "2.5"
// fails, "1e3" yields 1000.
bool parseInt(const std::string& s, std::int32_t& out) {
  double d;
  if (!parseNumber(s, d) || d != std::floor(d) || std::fabs(d) > 2e9) return false;
  out = static_cast<std::int32_t>(d);
  return true;
}

// "" gives no parts; "A,,C" gives three, the middle one empty.
std::vector<std::string> splitComma(const std::string& s) {
  std::vector<std::string> parts;
  std::stringstream ss(s);
  std::string p;
  while (std::getline(ss, p, ',')) parts.push_back(p);
  // getline drops a trailing empty field, so "A,A," would give only two parts; adding it back
  // makes the count three and the empty field fails with its own message.
  if (!s.empty() && s.back() == ',') parts.push_back("");
  return parts;
}

// Fields are written in order, so out[0] may already hold a new value when a later field throws;
// the command then exits anyway.
void parseTriple(const std::string& opt, const std::string& value, double out[3]) {
  auto parts = splitComma(value);
  if (parts.size() != 3) throw UsageError{opt + " needs three comma-separated numbers"};
  for (int i = 0; i < 3; ++i)
    if (!parseNumber(parts[i], out[i])) throw UsageError{opt + ": '" + parts[i] + "' is not a number"};
}

// Codes 1, 2 and 4 for A, C and Z; letter() maps them back, printing anything other than 1 or 2 as
// Z.
std::int32_t filterOf(const std::string& s) {
  if (s == "A" || s == "a") return 1;
  if (s == "C" || s == "c") return 2;
  if (s == "Z" || s == "z") return 4;
  throw UsageError{"--filters: '" + s + "' is not A, C or Z"};
}

// Minimal JSON text building.
std::string num(double v) {
  // JSON has no representation for infinity or NaN, so they become null.
  if (!std::isfinite(v)) return "null";
  char buf[40];
  // Seventeen significant digits are enough for the text to read back as the same double.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}
std::string str(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}
// A time that was never set (0 or −1) is null.
std::string timeText(TDateTime t) { return t > 1.0 ? str(formatIsoMs(t)) : "null"; }

// Keys come in a fixed order. realtime_factor is audio seconds over processing seconds, e.g. 600 s
// analysed in 2 s gives 300, and 0 when no processing time was recorded.
std::string toJson(const AnalysisResult& r) {
  std::string j = "{";
  j += "\"seconds\":" + num(r.seconds);
  j += ",\"realtime_factor\":" + num(r.processingSeconds > 0 ? r.seconds / r.processingSeconds : 0.0);
  j += ",\"leq\":" + num(r.leq) + ",\"leq_full\":" + num(r.leqFull) + ",\"leq120\":" + num(r.leq120) +
       ",\"leqk\":" + num(r.leqk);
  auto maxObj = [&](double v, TDateTime t) { return "{\"value\":" + num(v) + ",\"time\":" + timeText(t) + "}"; };
  j += ",\"max_leq\":" + maxObj(r.maxLeq, r.maxLeqTime);
  j += ",\"max_leqk\":" + maxObj(r.maxLeqK, r.maxLeqKTime);
  j += ",\"max_peak\":" + maxObj(r.maxPeak, r.maxPeakTime);
  j += ",\"values\":[";
  for (std::size_t i = 0; i < r.values.size(); ++i) {
    const auto& v = r.values[i];
    // Comma before every element except the first.
    if (i) j += ",";
    j += "{\"id\":" + std::to_string(v.id) + ",\"TimeStamp\":" + timeText(v.TimeStamp) + ",\"Peak\":" + num(v.Peak) +
         ",\"LeqK\":" + num(v.LeqK) + ",\"leq\":" + num(v.leq) + "}";
  }
  j += "],\"blocks\":[";
  for (std::size_t i = 0; i < r.blocks.size(); ++i) {
    const auto& b = r.blocks[i];
    if (i) j += ",";
    j += "{\"id\":" + std::to_string(b.id) + ",\"valDif\":" + std::to_string(b.valDif) + ",\"dBCMax\":" +
         num(b.dBCMax) + ",\"currentCount\":" + std::to_string(b.currentCount) +
         ",\"PeakHighTime\":" + timeText(b.PeakHighTime) + ",\"leq\":" + num(b.leq) + ",\"leqK\":" + num(b.leqK) +
         ",\"start\":" + timeText(b.start) + ",\"ende\":" + timeText(b.ende) + ",\"next\":" + timeText(b.next) +
         ",\"LeqHighTime\":" + timeText(b.LeqHighTime) + ",\"LeqKHighTime\":" + timeText(b.LeqKHighTime) +
         ",\"clipCount\":" + std::to_string(b.clipCount) + ",\"remark\":" + str(b.remark.str()) + "}";
  }
  j += "],\"events\":[";
  for (std::size_t i = 0; i < r.events.size(); ++i) {
    const auto& e = r.events[i];
    if (i) j += ",";
    j += "{\"time\":" + timeText(e.time) + ",\"code\":" + std::to_string(e.code) + ",\"arg\":" + std::to_string(e.arg) +
         "}";
  }
  j += "]}";
  return j;
}

const char* letter(std::int32_t f) { return f == 1 ? "A" : f == 2 ? "C" : "Z"; }

// In the ISO layout YYYY-MM-DDTHH:MM:SS.mmm, the 8 characters from index 11 are the clock time;
// unset times (0 or −1) show as --:--.
std::string clockText(TDateTime t) {
  if (t <= 1.0) return "--:--";
  return formatIsoMs(t).substr(11, 8);
}

std::string db(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// arg 0, 1 or 2 names the state; any other arg prints "?", and an unknown code prints its number.
std::string eventText(const AnalysisEvent& e) {
  static const char* states[] = {"below warning", "above warning", "above limit"};
  const char* state = e.arg >= 0 && e.arg <= 2 ? states[e.arg] : "?";
  switch (e.code) {
    case kCodeLeqState: return std::string("Leq ") + state;
    case kCodeLeqKState: return std::string("short Leq ") + state;
    case kCodePeakState: return std::string("peak ") + state;
    case kCodeLeqFirstOver: return "Leq over its limit for the first time in the block";
    case kCodeDurationElapsed: return "measurement duration elapsed";
    default: return "code " + std::to_string(e.code);
  }
}

void printSummary(const std::string& path, const AnalysisOptions& o, const AnalysisResult& r) {
  const auto& s = o.settings;
  std::printf("File            %s\n", path.c_str());
  std::printf("Duration        %.1f s, analysed at %.0f x real time\n", r.seconds,
              r.processingSeconds > 0 ? r.seconds / r.processingSeconds : 0.0);
  // -2 means the whole measurement; other negatives are moving windows and positives are fixed
  // blocks. E.g. 14400 prints "fixed blocks of 1800 s", -4800 prints "moving window of 600 s".
  std::string mode = s.leqSamples == -2 ? "whole measurement"
                     : s.leqSamples < 0 ? "moving window of " + std::to_string(-s.leqSamples / 8) + " s"
                                        : "fixed blocks of " + std::to_string(s.leqSamples / 8) + " s";
  std::printf("Leq             L%seq, %s, offset %s dB\n", letter(s.filter[0]), mode.c_str(), db(s.korr[0]).c_str());
  std::printf("\nFinal values\n");
  std::printf("  Leq           %s dB\n", db(r.leq).c_str());
  std::printf("  Leq whole     %s dB\n", db(r.leqFull).c_str());
  std::printf("  Leq 120 min   %s dB\n", db(r.leq120).c_str());
  std::printf("  short Leq     %s dB (L%seq %d s)\n", db(r.leqk).c_str(), letter(s.filter[1]), s.leqKSamples / 8);
  std::printf("Maxima\n");
  std::printf("  Leq           %s dB at %s\n", db(r.maxLeq).c_str(), clockText(r.maxLeqTime).c_str());
  std::printf("  short Leq     %s dB at %s\n", db(r.maxLeqK).c_str(), clockText(r.maxLeqKTime).c_str());
  std::printf("  peak          %s dB(%s) at %s\n", db(r.maxPeak).c_str(), letter(s.filter[2]),
              clockText(r.maxPeakTime).c_str());
  std::printf("\nSave intervals (%zu, every %d s)\n", r.values.size(), s.saveIntervalSec);
  std::printf("  %5s  %-8s  %7s  %7s  %7s\n", "no.", "end", "Leq", "LeqK", "peak");
  for (const auto& v : r.values)
    std::printf("  %5d  %-8s  %7s  %7s  %7s\n", v.id, clockText(v.TimeStamp).c_str(), db(v.leq).c_str(),
                db(v.LeqK).c_str(), db(v.Peak).c_str());
  // The block and event sections are omitted entirely when empty, while the save-interval table is
  // always printed.
  if (!r.blocks.empty()) {
    std::printf("\nMeasurement blocks (%zu)\n", r.blocks.size());
    std::printf("  %3s  %-8s  %-8s  %7s  %7s  %7s  %-8s  %s\n", "no.", "start", "end", "Leq", "LeqK", "peak",
                "over at", "remark");
    for (const auto& b : r.blocks)
      std::printf("  %3d  %-8s  %-8s  %7s  %7s  %7s  %-8s  %s\n", b.id, clockText(b.start).c_str(),
                  clockText(b.ende).c_str(), db(b.leq).c_str(), db(b.leqK).c_str(), db(b.dBCMax).c_str(),
                  clockText(b.LeqHighTime).c_str(), b.remark.str().c_str());
  }
  if (!r.events.empty()) {
    std::printf("\nEvents (%zu)\n", r.events.size());
    for (const auto& e : r.events) std::printf("  %s  %s\n", clockText(e.time).c_str(), eventText(e).c_str());
  }
}

}  // namespace

// Returns 0 after --help or a successful analysis, and 2 on a usage or analysis error. Options may
// come before or after the file.
int cliAnalyze(int argc, char** argv) {
  AnalysisOptions o;
  auto& s = o.settings;
  s.leqSamples = 1800 * 8;
  s.leqKSamples = 10 * 8;
  s.peakSamples = kPeakWindowPeakSamples;
  s.saveIntervalSec = 60;
  bool json = false;
  // On by default only when stderr is a terminal; --progress can force it on, and no option turns
  // it off.
  bool progress = isatty(STDERR_FILENO);
  std::string path;
  std::string start = "2026-01-01T00:00:00";
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string a = argv[i];
      // Consumes the following argument and advances i, so the loop does not see the value again
      // as an option or a file.
      auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw UsageError{a + " needs a value"};
        return argv[++i];
      };
      // Returns at once; options after --help are never checked.
      if (a == "--help" || a == "-h") {
        std::fputs(kAnalyzeUsage, stdout);
        return 0;
      } else if (a == "--json") {
        json = true;
      } else if (a == "--progress") {
        progress = true;
      } else if (a == "--leq") {
        // Allows a whole, nonzero number of seconds up to one day in magnitude; the moving-window
        // upper bound is checked after the loop.
        double v;
        if (!parseNumber(value(), v) || v != std::floor(v) || v == 0 || std::fabs(v) > 3600 * 24)
          throw UsageError{"--leq needs a whole number of seconds other than 0"};
        // Fixed blocks end on whole minutes of the clock.
        if (v > 0 && std::fmod(v, 60.0) != 0)
          throw UsageError{"--leq: fixed blocks need a whole number of minutes (60, 120, ... s)"};
        // -2 is kept as the whole-measurement marker instead of being scaled; otherwise seconds
        // times 8, e.g. --leq 120 gives 960 and --leq -600 gives -4800.
        s.leqSamples = v == -2 ? -2 : static_cast<std::int32_t>(v) * 8;
      } else if (a == "--leqk") {
        std::int32_t v;
        // 1 to 3750 s, stored as 8 to 30000.
        if (!parseInt(value(), v) || v <= 0 || v > 3750) throw UsageError{"--leqk needs 1 to 3750 seconds"};
        s.leqKSamples = v * 8;
      } else if (a == "--peak") {
        std::int32_t v;
        // The peak window is given in samples and stored unscaled.
        if (!parseInt(value(), v) || v <= 0 || v > 262'144) throw UsageError{"--peak needs 1 to 262144 samples"};
        s.peakSamples = v;
      } else if (a == "--filters") {
        auto parts = splitComma(value());
        if (parts.size() != 3) throw UsageError{"--filters needs three letters, e.g. A,A,C"};
        // A bad letter throws after earlier letters have already been stored.
        for (int k = 0; k < 3; ++k) s.filter[k] = filterOf(parts[k]);
      } else if (a == "--offset") {
        double v;
        if (!parseNumber(value(), v)) throw UsageError{"--offset needs a number of dB"};
        // One offset applies to Leq, short Leq and peak alike.
        s.korr[0] = s.korr[1] = s.korr[2] = v;
      } else if (a == "--interval") {
        std::int32_t v;
        if (!parseInt(value(), v) || v <= 0 || v > 86'400) throw UsageError{"--interval needs 1 to 86400 seconds"};
        s.saveIntervalSec = v;
      } else if (a == "--limits") {
        parseTriple(a, value(), s.limit);
      } else if (a == "--warn") {
        parseTriple(a, value(), s.warn);
      } else if (a == "--start") {
        start = value();
      } else if (a == "--channel") {
        const std::string c = value();
        if (c == "left")
          o.channel = 0;
        else if (c == "right")
          o.channel = 1;
        else
          throw UsageError{"--channel needs left or right"};
      } else if (!a.empty() && a[0] == '-') {
        throw UsageError{"unknown option " + a};
      } else if (path.empty()) {
        path = a;
      } else {
        throw UsageError{"only one file can be analysed at a time"};
      }
    }
    if (path.empty()) throw UsageError{"no file given (see --help)"};
    // Checked after the loop so that the order of options does not matter; the -2 marker is exempt
    // from the calculator's block-array bound.
    if (s.leqSamples < 0 && s.leqSamples != -2 && -s.leqSamples > TCalcer::maxLeqIndex)
      throw UsageError{"--leq: a moving window can be at most 3750 s"};
    // --start is parsed last, so its error appears only once every other option is valid.
    if (!parseIso(start, o.startLocal)) throw UsageError{"--start needs YYYY-MM-DDTHH:MM:SS[.mmm]"};
  } catch (const UsageError& e) {
    std::fprintf(stderr, "auralon-cli analyze: %s\n", e.message.c_str());
    return 2;
  }

  // The zone offset in force at the local start time.
  const std::int64_t asIfUtc = dateTimeToMs(o.startLocal);
  // The local start is first read as if it were UTC, and that instant's offset gives an estimate
  // of the real UTC instant. The offset in force at that estimate is what is kept. In a zone one
  // hour ahead, local 00:00 becomes 23:00 UTC of the day before, and the offset found there is
  // again one hour.
  o.zoneOffsetMs = systemLocalOffsetMs(asIfUtc - systemLocalOffsetMs(asIfUtc));

  // Shared by the callback and the newline below; -1 means nothing has been drawn yet.
  int lastShown = -1;
  if (progress)
    o.progress = [&](double f) {
      const int pct = static_cast<int>(f * 100.0);
      // Redraws only when the whole percentage changes.
      if (pct == lastShown) return;
      lastShown = pct;
      const int width = 40;
      // E.g. 37% fills 14 of 40 cells; %.*s takes that many '=' from the 40-character string and
      // %*s pads the rest with spaces, while \r overwrites the same line.
      const int fill = pct * width / 100;
      std::fprintf(stderr, "\r[%.*s%*s] %3d%%", fill, "========================================", width - fill, "", pct);
      std::fflush(stderr);
    };

  AnalysisResult result;
  std::string error;
  const bool ok = analyzeFile(path, o, result, error);
  // Ends the bar's line only if the bar was ever drawn, so the error or summary starts on a fresh
  // line.
  if (progress && lastShown >= 0) std::fputs("\n", stderr);
  if (!ok) {
    std::fprintf(stderr, "auralon-cli analyze: %s: %s\n", path.c_str(), error.c_str());
    return 2;
  }
  if (json)
    std::printf("%s\n", toJson(result).c_str());
  else
    printSummary(path, o, result);
  return 0;
}

// Takes exactly one argument that does not start with '-'. It returns 2 on wrong usage, 1 if
// writing fails, and 0 after printing the output path.
int cliDemo(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: auralon-cli demo OUT.wav\n");
    return 2;
  }
  std::string error;
  if (!writeWav48k(argv[1], makeDemoSignal(), 2, error)) {
    std::fprintf(stderr, "auralon-cli demo: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::printf("%s\n", argv[1]);
  return 0;
}

}  // namespace engine
