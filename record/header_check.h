#pragma once
// The values of a measurement file's header that no measurement can hold: a level, a time, a window or
// an interval outside every range the program writes. The file readers treat them as damage, so that
// nothing of them reaches a protocol.

#include "record/daten_types.h"
#include "record/file_damage.h"

namespace record {

// Every level a measurement writes lies well within this (full scale at the highest calibration plus
// the largest correction is 260 dB).
inline constexpr double kMaxHeaderLevelDb = 400.0;
// The longest Leq window and save interval any regulation or option asks for: one day.
inline constexpr int kMaxWindowSeconds = 86'400;

// The first header value that is impossible, as damage of the header at that field (byte offset in
// the current layout, or -1 when the header came from an older layout); none when all are possible.
// When the load salvages, the impossible values are set to what an empty record holds.
FileDamage checkHeaderValues(TSaveData13& d, bool currentLayout, bool repair);

}  // namespace record
