#pragma once
// The wave driver on ALSA PCM devices. Devices are PCM names ("default", "pulse", "hw:1", ...);
// a thread per open device plays the driver's callback role.

#include <memory>
#include <vector>

#include "audio/wave_device.h"

namespace audio {

class AlsaWaveSystem final : public WaveSystem {
 public:
  AlsaWaveSystem();
  int numIn() override;
  WaveDeviceCaps inCaps(int id) override;
  int numOut() override;
  WaveDeviceCaps outCaps(int id) override;
  std::unique_ptr<WaveIn> createIn(int id) override;
  std::unique_ptr<WaveOut> createOut(int id) override;
  std::unique_ptr<WaveIn> createInByName(const QString& name) override;

  // Lists the PCM devices again.
  void rescan();
  // Opens the device briefly to read its channel count and formats (false when it cannot be opened).
  static bool probe(const QString& name, bool capture, WaveDeviceCaps& caps, QString& error);

 private:
  std::vector<WaveDeviceCaps> ins_, outs_;
};

}  // namespace audio
