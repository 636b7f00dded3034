#pragma once
// The input ring shared by every capture path (writer) and the level calculator and level meter
// (readers): 15 s of 48 kHz samples per input, full scale = 1.0, one shared write index.
//
// The writer fills the samples first and then publishes the new write index once per buffer; a
// reader takes the index once per visit and owns its own read index.

#include <atomic>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

class InputRing {
 public:
  static constexpr std::int32_t kSize = 720'000;  // 15 s at 48 kHz

  InputRing() : inRing1(kSize, 0.0), inRing2(kSize, 0.0) {}
  InputRing(const InputRing&) = delete;
  InputRing& operator=(const InputRing&) = delete;

  std::vector<double> inRing1;  // measurement input
  std::vector<double> inRing2;  // second input (reference microphone), written only with two inputs

  // Index of the next sample to be written.
  std::int32_t writePos() const { return inWritePos.load(std::memory_order_acquire); }
  void publish(std::int32_t newWritePos) { inWritePos.exchange(newWritePos, std::memory_order_acq_rel); }

  // Appends n frames (ch2 may be null: only the first ring is written) and publishes once.
  // Runs on the audio thread (every capture path's callback): never allocates, never locks.
  void write(const double* ch1, const double* ch2, std::int32_t n) {
    const std::int32_t pos = inWritePos.load(std::memory_order_relaxed);
    const std::int32_t first = n < kSize - pos ? n : kSize - pos;
    std::memcpy(inRing1.data() + pos, ch1, static_cast<size_t>(first) * sizeof(double));
    std::memcpy(inRing1.data(), ch1 + first, static_cast<size_t>(n - first) * sizeof(double));
    if (ch2) {
      std::memcpy(inRing2.data() + pos, ch2, static_cast<size_t>(first) * sizeof(double));
      std::memcpy(inRing2.data(), ch2 + first, static_cast<size_t>(n - first) * sizeof(double));
    }
    publish((pos + n) % kSize);
  }

  // Samples written since readPos (ring arithmetic).
  static std::int32_t available(std::int32_t writePos, std::int32_t readPos) {
    std::int32_t n = writePos - readPos;
    return n < 0 ? n + kSize : n;
  }

 private:
  std::atomic<std::int32_t> inWritePos{0};
};

// The recording ring the calculator feeds and the exceedance recorder reads: 20 s of channel 1.
class RecordingRing {
 public:
  static constexpr std::int32_t kSize = 960'000;  // recRingSize

  std::vector<double> recRing;  // empty until allocated
  std::atomic<std::int32_t> recWritePos{0};

  bool allocated() const { return ready_.load(std::memory_order_acquire); }
  // Called by the audio start while no measurement runs; the calculator sees the ring from its next tick.
  void allocate() {
    if (!ready_.load(std::memory_order_acquire)) {
      recRing.assign(kSize, 0.0);
      recWritePos.store(0);
      ready_.store(true, std::memory_order_release);
    }
  }

 private:
  std::atomic<bool> ready_{false};
};

}  // namespace engine
