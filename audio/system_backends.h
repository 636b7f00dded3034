#pragma once
// The real backends of this machine: ALSA for the wave driver, JACK for the low-latency driver,
// PulseAudio for the audio session.

#include <memory>

#include "audio/asio_driver.h"
#include "audio/audio_io.h"
#include "audio/audio_session.h"
#include "audio/wave_device.h"

namespace audio {

struct SystemBackends {
  std::unique_ptr<WaveSystem> wave;
  std::unique_ptr<AsioSystem> asio;
  std::unique_ptr<AudioSessionSystem> session;
  AudioBackends view() const { return {wave.get(), asio.get(), session.get()}; }
};

SystemBackends createSystemBackends();

}  // namespace audio
