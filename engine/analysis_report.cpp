/*
 * Turns the result of an analysis into two texts. analysisJson writes a JSON object with final
 * values, maxima, an optional reference-microphone part, and arrays of save intervals, blocks and
 * events. analysisSummary writes a fixed-column plain-text report that also reads the analysis
 * settings. The helpers above them format numbers, quoted strings, times and levels, reading NaN
 * as digital silence and writing unset times as null or dashes.
 */
#include "engine/analysis_report.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {

namespace {

// Minimal JSON text building.
std::string num(double v) {
  // JSON has no NaN or infinity, so non-finite values are written as null; 17 significant digits
  // carry a double without loss.
  if (!std::isfinite(v)) return "null";
  char buf[40];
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

// Appends printf-style text.
void appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void appendf(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  va_copy(again, args);
  // The first pass only measures; the second pass needs its own copy of the arguments because a
  // va_list that has been read once cannot be read again.
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  if (n > 0) {
    const std::size_t at = out.size();
    // One extra byte holds the terminating zero that vsnprintf writes, and it is then cut off; a
    // length of zero or an encoding error appends nothing.
    out.resize(at + static_cast<std::size_t>(n) + 1);
    std::vsnprintf(out.data() + at, static_cast<std::size_t>(n) + 1, format, again);
    out.resize(at + static_cast<std::size_t>(n));
  }
  va_end(again);
}

// Filter number 1 is A, 2 is C, and any other number is Z.
const char* letter(std::int32_t f) { return f == 1 ? "A" : f == 2 ? "C" : "Z"; }

std::string clockText(TDateTime t) {
  if (t <= 1.0) return "--:--";
  // Eight characters from position 11 of the ISO text are its hh:mm:ss part; times of 1 or less
  // show dashes.
  return formatIsoMs(t).substr(11, 8);
}

// A level no signal reached (digital silence) has no number.
std::string db(double v) {
  // NaN means no signal reached the level, and it is shown as silent in the tables.
  if (std::isnan(v)) return "silent";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// A final value or a maximum: "94.0 dB", "94.0 dB(C) at 00:01:00", or no level for silence.
std::string level(double v, TDateTime at = -1.0, const char* weighting = nullptr) {
  if (std::isnan(v)) return "no level (digital silence)";
  std::string t = db(v) + " dB";
  if (weighting) t += std::string("(") + weighting + ")";
  // The default time of −1 leaves out the clock part.
  if (at >= 0.0) t += " at " + clockText(at);
  return t;
}

std::string eventText(const AnalysisEvent& e) {
  static const char* states[] = {"below warning", "above warning", "above limit"};
  // Args 0 to 2 name a state; any other arg shows a question mark.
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

}  // namespace

std::string analysisJson(const AnalysisResult& r) {
  // The object is built by appending text in a fixed key order, without a JSON library.
  std::string j = "{";
  j += "\"seconds\":" + num(r.seconds);
  j += std::string(",\"length_from_bytes\":") + (r.lengthFromBytes ? "true" : "false");
  // This is seconds of audio per second of processing; it is zero when the processing time is not
  // positive.
  j += ",\"realtime_factor\":" + num(r.processingSeconds > 0 ? r.seconds / r.processingSeconds : 0.0);
  j += ",\"leq\":" + num(r.leq) + ",\"leq_full\":" + num(r.leqFull) + ",\"leq120\":" + num(r.leq120) +
       ",\"leqk\":" + num(r.leqk);
  auto maxObj = [&](double v, TDateTime t) { return "{\"value\":" + num(v) + ",\"time\":" + timeText(t) + "}"; };
  j += ",\"max_leq\":" + maxObj(r.maxLeq, r.maxLeqTime);
  j += ",\"max_leqk\":" + maxObj(r.maxLeqK, r.maxLeqKTime);
  j += ",\"max_peak\":" + maxObj(r.maxPeak, r.maxPeakTime);
  // The reference object appears only when a reference microphone was measured.
  if (r.reference.measured) {
    const auto& ref = r.reference;
    j += ",\"reference\":{\"leqk\":" + num(ref.leqk) + ",\"max_leqk\":" + maxObj(ref.maxLeqK, ref.maxLeqKTime) +
         ",\"max_peak\":" + maxObj(ref.maxPeak, ref.maxPeakTime) + "}";
  }
  j += ",\"values\":[";
  // A comma goes before every element but the first.
  for (std::size_t i = 0; i < r.values.size(); ++i) {
    const auto& v = r.values[i];
    if (i) j += ",";
    j += "{\"id\":" + std::to_string(v.id) + ",\"TimeStamp\":" + timeText(v.TimeStamp) + ",\"Peak\":" + num(v.Peak) +
         ",\"LeqK\":" + num(v.LeqK) + ",\"leq\":" + num(v.leq) + "}";
  }
  j += "],\"blocks\":[";
  for (std::size_t i = 0; i < r.blocks.size(); ++i) {
    const auto& b = r.blocks[i];
    if (i) j += ",";
    // Each block field is written under its stored name, with times passed through timeText so
    // that unset ones become null.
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

std::string analysisSummary(const std::string& path, const AnalysisOptions& o, const AnalysisResult& r) {
  const auto& s = o.settings;
  std::string t;
  appendf(t, "File            %s\n", path.c_str());
  appendf(t, "Duration        %.1f s, analysed at %.0f x real time\n", r.seconds,
             r.processingSeconds > 0 ? r.seconds / r.processingSeconds : 0.0);
  if (r.lengthFromBytes) appendf(t, "                (its header leaves the length open: taken from the bytes)\n");
  // Sample counts are divided by 8 to give seconds: −2 means the whole measurement, another
  // negative count a moving window (−480 gives 60 s), and a positive count fixed blocks (480 gives
  // 60 s).
  std::string mode = s.leqSamples == -2 ? "whole measurement"
                     : s.leqSamples < 0 ? "moving window of " + std::to_string(-s.leqSamples / 8) + " s"
                                        : "fixed blocks of " + std::to_string(s.leqSamples / 8) + " s";
  appendf(t, "Leq             L%seq, %s, offset %s dB\n", letter(s.filter[0]), mode.c_str(), db(s.korr[0]).c_str());
  // The reference is whichever channel the measurement does not use.
  if (r.reference.measured)
    appendf(t, "Microphones     measurement %s channel, reference %s channel\n", o.channel == 0 ? "left" : "right",
               o.channel == 0 ? "right" : "left");
  appendf(t, "\nFinal values\n");
  appendf(t, "  Leq           %s\n", level(r.leq).c_str());
  appendf(t, "  Leq whole     %s\n", level(r.leqFull).c_str());
  appendf(t, "  Leq 120 min   %s\n", level(r.leq120).c_str());
  // The short-Leq window is also its sample count divided by 8.
  appendf(t, "  short Leq     %s (L%seq %d s)\n", level(r.leqk).c_str(), letter(s.filter[1]), s.leqKSamples / 8);
  appendf(t, "Maxima\n");
  appendf(t, "  Leq           %s\n", level(r.maxLeq, r.maxLeqTime).c_str());
  appendf(t, "  short Leq     %s\n", level(r.maxLeqK, r.maxLeqKTime).c_str());
  // The peak carries the weighting of the third filter entry.
  appendf(t, "  peak          %s\n", level(r.maxPeak, r.maxPeakTime, letter(s.filter[2])).c_str());
  if (r.reference.measured) {
    // The reference microphone's short Leq is formed with the Leq's weighting.
    const auto& ref = r.reference;
    appendf(t, "Reference microphone (%s channel)\n", o.channel == 0 ? "right" : "left");
    appendf(t, "  short Leq     %s (L%seq %d s)\n", level(ref.leqk).c_str(), letter(s.filter[0]), s.leqKSamples / 8);
    appendf(t, "  max short Leq %s\n", level(ref.maxLeqK, ref.maxLeqKTime).c_str());
    appendf(t, "  max peak      %s\n", level(ref.maxPeak, ref.maxPeakTime, letter(s.filter[2])).c_str());
  }
  appendf(t, "\nSave intervals (%zu, every %d s)\n", r.values.size(), s.saveIntervalSec);
  // The header's column widths match the rows below, so the table lines up.
  appendf(t, "  %5s  %-8s  %7s  %7s  %7s\n", "no.", "end", "Leq", "LeqK", "peak");
  for (const auto& v : r.values)
    appendf(t, "  %5d  %-8s  %7s  %7s  %7s\n", v.id, clockText(v.TimeStamp).c_str(), db(v.leq).c_str(),
               db(v.LeqK).c_str(), db(v.Peak).c_str());
  // The block and event sections are left out when empty, while the save-interval table always
  // prints, header included.
  if (!r.blocks.empty()) {
    appendf(t, "\nMeasurement blocks (%zu)\n", r.blocks.size());
    appendf(t, "  %3s  %-8s  %-8s  %7s  %7s  %7s  %-8s  %s\n", "no.", "start", "end", "Leq", "LeqK", "peak",
               "over at", "remark");
    for (const auto& b : r.blocks)
      appendf(t, "  %3d  %-8s  %-8s  %7s  %7s  %7s  %-8s  %s\n", b.id, clockText(b.start).c_str(),
                 clockText(b.ende).c_str(), db(b.leq).c_str(), db(b.leqK).c_str(), db(b.dBCMax).c_str(),
                 clockText(b.LeqHighTime).c_str(), b.remark.str().c_str());
  }
  if (!r.events.empty()) {
    appendf(t, "\nEvents (%zu)\n", r.events.size());
    for (const auto& e : r.events) appendf(t, "  %s  %s\n", clockText(e.time).c_str(), eventText(e).c_str());
  }
  return t;
}

}  // namespace engine
