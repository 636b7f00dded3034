/*
 * Simulates a low-latency driver whose every answer comes from a SimAsioState shared with the
 * test, which keeps the state after the driver is destroyed. The driver reads the configuration
 * fields and writes the live ones: running flag, callbacks, buffers and start/stop counters.
 * CreateBuffers allocates two halves per requested channel and records the host callbacks, and
 * Start sets running. The test then writes input halves with fillInput and calls switchBuffer to
 * announce each half. SimAsioSystem lists one driver per added state, and create hands the
 * matching state to a new driver.
 */
#include "audio/backends/sim_asio.h"

#include <cstring>

#include "audio/sample_format.h"

namespace audio {

// Uses the first recorded buffer info with this direction and channel number. Half is masked to
// its low bit, so 3 selects half 1. Returns null before CreateBuffers or for a channel the host
// did not request.
void* SimAsioState::buffer(bool isInput, long channel, long half) {
  for (size_t i = 0; i < infos.size(); ++i)
    if (infos[i].isInput == isInput && infos[i].channelNum == channel) return infos[i].buffers[half & 1];
  return nullptr;
}

void SimAsioState::fillInput(long channel, long half, const std::function<double(long)>& value) {
  auto* p = static_cast<unsigned char*>(buffer(true, channel, half));
  const int bps = asioBytesPerSample(sampleType);
  // A missing buffer or a zero sample size makes the call a no-op. Otherwise frame i is written at
  // byte i*bps, so 512 frames of 4-byte samples fill 2048 bytes.
  if (!p || bps == 0) return;
  for (long i = 0; i < bufferSize; ++i) writeAsioSample(sampleType, value(i), p + i * bps);
}

void SimAsioState::switchBuffer() {
  // Calls before Start, after Stop or after the driver is destroyed are dropped, and the index
  // does not advance.
  if (!running || !callbacks) return;
  callbacks->bufferSwitch(index, directProcess);
  // The current half is announced before toggling, so repeated calls announce 0, 1, 0 and so on;
  // CreateBuffers resets the index to 0.
  index ^= 1;
}

SimAsioDriver::SimAsioDriver(std::shared_ptr<SimAsioState> state) : state_(std::move(state)) {
  state_->alive = true;
}

SimAsioDriver::~SimAsioDriver() {
  state_->alive = false;
  // Clearing the callbacks stops later switchBuffer calls on the surviving state from reaching the
  // host.
  state_->running = false;
  state_->callbacks = nullptr;
}

bool SimAsioDriver::Init() { return state_->initOk; }

long SimAsioDriver::Start() {
  if (!state_->present) return ASE_NotPresent;
  // Absence is reported before any injected start failure.
  if (state_->startResult != ASE_OK) return state_->startResult;
  state_->running = true;
  ++state_->starts;
  return ASE_OK;
}

long SimAsioDriver::Stop() {
  state_->running = false;
  ++state_->stops;
  // Running is cleared and the stop counted even when the device is absent.
  return state_->present ? ASE_OK : ASE_NotPresent;
}

long SimAsioDriver::GetChannels(long& numInputs, long& numOutputs) {
  if (!state_->present) return ASE_NotPresent;
  numInputs = state_->numInputs;
  numOutputs = state_->numOutputs;
  return ASE_OK;
}

long SimAsioDriver::GetBufferSize(long& minSize, long& maxSize, long& preferredSize, long& granularity) {
  if (!state_->present) return ASE_NotPresent;
  minSize = state_->minSize;
  maxSize = state_->maxSize;
  preferredSize = state_->preferredSize;
  granularity = state_->granularity;
  return ASE_OK;
}

long SimAsioDriver::CanSampleRate(double rate) {
  if (!state_->present) return ASE_NotPresent;
  for (double r : state_->rates)
    if (r == rate) return ASE_OK;
  return ASE_NoClock;
}

long SimAsioDriver::GetSampleRate(double& rate) {
  if (!state_->present) return ASE_NotPresent;
  rate = state_->rate;
  return ASE_OK;
}

long SimAsioDriver::SetSampleRate(double rate) {
  // Goes through CanSampleRate, so an absent device yields ASE_NoClock here rather than
  // ASE_NotPresent.
  if (CanSampleRate(rate) != ASE_OK) return ASE_NoClock;
  state_->rate = rate;
  return ASE_OK;
}

long SimAsioDriver::GetChannelInfo(TASIOChannelInfo& info) {
  if (!state_->present) return ASE_NotPresent;
  const long count = info.isInput ? state_->numInputs : state_->numOutputs;
  if (info.channel < 0 || info.channel >= count) return ASE_InvalidParameter;
  info.vType = state_->sampleType;
  info.channelGroup = 0;
  info.isActive = false;
  const QByteArray name = QString("%1 %2").arg(info.isInput ? "In" : "Out").arg(info.channel + 1).toUtf8();
  std::memset(info.name, 0, sizeof info.name);
  // The name is 1-based, for example "Out 2" for channel 1, and is truncated so at least one
  // terminating zero remains.
  std::memcpy(info.name, name.constData(), std::min<size_t>(name.size(), sizeof info.name - 1));
  return ASE_OK;
}

long SimAsioDriver::CreateBuffers(TASIOBufferInfo* infos, long count, long bufferSize, AsioCallbacks* callbacks) {
  if (!state_->present) return ASE_NotPresent;
  if (state_->createResult != ASE_OK) return state_->createResult;
  // Only the size bounds are enforced; the preferred size and granularity are not checked.
  if (bufferSize < state_->minSize || bufferSize > state_->maxSize) return ASE_InvalidMode;
  const size_t bytes = static_cast<size_t>(bufferSize) * static_cast<size_t>(asioBytesPerSample(state_->sampleType));
  // Info i gets storage 2i and 2i+1, both zeroed. Reassigning discards the halves from any earlier
  // call.
  state_->storage.assign(static_cast<size_t>(count) * 2, std::vector<unsigned char>(bytes, 0));
  for (long i = 0; i < count; ++i) {
    infos[i].buffers[0] = state_->storage[static_cast<size_t>(2 * i)].data();
    infos[i].buffers[1] = state_->storage[static_cast<size_t>(2 * i + 1)].data();
  }
  state_->infos.assign(infos, infos + count);
  state_->bufferSize = bufferSize;
  state_->callbacks = callbacks;
  state_->index = 0;
  return ASE_OK;
}

long SimAsioDriver::DisposeBuffers() {
  state_->callbacks = nullptr;
  state_->infos.clear();
  state_->storage.clear();
  return ASE_OK;
}

std::shared_ptr<SimAsioState> SimAsioSystem::add(const QString& id, const QString& name) {
  auto state = std::make_shared<SimAsioState>();
  state->name = name;
  // Duplicate ids are not rejected; create then returns the driver for the first matching entry.
  entries.push_back({{id, name, "sim:" + id}, state});
  return state;
}

TAsioDriverList SimAsioSystem::drivers() {
  TAsioDriverList list;
  for (const auto& e : entries) list.push_back(e.desc);
  return list;
}

std::unique_ptr<AsioDriver> SimAsioSystem::create(const TAsioDriverDesc& desc) {
  for (const auto& e : entries)
    if (e.desc.id == desc.id) return std::make_unique<SimAsioDriver>(e.state);
  return nullptr;
}

}  // namespace audio
