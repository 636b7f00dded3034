/*
 * Collects every command object into one static table, in the order the program's usage lists them
 * and dispatch searches them.
 */
#include "apps/cli/commands.h"

namespace cli {

std::span<const Command* const> commands() {
  static const Command* const all[] = {&kAnalyze, &kDemo,    &kInfo,    &kCsv,     &kConvert,
                                       &kDevices, &kMeasure, &kCorrection, &kRestore, &kProtocol, &kTexts,
                                       &kCalibrate, &kCallog, &kArtnet};
  return all;
}

}  // namespace cli
