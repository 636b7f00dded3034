// The input-level check before a start.

#include <gtest/gtest.h>

#include <vector>

#include "control/level_check.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace {

// Builds a level meter over a ring filled with 6000 samples of one constant value; the first tick
// runs while the ring is still empty and the second after the write, so the check reads a level
// taken from those samples.
struct Input {
  engine::InputRing ring;
  engine::ClipCounter clips{0};
  engine::NullSink sink;
  engine::TVuThread vu{ring, clips, sink};
  explicit Input(double level) {
    vu.tick();
    std::vector<double> s(6000, level);
    ring.write(s.data(), nullptr, 6000);
    vu.tick();
  }
};

TEST(LevelCheck, QuietInputAsksAndLoudInputPasses) {
  struct Case {
    double level;
    std::vector<int> answers;
    bool passes;
    int asked;
  };
  // Each case gives the constant level, the scripted answers to the question box, whether the
  // check passes, and how many questions it asks; a level of 1e-3 passes without a question.
  const Case cases[] = {
      {1e-3, {}, true, 0},                           // −60 dBFS
      {1e-6, {record::kAnswerLeft}, true, 1},        // −120 dBFS, "measure anyway"
      {1e-6, {record::kAnswerRight}, false, 1},      // cancel
      {0.0, {record::kAnswerClose}, false, 1},       // silence, box closed
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    Input in(c.level);
    record::ScriptedQuestions q;
    q.answers.assign(c.answers.begin(), c.answers.end());
    EXPECT_EQ(control::IsLevelHighEnough(in.vu, q, texts::kEnglish), c.passes);
    ASSERT_EQ(q.asked.size(), c.asked);
    if (c.asked) {
      EXPECT_EQ(q.asked[0].text, "Input level too low. Please check audio chain");
      EXPECT_EQ(q.asked[0].title, texts::MainText(texts::id::kStartMeasurement, texts::kEnglish));
    }
  }
}

}  // namespace
