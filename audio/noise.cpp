#include "audio/noise.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_host.h"
#include "engine/biquad.h"

namespace audio {

void NoiseGenerator::buildTable(bool at96k) {
  const std::int32_t size = at96k ? kTableSize96k : kTableSize48k;
  std::vector<double> table(static_cast<size_t>(size), 0.0);

  // 32-bit linear congruential generator with a fixed seed, so that the noise is the same every run.
  std::uint32_t seed = 38'745;
  auto uniform = [&seed]() {
    seed = seed * 134'775'813u + 1u;
    return static_cast<double>(seed) / 4294967296.0;
  };
  // Six one-pole sections summed give the -3 dB per octave slope of pink noise.
  double b0 = 0, b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0;
  double largest = 0.0;
  const std::int32_t step = at96k ? 2 : 1;
  for (std::int32_t i = -200; i < size; i += step) {
    const double w = 2.0 * uniform() - 1.0;
    b0 = 0.997 * b0 + 0.029591 * w;
    b1 = 0.987 * b1 + 0.032534 * w;
    b2 = 0.95 * b2 + 0.048056 * w;
    b3 = 0.85 * b3 + 0.090579 * w;
    b4 = 0.62 * b4 + 0.10899 * w;
    b5 = 0.25 * b5 + 0.255784 * w;
    const double pink = b0 + b1 + b2 + b3 + b4 + b5;
    if (i < 0) continue;  // warm-up of the sections
    table[static_cast<size_t>(i)] = pink;
    if (at96k && i + 1 < size) table[static_cast<size_t>(i + 1)] = pink;
    largest = std::max(largest, std::fabs(pink));
  }
  if (at96k) {
    // Every value is doubled at 96 kHz; the low-pass at fs/4 removes the images of the doubling. The
    // section's overshoot can lift single values above the unfiltered peak, so the peak is taken again.
    engine::TBiQuadBasic section;
    const engine::TParam p = section.SetBiquad(engine::kLowPass, 0.25, 1.0, 0.0);
    engine::TBiQuadBasic::DoBiQuad(table, p);
    largest = 0.0;
    for (double v : table) largest = std::max(largest, std::fabs(v));
  }
  if (largest > 0.0) {
    const double k = 1.0 / largest;
    for (double& v : table) v *= k;
  }
  std::lock_guard lock(tableLock_);
  table_ = std::move(table);
  at96k_ = at96k;
  playIndex_ = 0;
}

bool NoiseGenerator::hasTable() const {
  std::lock_guard lock(tableLock_);
  return !table_.empty();
}

bool NoiseGenerator::tableAt96k() const {
  std::lock_guard lock(tableLock_);
  return at96k_;
}

std::vector<double> NoiseGenerator::tableCopy() const {
  std::lock_guard lock(tableLock_);
  return table_;
}

void NoiseGenerator::resetPlayIndex() {
  std::lock_guard lock(tableLock_);
  playIndex_ = 0;
}

void NoiseGenerator::setOn(bool on) { on_.store(on, std::memory_order_release); }

bool NoiseGenerator::isOn() const { return on_.load(std::memory_order_acquire); }

void NoiseGenerator::SetLevel(double dB) {
  {
    std::lock_guard lock(noiseLock_);
    outLevelDb_ = static_cast<int>(std::lround(dB));
    gain_ = std::pow(10.0, dB / 20.0);
  }
  if (sink_) sink_->post(engine::kCodeNoiseChanged, 0);
}

int NoiseGenerator::OutLevelDB() const {
  std::lock_guard lock(noiseLock_);
  return outLevelDb_;
}

double NoiseGenerator::levelGain() const {
  std::lock_guard lock(noiseLock_);
  return gain_;
}

double NoiseGenerator::currentGain() const {
  std::lock_guard lock(noiseLock_);
  return on_.load(std::memory_order_acquire) ? gain_ : 0.0;
}

bool NoiseRamp::tick() {
  if (!running_) return false;
  // The program applies the posted level before the next tick; until then the last posted level is the
  // one to step from, so that a slow main loop does not repeat steps.
  const int current = lastPosted_ != kNone ? lastPosted_ : noise_.OutLevelDB();
  const int delta = tag_ == kTagUp ? 1 : -1;
  const int next = std::clamp(current + delta, NoiseGenerator::kMinLevelDb, NoiseGenerator::kMaxLevelDb);
  if (next == current) {
    running_ = false;
    return false;
  }
  lastPosted_ = next;
  sink_.post(engine::kCodeNoiseLevel, next);
  return true;
}

}  // namespace audio
