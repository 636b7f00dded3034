#pragma once
// One measurement without windows: the full controller fed from an audio file, in real time or as
// fast as possible on the sample clock. `auralon-cli measure` and the tests run it.

#include <QString>
#include <cstdint>
#include <array>
#include <functional>
#include <optional>

#include "control/folders.h"
#include "engine/clock.h"
#include "control/settings.h"
#include "record/questions.h"

namespace control {

struct HeadlessOptions {
  QString preset = QStringLiteral("din");  // "din" or a preset file
  QString out;                             // measurement file; empty: automatic name
  double durationMin = -1;                 // ends the measurement after that time; <0: open
  int interval = -1;                       // save interval in s; <0: the default record's
  QString input;                           // audio file replayed as the capture source
  int ioMode = -1;                         // live capture: 0 wave (ALSA), 1 low-latency (JACK), 2 session (Pulse)
  QString device;                          // live capture device; empty: the configured one
  bool fast = false;                       // as fast as possible on the sample clock
  std::int64_t fastStartUtcMs = -1;        // start of the sample clock (UTC ms); <0: now
  std::optional<double> cal;               // calibration value in dB
  std::optional<std::array<double, 3>> korr;  // correction values A, C, Z
  bool recordExceedances = false;
  QString password;
  QString instanceFolder;                  // where the single-instance lock lives; empty: default
  // A signal source instead of a file (long runs, benchmarks): fills up to n samples of channel 1 and
  // returns how many it gave; fewer than asked ends the input.
  std::function<std::int64_t(double* out, std::int64_t n)> generator;
  // Called after every stored value (progress of long runs).
  std::function<void(int values)> onValue;
  // Tests: a real-time run on this clock instead of the machine's. Each 25 ms tick moves it on
  // instead of waiting for the time to pass; `beforeTick` may set it first, as a time server or a
  // user setting the system clock would.
  engine::ManualClock* testClock = nullptr;
  std::function<void(std::int64_t tick)> beforeTick;
};

// The exit status, with the meaning it has for every command of the command line.
enum HeadlessExit : int {
  kExitOk = 0,
  // Nothing written: the measurement file (its backups stay for a restore), or the program's folders.
  kExitSaveFailed = 1,
  // Options that cannot be right: a missing or unreadable input file, a file that is not a preset,
  // no such device, a password the program options do not allow.
  kExitUsage = 2,
  // A recording given as input is damaged (cut short): no reader takes it.
  kExitDamagedInput = 1,
  // The measurement refused to run: another one runs, the audio input does not run, the start
  // sequence stopped.
  kExitRefused = 4,
  kExitBusy = kExitRefused,
  kExitNoAudio = kExitRefused,
  kExitNotStarted = kExitRefused,
};

// Runs one measurement. `questions` answers what the controller asks (nobody clicks here), `print` gets
// every line for stdout, `printError` the lines for stderr.
int runHeadlessMeasurement(const HeadlessOptions& options, Settings& settings, const Folders& folders,
                           record::Questions& questions,
                           const std::function<void(const QString&)>& print,
                           const std::function<void(const QString&)>& printError);

}  // namespace control
