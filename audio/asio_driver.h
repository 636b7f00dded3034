#pragma once
// The low-latency driver interface (the ASIO model; TAsioDriverDesc, TASIOBufferInfo, TASIOChannelInfo): a driver with input and output channels, a
// double buffer per channel whose halves the driver swaps, and callbacks for every finished half and
// for the driver's requests. The host logic (AsioHost) talks only to this; backends serve it.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace audio {

// Result codes.
inline constexpr long ASE_OK = 0;
inline constexpr long ASE_SUCCESS = 0x3F4847A0;
inline constexpr long ASE_NotPresent = -1000;
inline constexpr long ASE_HWMalfunction = -999;
inline constexpr long ASE_InvalidParameter = -998;
inline constexpr long ASE_InvalidMode = -997;
inline constexpr long ASE_SPNotAdvancing = -996;
inline constexpr long ASE_NoClock = -995;
inline constexpr long ASE_NoMemory = -994;

// Message selectors the driver sends to the host.
inline constexpr long kAsioSelectorSupported = 1;
inline constexpr long kAsioEngineVersion = 2;
inline constexpr long kAsioResetRequest = 3;
inline constexpr long kAsioBufferSizeChange = 4;
inline constexpr long kAsioResyncRequest = 5;
inline constexpr long kAsioLatenciesChanged = 6;
inline constexpr long kAsioSupportsTimeInfo = 7;
inline constexpr long kAsioSupportsTimeCode = 8;

struct TAsioDriverDesc {
  QString id;    // the driver's identity (stable between runs)
  QString name;  // shown to the user, at most 512 characters
  QString path;  // where the driver lives
};
using TAsioDriverList = std::vector<TAsioDriverDesc>;

struct TASIOBufferInfo {
  bool isInput = true;
  long channelNum = 0;
  void* buffers[2] = {nullptr, nullptr};  // filled by CreateBuffers
};

struct TASIOChannelInfo {
  long channel = 0;
  bool isInput = true;
  bool isActive = false;
  long channelGroup = 0;
  int vType = 0;        // sample type
  char name[32] = {};
};

// What the driver calls. bufferSwitch runs on the driver's thread; the others may too.
class AsioCallbacks {
 public:
  virtual ~AsioCallbacks() = default;
  virtual void bufferSwitch(long index, bool directProcess) = 0;
  virtual void sampleRateDidChange(double sRate) = 0;
  virtual long asioMessage(long selector, long value) = 0;
};

class AsioDriver {
 public:
  virtual ~AsioDriver() = default;
  virtual bool Init() = 0;  // false: see GetErrorMessage
  virtual QString GetDriverName() const = 0;
  virtual QString GetErrorMessage() const = 0;
  virtual long Start() = 0;
  virtual long Stop() = 0;
  virtual long GetChannels(long& numInputs, long& numOutputs) = 0;
  virtual long GetBufferSize(long& minSize, long& maxSize, long& preferredSize, long& granularity) = 0;
  virtual long CanSampleRate(double rate) = 0;
  virtual long GetSampleRate(double& rate) = 0;
  virtual long SetSampleRate(double rate) = 0;
  virtual long GetChannelInfo(TASIOChannelInfo& info) = 0;
  virtual long CreateBuffers(TASIOBufferInfo* infos, long count, long bufferSize, AsioCallbacks* callbacks) = 0;
  virtual long DisposeBuffers() = 0;
  virtual long ControlPanel() { return ASE_NotPresent; }
};

// The installed drivers and their creation.
class AsioSystem {
 public:
  virtual ~AsioSystem() = default;
  virtual TAsioDriverList drivers() = 0;
  // Null when the driver cannot be created.
  virtual std::unique_ptr<AsioDriver> create(const TAsioDriverDesc& desc) = 0;
};

}  // namespace audio
