#pragma once
// TVuThread, the level meter: feeds the fast level bars and the clip counter. It reads the unweighted samples of
// the input ring on its own, independently of the level calculator, and publishes per input a sample
// peak with an adjustable fall-back time and a 125 ms RMS.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/input_ring.h"
#include "engine/message_codes.h"
#include "engine/message_sink.h"

namespace engine {

// The program-wide clip counter: increased only by the level meter, read by the measurement
// controller for each save interval and block.
using ClipCounter = std::atomic<std::int32_t>;

// What the level meter asks of the main window at each re-initialisation.
class VuHost {
 public:
  virtual ~VuHost() = default;
  virtual bool UseSecondIn() = 0;
  virtual double GetRLZ() = 0;           // fall-back time of the peak hold in seconds
  virtual std::int32_t MicConfig() = 0;  // 3 = measurement and reference microphone
};

class TVuThread {
 public:
  static constexpr std::int32_t kWindow = 6'000;  // 125 ms
  static constexpr double kClipSquare = 0.98;     // |sample| > 0.98995

  TVuThread(InputRing& ring, ClipCounter& clips, MessageSink& sink);
  TVuThread(const TVuThread&) = delete;
  TVuThread& operator=(const TVuThread&) = delete;

  void SetHost(VuHost* host) { host_.store(host, std::memory_order_release); }

  // One timer expiry: a pending re-initialisation, then the new samples. Returns whether samples
  // were processed (code 16 posted).
  bool tick();

  void getLevels(double& peak1, double& peak2, double& rms2, double& rms1) const;
  void resetLevelCalc() { resetRequest.store(true, std::memory_order_release); }
  void resetPeakLatch() { peakResetRequest.store(true, std::memory_order_release); }

 private:
  void reinit();

  InputRing& ring_;
  ClipCounter& clips_;
  MessageSink& sink_;
  std::atomic<VuHost*> host_{nullptr};

  std::atomic<bool> peakResetRequest{false};
  std::atomic<bool> resetRequest{true};
  std::int32_t lastReadPos = 0;
  bool doTwo = false;
  bool useSecond = false;
  double RuecklaufZeit = 0.0;
  std::vector<double> rmsa1, rmsa2;
  std::int32_t rmsIndex = 0;
  double rmsVal1 = 0, rmsVal2 = 0;
  double peakLatch1 = 0, peakLatch2 = 0;
  bool lastWasClip = false;

  mutable std::mutex csLevel;
  double outPeak1 = 0, outPeak2 = 0, outRms1 = 0, outRms2 = 0;
};

// Drives a level meter live every 50 ms.
class VuThreadRunner {
 public:
  explicit VuThreadRunner(TVuThread& vu);
  ~VuThreadRunner();
  VuThreadRunner(const VuThreadRunner&) = delete;
  VuThreadRunner& operator=(const VuThreadRunner&) = delete;

 private:
  TVuThread& vu_;
  bool terminate_ = false;
  std::mutex m_;
  std::condition_variable cv_;
  std::thread thread_;
};

}  // namespace engine
