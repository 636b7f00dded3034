#pragma once
// The text protocol between the web display page and the program: the display state that the main
// window publishes, the commands a page posts and the GETSTATUS line. Plain functions and one small
// locked store, so the protocol can be checked without sockets.

#include <array>
#include <mutex>
#include <string>

#include "engine/measure_state.h"

namespace net {

inline constexpr int kWebFieldCount = 8;  // entries 0..3 are the four value displays, 4..7 stay empty

// What the main window's value displays show, as the browsers read it. Written from the main
// thread, read from the server's connection threads.
class WebDisplayState {
 public:
  struct Snapshot {
    std::array<std::string, kWebFieldCount> aFeldWert;    // main text + ";" + unit text
    std::array<std::string, kWebFieldCount> aFeldLabel;   // caption
    std::array<int, kWebFieldCount> aStatusWert{};        // change counter of the value text
    std::array<int, kWebFieldCount> aStatusLabel{};       // change counter of the caption
    std::array<int, kWebFieldCount> aStatusColor{};       // limit state 0..5
  };

  // Publishes one display; the counters advance only when a text really changed, so a page
  // fetches nothing that it already has.
  void publish(int slot, const std::string& value, const std::string& label, int limitState);
  Snapshot snapshot() const;

 private:
  mutable std::mutex mutex_;
  Snapshot s_;
};

// The program state the status line and the command conditions depend on.
struct WebProgramState {
  int statusMessung = engine::kStateIdle;  // sent as its number
  int completedBlocks = 0;
  int infoCounter = 0;
  std::string calibrationStatus;  // field 7, only sent while the calibration allows remote control
  std::string correctionStatus;   // field 8, only sent while the correction allows remote control
};

// The status line: the length of the rest, ";", then the fields separated by ";".
std::string BuildStatusLine(const WebDisplayState::Snapshot& s, const WebProgramState& p);

// A posted command, recognised as the page's keywords are.
struct WebCommand {
  enum class Kind {
    Unknown,
    GetWert,     // arg = field number (may be out of range)
    GetLabel,
    GetHeader,
    GetStatus,
    StartPink,
    StopPink,
    PeakReset,
    AbsVolFixed,  // ABSVOL10..ABSVOL50 to the correction window; arg = level in dB (negative)
    KalNext,
    KalCancel,
    KalRepeat,
    KorNext,
    KorCancel,
    KorVPlus,
    KorVMinus,
    INoiseOn,
    INoiseOff,
    KorRepeat,
    KorAbsVol,   // ABSVOL + two characters while the correction window allows remote control
  };
  Kind kind = Kind::Unknown;
  int arg = 0;
  std::string text;  // the command as posted (upper case)
};

// `path` is the request path ("/GETSTATUS", "/js/GETWERT2"); `remoteCorrection` tells whether the
// correction window is open with remote control, which changes what "ABSVOL.." means.
WebCommand ParseWebCommand(const std::string& path, bool remoteCorrection);

// The answer text of a reading command; "---" for commands without an answer.
std::string AnswerFor(const WebCommand& c, const WebDisplayState::Snapshot& s, const WebProgramState& p,
                      const std::string& eventName);

// Whether a command that changes the program's state may act in this state. Reading commands are
// always allowed.
bool CommandAllowed(const WebCommand& c, int statusMessung);

}  // namespace net
