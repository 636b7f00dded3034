#pragma once
// Measuring a recording as if it had been captured: the samples go into the input ring in ticks of
// 1 200 samples (25 ms) and the calculator runs on a clock driven by the sample count. At the end of
// the file the calculator is stopped as at a measurement stop, so the last save interval and block
// are closed.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "engine/calcer.h"
#include "engine/level_records.h"

namespace engine {

struct AnalysisOptions {
  CalcerSettings settings;          // windows, filters, offsets, limits, interval
  TDateTime startLocal = 0.0;       // local start time of the recording
  std::int64_t zoneOffsetMs = 0;    // local minus UTC at the start
  // Local times follow the machine's zone from the start on (a daylight-saving change included),
  // as a live measurement's would; otherwise the zone stays `zoneOffsetMs` throughout.
  bool systemZone = false;
  int channel = 0;                  // 0 left, 1 right; with two microphones the measurement microphone's
  std::function<void(double fraction)> progress;  // called now and then; may be empty
};

// Two inputs, measurement and reference microphone, as the calculator decides it at its reset.
inline bool twoMicrophones(const CalcerSettings& s) { return s.micConfig == 3 && !s.useSecond; }

struct AnalysisEvent {
  TDateTime time;
  int code;
  std::int64_t arg;
};

// Digital silence has no level: a level that no signal reached (an energy of 0, which the value
// store reads as 0 dB, the same as full scale at offset 0) is kNoLevel here.
inline constexpr double kNoLevel = std::numeric_limits<double>::quiet_NaN();

// What the reference microphone measured (two microphones only), as the live path publishes it: its
// short Leq, built from the blocks of the Leq weighting with the Leq offset, and its peak.
struct ReferenceLevels {
  bool measured = false;
  double leqk = 0, maxLeqK = 0, maxPeak = 0;
  TDateTime maxLeqKTime = 0, maxPeakTime = 0;
};

struct AnalysisResult {
  double seconds = 0.0;         // audio duration
  double processingSeconds = 0.0;
  double leq = 0, leqFull = 0, leq120 = 0, leqk = 0;
  double maxLeq = 0, maxLeqK = 0, maxPeak = 0;
  TDateTime maxLeqTime = 0, maxLeqKTime = 0, maxPeakTime = 0;
  std::vector<TSaveIT6> values;      // as the value store hands them out (dB)
  std::vector<TBlockDaten7> blocks;  // likewise
  std::vector<AnalysisEvent> events; // codes 52, 54, 55, 56, 57
  ReferenceLevels reference;         // measured only with two microphones
  bool overflow = false;
  bool lengthFromBytes = false;      // the file's header left its length open: the bytes gave it             // an energy was no finite number: the samples hold no level
};

// Feeds samples to a calculator on a sample clock and collects what a controller would collect.
// The file reader and the tests both drive it.
class OfflineMeter {
 public:
  explicit OfflineMeter(const AnalysisOptions& options);
  // Appends samples (channel 1, and channel 2 for two-microphone setups; may be null) in 25 ms ticks.
  void feed(const double* ch1, const double* ch2, std::int64_t n);
  // Stops the measurement (closes the last interval and block) and returns everything collected.
  AnalysisResult finish();

  TCalcer& calcer() { return calcer_; }
  TWertCreate& store() { return store_; }
  SampleClock& clock() { return clock_; }

  static constexpr std::int32_t kTickSamples = 1'200;

 private:
  void tickOnce();
  void collect();
  void takeBlock();
  void noteEnergies(std::initializer_list<double> energies);
  void noteReference();

  AnalysisOptions options_;
  InputRing ring_;
  SampleClock clock_;
  TWertCreate store_;
  RecordingSink sink_;
  TCalcer calcer_;
  AnalysisResult result_;
  std::int32_t pending_ = 0;  // samples written since the last tick
  std::int32_t lastBlockId_ = 0;
  bool overflow_ = false;
  std::int64_t samplesAtLastSave_ = -1;  // the sample count when the last save interval closed
  // The reference microphone's highest short Leq (energy) and peak (linear) so far, read after each tick.
  double refMaxLeqKE_ = 0.0, refMaxPeak_ = 0.0;
  TDateTime refMaxLeqKTime_ = 0.0, refMaxPeakTime_ = 0.0;
};

enum class AnalysisOutcome {
  Done,
  Unreadable,  // missing, not a regular file, not audio, a rate the capture paths do not have, or
               // channels that the microphones asked for do not have
  Damaged,     // audio that cannot be what it claims: it ends before its header says, or no sample is a number
};

// Analyses a file; unless done, `error` tells why (without the file name).
AnalysisOutcome analyzeFile(const std::string& path, const AnalysisOptions& options, AnalysisResult& result,
                            std::string& error);

}  // namespace engine
