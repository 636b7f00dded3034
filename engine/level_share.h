#pragma once
// TLevelShare: the levels the calculator publishes after each tick. Energy-domain values are means of 10^(L/q)
// with q = 3/log10(2); peak values are sums of N squared samples. Read only through the level value
// store, under the values lock.

#include <cmath>
#include <cstdint>

#include "engine/level_records.h"

namespace engine {

// The exchange factor: equivalent levels are averaged as 10^(L/q) and turned back as q·log10(mean).
inline const double kQ = 3.0 / std::log10(2.0);

struct TLevelShare {
  double leqE = 0.0;       // Leq of channel 1 (energy)
  double leqFactor = 0.0;  // filled fraction of the Leq window, 0 … 1
  double leqFullE = 0.0;   // whole-measurement Leq
  double leq120E = 0.0;    // sum of all blocks since the reset / 57 600
  double leqKE = 0.0, leqKE2 = 0.0;  // short Leq of channel 1 and 2
  std::int32_t leqKCount = 0;
  std::int32_t leqCount = 0;
  std::int32_t leqWindow = 0;
  std::int32_t peakWindow = 0;  // N
  double peakHold1 = 0.0, peakHold2 = 0.0;
  double rmsSlow1 = 0.0, rmsFast1 = 0.0, rmsSlow2 = 0.0;
  double rmsPSlow = 0.0, rmsPFast = 0.0;
  double rmsPeak = 0.0, rmsPeakP = 0.0;
  double maxLeqE = 0.0;
  TDateTime maxLeqTime = 0.0;
  double maxLeqKE = 0.0;
  TDateTime maxLeqKTime = 0.0;
  double maxPeakE = 0.0;
  TDateTime maxPeakTime = 0.0;
  double blockPeakE = 0.0;
  TDateTime blockPeakTime = -1.0;
  std::int64_t nextBlockUTCms = 0;  // UTC end of the current measurement block (ms since the epoch)
  TSaveIT6 lastSave;
  TBlockDaten7 lastBlock;
  // The save interval and the measurement block still open at the last tick, as far as they go
  // (id: the number they will get; TimeStamp and ende: the time of that tick).
  TSaveIT6 openSave;
  TBlockDaten7 openBlock;
  // The level offsets (dB) of Leq, short Leq and peak in effect since the calculator's last reset.
  double levelKorr[3] = {0.0, 0.0, 0.0};
};

}  // namespace engine
