#pragma once
// Audio I/O selection: starts and stops the selected capture path (wave driver, low-latency driver or
// audio session), keeps the test noise and its output, and answers the program's audio questions.
// One AudioIO lives as long as the main window; everything here runs on the main thread unless said.

#include <QString>
#include <cstdint>
#include <memory>

#include "audio/audio_config.h"
#include "audio/noise.h"

namespace engine {
class InputRing;
class RecordingRing;
class MessageSink;
}  // namespace engine

namespace audio {

class AudioHost;
class AsioHost;
class AsioSystem;
class AudioSessionSystem;
class TWasAudio;
class WaveDriver;
class WaveSystem;

struct AudioBackends {
  WaveSystem* wave = nullptr;
  AsioSystem* asio = nullptr;
  AudioSessionSystem* session = nullptr;
};

class AudioIO {
 public:
  AudioIO(AudioConfig& cfg, AudioHost& host, engine::MessageSink& sink, engine::InputRing& ring,
          engine::RecordingRing& recRing, AudioBackends backends);
  ~AudioIO();
  AudioIO(const AudioIO&) = delete;
  AudioIO& operator=(const AudioIO&) = delete;

  // Starts the configured path (stopping a running one first). `withNoiseOutput` asks the
  // low-latency path for its output channel. A failed low-latency start falls back to the wave
  // driver at once. Returns whether the input runs.
  bool IOStart(bool withNoiseOutput = false);
  void IOStop();
  bool inputRunning() const { return (flags() & 1) != 0; }
  bool outputRunning() const { return (flags() & 2) != 0; }
  int flags() const;
  int ioMode() const { return cfg_.IoMode; }
  // Sample rate of the driver in use (the low-latency path may run at 96 kHz).
  int GetSampleRate() const;

  // Test noise.
  NoiseGenerator& noise() { return noise_; }
  NoiseRamp& ramp() { return ramp_; }
  void buildNoiseTable();
  bool StartPinkNoise();
  void StopAudioOut();
  void SetLevel(double dB) { noise_.SetLevel(dB); }

  // Posted codes the audio layer handles (18 noise switch, 19 noise level). Returns whether handled.
  bool onMessage(int code, std::int64_t arg);
  // A driver's reset request (posted by the driver through AudioHost::requestDriverReset).
  void ResetASIODriver(int code);

  // Suppresses capture: buffers keep circulating, nothing reaches the ring.
  void setCaptureSuppressed(bool on);

  // Texts about the input: the measurement record's sound-card entry and the "Audio Input" box.
  QString soundCardText() const;
  QString inputInfoText() const;
  // The device in use (or last tried) and, after a failure, the step that failed.
  QString deviceName() const;
  QString failedStep() const;

  // Session volumes (tenths of a dB, kNoVolume when unavailable).
  std::int32_t GetInVol() const;
  std::int32_t GetOutVol() const;

  // The audio-session lists are probed once, on first use.
  TWasAudio& was();
  WaveDriver& wave() { return *wave_; }
  AsioHost& asio() { return *asio_; }
  AudioConfig& config() { return cfg_; }

 private:
  bool startWave();
  bool startWas();

  AudioConfig& cfg_;
  AudioHost& host_;
  engine::MessageSink& sink_;
  engine::InputRing& ring_;
  engine::RecordingRing& recRing_;
  AudioBackends backends_;
  NoiseGenerator noise_;
  NoiseRamp ramp_;
  std::unique_ptr<WaveDriver> wave_;
  std::unique_ptr<AsioHost> asio_;
  std::unique_ptr<TWasAudio> was_;
  bool wasInitialised_ = false;
  int runningMode_ = -1;  // the path that was started last (-1 none)
  QString wasFailure_;
};

}  // namespace audio
