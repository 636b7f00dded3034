// The live drivers: the calculator's 25 ms thread and the level meter's 50 ms thread pick up what a
// capture path writes, take a reset at their next tick, and end cleanly.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/calcer.h"
#include "engine/vuthread.h"

namespace {

using namespace engine;
using namespace std::chrono;

TEST(LiveThreads, MeasureWhatTheCapturePathWrites) {
  InputRing ring;
  TWertCreate store;
  RecordingSink sink;
  CalcerSettings s;
  s.filter[0] = s.filter[1] = 4;
  s.leqKSamples = 8;
  TCalcer calcer(ring, store, sink, SystemClock::instance());
  calcer.SetHost(&s);
  calcer.ResetCalculation(0);
  ClipCounter clips{0};
  TVuThread vu(ring, clips, sink);
  {
    CalcerThread thread(calcer, SystemClock::instance());
    VuThreadRunner vuThread(vu);
    std::vector<double> buf(1200, 0.5);
    buf[0] = 1.0;  // one clip per buffer
    const auto until = steady_clock::now() + milliseconds(2500);
    while (steady_clock::now() < until) {
      ring.write(buf.data(), nullptr, 1200);
      std::this_thread::sleep_for(milliseconds(25));
    }
    EXPECT_TRUE(thread.running());
  }
  double leqk;
  std::int32_t count;
  store.GetLeqk(leqk, count);
  EXPECT_GT(count, 0);
  EXPECT_NEAR(leqk, 20 * std::log10(0.5), 0.5);
  EXPECT_GT(clips.load(), 0);
  double p1, p2, r2, r1;
  vu.getLevels(p1, p2, r2, r1);
  EXPECT_NEAR(p1, 1.0, 1e-12);
}

// Without a controller the calculator idles; a stop is still acknowledged so nobody waits in vain.
TEST(LiveThreads, IdleWithoutHost) {
  InputRing ring;
  TWertCreate store;
  RecordingSink sink;
  TCalcer calcer(ring, store, sink, SystemClock::instance());
  calcer.onTimer();
  EXPECT_FALSE(calcer.validSetup());
  calcer.StopIt();
  calcer.onTimer();
  EXPECT_TRUE(calcer.WaitStopped(0));
  EXPECT_TRUE(sink.snapshot().empty());
}

}  // namespace
