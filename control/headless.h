#pragma once
// One measurement without windows: the full controller fed from an audio file, in real time or as
// fast as possible on the sample clock. `auralon-cli measure` and the tests run it. Beside it what the
// headless calibration and correction share with it: the exit statuses, the station ticked by the
// run, the single instance, the input, the signals and the error lines.

#include <QString>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "control/folders.h"
#include "control/message_queue.h"
#include "control/settings.h"
#include "control/signal_watch.h"
#include "control/single_instance.h"
#include "control/station.h"
#include "engine/clock.h"
#include "record/questions.h"

namespace engine {
class SoundFile;
}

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

// --- What the runs without windows (measurement, calibration, correction) share ---

// One tick of a run: 25 ms of samples at 48 kHz.
inline constexpr std::int32_t kHeadlessTickSamples = 1'200;
inline constexpr int kHeadlessTickMs = 25;

// Why a run ends before its work is done: the exit status and the line that says why.
struct HeadlessFailure {
  int exitCode = kExitRefused;
  QString why;  // empty: nothing more to say
};

// The lines of a run: stdout, and stderr where every line begins with the command's name.
struct HeadlessOutput {
  QString command;  // "measure", "correction"
  std::function<void(const QString&)> print;
  std::function<void(const QString&)> printError;

  void error(const QString& why) const { printError(command + QStringLiteral(": ") + why); }
  int fail(const HeadlessFailure& f) const {
    if (!f.why.isEmpty()) error(f.why);
    return f.exitCode;
  }
};

// Takes the lock that keeps two measurements, or a run and the desktop program, apart; a failure
// names the process that holds it.
std::optional<HeadlessFailure> acquireInstance(SingleInstance& instance);

// Opens a recording given as input. Null with `failure` set when it cannot be read: a damaged
// recording (cut short) is damaged input, anything else a bad option.
std::unique_ptr<engine::SoundFile> openRecording(const QString& path, std::optional<HeadlessFailure>& failure);

// Opens the capture device of a live run: the device chosen (`ioMode`, `device`; the configured ones
// when not given). A device that does not exist is a bad option, one that does not run a refusal.
std::optional<HeadlessFailure> openLiveInput(MeasurementStation& station, int ioMode, const QString& device);

// The station of a run: ticked by the run's own loop, its codes queued for the loop to hand on.
class HeadlessStation {
 public:
  struct Options {
    bool exceedanceRecording = false;
    // The system's power services (UPower, logind); off: always on mains, never inhibiting.
    bool powerServices = true;
  };
  HeadlessStation(const engine::Clock& clock, Settings& settings, const Folders& folders,
                  record::Questions& questions, Options options);

  MessageQueue queue;
  MeasurementStation station;

  // Hands every queued code to the station.
  void handOnMessages();
};

// Stores at the end of a run, whichever way it ends, that the program no longer runs (IamRunning),
// as the desktop program does when it closes.
class RunningUntilExit {
 public:
  explicit RunningUntilExit(Settings& settings) : settings_(settings) {}
  ~RunningUntilExit();
  RunningUntilExit(const RunningUntilExit&) = delete;
  RunningUntilExit& operator=(const RunningUntilExit&) = delete;

 private:
  Settings& settings_;
};

// Termination signals (SIGTERM, SIGHUP, SIGINT) taken from its making on: the first is kept for the
// run to act on when it next looks (after the Qt events were processed). One instance per process.
class TerminationLatch {
 public:
  TerminationLatch();
  int signalled() const { return signal_; }  // 0: none

 private:
  SignalWatch watch_;
  int signal_ = 0;
};

// The ticks of a live run kept on the wall clock: each waits until its 25 ms have come.
class TickPacer {
 public:
  void waitFor(std::int64_t tick) const;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace control
