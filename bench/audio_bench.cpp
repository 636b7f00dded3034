// Capture cost of the three paths' conversion work, per buffer as the drivers deliver it. The share
// of one core is the time per buffer divided by the buffer's duration (reported as a counter).

#include <benchmark/benchmark.h>

#include <cmath>

#include "audio/asio_host.h"
#include "audio/audio_config.h"
#include "audio/audio_host.h"
#include "audio/backends/sim_asio.h"
#include "audio/backends/sim_wave.h"
#include "audio/noise.h"
#include "audio/sample_format.h"
#include "audio/wave_driver.h"
#include "engine/input_ring.h"
#include "engine/message_sink.h"

namespace {

class QuietHost : public audio::AudioHost {
 public:
  bool measurementRunning() const override { return false; }
  int micConfig() const override { return 1; }
  engine::MeasureState measurementState() const override { return engine::kStateSearch; }
  void setMeasurementState(engine::MeasureState) override {}
  bool correctionRunning() const override { return false; }
  void inform(const QString&, const QString&, bool) override {}
  void addEvent(const QString&) override {}
  void requestDriverReset(int) override {}
  void audioFlagsChanged(int) override {}
  void resetCalculation() override {}
  void resetLevelMeter() override {}
  void resetJitterStatistics() override {}
  void setIOStartFlag(bool) override {}
};

void setCoreShare(benchmark::State& state, double framesPerIteration) {
  // seconds of 48 kHz audio handled per second of CPU; the share of one core is 100 / this
  state.counters["realtime_factor"] =
      benchmark::Counter(framesPerIteration / 48000.0, benchmark::Counter::kIsIterationInvariantRate);
}

// Low-latency path (JACK delivers 32-bit floats): one buffer switch with direct processing.
void BM_AsioBufferSwitch(benchmark::State& state) {
  audio::SimAsioSystem sys;
  auto sim = sys.add("sim", "Sim");
  sim->sampleType = static_cast<int>(state.range(0));
  sim->preferredSize = 1024;
  QuietHost host;
  engine::InputRing ring;
  engine::NullSink sink;
  audio::NoiseGenerator noise(&sink);
  audio::AsioHost asio(sys, host, ring, noise, sink);
  audio::AudioConfig cfg;
  cfg.ASIOGuid = "sim";
  cfg.amb = 4096;
  if (!asio.start(cfg, false)) state.SkipWithError("start failed");
  sim->fillInput(0, 0, [](long i) { return 0.5 * std::sin(i * 0.13); });
  sim->fillInput(0, 1, [](long i) { return 0.5 * std::sin(i * 0.13); });
  for (auto _ : state) sim->switchBuffer();
  setCoreShare(state, 1024);
}
BENCHMARK(BM_AsioBufferSwitch)->Arg(audio::kAsioFloat32)->Arg(audio::kAsioInt24LSB)->Arg(audio::kAsioInt32LSB);

// Wave path: one 2 048-frame stereo buffer of 16 or 32 bit.
void BM_WaveBuffer(benchmark::State& state) {
  audio::SimWaveSystem sys;
  auto dev = sys.addIn("default");
  QuietHost host;
  engine::InputRing ring;
  engine::NullSink sink;
  audio::NoiseGenerator noise(&sink);
  audio::WaveDriver wave(sys, host, ring, noise, sink);
  audio::AudioConfig cfg;
  cfg.HighRes = state.range(0) == 32;
  if (!wave.startInput(cfg)) state.SkipWithError("start failed");
  std::vector<std::uint8_t> bytes(2048 * dev->format.blockAlign(), 0x11);
  for (auto _ : state) dev->deliverRaw(bytes);
  setCoreShare(state, 2048);
}
BENCHMARK(BM_WaveBuffer)->Arg(16)->Arg(32);

// Audio-session path: one 10 ms packet (480 frames) converted and written to the ring, as TwasIn does.
void BM_SessionPacket(benchmark::State& state) {
  const int bits = static_cast<int>(state.range(0));
  engine::InputRing ring;
  std::vector<std::uint8_t> packet(480 * 2 * bits / 8, 0x22);
  std::vector<double> scratch(480);
  for (auto _ : state) {
    audio::convertPcmChannel(packet.data(), 480, 2, bits, 0, scratch.data());
    ring.write(scratch.data(), nullptr, 480);
  }
  setCoreShare(state, 480);
}
BENCHMARK(BM_SessionPacket)->Arg(16)->Arg(24)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
