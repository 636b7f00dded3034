/*
 * Drives PowerGuard through a fake power source and a fake inhibitor, with scripted questions in
 * place of the dialogs. The fake source returns whatever set() last stored, and nothing before the
 * first set(). The guard registers a change handler with it, which the tests fire by hand to
 * simulate a power event. The fake inhibitor records what it was asked to block, and it holds only
 * while works is true.
 */
#include <gtest/gtest.h>

#include "control/power_guard.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace {

using namespace control;

// Before the first set() the status is empty, so read() reports failure; reads counts every call.
struct FakePower : PowerSource {
  std::optional<PowerStatus> status;
  std::function<void()> onChange;
  int reads = 0;
  std::optional<PowerStatus> read() override {
    ++reads;
    return status;
  }
  void setChangeHandler(std::function<void()> h) override { onChange = std::move(h); }
  // Builds a status with only the mains and battery fields set; all other fields keep
  // PowerStatus's defaults.
  void set(std::uint8_t ac, std::uint8_t flag) {
    PowerStatus s;
    s.ACLineStatus = ac;
    s.BatteryFlag = flag;
    status = s;
  }
};

struct FakeInhibitor : Inhibitor {
  QString what, why;
  bool block = false;
  bool isHeld = false;
  bool works = true;
  std::function<void()> onEnd;
  // Records the request even when it fails; isHeld follows works, so a refusing inhibitor is never
  // held.
  bool inhibit(const QString& w, const QString& y, bool b) override {
    what = w, why = y, block = b;
    isHeld = works;
    return works;
  }
  void release() override { isHeld = false; }
  bool held() const override { return isHeld; }
  void setSessionEndHandler(std::function<void()> h) override { onEnd = std::move(h); }
};

TEST(PowerGuard, BatteryMessageOnceOnUnplugAndClearedOnReplug) {
  texts::SetCurrentLangId(texts::kEnglish);
  FakePower power;
  FakeInhibitor inh;
  record::ScriptedQuestions q;
  PowerGuard g(power, inh, q);
  power.set(1, 1);
  EXPECT_TRUE(g.powerSupplyCheck());
  EXPECT_FALSE(g.isAkku());
  EXPECT_TRUE(q.asked.isEmpty());

  power.set(0, 1);
  // Two change events while unplugged: the message comes on the transition only, so the second
  // event adds nothing.
  power.onChange();
  power.onChange();  // the battery loses a percent: no second message
  ASSERT_EQ(q.asked.size(), 1);
  EXPECT_TRUE(g.isAkku());
  EXPECT_EQ(q.asked[0].title, texts::MainText(texts::id::kOnBattery));
  EXPECT_EQ(q.asked[0].text, texts::MainText(texts::id::kConnectPower));

  power.set(1, 8);
  power.onChange();
  EXPECT_FALSE(g.isAkku());
  EXPECT_EQ(q.asked.size(), 1) << "plugging back in shows nothing";

  // powerSupplyCheck reads the status itself, without a change event, and returns false on a low
  // battery; its text joins the low-battery line and the connect-power line with a blank line.
  power.set(0, 2);  // low
  EXPECT_FALSE(g.powerSupplyCheck());
  ASSERT_EQ(q.asked.size(), 2);
  EXPECT_EQ(q.asked[1].text, texts::MainText(texts::id::kBatteryLow) + "\n\n" + texts::MainText(texts::id::kConnectPower));
}

TEST(PowerGuard, UnknownOrFailingStatusCountsAsMains) {
  FakePower power;  // read() fails
  FakeInhibitor inh;
  record::ScriptedQuestions q;
  PowerGuard g(power, inh, q);
  EXPECT_TRUE(g.onMains());
  // With read() failing, the guard's status keeps ACLineStatus 255 and onMains still answers true.
  EXPECT_EQ(g.status().ACLineStatus, 255);
  EXPECT_TRUE(g.powerSupplyCheck());
  power.set(255, 128);
  EXPECT_TRUE(g.powerSupplyCheck());
  EXPECT_FALSE(g.batteryLow());
  EXPECT_TRUE(q.asked.isEmpty());
}

TEST(PowerGuard, InhibitorFollowsTheMeasurement) {
  FakePower power;
  FakeInhibitor inh;
  record::ScriptedQuestions q;
  PowerGuard g(power, inh, q);
  for (bool blockWinExit : {true, false}) {
    g.measurementStarted(blockWinExit);
    EXPECT_TRUE(inh.isHeld);
    EXPECT_EQ(inh.block, blockWinExit);
    EXPECT_EQ(inh.what, "sleep:shutdown:idle");
    EXPECT_EQ(inh.why, texts::MainText(texts::id::kAlreadyMeasuring));
    g.measurementStopped();
    EXPECT_FALSE(inh.isHeld);
  }
  // A refused inhibit shows nothing: keepingAwake stays false and no question is asked.
  inh.works = false;  // no logind: nothing happens, nothing is asked
  g.measurementStarted(true);
  EXPECT_FALSE(g.keepingAwake());
  g.measurementStopped();
  EXPECT_TRUE(q.asked.isEmpty());
}

TEST(PowerGuard, CloseAndSessionEnd) {
  FakePower power;
  FakeInhibitor inh;
  record::ScriptedQuestions q;
  PowerGuard g(power, inh, q);
  // Closing while measuring is refused, with the message; the answer does not matter.
  q.answers = {record::kAnswerRight};
  EXPECT_FALSE(g.closeRequest(true));
  EXPECT_EQ(q.asked.back().title, texts::MainText(texts::id::kStillMeasuringTitle));
  EXPECT_TRUE(g.canSetForeGround);
  // Idle: asked once, only Exit closes.
  q.answers = {record::kAnswerLeft, record::kAnswerRight};
  EXPECT_FALSE(g.closeRequest(false));
  EXPECT_TRUE(g.closeRequest(false));

  struct Case {
    bool measuring, blockWinExit, granted;
  };
  // A session end is refused only while measuring with BlockWinExit set, and windowsEnde mirrors
  // each answer.
  for (auto c : {Case{true, true, false}, Case{true, false, true}, Case{false, true, true}, Case{false, false, true}}) {
    EXPECT_EQ(g.endSessionQuery(c.measuring, c.blockWinExit), c.granted);
    EXPECT_EQ(g.windowsEnde, c.granted);
  }
  int ends = 0;
  g.onSessionEnds = [&] { ++ends; };
  const int asked = static_cast<int>(q.asked.size());
  // The guard's constructor installed this session-end handler; firing it calls onSessionEnds and
  // lets later close requests through without a question.
  inh.onEnd();
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(g.closeRequest(true)) << "after the session end closing goes through without asking";
  EXPECT_EQ(q.asked.size(), asked);
}

TEST(PowerGuard, LinuxServicesDoNothingWhereAbsent) {
  // Whatever this machine offers, construction and use must not fail or block.
  auto power = makeUPowerSource();
  auto inh = makeLogindInhibitor();
  record::ScriptedQuestions q;
  PowerGuard g(*power, *inh, q);
  g.powerSupplyCheck();
  g.measurementStarted(false);
  g.measurementStopped();
  EXPECT_FALSE(inh->held());
}

}  // namespace
