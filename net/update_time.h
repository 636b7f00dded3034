#pragma once
// TUpdateTime: the clock thread. It ticks the main window at every full second of the program's
// (corrected) clock, so the clock display changes exactly when the second changes.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {
class Clock;
class MessageSink;
}  // namespace engine

namespace net {

class TUpdateTime {
 public:
  // Called on the clock thread with the full second (UTC ms of the corrected clock) that began.
  using TickFn = std::function<void(std::int64_t secondUtcMs)>;
  // Waits up to `ms` milliseconds; returns early when the thread is woken (stop or re-align).
  using Sleeper = std::function<void(std::int64_t ms)>;

  static constexpr std::int64_t kPeriodMs = 1000;
  static constexpr std::int64_t kMaxWaitMs = 1010;

  TUpdateTime(const engine::Clock& clock, TickFn onTick);
  ~TUpdateTime();
  TUpdateTime(const TUpdateTime&) = delete;
  TUpdateTime& operator=(const TUpdateTime&) = delete;

  // A tick function that posts (code, second) to the sink: the main window handles it on its thread.
  static TickFn PostTo(engine::MessageSink& sink, int code);

  void Start();
  // Stops and joins the thread; no tick is delivered after it returns.
  void Stop();
  // Re-aligns to the next full second now (after the clock offset changed).
  void SyncNew();
  bool running() const { return thread_.joinable(); }

  // Tests replace the wait with one that moves a manual clock on.
  void SetSleeper(Sleeper sleeper) { sleeper_ = std::move(sleeper); }

  // The next full second after `nowMs`.
  static std::int64_t NextFullSecond(std::int64_t nowMs);

 private:
  void Run();
  void WaitFor(std::int64_t ms);

  const engine::Clock& clock_;
  TickFn onTick_;
  Sleeper sleeper_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool resync_ = false;
};

}  // namespace net
