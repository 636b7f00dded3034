#pragma once
// The wave capture path (I/O mode 0) and the wave noise output: 48 kHz stereo, 16 or 32 bit, two
// capture buffers of 2 048 frames and two playback buffers of 4 096 frames kept in circulation.

#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/wave_device.h"

namespace engine {
class InputRing;
class MessageSink;
}  // namespace engine

namespace audio {

class AudioHost;
struct AudioConfig;
class NoiseGenerator;

class WaveDriver final : private WaveInClient, private WaveOutClient {
 public:
  static constexpr int kInFrames = 2048;
  static constexpr int kOutFrames = 4096;

  WaveDriver(WaveSystem& system, AudioHost& host, engine::InputRing& ring, NoiseGenerator& noise,
             engine::MessageSink& sink);
  ~WaveDriver() override;
  WaveDriver(const WaveDriver&) = delete;
  WaveDriver& operator=(const WaveDriver&) = delete;

  // Opens and starts the capture device of cfg (by name; an unknown name means the first device).
  // The first failing step is reported with its name; returns success.
  bool startInput(const AudioConfig& cfg);
  void stopInput();
  bool inputRunning() const { return inRunning_.load(); }
  // The device name shown to the user (text 3 when no device could be opened).
  QString deviceName() const { return deviceName_; }
  QString failedStep() const {
    std::lock_guard lock(stepLock_);
    return failedStep_;
  }
  WaveFormat format() const { return format_; }
  // Suppresses capture (the buffers keep circulating, nothing reaches the ring).
  void setCaptureSuppressed(bool on) { suppressed_.store(on); }

  // The noise output on the device cfg.WaveOutName with the capture format.
  bool startOutput(const AudioConfig& cfg);
  void stopOutput();
  bool outputRunning() const { return outRunning_.load(); }

  // Finds a device by name in the capture (or playback) list; -1 when absent.
  int findIn(const QString& name);
  int findOut(const QString& name);

 private:
  // Runs on the device's capture thread (the audio thread of the wave path): converts into the ring
  // without a lock of ours and hands the buffer back to the device.
  void waveInData(WaveHeader* header) override;
  void waveInFailed(int error, const QString& what) override;
  void waveOutDone(WaveHeader* header) override;
  void waveOutFailed(int error, const QString& what) override;
  void fillOut(WaveHeader* header);
  bool failIn(const QString& step, int result);

  WaveSystem& system_;
  AudioHost& host_;
  engine::InputRing& ring_;
  NoiseGenerator& noise_;
  engine::MessageSink& sink_;

  WaveFormat format_;
  std::unique_ptr<WaveIn> in_;
  std::vector<std::uint8_t> inData_[2];
  WaveHeader inHeaders_[2];
  std::vector<double> scratch1_, scratch2_;
  int pick1_ = 0;        // channel that goes to the measurement input
  bool twoInputs_ = false;
  std::atomic<bool> inRunning_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<bool> suppressed_{false};
  std::atomic<bool> failed_{false};
  QString deviceName_;
  mutable std::mutex stepLock_;  // the device thread names the failing call
  QString failedStep_;

  std::unique_ptr<WaveOut> out_;
  int outBits_ = 16;
  std::vector<std::uint8_t> outData_[2];
  WaveHeader outHeaders_[2];
  std::atomic<bool> outRunning_{false};
  std::atomic<bool> outStopping_{false};
};

}  // namespace audio
