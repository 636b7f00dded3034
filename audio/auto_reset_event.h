#pragma once
// An auto-reset event: set() wakes one waiter (or the next one to wait), waiting consumes the signal.
// set() only takes the lock for a flag write, so a driver callback may call it.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace audio {

class AutoResetEvent {
 public:
  void set() {
    {
      std::lock_guard lock(m_);
      signaled_ = true;
    }
    cv_.notify_one();
  }
  // True when signalled within the timeout (and the signal is consumed).
  bool wait(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_);
    if (!cv_.wait_for(lock, timeout, [this] { return signaled_; })) return false;
    signaled_ = false;
    return true;
  }
  void reset() {
    std::lock_guard lock(m_);
    signaled_ = false;
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool signaled_ = false;
};

}  // namespace audio
