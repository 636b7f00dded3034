#pragma once
// The low-latency capture path (I/O mode 1): opens a driver of the ASIO model, captures the
// measurement input (and the reference input with two microphones) at 48 kHz (or 96 kHz halved),
// converts every buffer half to 64-bit floats into the input ring, and plays the test noise on one
// output channel.

#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "audio/asio_driver.h"
#include "audio/auto_reset_event.h"

namespace engine {
class InputRing;
class MessageSink;
}  // namespace engine

namespace audio {

class AudioHost;
struct AudioConfig;
class NoiseGenerator;

class AsioHost final : private AsioCallbacks {
 public:
  AsioHost(AsioSystem& system, AudioHost& host, engine::InputRing& ring, NoiseGenerator& noise,
           engine::MessageSink& sink);
  ~AsioHost() override;
  AsioHost(const AsioHost&) = delete;
  AsioHost& operator=(const AsioHost&) = delete;

  // The start sequence. Reads the driver, channels and options from cfg; may switch cfg.ASIO96 (rate
  // fallback). On failure the driver is freed, cfg is switched to the wave driver with its first device
  // and the user is told; returns false.
  bool start(AudioConfig& cfg, bool wantOutput);
  // Stops the driver and frees it; `reportDispose` reports a failing buffer disposal.
  void stop(bool reportDispose);
  bool hasDriver() const { return driver_ != nullptr; }

  // The driver's reset requests, on the main thread. `restartInput` restarts the whole audio input
  // (stop and start of the selected path).
  void ResetASIODriver(int code, const std::function<void()>& restartInput);
  int restartCount() const { return restartCount_; }

  // Error check of a driver result: true for success codes (with an information box when
  // reportSuccess), otherwise an error box with the code's text unless silent.
  bool checkAsioError(long code, bool reportSuccess, const QString& caption, bool silent);
  static QString asioErrorText(long code);

  int flags() const { return flags_.load(std::memory_order_acquire); }
  double sampleRate() const { return sampleRate_; }
  long bufferSize() const { return bufferSize_; }
  int inputSampleType() const { return inputType_; }
  int outputSampleType() const { return outputType_; }
  bool twoInputs() const { return twoInputs_; }
  bool at96k() const { return a96_; }
  QString asioKanalLabel() const { return kanalLabel_; }
  QString asioRefKanalLabel() const { return refKanalLabel_; }
  QString deviceName() const { return deviceName_; }

  // Buffer switch entry (also reached from the driver through the callbacks); public for tests that
  // drive a simulated driver by hand.
  // Runs on the audio thread (with direct processing) or on the converting thread: copies the noise
  // block out, wakes the filler, converts the input into the ring; takes no lock and never allocates.
  void processHalf(long index);

 private:
  // Runs on the audio thread: converts at once (direct processing) or hands the half's index to the
  // converting thread and wakes it without a lock.
  void bufferSwitch(long index, bool directProcess) override;
  // The driver's notifications (not the audio thread): they post to the program or tell the user.
  void sampleRateDidChange(double sRate) override;
  long asioMessage(long selector, long value) override;

  bool startSteps(AudioConfig& cfg, bool wantOutput);
  const TAsioDriverDesc* findDriver(const TAsioDriverList& list, AudioConfig& cfg) const;
  bool openDriver(const TAsioDriverDesc& desc, const AudioConfig& cfg);
  bool chooseSampleRate(AudioConfig& cfg);
  bool addChannel(long channel, bool isInput, const char* step, TASIOChannelInfo& info);
  bool describeChannels(const AudioConfig& cfg);
  void prepareOutputBlocks(long size);
  bool createDriverBuffers(long size);
  void failStart(AudioConfig& cfg);
  void setFlag(int bit, bool on);
  long chooseBufferSize(long minSize, long preferred) const;
  void startInputThread();
  void stopInputThread();
  void startFiller();
  void stopFiller();
  void fillBlock(std::vector<std::uint8_t>& block);
  void inputThreadLoop();
  void fillerLoop();

  AsioSystem& system_;
  AudioHost& host_;
  engine::InputRing& ring_;
  NoiseGenerator& noise_;
  engine::MessageSink& sink_;

  std::unique_ptr<AsioDriver> driver_;
  QString deviceName_;
  bool engineVersion1_ = false;
  bool reportAll_ = false;
  long configuredSize_ = 1024;
  double sampleRate_ = 48000.0;
  long bufferSize_ = 0;
  bool a96_ = false;
  bool twoInputs_ = false;
  bool outputUsed_ = false;
  int inputType_ = 0;
  int outputType_ = 0;
  QString kanalLabel_;
  QString refKanalLabel_;
  std::vector<TASIOBufferInfo> bufferInfos_;
  std::atomic<int> flags_{0};
  int restartCount_ = 0;

  // conversion scratch, sized at start so that the callback never allocates
  std::vector<double> scratch1_, scratch2_;

  // output blocks: the filler writes the one just handed over while the driver plays the other
  std::vector<std::uint8_t> outBlocks_[2];
  std::atomic<int> nextBlock_{1};
  std::atomic<int> handedOver_{0};
  AutoResetEvent fillerEvent_;
  std::atomic<bool> fillerStop_{false};
  std::thread filler_;

  // TAsioIn: converts the half the driver announced when it does not ask for direct processing
  AutoResetEvent inputEvent_;
  std::atomic<long> pendingIndex_{0};
  std::atomic<bool> inputThreadStop_{false};
  std::thread inputThread_;
  std::mutex processLock_;  // held while a half is converted outside the driver's callback
};

}  // namespace audio
