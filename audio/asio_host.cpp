/*
 * Runs one capture and playback session on a driver of the ASIO model behind the AsioSystem and
 * AsioDriver interfaces. start() runs startSteps (find and open the driver, choose the rate,
 * buffer size and channels, create the buffers, start the worker threads, start the driver, then
 * set the running flags); on failure the configuration falls back to the wave path. The driver's
 * bufferSwitch leads to processHalf, either directly or through the converting thread under
 * processLock_, which copies a noise block out and writes converted input into the ring. The
 * filler thread refills the block just handed out. stop() clears the flags before the buffers are
 * disposed.
 */
#include "audio/asio_host.h"

#include <cmath>
#include <cstring>

#include "audio/audio_config.h"
#include "audio/audio_host.h"
#include "audio/noise.h"
#include "audio/sample_format.h"
#include "audio/text_util.h"
#include "engine/input_ring.h"
#include "engine/message_sink.h"
#include "texts/text_ids.h"

namespace audio {

namespace {

constexpr double kRate48k = 48000.0;
constexpr double kRate96k = 96000.0;
// ResetASIODriver treats a driver rate at or below this value as a failed device.
constexpr double kMinResetRate = 42000.0;

// A driver may fill all 32 bytes with no terminator, so strnlen caps the length at the array size
// rather than reading past it.
QString channelName(const TASIOChannelInfo& info) {
  return QString::fromUtf8(info.name, static_cast<int>(strnlen(info.name, sizeof info.name)));
}

}  // namespace

// Only stores references: no driver exists until start().
AsioHost::AsioHost(AsioSystem& system, AudioHost& host, engine::InputRing& ring, NoiseGenerator& noise,
                   engine::MessageSink& sink)
    : system_(system), host_(host), ring_(ring), noise_(noise), sink_(sink) {}

// stop() keeps the converting thread while a measurement runs, so both threads are joined
// afterwards regardless, before the members they use are destroyed.
AsioHost::~AsioHost() {
  if (driver_) stop(false);
  stopFiller();
  stopInputThread();
}

QString AsioHost::asioErrorText(long code) {
  switch (code) {
    case ASE_OK: return "Success";
    case ASE_SUCCESS: return "SUCCESS (Futurecall)";
    case ASE_NotPresent: return "Hardware input or output is not present or available.";
    case ASE_HWMalfunction: return "Hardware is malfunctioning.";
    case ASE_InvalidParameter: return "Input parameter invalid.";
    case ASE_InvalidMode: return "Hardware is in a bad mode or used in a bad mode.";
    case ASE_SPNotAdvancing: return "Hardware is not running when sample position is inquired.";
    case ASE_NoClock: return "Sample clock or rate cannot be determined or is not present.";
    case ASE_NoMemory: return "Not enough memory for completing the request.";
    default: return "Unknow ASIO Error, ID: " + QString::number(code);
  }
}

// ASE_OK and ASE_SUCCESS both count as success.
bool AsioHost::checkAsioError(long code, bool reportSuccess, const QString& caption, bool silent) {
  if (code == ASE_OK || code == ASE_SUCCESS) {
    if (reportSuccess) host_.inform(asioErrorText(code), caption, false);
    return true;
  }
  if (!silent) {
    // Name the device with the step, so that the user knows which one failed where.
    QString text = asioErrorText(code);
    if (!deviceName_.isEmpty()) text = deviceName_ + ": " + text;
    host_.inform(text, caption, true);
  }
  return false;
}

// Example: configured 256, preferred 512, minimum 64 gives 256; configured 32 gives 64; configured
// 1024 gives 512, so a configured size above the preferred one is never used.
long AsioHost::chooseBufferSize(long minSize, long preferred) const {
  // the preferred size, unless the configured one is smaller (never below the driver's minimum)
  return configuredSize_ < preferred ? std::max<long>(configuredSize_, minSize) : preferred;
}

void AsioHost::setFlag(int bit, bool on) {
  // fetch_or and fetch_and return the old value, so the bit is applied again to get the new one:
  // old 0b001 with bit 0b100 set gives 0b101. Only the input-running bit is reported to the host.
  int f = on ? (flags_.fetch_or(bit) | bit) : (flags_.fetch_and(~bit) & ~bit);
  if (bit == kFlagInputRunning) host_.audioFlagsChanged(f);
}

bool AsioHost::start(AudioConfig& cfg, bool wantOutput) {
  // A running driver is stopped first, so start() can be called again to restart.
  if (driver_) stop(false);
  bool ok = false;
  // A thrown exception gets its own cleanup and a message carrying the exception's text; a plain
  // false return goes through failStart instead.
  try {
    ok = startSteps(cfg, wantOutput);
  } catch (const std::exception& e) {
    ok = false;
    driver_.reset();
    stopFiller();
    cfg.IoMode = kIoWave;
    cfg.WaveInName.clear();
    if (!host_.measurementRunning()) stopInputThread();
    host_.inform(tx(texts::id::kAsioCannotStart) + "\r\n" + tx(texts::id::kCheckSettingsAt) + tx(texts::id::kSettingsAudioDevice) + "\r\n" + QString::fromUtf8(e.what()), tx(texts::id::kAsioTroubleTitle), true);
    return false;
  }
  if (!ok) failStart(cfg);
  return ok;
}

// Undoes a partly finished start: Stop and DisposeBuffers only if a driver was created, then
// switches cfg to the wave path. The converting thread is kept while a measurement runs.
void AsioHost::failStart(AudioConfig& cfg) {
  if (driver_) {
    driver_->Stop();
    driver_->DisposeBuffers();
  }
  driver_.reset();
  stopFiller();
  outBlocks_[0].clear();
  outBlocks_[1].clear();
  flags_.store(0);
  cfg.IoMode = kIoWave;
  cfg.WaveInName.clear();  // the first wave device
  if (!host_.measurementRunning()) stopInputThread();
  host_.inform(tx(texts::id::kAsioStartFailed) + "\r\n" + tx(texts::id::kAsioFallbackToWave), tx(texts::id::kAsioStartFailedTitle), true);
}

bool AsioHost::startSteps(AudioConfig& cfg, bool wantOutput) {
  // The options are copied first so that every later error box names the device.
  deviceName_ = cfg.ASIODeviceName;
  engineVersion1_ = cfg.cbm1;
  reportAll_ = cfg.arar;
  configuredSize_ = cfg.amb;

  const TAsioDriverList list = system_.drivers();
  // No installed drivers returns without a message of its own; failStart then tells the user.
  if (list.empty()) return false;
  const TAsioDriverDesc* desc = findDriver(list, cfg);
  if (!desc) {
    host_.inform(tx(texts::id::kAsioCannotAccess) + cfg.ASIODeviceName + tx(texts::id::kAsioCannotOpen), tx(texts::id::kAsioStartTitle), true);
    return false;
  }
  if (!openDriver(*desc, cfg) || !chooseSampleRate(cfg)) return false;

  long minSize = 0, maxSize = 0, preferred = 0, granularity = 0;
  if (!checkAsioError(driver_->GetBufferSize(minSize, maxSize, preferred, granularity), false, "Get Buffer Size",
                      false))
    return false;
  const long size = chooseBufferSize(minSize, preferred);

  long numIn = 0, numOut = 0;
  if (!checkAsioError(driver_->GetChannels(numIn, numOut), false, "Get Channels", false)) return false;
  // Output is played only when asked for and the configured output index lies within 0 to
  // numOut-1.
  outputUsed_ = wantOutput && cfg.ASIOOutputID >= 0 && cfg.ASIOOutputID < numOut;
  twoInputs_ = host_.micConfig() == 3 && !host_.measurementRunning();
  if (!describeChannels(cfg)) return false;

  // The scratch vectors are sized to the buffer here so that processHalf never allocates.
  bufferSize_ = size;
  scratch1_.assign(static_cast<size_t>(size), 0.0);
  scratch2_.assign(static_cast<size_t>(size), 0.0);
  // The output blocks must exist before the driver can call back, because processHalf copies from
  // them.
  if (outputUsed_) prepareOutputBlocks(size);
  if (!createDriverBuffers(size)) return false;

  // the converting thread (kept while a measurement runs) and the noise filler, then run
  startInputThread();
  if (outputUsed_) startFiller();
  if (!checkAsioError(driver_->Start(), false, "Start ASIO", false)) return false;

  // The flags come last: until they are set, processHalf returns at once, so halves arriving
  // between Start and here are ignored.
  setFlag(kFlagInputRunning, true);
  setFlag(kFlagSecondInputRunning, twoInputs_);
  setFlag(kFlagOutputRunning, outputUsed_);
  return true;
}

// The configured driver among the installed ones: by its id, else by its name (a configuration typed
// on a command line, or from another machine), whose id is then taken over.
const TAsioDriverDesc* AsioHost::findDriver(const TAsioDriverList& list, AudioConfig& cfg) const {
  // The loops do not break, so when several drivers match, the last one wins.
  const TAsioDriverDesc* desc = nullptr;
  for (const auto& d : list)
    if (d.id.compare(cfg.ASIOGuid, Qt::CaseInsensitive) == 0) desc = &d;
  if (!desc) {
    for (const auto& d : list)
      if (!cfg.ASIODeviceName.isEmpty() && d.name.compare(cfg.ASIODeviceName, Qt::CaseInsensitive) == 0) desc = &d;
    // The id of a driver found by name is written back to cfg, so the next start finds it by id.
    if (desc) cfg.ASIOGuid = desc->id;
  }
  return desc;
}

bool AsioHost::openDriver(const TAsioDriverDesc& desc, const AudioConfig& cfg) {
  driver_ = system_.create(desc);
  if (!driver_) {
    host_.inform(tx(texts::id::kAsioCannotAccess) + cfg.ASIODeviceName + tx(texts::id::kAsioCannotOpen), tx(texts::id::kAsioStartTitle), true);
    return false;
  }
  // On Init failure driver_ stays set; failStart then stops and frees it.
  if (!driver_->Init()) {
    host_.inform(desc.name + ": " + driver_->GetErrorMessage(), tx(texts::id::kAsioTitle), true);
    return false;
  }
  return true;
}

// 96 kHz with the option, else 48 kHz; the other one when the driver refuses.
bool AsioHost::chooseSampleRate(AudioConfig& cfg) {
  // Example: ASIO96 set but 96 kHz refused and 48 kHz accepted; the user is told 48, cfg.ASIO96
  // becomes false and 48000 is used. If both are refused, ASIO96 is cleared and the start fails.
  double wanted = cfg.ASIO96 ? kRate96k : kRate48k;
  if (driver_->CanSampleRate(wanted) != ASE_OK) {
    const double other = wanted == kRate96k ? kRate48k : kRate96k;
    const bool fallback = driver_->CanSampleRate(other) == ASE_OK;
    host_.inform(fillNumber(fillText(tx(texts::id::kAsioPrefersRate), cfg.ASIODeviceName), std::lround(other / 1000.0)), tx(texts::id::kDeviceRateTitle), false);
    cfg.ASIO96 = fallback && other == kRate96k;
    if (!fallback) return false;
    wanted = other;
  }
  sampleRate_ = wanted;
  a96_ = wanted == kRate96k;
  return checkAsioError(driver_->SetSampleRate(wanted), false, "Set Sample Rate", false);
}

// One buffer of the driver and what the driver says about its channel.
bool AsioHost::addChannel(long channel, bool isInput, const char* step, TASIOChannelInfo& info) {
  // The order of calls sets the buffer order: measurement input at index 0, reference input at 1
  // with two inputs, output always last. processHalf relies on this order.
  TASIOBufferInfo buffer;
  buffer.isInput = isInput;
  buffer.channelNum = channel;
  bufferInfos_.push_back(buffer);
  info.channel = channel;
  info.isInput = isInput;
  return checkAsioError(driver_->GetChannelInfo(info), false, step, false);
}

// The measurement input, the reference input with two microphones and the noise output, in the order
// of the driver's buffers.
bool AsioHost::describeChannels(const AudioConfig& cfg) {
  bufferInfos_.clear();
  TASIOChannelInfo ci;
  if (!addChannel(cfg.AsioInputID, true, "GetChannelInfo 1", ci)) return false;
  kanalLabel_ = channelName(ci);
  inputType_ = ci.vType;
  if (twoInputs_) {
    TASIOChannelInfo rci;
    if (!addChannel(cfg.ASIOInputIDV, true, "GetChannelInfo Ref", rci)) return false;
    refKanalLabel_ = channelName(rci);
  } else {
    refKanalLabel_.clear();
  }
  if (outputUsed_) {
    TASIOChannelInfo oci;
    if (!addChannel(cfg.ASIOOutputID, false, "GetChannelInfo Output", oci)) return false;
    outputType_ = oci.vType;
  }
  // An unsupported input type does not stop the start; the halves are then skipped when
  // convertAsioSamples reports it.
  if (!asioTypeSupported(inputType_)) {
    // Said once here rather than on every buffer: the driver's format will not change while it runs.
    host_.inform(fillText(tx(texts::id::kAsioFormatUnsupported), QString::number(inputType_)), tx(texts::id::kAsioTitle), true);
  }
  return true;
}

// Both output blocks pre-filled with noise, the first one to be played next.
void AsioHost::prepareOutputBlocks(long size) {
  // Bytes are frames times sample size: 1024 frames of a 4-byte type give 4096.
  const size_t bytes = static_cast<size_t>(size) * static_cast<size_t>(asioBytesPerSample(outputType_));
  for (auto& b : outBlocks_) {
    b.assign(bytes, 0);
    fillBlock(b);
  }
  // The first switch plays block 1 and hands it to the filler; the second plays block 0.
  nextBlock_.store(1);
  handedOver_.store(0);
}

// The driver's buffers, the output halves silent until the first switch.
bool AsioHost::createDriverBuffers(long size) {
  // The host passes itself as the callbacks, through its private AsioCallbacks base.
  if (!checkAsioError(driver_->CreateBuffers(bufferInfos_.data(), static_cast<long>(bufferInfos_.size()), size, this),
                      false, "Create Buffers", false))
    return false;
  if (outputUsed_) {
    const size_t bytes = static_cast<size_t>(size) * static_cast<size_t>(asioBytesPerSample(outputType_));
    // back() is the output buffer because addChannel adds it last.
    for (void* half : bufferInfos_.back().buffers)
      if (half) std::memset(half, 0, bytes);
  }
  return true;
}

void AsioHost::stop(bool reportDispose) {
  // Without a driver only the flags are cleared, so stale running bits do not remain.
  if (!driver_) {
    flags_.store(0);
    return;
  }
  // a driver that is gone has been reported on the failing-device path already
  const long stopped = driver_->Stop();
  // ASE_NotPresent is passed as silent.
  checkAsioError(stopped, false, "Stop ASIO", stopped == ASE_NotPresent);
  // The flags are cleared before the buffers go, so a later half returns early in processHalf.
  setFlag(kFlagInputRunning, false);
  setFlag(kFlagSecondInputRunning, false);
  if (flags() & kFlagOutputRunning) setFlag(kFlagOutputRunning, false);
  {
    // wait for a half that the converting thread may still be working on
    std::lock_guard lock(processLock_);
    const long r = driver_->DisposeBuffers();
    if (reportDispose) checkAsioError(r, false, "Dispose Buffer", false);
  }
  stopFiller();
  outBlocks_[0].clear();
  outBlocks_[1].clear();
  outputUsed_ = false;
  // The converting thread survives while a measurement runs and is reused by the next start.
  if (!host_.measurementRunning()) stopInputThread();
  driver_.reset();
}

void AsioHost::startInputThread() {
  // A joinable thread is still running, so it is kept rather than started twice.
  if (inputThread_.joinable()) return;  // kept from before (a measurement runs)
  inputThreadStop_.store(false);
  // Resetting the event drops a wake-up left over from the previous run.
  inputEvent_.reset();
  inputThread_ = std::thread([this] { inputThreadLoop(); });
}

void AsioHost::stopInputThread() {
  if (!inputThread_.joinable()) return;
  inputThreadStop_.store(true);
  inputEvent_.set();
  inputThread_.join();
}

void AsioHost::inputThreadLoop() {
  while (!inputThreadStop_.load()) {
    // The timeout lets the loop see the stop flag without a wake-up; the check after waking
    // catches a stop that set the event.
    if (!inputEvent_.wait(std::chrono::milliseconds(250))) continue;
    if (inputThreadStop_.load()) break;
    std::lock_guard lock(processLock_);
    // Only the index stored last is processed: two switches before a wake-up give one wake-up.
    processHalf(pendingIndex_.load());
  }
}

void AsioHost::startFiller() {
  // A filler left from before is joined first, so only one thread writes the blocks.
  stopFiller();
  fillerStop_.store(false);
  fillerEvent_.reset();
  filler_ = std::thread([this] { fillerLoop(); });
}

void AsioHost::stopFiller() {
  if (!filler_.joinable()) return;
  fillerStop_.store(true);
  fillerEvent_.set();
  filler_.join();
}

void AsioHost::fillBlock(std::vector<std::uint8_t>& block) {
  const int bps = asioBytesPerSample(outputType_);
  // An unknown output type has no sample size; the block is left as it is.
  if (bps <= 0) return;
  // Example: a 4096-byte block of 4-byte samples gives 1024 frames, sample i written at base +
  // i*4.
  const std::int32_t frames = static_cast<std::int32_t>(block.size() / static_cast<size_t>(bps));
  std::uint8_t* base = block.data();
  noise_.fill(frames, [&](std::int32_t i, double v) { writeAsioSample(outputType_, v, base + i * bps); });
}

void AsioHost::fillerLoop() {
  while (!fillerStop_.load()) {
    if (!fillerEvent_.wait(std::chrono::milliseconds(1000))) continue;
    if (fillerStop_.load()) break;
    fillBlock(outBlocks_[handedOver_.load()]);
  }
}

void AsioHost::bufferSwitch(long index, bool directProcess) {
  // With direct processing the half is converted on the driver's thread without processLock_.
  if (directProcess) {
    processHalf(index);
  } else {
    pendingIndex_.store(index);
    inputEvent_.set();
  }
}

void AsioHost::processHalf(long index) {
  // the flags are set only once the buffers exist and cleared before they go: check them first
  const int f = flags();
  // Only halves 0 and 1 exist; any other index is ignored.
  if (!(f & (kFlagInputRunning | kFlagOutputRunning)) || index < 0 || index > 1 || bufferInfos_.empty()) return;
  // 1. output first: the block filled last goes to the driver, the filler takes the other one
  if ((f & kFlagOutputRunning) && outputUsed_) {
    void* dst = bufferInfos_.back().buffers[index];
    const int next = nextBlock_.load();
    const auto& block = outBlocks_[next];
    if (dst && !block.empty()) {
      // With the noise switched off, silence of the block's length is written, and the block still
      // rotates.
      if (noise_.isOn())
        std::memcpy(dst, block.data(), block.size());
      else
        std::memset(dst, 0, block.size());
    }
    handedOver_.store(next);
    fillerEvent_.set();
    nextBlock_.store(next ^ 1);
  }
  // 2. input
  if (!(f & kFlagInputRunning)) return;
  const void* src1 = bufferInfos_[0].buffers[index];
  if (!src1) return;
  const int n = convertAsioSamples(inputType_, src1, static_cast<int>(bufferSize_), a96_, scratch1_.data());
  if (n < 0) return;  // unsupported sample type: the ring stays as it is
  const double* ch2 = nullptr;
  // The second channel is converted with the first channel's sample type and is used only while
  // its flag is set and buffer 1 is an input.
  if (twoInputs_ && (f & kFlagSecondInputRunning) && bufferInfos_.size() > 1 && bufferInfos_[1].isInput &&
      bufferInfos_[1].buffers[index]) {
    convertAsioSamples(inputType_, bufferInfos_[1].buffers[index], static_cast<int>(bufferSize_), a96_,
                       scratch2_.data());
    ch2 = scratch2_.data();
  }
  // ch2 stays null with one input.
  ring_.write(scratch1_.data(), ch2, n);
}

long AsioHost::asioMessage(long selector, long value) {
  switch (selector) {
    case kAsioSelectorSupported:
      // Only these four selectors are reported as supported.
      return (value == kAsioEngineVersion || value == kAsioResetRequest || value == kAsioBufferSizeChange ||
              value == kAsioSupportsTimeInfo)
                 ? 1
                 : 0;
    case kAsioEngineVersion:
      return engineVersion1_ ? 1 : 2;
    case kAsioResetRequest:
    case kAsioBufferSizeChange:
    case kAsioResyncRequest:
    case kAsioLatenciesChanged:
      // The selector value is passed on as the reset code, for the main thread to handle.
      host_.requestDriverReset(static_cast<int>(selector));
      return 0;
    case kAsioSupportsTimeInfo:
    case kAsioSupportsTimeCode:
      // Time info is offered only when engine version 2 is reported.
      return engineVersion1_ ? 0 : 1;
    default:
      return 0;
  }
}

void AsioHost::sampleRateDidChange(double sRate) {
  const long rate = std::lround(sRate);
  // Rates are compared after rounding, so 47999.6 counts as 48000.
  if (rate != std::lround(sampleRate_)) {
    sink_.post(engine::kCodeSampleRateChanged, rate);
    host_.inform(tx(texts::id::kAsioRateStart) + QString::number(rate) + " " + tx(texts::id::kSamplesPerSecond) + "\r\n" + tx(texts::id::kOnly48k), tx(texts::id::kProgramName), true);
  } else {
    // The same rate announced again is treated as a reset request.
    host_.requestDriverReset(kResetSameRate);
  }
}

void AsioHost::ResetASIODriver(int code, const std::function<void()>& restartInput) {
  // Every call is counted, also those ignored below.
  ++restartCount_;
  double rate = 0.0;
  const bool rateKnown = driver_ && driver_->GetSampleRate(rate) == ASE_OK;
  // An unreadable rate or one at or below 42000 is posted as a failed device; a stopped input is
  // ignored without a message.
  if (!rateKnown || rate <= kMinResetRate || !(flags() & kFlagInputRunning)) {
    if (!rateKnown || rate <= kMinResetRate) sink_.post(engine::kCodeAudioFailed, kArgDeviceFailed);
    return;
  }
  if (code == kResetRequest) {
    long minSize = 0, maxSize = 0, preferred = 0, granularity = 0;
    driver_->GetBufferSize(minSize, maxSize, preferred, granularity);
    const long size = chooseBufferSize(minSize, preferred);
    // Example: current size 512, preferred 512, configured 1024 gives 512, so the driver is only
    // stopped and started again; a changed size needs the whole input restarted with new buffers.
    if (size == bufferSize_) {
      driver_->Stop();
      checkAsioError(driver_->Start(), false, "Start ASIO Reset", false);
      if (reportAll_) host_.addEvent(deviceName_ + "\r\n" + "ASIO Reset Request " + QString::number(code));
    } else {
      restartInput();
      host_.addEvent("ASIO Buffer Size Changed to: " + QString::number(size));
    }
    return;
  }
  // Other codes always restart the input; they are logged only while a measurement runs.
  if (host_.measurementRunning()) host_.addEvent("ASIO Reset by Driver " + QString::number(code));
  restartInput();
}

}  // namespace audio
