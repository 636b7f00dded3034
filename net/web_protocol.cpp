/*
 * Serves the web display. publish stores each field's value, label and limit state under a mutex,
 * and snapshot copies them out whole. ParseWebCommand turns an incoming path into a WebCommand;
 * AnswerFor answers queries from a snapshot and the program state, and CommandAllowed decides from
 * the measurement state whether an action command may run.
 */
#include "net/web_protocol.h"

#include <algorithm>
#include <cctype>

namespace net {

void WebDisplayState::publish(int slot, const std::string& value, const std::string& label,
                              int limitState) {
  // Slots outside 0 to kWebFieldCount - 1 are ignored.
  if (slot < 0 || slot >= kWebFieldCount) return;
  std::lock_guard lock(mutex_);
  if (s_.aFeldWert[slot] != value) {
    s_.aFeldWert[slot] = value;
    // The counters rise only when the text changes, so republishing the same value leaves them
    // alone; the colour state has no counter and is overwritten on every call.
    ++s_.aStatusWert[slot];
  }
  if (s_.aFeldLabel[slot] != label) {
    s_.aFeldLabel[slot] = label;
    ++s_.aStatusLabel[slot];
  }
  s_.aStatusColor[slot] = limitState;
}

WebDisplayState::Snapshot WebDisplayState::snapshot() const {
  std::lock_guard lock(mutex_);
  // The copy is taken under the lock, so values, labels and counters all come from one moment.
  return s_;
}

std::string BuildStatusLine(const WebDisplayState::Snapshot& s, const WebProgramState& p) {
  std::string rest;
  auto add = [&rest](const std::string& field) {
    if (!rest.empty()) rest += ';';
    rest += field;
  };
  // Field order: value counters, measurement state, colour states, label counters, completed
  // blocks, info counter, then the calibration or correction status, the latter only in its remote
  // state.
  for (int v : s.aStatusWert) add(std::to_string(v));
  add(std::to_string(p.statusMessung));
  for (int v : s.aStatusColor) add(std::to_string(v));
  for (int v : s.aStatusLabel) add(std::to_string(v));
  add(std::to_string(p.completedBlocks));
  add(std::to_string(p.infoCounter));
  if (p.statusMessung == engine::kStateCalRemote) add(p.calibrationStatus);
  if (p.statusMessung == engine::kStateCorrRemote) add(p.correctionStatus);
  // The prefix is the byte length of the rest: "1;0;2" becomes "5;1;0;2".
  return std::to_string(rest.size()) + ";" + rest;
}

namespace {

bool StartsWith(const std::string& s, const char* key) { return s.rfind(key, 0) == 0; }

// The field number is the last character; anything but a digit there counts as 0.
int FieldNumber(const std::string& cmd) {
  if (cmd.empty()) return 0;
  const char c = cmd.back();
  return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : 0;
}

}  // namespace

WebCommand ParseWebCommand(const std::string& path, bool remoteCorrection) {
  using K = WebCommand::Kind;
  // Drops the first character of the path, whatever it is, then upper-cases the rest so that
  // commands match in any case.
  std::string cmd = path.empty() ? path : path.substr(1);
  std::transform(cmd.begin(), cmd.end(), cmd.begin(),
                 [](unsigned char c) { return char(std::toupper(c)); });
  if (StartsWith(cmd, "JS/")) cmd.erase(0, 3);
  WebCommand c;
  c.text = cmd;
  struct Exact { const char* key; K kind; };
  static constexpr Exact kExact[] = {
      {"GETSTATUS", K::GetStatus}, {"KALNEXT", K::KalNext},     {"KALCANCEL", K::KalCancel},
      {"KALREPEAT", K::KalRepeat}, {"KORVPLUS", K::KorVPlus},   {"KORVMINUS", K::KorVMinus},
      {"INOISEON", K::INoiseOn},   {"INOISEOFF", K::INoiseOff}, {"KORREPEAT", K::KorRepeat},
  };
  // Exact names are tried before the prefix tests; an unmatched command keeps the kind of a
  // default WebCommand, with its text set.
  for (const auto& e : kExact) {
    if (cmd == e.key) {
      c.kind = e.kind;
      return c;
    }
  }
  if (StartsWith(cmd, "GETWERT")) {
    c.kind = K::GetWert;
    c.arg = FieldNumber(cmd);
  } else if (StartsWith(cmd, "GETLABEL")) {
    c.kind = K::GetLabel;
    c.arg = FieldNumber(cmd);
  } else if (StartsWith(cmd, "GETHEADER")) {
    c.kind = K::GetHeader;
  } else if (StartsWith(cmd, "STARTPINK")) {
    c.kind = K::StartPink;
  } else if (StartsWith(cmd, "STOPPINK")) {
    c.kind = K::StopPink;
  } else if (StartsWith(cmd, "PEAKRESET")) {
    c.kind = K::PeakReset;
  } else if (StartsWith(cmd, "KORNEXT")) {
    c.kind = K::KorNext;
  } else if (StartsWith(cmd, "KORCANCEL")) {
    c.kind = K::KorCancel;
  } else if (StartsWith(cmd, "ABSVOL")) {
    // With the correction window under remote control the two characters after ABSVOL are the
    // volume to set; otherwise only the five fixed levels exist.
    if (remoteCorrection && cmd.size() >= 8 && std::isdigit(static_cast<unsigned char>(cmd[6])) &&
        std::isdigit(static_cast<unsigned char>(cmd[7]))) {
      c.kind = K::KorAbsVol;
      // Example: ABSVOL35 under remote correction gives KorAbsVol with 35.
      c.arg = (cmd[6] - '0') * 10 + (cmd[7] - '0');
    } else {
      static constexpr const char* kFixed[] = {"ABSVOL10", "ABSVOL20", "ABSVOL30", "ABSVOL40", "ABSVOL50"};
      // Without remote correction, ABSVOL30 gives AbsVolFixed with -30, while ABSVOL35 matches no
      // entry and keeps the default kind.
      for (int i = 0; i < 5; ++i) {
        if (StartsWith(cmd, kFixed[i])) {
          c.kind = K::AbsVolFixed;
          c.arg = -10 * (i + 1);
        }
      }
    }
  }
  return c;
}

std::string AnswerFor(const WebCommand& c, const WebDisplayState::Snapshot& s, const WebProgramState& p,
                      const std::string& eventName) {
  using K = WebCommand::Kind;
  switch (c.kind) {
    case K::GetWert:
      // arg comes from a single digit, 0 to 9, so only the upper bound needs checking.
      if (c.arg >= kWebFieldCount) return "Invalid Wert Request: " + std::to_string(c.arg);
      return s.aFeldWert[c.arg];
    case K::GetLabel:
      if (c.arg >= kWebFieldCount) return "Invalid Label Request: " + std::to_string(c.arg);
      return s.aFeldLabel[c.arg];
    case K::GetHeader:
      return eventName;
    case K::GetStatus:
      return BuildStatusLine(s, p);
    default:
      // Action commands answer "---".
      return "---";
  }
}

bool CommandAllowed(const WebCommand& c, int statusMessung) {
  using K = WebCommand::Kind;
  switch (c.kind) {
    case K::StartPink: return statusMessung == engine::kStateSearch;
    case K::StopPink: return statusMessung == engine::kStateSearchNoise;
    case K::PeakReset: return statusMessung == engine::kStateSearch || statusMessung == engine::kStateSearchNoise;
    // The fixed levels need the correction window open; whether it is open is its own affair, so
    // they pass on to it in every state where it could be (with or without remote control).
    case K::AbsVolFixed: return statusMessung == engine::kStateCorrRemote || statusMessung == engine::kStateDialogOpen;
    case K::KalNext: case K::KalCancel: case K::KalRepeat: return statusMessung == engine::kStateCalRemote;
    case K::KorNext: case K::KorCancel: case K::KorVPlus: case K::KorVMinus: case K::INoiseOn:
    case K::INoiseOff: case K::KorRepeat: case K::KorAbsVol:
      return statusMessung == engine::kStateCorrRemote;
    // Queries and unrecognised commands are always allowed.
    default: return true;
  }
}

}  // namespace net
