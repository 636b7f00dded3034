#include "net/update_time.h"

#include <algorithm>
#include <chrono>

#include "engine/clock.h"
#include "engine/message_sink.h"

namespace net {

TUpdateTime::TUpdateTime(const engine::Clock& clock, TickFn onTick) : clock_(clock), onTick_(std::move(onTick)) {}

TUpdateTime::~TUpdateTime() { Stop(); }

TUpdateTime::TickFn TUpdateTime::PostTo(engine::MessageSink& sink, int code) {
  return [&sink, code](std::int64_t second) { sink.post(code, second); };
}

std::int64_t TUpdateTime::NextFullSecond(std::int64_t nowMs) {
  std::int64_t floor = nowMs - ((nowMs % kPeriodMs) + kPeriodMs) % kPeriodMs;
  return floor + kPeriodMs;
}

void TUpdateTime::Start() {
  if (thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = false;
    resync_ = false;
  }
  thread_ = std::thread([this] { Run(); });
}

void TUpdateTime::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void TUpdateTime::SyncNew() {
  {
    std::lock_guard lock(mutex_);
    resync_ = true;
  }
  wake_.notify_all();
}

void TUpdateTime::WaitFor(std::int64_t ms) {
  if (sleeper_) {
    sleeper_(ms);
    return;
  }
  std::unique_lock lock(mutex_);
  wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_ || resync_; });
}

void TUpdateTime::Run() {
  std::int64_t target = NextFullSecond(clock_.nowUtcMs());
  for (;;) {
    {
      std::lock_guard lock(mutex_);
      if (stop_) return;
      if (resync_) {
        resync_ = false;
        target = NextFullSecond(clock_.nowUtcMs());
      }
    }
    const std::int64_t delay = target - clock_.nowUtcMs();
    if (delay > kPeriodMs) {
      // More than a second to go can only mean the clock was set back: align to the new time at once
      // rather than freezing the display until the old target comes round.
      target = NextFullSecond(clock_.nowUtcMs());
      continue;
    }
    if (delay > 0) {
      WaitFor(std::min(delay, kMaxWaitMs));
      {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        if (resync_) continue;
      }
      // Woken before the target (timer slack, a spurious wake-up): wait for the rest.
      if (clock_.nowUtcMs() < target) continue;
    }
    const std::int64_t now = clock_.nowUtcMs();
    if (now - target >= kPeriodMs) {
      // A whole second or more was missed (the clock jumped ahead, the machine slept): show the
      // second we are in once and carry on from there instead of ticking through the gap.
      target = now - ((now % kPeriodMs) + kPeriodMs) % kPeriodMs;
    }
    if (onTick_) onTick_(target);
    target += kPeriodMs;
  }
}

}  // namespace net
