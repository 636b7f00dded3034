#pragma once
// The test noise: a fixed pink-noise table played as a loop by whichever output runs, with an on/off
// switch and a level in dB. The correction-value wizard plays it through the sound system.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/message_sink.h"

namespace audio {

class NoiseGenerator {
 public:
  static constexpr std::int32_t kTableSize48k = 192'000;  // 4 s at 48 kHz
  static constexpr std::int32_t kTableSize96k = 384'000;  // 4 s at 96 kHz
  static constexpr int kMinLevelDb = -80;
  static constexpr int kMaxLevelDb = 0;

  explicit NoiseGenerator(engine::MessageSink* sink = nullptr) : sink_(sink) {}

  // Builds the table (the same on every run: fixed seed). With `at96k` it holds 4 s at 96 kHz and is
  // low-passed at a quarter of the rate. The largest absolute value of the result is 1.0.
  void buildTable(bool at96k);
  bool hasTable() const;
  bool tableAt96k() const;
  std::vector<double> tableCopy() const;

  // Switch (an atomic flag) and level (the noise lock).
  void setOn(bool on);
  // Runs on the audio thread (the low-latency output decides between noise and silence): no lock.
  bool isOn() const;
  // OutLevelDB := round(dB), gain := 10^(dB/20); posts the noise-changed code.
  void SetLevel(double dB);
  int OutLevelDB() const;
  double levelGain() const;
  // The gain an output applies now: the level's gain, or 0 while the noise is off.
  double currentGain() const;

  // Fills `frames` values of table × gain (gain taken once) into `put(i, value)`, advancing the shared
  // play index. Only the one output that runs calls this. Without a table, zeros are produced.
  template <typename Put>
  void fill(std::int32_t frames, Put&& put) {
    const double gain = currentGain();
    std::lock_guard lock(tableLock_);
    const std::int32_t size = static_cast<std::int32_t>(table_.size());
    if (size == 0) {
      for (std::int32_t i = 0; i < frames; ++i) put(i, 0.0);
      return;
    }
    std::int32_t idx = playIndex_ % size;
    for (std::int32_t i = 0; i < frames; ++i) {
      put(i, table_[static_cast<size_t>(idx)] * gain);
      if (++idx >= size) idx = 0;
    }
    playIndex_ = idx;
  }
  void resetPlayIndex();

 private:
  engine::MessageSink* sink_;
  mutable std::mutex tableLock_;  // the pink-noise lock: table and play index
  std::vector<double> table_;
  bool at96k_ = false;
  std::int32_t playIndex_ = 0;

  std::atomic<bool> on_{false};
  mutable std::mutex noiseLock_;  // level and gain
  int outLevelDb_ = -20;
  double gain_ = 0.1;
};

// The level ramp: every 125 ms one step of -1 dB (tag 1) or +1 dB (tag 2) inside -80...0 dB, posted as
// code 19 for the program to apply; it stops itself once the level no longer changes. The program's
// timer calls tick().
class NoiseRamp {
 public:
  static constexpr int kIntervalMs = 125;
  static constexpr int kTagDown = 1;
  static constexpr int kTagUp = 2;

  NoiseRamp(const NoiseGenerator& noise, engine::MessageSink& sink) : noise_(noise), sink_(sink) {}
  void start(int tag) { tag_ = tag; running_ = true; lastPosted_ = kNone; }
  void stop() { running_ = false; }
  bool running() const { return running_; }
  // One timer step; returns whether the ramp still runs.
  bool tick();

 private:
  static constexpr int kNone = 1000;
  const NoiseGenerator& noise_;
  engine::MessageSink& sink_;
  int tag_ = kTagDown;
  bool running_ = false;
  int lastPosted_ = kNone;
};

}  // namespace audio
