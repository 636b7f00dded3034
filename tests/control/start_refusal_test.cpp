// How a refused start is told: the window's message for each reason, or none where the user was told
// already, and the command line's words.
#include <gtest/gtest.h>

#include "control/controller.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace {

using control::StartResult;

TEST(StartRefusal, EachReasonHasItsWordsInTheWindowAndOnTheCommandLine) {
  struct Case {
    StartResult result;
    int textId;       // the window's message; 0: none
    const char* cli;  // the command line's words
  };
  const Case cases[] = {
      {StartResult::Started, 0, "started"},
      {StartResult::Running, texts::id::kAlreadyMeasuring, "a measurement runs already"},
      // Asked already: the user chose not to measure with a low input.
      {StartResult::NoInput, 0, "the input level does not suffice"},
      // Explained already in the headroom message.
      {StartResult::InvalidHeadroom, 0, "a binding limit lies above the highest measurable level"},
      {StartResult::NoCorrection, texts::id::kCorrectionMissing, "no correction values (give --korr A,C,Z)"},
      {StartResult::NoFile, texts::id::kNoFileAssigned, "no file name"},
      // The user chose the other window in the pre-start status window.
      {StartResult::OtherDialog, 0, "another dialog was chosen"},
      {StartResult::Cancelled, 0, "cancelled"},
  };
  for (const Case& c : cases) {
    const control::StartRefusal r = control::StartRefusalText(c.result);
    EXPECT_EQ(r.textId, c.textId) << c.cli;
    EXPECT_EQ(r.reason.toStdString(), c.cli);
    if (r.textId == 0) continue;
    for (int lang : {texts::kGerman, texts::kEnglish})
      EXPECT_FALSE(texts::MainText(r.textId, lang).isEmpty()) << c.cli << " " << lang;
  }
}

}  // namespace
