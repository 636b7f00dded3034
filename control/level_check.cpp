#include "control/level_check.h"

#include <cmath>

#include "texts/text_ids.h"
#include "texts/texts.h"

namespace control {

bool IsLevelHighEnough(const engine::TVuThread& vu, record::Questions& questions, int langId) {
  double peak1, peak2, rms2, rms1;
  vu.getLevels(peak1, peak2, rms2, rms1);
  if (rms1 > 0 && 20.0 * std::log10(rms1) > -100.0) return true;
  record::MessageQuestion q;
  q.title = texts::MainText(texts::id::kStartMeasurement, langId);  // "Start Measurement"
  q.text = texts::MainText(texts::id::kInputLevelTooLow, langId);  // "Input level too low. Please check audio chain"
  q.left = texts::MainText(texts::id::kMeasureAnyway, langId);   // measure anyway
  q.right = texts::MainText(texts::id::kCancel, langId);  // cancel
  return questions.ask(q) == record::kAnswerLeft;
}

}  // namespace control
