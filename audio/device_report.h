#pragma once
// What the machine offers to each capture path: driver kinds, their devices or endpoints with
// channels and formats, the default, and why a kind is unavailable. Used by `auralon-cli devices`
// and by anything that lets the user choose a device by name.

#include <QString>
#include <QStringList>
#include <vector>

#include "audio/audio_config.h"

namespace audio {

struct AudioBackends;

struct DeviceEntry {
  QString name;          // what a configuration or --device takes
  QString description;   // longer, for people
  bool capture = true;   // false: playback / render
  bool isDefault = false;
  int channels = 0;      // 0 = unknown
  QStringList formats;   // e.g. "S16_LE", "S32_LE", "float32"
  int sampleRate = 0;    // when the device runs at a fixed rate
  int bufferSize = 0;    // frames, when fixed
  QStringList inputs;    // channel names (low-latency driver: ports)
  QStringList outputs;
  QString error;         // why the device could not be probed
};

struct DriverKindReport {
  int ioMode = kIoWave;
  QString kind;       // "wave", "asio", "was"
  QString backend;    // "ALSA", "JACK", "PulseAudio"
  bool available = false;
  QString reason;     // when not available
  std::vector<DeviceEntry> devices;
};

// Lists every driver kind of this machine through the real backends.
std::vector<DriverKindReport> reportDevices();

// Applies a device chosen by name for a path: the wave device's PCM name, the low-latency driver's
// name ("JACK") or id, the audio session's source name or description. False with `error` naming
// the device and what is available when nothing matches.
bool applyDeviceChoice(AudioConfig& cfg, int ioMode, const QString& device, const AudioBackends& backends,
                       QString& error);

}  // namespace audio
