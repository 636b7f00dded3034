/*
 * Generates deterministic pink noise by running seeded Gaussian white noise through a bank of
 * leaky integrators and then scaling the result to unit RMS. makeDemoSignal builds two such
 * streams with different seeds and applies a time-varying gain envelope to form interleaved 48 kHz
 * stereo.
 */
#include "engine/demo_signal.h"

#include <cmath>
#include <algorithm>
#include <random>

namespace engine {

std::vector<double> makePinkNoise(std::size_t n, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::normal_distribution<double> white(0.0, 1.0);
  // Paul Kellet's refined pink filter: within ±0.05 dB of −3 dB/octave above 9 Hz at 44.1–48 kHz.
  double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0, b6 = 0;
  std::vector<double> out(n);
  double energy = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double w = white(rng);
    b0 = 0.99886 * b0 + w * 0.0555179;
    b1 = 0.99332 * b1 + w * 0.0750759;
    b2 = 0.96900 * b2 + w * 0.1538520;
    b3 = 0.86650 * b3 + w * 0.3104856;
    b4 = 0.55000 * b4 + w * 0.5329522;
    b5 = -0.7616 * b5 - w * 0.0168980;
    out[i] = b0 + b1 + b2 + b3 + b4 + b5 + b6 + w * 0.5362;
    // b6 is set after it has been summed, so each output adds the previous sample's white value.
    b6 = w * 0.115926;
    energy += out[i] * out[i];
  }
  // For n = 0 the scale stays 1 rather than dividing by zero.
  const double scale = n ? 1.0 / std::sqrt(energy / static_cast<double>(n)) : 1.0;
  for (auto& v : out) v *= scale;
  return out;
}

std::vector<double> makeDemoSignal(double seconds) {
  const std::size_t frames = static_cast<std::size_t>(seconds * 48'000.0);
  const auto left = makePinkNoise(frames, 2026);
  const auto right = makePinkNoise(frames, 2027);
  std::vector<double> out(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / 48'000.0 / seconds;  // 0 … 1
    // RMS level in dBFS: a quiet opening, a loud middle that passes warning and limit, a calmer end.
    double db;
    // The envelope holds -27 dB until 30 %, ramps linearly to -17 dB by 50 % (t = 0.4 gives -22
    // dB), wobbles by ±1.5 dB until 75 %, then holds -24 dB.
    if (t < 0.3)
      db = -27.0;
    else if (t < 0.5)
      db = -27.0 + (t - 0.3) / 0.2 * 10.0;
    else if (t < 0.75)
      db = -17.0 + 1.5 * std::sin((t - 0.5) * 40.0);
    else
      db = -24.0;
    // Converts dB to linear amplitude: -17 dB gives about 0.141.
    const double g = std::pow(10.0, db / 20.0);
    // Clamping keeps every sample within full scale ±1.0; left samples go to even slots and right
    // samples to odd slots.
    out[2 * i] = std::clamp(left[i] * g, -1.0, 1.0);
    out[2 * i + 1] = std::clamp(right[i] * g, -1.0, 1.0);
  }
  return out;
}

}  // namespace engine
