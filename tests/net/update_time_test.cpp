// The clock thread: ticks at full seconds, one per second, re-aligned after clock jumps.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "engine/clock.h"
#include "engine/message_sink.h"
#include "net/update_time.h"

namespace {

// Collects ticks; `onTick` may act on the clock at a given tick number.
struct TickLog {
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::int64_t> ticks;
  std::function<void(std::size_t n)> onTick;

  net::TUpdateTime::TickFn fn() {
    return [this](std::int64_t s) {
      std::size_t n;
      {
        std::lock_guard l(m);
        ticks.push_back(s);
        n = ticks.size();
      }
      if (onTick) onTick(n);
      cv.notify_all();
    };
  }
  std::vector<std::int64_t> waitFor(std::size_t n) {
    std::unique_lock l(m);
    cv.wait_for(l, std::chrono::seconds(20), [&] { return ticks.size() >= n; });
    return std::vector<std::int64_t>(ticks.begin(), ticks.begin() + std::min(n, ticks.size()));
  }
};

// Time passes only when the thread waits: the manual clock moves on by the time waited.
void Simulate(net::TUpdateTime& t, engine::ManualClock& clock) {
  t.SetSleeper([&clock](std::int64_t ms) { clock.advance(ms); });
}

TEST(UpdateTime, NextFullSecond) {
  EXPECT_EQ(net::TUpdateTime::NextFullSecond(10'250), 11'000);
  EXPECT_EQ(net::TUpdateTime::NextFullSecond(11'000), 12'000);
  EXPECT_EQ(net::TUpdateTime::NextFullSecond(-250), 0);
}

TEST(UpdateTime, TicksEveryFullSecondInOrder) {
  engine::ManualClock clock(1'700'000'000'250LL);
  TickLog log;
  net::TUpdateTime t(clock, log.fn());
  Simulate(t, clock);
  t.Start();
  const auto ticks = log.waitFor(5);
  t.Stop();
  ASSERT_EQ(ticks.size(), 5u);
  for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_EQ(ticks[i], 1'700'000'001'000LL + std::int64_t(i) * 1000);
}

TEST(UpdateTime, ClockJumpsAreFollowedWithoutABurst) {
  struct Case {
    const char* name;
    std::int64_t jump;
  } cases[] = {{"forward one hour", 3'600'000}, {"back one hour", -3'600'000}, {"forward 2.5 s", 2'500}};
  for (const Case& c : cases) {
    engine::ManualClock clock(1'700'000'000'000LL);
    TickLog log;
    log.onTick = [&](std::size_t n) {
      if (n == 3) clock.advance(c.jump);
    };
    net::TUpdateTime t(clock, log.fn());
    Simulate(t, clock);
    t.Start();
    const auto ticks = log.waitFor(7);
    t.Stop();
    ASSERT_EQ(ticks.size(), 7u) << c.name;
    // Ticks 1-3 before the jump; from tick 4 on one per second of the new time, each a full second.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(ticks[i], 1'700'000'001'000LL + std::int64_t(i) * 1000) << c.name;
    for (std::size_t i = 4; i < 7; ++i) EXPECT_EQ(ticks[i] - ticks[i - 1], 1000) << c.name << " tick " << i;
    for (auto s : ticks) EXPECT_EQ(s % 1000, 0) << c.name;
    const std::int64_t expectedAfter = 1'700'000'003'000LL + c.jump;
    EXPECT_NEAR(double(ticks[3]), double(expectedAfter), 1000.0) << c.name;
  }
}

TEST(UpdateTime, SyncNewRealignsAfterAnOffsetChange) {
  // A clock whose offset changes by half a second; SyncNew moves the ticks onto the new full seconds.
  engine::ManualClock clock(1'700'000'000'000LL);
  TickLog log;
  net::TUpdateTime* self = nullptr;
  log.onTick = [&](std::size_t n) {
    if (n == 2) {
      clock.advance(400);
      self->SyncNew();
    }
  };
  net::TUpdateTime t(clock, log.fn());
  self = &t;
  Simulate(t, clock);
  t.Start();
  const auto ticks = log.waitFor(4);
  t.Stop();
  ASSERT_EQ(ticks.size(), 4u);
  EXPECT_EQ(ticks[1], 1'700'000'002'000LL);
  EXPECT_EQ(ticks[2], 1'700'000'003'000LL);
  EXPECT_EQ(ticks[3], 1'700'000'004'000LL);
}

TEST(UpdateTime, RealClockTicksNeverEarlyAndPostsToTheSink) {
  const engine::Clock& clock = engine::SystemClock::instance();
  engine::RecordingSink sink;
  std::atomic<int> early{0};
  auto post = net::TUpdateTime::PostTo(sink, 77);
  net::TUpdateTime t(clock, [&](std::int64_t s) {
    if (clock.nowUtcMs() < s) ++early;
    post(s);
  });
  t.Start();
  for (int i = 0; i < 300 && sink.snapshot().size() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  t.Stop();
  const auto msgs = sink.take();
  ASSERT_GE(msgs.size(), 2u);
  EXPECT_EQ(early.load(), 0);
  for (const auto& m : msgs) {
    EXPECT_EQ(m.code, 77);
    EXPECT_EQ(m.arg % 1000, 0);
  }
  EXPECT_EQ(msgs[1].arg - msgs[0].arg, 1000);
  // Nothing arrives after Stop.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(sink.take().empty());
}

}  // namespace
