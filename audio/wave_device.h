#pragma once
// The wave driver interface (I/O mode 0): capture and playback devices found by number, opened with a
// format and a client that receives every finished buffer; buffers are prepared, added (capture) or
// written (playback), and handed back through the client on the device's own thread.

#include <QString>
#include <cstdint>
#include <memory>

namespace audio {

// Result codes of the wave calls (0 = success).
inline constexpr int kWaveOk = 0;
inline constexpr int kWaveError = 1;
inline constexpr int kWaveBadDeviceId = 2;
inline constexpr int kWaveAllocated = 4;
inline constexpr int kWaveNoDriver = 6;
inline constexpr int kWaveBadFormat = 32;
inline constexpr int kWaveStillPlaying = 33;
inline constexpr int kWaveUnprepared = 34;

struct WaveFormat {
  int sampleRate = 48000;
  int channels = 2;
  int bits = 16;
  bool extensible = false;  // extensible layout: valid bits = bits, channel mask 3, integer PCM
  int blockAlign() const { return channels * bits / 8; }
};

struct WaveHeader {
  std::uint8_t* data = nullptr;
  std::uint32_t bufferLength = 0;   // bytes
  std::uint32_t bytesRecorded = 0;  // capture: bytes filled
  bool prepared = false;
  bool done = false;                // the device handed the buffer back
  int user = 0;                     // owner's tag
};

struct WaveDeviceCaps {
  QString name;          // what the user chooses by (the ALSA PCM name, "default", ...)
  QString description;   // longer text for lists
  int channels = 2;
  bool bits16 = true;
  bool bits32 = true;
};

class WaveInClient {
 public:
  virtual ~WaveInClient() = default;
  // A buffer was filled (device thread).
  virtual void waveInData(WaveHeader* header) = 0;
  // The device stopped working (device thread); `what` names the failing call.
  virtual void waveInFailed(int error, const QString& what) = 0;
};

class WaveOutClient {
 public:
  virtual ~WaveOutClient() = default;
  virtual void waveOutDone(WaveHeader* header) = 0;
  virtual void waveOutFailed(int error, const QString& what) = 0;
};

class WaveIn {
 public:
  virtual ~WaveIn() = default;
  virtual int open(const WaveFormat& format, WaveInClient* client) = 0;
  virtual int prepareHeader(WaveHeader* h) = 0;
  virtual int addBuffer(WaveHeader* h) = 0;   // may be called from waveInData
  virtual int start() = 0;
  virtual int stop() = 0;
  virtual int reset() = 0;                    // stops and hands every buffer back
  virtual int unprepareHeader(WaveHeader* h) = 0;
  virtual int close() = 0;
  // The platform's words for the last failure, when it has any.
  virtual QString errorText() const { return QString(); }
};

class WaveOut {
 public:
  virtual ~WaveOut() = default;
  virtual int open(const WaveFormat& format, WaveOutClient* client) = 0;
  virtual int prepareHeader(WaveHeader* h) = 0;
  virtual int write(WaveHeader* h) = 0;       // may be called from waveOutDone
  virtual int reset() = 0;                    // stops and hands every buffer back
  virtual int unprepareHeader(WaveHeader* h) = 0;
  virtual int close() = 0;
};

class WaveSystem {
 public:
  virtual ~WaveSystem() = default;
  virtual int numIn() = 0;
  virtual WaveDeviceCaps inCaps(int id) = 0;
  virtual int numOut() = 0;
  virtual WaveDeviceCaps outCaps(int id) = 0;
  virtual std::unique_ptr<WaveIn> createIn(int id) = 0;
  virtual std::unique_ptr<WaveOut> createOut(int id) = 0;
  // A device chosen by name that the list does not show (e.g. "hw:1,0" or "plughw:..."), or null.
  virtual std::unique_ptr<WaveIn> createInByName(const QString&) { return nullptr; }
};

}  // namespace audio
