// Whole-process cost of live capture on a real backend: starts the chosen path, lets it capture for
// a while and reports the process's CPU time (all threads: ours and the client libraries') as a share
// of one core. Start the server (PulseAudio, JACK) first.
//
//   audio_live_cost --io wave|asio|was [--device NAME] [--channel N] [--seconds S]

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "audio/audio_host.h"
#include "audio/audio_io.h"
#include "audio/device_report.h"
#include "audio/system_backends.h"
#include "engine/input_ring.h"
#include "engine/message_sink.h"

namespace {

// Host stub whose only output is inform, printed to stderr so that start failures show. micConfig
// 1 keeps the wave path to one input.
class QuietHost : public audio::AudioHost {
 public:
  bool measurementRunning() const override { return false; }
  int micConfig() const override { return 1; }
  engine::MeasureState measurementState() const override { return engine::kStateSearch; }
  void setMeasurementState(engine::MeasureState) override {}
  bool correctionRunning() const override { return false; }
  void inform(const QString& t, const QString& c, bool) override {
    std::fprintf(stderr, "%s: %s\n", qPrintable(c), qPrintable(t));
  }
  void addEvent(const QString&) override {}
  void requestDriverReset(int) override {}
  void audioFlagsChanged(int) override {}
  void resetCalculation() override {}
  void resetLevelMeter() override {}
  void resetJitterStatistics() override {}
  void setIOStartFlag(bool) override {}
};

// The process's user plus system CPU time in seconds, covering all threads, with the microsecond
// fields scaled and added.
double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  int mode = audio::kIoWave;
  QString device;
  int channel = 0;
  double seconds = 10;
  // Options are read in pairs, so a trailing option without a value is ignored. Any --io value
  // other than asio or was gives mode 0.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--io"))
      mode = !std::strcmp(argv[i + 1], "asio") ? audio::kIoAsio : !std::strcmp(argv[i + 1], "was") ? audio::kIoWas : 0;
    else if (!std::strcmp(argv[i], "--device"))
      device = argv[i + 1];
    else if (!std::strcmp(argv[i], "--channel"))
      channel = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--seconds"))
      seconds = std::atof(argv[i + 1]);
  }
  auto backends = audio::createSystemBackends();
  audio::AudioConfig cfg;
  QString why;
  // Fills cfg for the chosen mode and device, or explains in why and exits with 1.
  if (!audio::applyDeviceChoice(cfg, mode, device, backends.view(), why)) {
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return 1;
  }
  cfg.AsioInputID = channel;
  QuietHost host;
  engine::NullSink sink;
  engine::InputRing ring;
  engine::RecordingRing rec;
  audio::AudioIO io(cfg, host, sink, ring, rec, backends.view());
  if (!io.IOStart()) return 1;
  // The measured window starts only after this pause, so opening and starting the device are not
  // counted.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let start-up settle
  const double cpu0 = cpuSeconds();
  const auto t0 = std::chrono::steady_clock::now();
  const int wp0 = ring.writePos();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const double cpu = cpuSeconds() - cpu0;
  // Frames written during the window, as the ring counts them from the write positions before and
  // after.
  const int frames = engine::InputRing::available(ring.writePos(), wp0);
  std::printf("mode %d device %s: %.1f s, %d frames captured, CPU %.3f s = %.3f %% of one core\n", mode,
              qPrintable(io.deviceName()), wall, frames, cpu, 100.0 * cpu / wall);
  io.IOStop();
  return 0;
}
