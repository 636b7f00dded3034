#pragma once
// What an offline analysis found, written out: as one JSON object for programs, and as a readable
// summary with the final values, the maxima, every save interval, block and event.

#include <string>

#include "engine/offline_analysis.h"

namespace engine {

// Every value as measured (full precision); a time that was never set is null.
std::string analysisJson(const AnalysisResult& r);

// The summary of the analysis of `path` with the settings in `o`, one line per '\n'.
std::string analysisSummary(const std::string& path, const AnalysisOptions& o, const AnalysisResult& r);

}  // namespace engine
