// The event between a driver callback and the thread it wakes: one signal per wait however often it
// is set, a reset drops a pending signal, and the waiter sees what the signalling side stored before.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "audio/auto_reset_event.h"

namespace audio {
namespace {

using std::chrono::milliseconds;

TEST(AutoResetEvent, SignalsCountOncePerWaitAndResetDropsThem) {
  struct Case {
    const char* name;
    int sets;
    bool resetAfter;
    bool firstWait;
  };
  const Case cases[] = {
      {"never set", 0, false, false},
      {"set once", 1, false, true},
      {"set three times", 3, false, true},
      {"set, then reset", 1, true, false},
      {"set twice, then reset", 2, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AutoResetEvent e;
    for (int i = 0; i < c.sets; ++i) e.set();
    if (c.resetAfter) e.reset();
    EXPECT_EQ(e.wait(milliseconds(0)), c.firstWait);
    // The signal is consumed (or was never there): the next wait finds nothing, also not a wake-up
    // left behind by a reset.
    EXPECT_FALSE(e.wait(milliseconds(1)));
    // And the event still works afterwards.
    e.set();
    EXPECT_TRUE(e.wait(milliseconds(0)));
  }
}

// A driver thread sets the event at every buffer after publishing a count; the worker must see every
// buffer's count by the time it is woken, and the last wake-up must not be lost.
TEST(AutoResetEvent, WorkerSeesWhatWasPublishedBeforeTheSignal) {
  AutoResetEvent e;
  std::atomic<int> published{0};
  constexpr int kBuffers = 20'000;
  std::thread driver([&] {
    for (int i = 1; i <= kBuffers; ++i) {
      published.store(i, std::memory_order_relaxed);
      e.set();
    }
  });
  int seen = 0;
  while (seen < kBuffers) {
    ASSERT_TRUE(e.wait(milliseconds(10'000))) << "lost wake-up after " << seen;
    const int now = published.load(std::memory_order_relaxed);
    EXPECT_GE(now, seen);
    seen = now;
  }
  driver.join();
  EXPECT_FALSE(e.wait(milliseconds(0)));
}

TEST(AutoResetEvent, WakesAWaiterThatIsAlreadyWaiting) {
  AutoResetEvent e;
  std::atomic<bool> woken{false};
  std::thread waiter([&] { woken.store(e.wait(milliseconds(10'000))); });
  // Wait until the waiter is very likely parked; the result does not depend on it.
  std::this_thread::sleep_for(milliseconds(20));
  e.set();
  waiter.join();
  EXPECT_TRUE(woken.load());
}

}  // namespace
}  // namespace audio
