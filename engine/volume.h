#pragma once
// The input and output volumes an audio session reports, in tenths of a dB. A device without a
// volume of its own reports the sentinel below; the settings, the calibration log and the checks
// before a start keep and compare the same value.

#include <cstdint>

namespace engine {

inline constexpr std::int32_t kNoVolume = 65551;  // 0x1000F: no volume available

}  // namespace engine
