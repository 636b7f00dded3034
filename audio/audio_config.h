#pragma once
// The audio configuration as the program keeps it between runs: which capture path, which devices
// and channels, and the options of each path. Value names and defaults are those of the settings store.

#include <QString>

class QSettings;

namespace audio {

enum IoMode : int { kIoWave = 0, kIoAsio = 1, kIoWas = 2 };

struct AudioConfig {
  int IoMode = kIoWave;
  // wave driver
  QString WaveInName;          // capture device by name ("default" when empty)
  QString WaveOutName;         // noise output device by name (empty = none)
  bool SoundEXT = true;        // extensible format
  bool HighRes = true;         // 32-bit samples (else 16-bit)
  bool Kanal = true;           // channel assignment: true = first entry (left = measurement)
  // low-latency driver
  QString ASIODeviceName;
  QString ASIOGuid;            // driver id
  int AsioInputID = 0;         // measurement input channel
  int ASIOInputIDV = 1;        // reference input channel
  int ASIOOutputID = -1;       // noise output channel (-1 = none)
  bool ASIO96 = false;
  int amb = 1024;              // buffer size in frames: 128 ... 4096
  bool cbm1 = false;           // announce engine version 1, no time info
  bool arar = false;           // log every driver reset request
  // audio session
  bool WasKanal = true;        // channel assignment: true = first entry
  QString wasIn;               // capture endpoint id
  QString wasOut;              // render endpoint id (empty = none)

  static constexpr int kBufferSizes[] = {128, 256, 512, 1024, 2048, 4096};
  static bool validBufferSize(int frames);

  // Reads and writes the values under the settings' current group.
  void load(QSettings& s);
  void save(QSettings& s) const;
};

}  // namespace audio
