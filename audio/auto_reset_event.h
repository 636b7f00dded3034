#pragma once
// An auto-reset event: set() wakes one waiter (or the next one to wait), waiting consumes the signal;
// several set() before a wait count as one.
//
// set() never waits: one atomic exchange, and a semaphore release only when the flag was clear. A
// driver callback on the audio thread may call it. The flag says whether a signal is pending; the
// semaphore only wakes the waiter, which takes the flag and ignores a wake-up whose signal a reset()
// already took.

#include <atomic>
#include <chrono>
#include <semaphore>

namespace audio {

class AutoResetEvent {
 public:
  // Runs on the audio thread: one atomic exchange and a semaphore release, no lock.
  void set() {
    if (!signaled_.exchange(true, std::memory_order_acq_rel)) wake_.release();
  }
  // True when signalled within the timeout (and the signal is consumed). What the signalling side
  // stored before set() is visible once this returns true.
  bool wait(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (wake_.try_acquire_until(deadline))
      if (signaled_.exchange(false, std::memory_order_acq_rel)) return true;
    // The deadline passed: a signal that came just now still counts, as it would with a lock.
    return signaled_.exchange(false, std::memory_order_acq_rel);
  }
  void reset() { signaled_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool> signaled_{false};
  // One release per signal that set the flag; wake-ups left over after a reset() are skipped.
  std::counting_semaphore<> wake_{0};
};

}  // namespace audio
