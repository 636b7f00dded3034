#pragma once
// The commands of auralon-cli. Each lives in a cmd_*.cpp file beside this one: its options, its
// usage text and the function that runs it.

#include <span>

#include "apps/cli/toolkit.h"

namespace cli {

extern const Command kAnalyze;
extern const Command kDemo;
extern const Command kInfo;
extern const Command kCsv;
extern const Command kConvert;
extern const Command kDevices;
extern const Command kMeasure;
extern const Command kCorrection;
extern const Command kRestore;
extern const Command kProtocol;
extern const Command kTexts;
extern const Command kArtnet;
extern const Command kCalibrate;
extern const Command kCallog;

// Every command, in the order the program's usage lists them.
std::span<const Command* const> commands();

}  // namespace cli
