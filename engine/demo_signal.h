#pragma once
// The demo recording: three minutes of pink noise that rises through the warning into the limit and
// falls back, so that every display and event of the meter shows up when it is measured.

#include <cstddef>
#include <vector>

namespace engine {

// Interleaved stereo at 48 kHz; deterministic.
std::vector<double> makeDemoSignal(double seconds = 180.0);

// Pink noise (−3 dB per octave) with unit RMS, deterministic for a seed.
std::vector<double> makePinkNoise(std::size_t n, unsigned seed = 1);

}  // namespace engine
