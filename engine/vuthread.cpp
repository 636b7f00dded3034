/*
 * Runs the level meter over the input ring. Each tick takes the samples written since lastReadPos
 * and keeps, per input, a sliding window of kWindow squared samples whose running sum gives the
 * RMS, plus a latch of the largest square for the peak. It adds clips to the shared counter, then
 * publishes the square-rooted values under csLevel for getLevels. Because resetRequest starts
 * true, the first tick re-reads the host's settings before it reads samples. VuThreadRunner calls
 * tick on its own thread every 50 ms.
 */
#include "engine/vuthread.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

TVuThread::TVuThread(InputRing& ring, ClipCounter& clips, MessageSink& sink)
    : ring_(ring), clips_(clips), sink_(sink) {
  rmsa1.assign(kWindow, 0.0);
  rmsa2.assign(kWindow, 0.0);
}

void TVuThread::reinit() {
  std::lock_guard lock(csLevel);
  clips_.store(0, std::memory_order_relaxed);
  VuHost* host = host_.load(std::memory_order_acquire);
  useSecond = host ? host->UseSecondIn() : false;
  RuecklaufZeit = host ? host->GetRLZ() : 0.0;
  doTwo = host ? host->MicConfig() == 3 : false;
  // Restarting at the current write position drops what the ring held before the reset, so no old
  // audio enters the fresh window.
  lastReadPos = ring_.writePos();
  std::fill(rmsa1.begin(), rmsa1.end(), 0.0);
  std::fill(rmsa2.begin(), rmsa2.end(), 0.0);
  rmsIndex = 0;
  rmsVal1 = rmsVal2 = peakLatch1 = peakLatch2 = 0.0;
  outPeak1 = outPeak2 = outRms1 = outRms2 = 0.0;
  lastWasClip = false;
  resetRequest.store(false, std::memory_order_release);
}

bool TVuThread::tick() {
  if (resetRequest.load(std::memory_order_acquire)) reinit();
  const std::int32_t wp = ring_.writePos();
  const std::int32_t n = InputRing::available(wp, lastReadPos);
  if (n <= 0) return false;

  // A peak reset request is acted on only when there is no fall-back time; with one, the flag
  // stays set and the latch just decays.
  if (RuecklaufZeit > 0) {
    // The held energy falls with a time constant of RuecklaufZeit seconds.
    const double f = std::exp(-static_cast<double>(n) / (48'000.0 * RuecklaufZeit));
    // Example: RuecklaufZeit 0.5 s and 4,800 new samples give f = exp(−0.2) ≈ 0.82 on the squared
    // latch, so the shown peak falls by √0.82 ≈ 0.905.
    peakLatch1 *= f;
    peakLatch2 *= f;
  } else if (peakResetRequest.load(std::memory_order_acquire)) {
    peakLatch1 = peakLatch2 = 0.0;
    peakResetRequest.store(false, std::memory_order_release);
  }

  const double* in1 = useSecond ? ring_.inRing2.data() : ring_.inRing1.data();
  const double* in2 = ring_.inRing2.data();
  std::int32_t clipsFound = 0;
  for (std::int32_t i = 0; i < n; ++i) {
    const double s = in1[lastReadPos] * in1[lastReadPos];
    rmsVal1 += s - rmsa1[rmsIndex];
    rmsa1[rmsIndex] = s;
    peakLatch1 = std::max(peakLatch1, s);
    // With both inputs measured, no clips are counted.
    if (doTwo) {
      const double s2 = in2[lastReadPos] * in2[lastReadPos];
      rmsVal2 += s2 - rmsa2[rmsIndex];
      rmsa2[rmsIndex] = s2;
      peakLatch2 = std::max(peakLatch2, s2);
    } else if (!useSecond) {
      if (s > kClipSquare) ++clipsFound;
    } else {
      // From the second input a clip counts only when it lasts two samples.
      if (s > kClipSquare) {
        if (lastWasClip) ++clipsFound;
        lastWasClip = true;
      } else {
        lastWasClip = false;
      }
    }
    if (++rmsIndex >= kWindow) rmsIndex = 0;
    if (++lastReadPos >= InputRing::kSize) lastReadPos = 0;
  }
  if (clipsFound) clips_.fetch_add(clipsFound, std::memory_order_relaxed);

  {
    std::lock_guard lock(csLevel);
    outPeak1 = std::sqrt(peakLatch1);
    outRms1 = rmsVal1 > 0 ? std::sqrt(rmsVal1 / kWindow) : 0.0;
    if (doTwo) {
      outPeak2 = std::sqrt(peakLatch2);
      outRms2 = rmsVal2 > 0 ? std::sqrt(rmsVal2 / kWindow) : 0.0;
    } else {
      outPeak2 = outRms2 = 0.0;
    }
  }
  if (host_.load(std::memory_order_acquire)) sink_.post(kCodeVuLevels, 2);
  return true;
}

void TVuThread::getLevels(double& peak1, double& peak2, double& rms2, double& rms1) const {
  std::lock_guard lock(csLevel);
  peak1 = outPeak1;
  peak2 = outPeak2;
  rms2 = outRms2;
  rms1 = outRms1;
}

VuThreadRunner::VuThreadRunner(TVuThread& vu) : vu_(vu) {
  vu_.resetLevelCalc();
  thread_ = std::thread([this] {
    using namespace std::chrono;
    auto next = steady_clock::now() + milliseconds(50);
    std::unique_lock lock(m_);
    while (!terminate_) {
      // The predicate form returns true only once terminate_ is set; a timeout returns false and
      // leads to a tick.
      if (cv_.wait_until(lock, next, [this] { return terminate_; })) break;
      // Unlocking during tick lets the destructor set terminate_ without waiting for the tick to
      // finish.
      lock.unlock();
      vu_.tick();
      lock.lock();
      next += milliseconds(50);
      const auto now = steady_clock::now();
      // After falling behind, the schedule restarts from now rather than firing catch-up ticks
      // back to back.
      if (next < now) next = now + milliseconds(50);
    }
  });
}

VuThreadRunner::~VuThreadRunner() {
  {
    std::lock_guard lock(m_);
    terminate_ = true;
  }
  cv_.notify_all();
  if (thread_.joinable()) thread_.join();
}

}  // namespace engine
