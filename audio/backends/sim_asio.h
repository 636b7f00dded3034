#pragma once
// A simulated low-latency driver: chosen sample type, rates, buffer sizes and channels; the test (or
// a benchmark) fills the input halves and announces each finished half by hand.

#include <functional>
#include <memory>
#include <vector>

#include "audio/asio_driver.h"

namespace audio {

struct SimAsioState {
  // configuration
  QString name = "Simulated ASIO";
  int sampleType = 18;                    // type of every channel
  std::vector<double> rates = {48000.0};  // accepted rates
  double rate = 48000.0;
  long minSize = 64, maxSize = 4096, preferredSize = 512, granularity = -1;
  long numInputs = 2, numOutputs = 2;
  bool initOk = true;
  bool directProcess = true;
  long startResult = ASE_OK;
  long createResult = ASE_OK;
  bool present = true;  // false: every query answers "not present" (the device went away)

  // live state
  AsioCallbacks* callbacks = nullptr;
  std::vector<TASIOBufferInfo> infos;
  std::vector<std::vector<unsigned char>> storage;  // two halves per buffer info
  long bufferSize = 0;
  bool running = false;
  bool alive = false;
  int starts = 0, stops = 0;
  long index = 0;

  // Half `half` of the buffer of channel `channel` (input or output), or null.
  void* buffer(bool isInput, long channel, long half);
  // Writes value(frame) into the input half as the configured type.
  void fillInput(long channel, long half, const std::function<double(long)>& value);
  // Announces the current half to the host and moves to the other.
  void switchBuffer();
};

class SimAsioDriver final : public AsioDriver {
 public:
  explicit SimAsioDriver(std::shared_ptr<SimAsioState> state);
  ~SimAsioDriver() override;
  bool Init() override;
  QString GetDriverName() const override { return state_->name; }
  QString GetErrorMessage() const override { return "simulated driver refused to start"; }
  long Start() override;
  long Stop() override;
  long GetChannels(long& numInputs, long& numOutputs) override;
  long GetBufferSize(long& minSize, long& maxSize, long& preferredSize, long& granularity) override;
  long CanSampleRate(double rate) override;
  long GetSampleRate(double& rate) override;
  long SetSampleRate(double rate) override;
  long GetChannelInfo(TASIOChannelInfo& info) override;
  long CreateBuffers(TASIOBufferInfo* infos, long count, long bufferSize, AsioCallbacks* callbacks) override;
  long DisposeBuffers() override;

 private:
  std::shared_ptr<SimAsioState> state_;
};

// Lists one simulated driver per state.
class SimAsioSystem final : public AsioSystem {
 public:
  struct Entry {
    TAsioDriverDesc desc;
    std::shared_ptr<SimAsioState> state;
  };
  std::vector<Entry> entries;

  std::shared_ptr<SimAsioState> add(const QString& id, const QString& name);
  TAsioDriverList drivers() override;
  std::unique_ptr<AsioDriver> create(const TAsioDriverDesc& desc) override;
};

}  // namespace audio
