#pragma once
// The peak windows of the level calculator (CalcerHost::GetPeakSamples), in samples at 48 kHz.

#include <cstdint>

namespace engine {

inline constexpr std::int32_t kPeakWindowPeakSamples = 2;
inline constexpr std::int32_t kPeakWindowImpulseSamples = 1'680;  // 35 ms
inline constexpr std::int32_t kPeakWindowFastSamples = 6'000;     // 125 ms
inline constexpr std::int32_t kPeakWindowSlowSamples = 48'000;    // 1 s

}  // namespace engine
