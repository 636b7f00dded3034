#pragma once
// The input the audio configuration window listens to while it is open: the chosen configuration
// started on a ring of its own, so that the user sees the signal of the chosen device and channel
// before anything is stored. Main thread only; what the audio layer posts goes to the given sink.

#include <QString>
#include <memory>

#include "audio/audio_config.h"
#include "audio/audio_io.h"
#include "engine/input_ring.h"

namespace engine {
class MessageSink;
}

namespace control {

class PreviewHost;

class IoPreview {
 public:
  // `micConfig` 1: one microphone, 3: measurement and reference microphone (two inputs).
  IoPreview(const audio::AudioBackends& backends, int micConfig, engine::MessageSink& sink);
  ~IoPreview();
  IoPreview(const IoPreview&) = delete;
  IoPreview& operator=(const IoPreview&) = delete;

  // Starts `cfg` (a copy: what a failed start changes stays here). False when the input does not run;
  // failure() says why.
  bool start(const audio::AudioConfig& cfg);
  void stop();
  bool running() const;
  QString failure() const { return failure_; }
  // The level in dB full scale of the last 100 ms of input 0 (measurement) or 1 (reference);
  // kNoLevel while nothing came in.
  static constexpr double kNoLevel = -200.0;
  double levelDb(int input) const;
  bool twoInputs() const;

 private:
  audio::AudioBackends backends_;
  engine::MessageSink& sink_;
  std::unique_ptr<PreviewHost> host_;
  engine::InputRing ring_;
  engine::RecordingRing recRing_;
  audio::AudioConfig cfg_;
  std::unique_ptr<audio::AudioIO> io_;
  QString failure_;
};

}  // namespace control
