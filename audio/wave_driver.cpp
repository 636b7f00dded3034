/*
 * Runs the wave capture path and the wave noise output over a WaveSystem. startInput picks a
 * device by name, opens it, and prepares and queues two buffers; from then on waveInData, on the
 * device thread, converts each filled buffer into the input ring and queues it again. Playback
 * mirrors this with two noise buffers refilled in waveOutDone. Start failures go through failIn,
 * which tears the device down and informs the host, while failures during capture are only
 * recorded and posted to the sink. Stop flags are raised before reset so that the buffers reset
 * hands back are not queued again.
 */
#include "audio/wave_driver.h"

#include "audio/audio_config.h"
#include "audio/audio_host.h"
#include "audio/noise.h"
#include "audio/sample_format.h"
#include "audio/text_util.h"
#include "engine/input_ring.h"
#include "engine/message_sink.h"
#include "texts/text_ids.h"

namespace audio {

WaveDriver::WaveDriver(WaveSystem& system, AudioHost& host, engine::InputRing& ring, NoiseGenerator& noise,
                       engine::MessageSink& sink)
    : system_(system), host_(host), ring_(ring), noise_(noise), sink_(sink) {}

// When no device is open, each stop only clears its running flag.
WaveDriver::~WaveDriver() {
  stopOutput();
  stopInput();
}

// Linear search by caps name; the first match wins, so duplicate names resolve to the lowest
// index.
int WaveDriver::findIn(const QString& name) {
  const int n = system_.numIn();
  for (int i = 0; i < n; ++i)
    if (system_.inCaps(i).name == name) return i;
  return -1;
}

int WaveDriver::findOut(const QString& name) {
  const int n = system_.numOut();
  for (int i = 0; i < n; ++i)
    if (system_.outCaps(i).name == name) return i;
  return -1;
}

// The device name and error text are read before teardown because deviceName_ is replaced and in_
// released below. The message shows the platform text when there is one and the numeric code
// otherwise. It always returns false so that callers can return its result directly.
bool WaveDriver::failIn(const QString& step, int result) {
  const QString device = deviceName_;
  const QString why = in_ ? in_->errorText() : QString();
  {
    std::lock_guard lock(stepLock_);
    failedStep_ = step;
  }
  if (in_) {
    // reset hands every buffer back first, so that unprepare and close act on buffers the device
    // no longer holds.
    in_->reset();
    for (auto& h : inHeaders_)
      if (h.prepared) in_->unprepareHeader(&h);
    in_->close();
    in_.reset();
  }
  inRunning_.store(false);
  deviceName_ = tx(texts::id::kNoAudioDeviceSelected);
  host_.inform(device + ": " + step.trimmed() + " (" + (why.isEmpty() ? QString::number(result) : why) + ")", tx(texts::id::kSelectAudioDevice),
               true);
  return false;
}

bool WaveDriver::startInput(const AudioConfig& cfg) {
  // Closes any open device and clears the previous failure state before a new attempt.
  stopInput();
  {
    std::lock_guard lock(stepLock_);
    failedStep_.clear();
  }
  failed_.store(false);
  stopping_.store(false);

  const int count = system_.numIn();
  // An empty name selects device 0. A name missing from the list gives -1, which tries
  // createInByName and falls back to device 0 when that returns null.
  int id = cfg.WaveInName.isEmpty() ? 0 : findIn(cfg.WaveInName);
  if (id < 0) {
    // a device the list does not show may still be opened by its name
    in_ = system_.createInByName(cfg.WaveInName);
    if (in_) deviceName_ = cfg.WaveInName.left(32);
    else id = 0;
  }
  if (!in_) {
    // This is reached only without a by-name device. With an empty list no index is valid, so the
    // user is told and false is returned without failIn.
    if (count == 0) {
      deviceName_ = tx(texts::id::kNoAudioDeviceSelected);
      host_.inform(tx(texts::id::kNoAudioDeviceFound), tx(texts::id::kSelectAudioDevice), true);
      return false;
    }
    deviceName_ = system_.inCaps(id).name.left(32);
    in_ = system_.createIn(id);
    if (!in_) return failIn("Open Wave In", kWaveBadDeviceId);
  }

  format_ = WaveFormat{};
  format_.bits = cfg.HighRes ? 32 : 16;
  format_.extensible = cfg.SoundEXT;
  twoInputs_ = host_.micConfig() == 3;
  // Kanal true = the first entry: left is the measurement input
  pick1_ = cfg.Kanal ? 0 : 1;
  scratch1_.assign(kInFrames, 0.0);
  scratch2_.assign(kInFrames, 0.0);

  int r = in_->open(format_, this);
  // failIn trims the leading space of the step name before showing it.
  if (r != kWaveOk) return failIn(format_.extensible ? "Open Wave In" : " Open Wave In Normal", r);
  // kInFrames frames per buffer: 2048 × 4 = 8192 bytes at 16-bit stereo, 16384 at 32-bit.
  const size_t bytes = static_cast<size_t>(kInFrames) * static_cast<size_t>(format_.blockAlign());
  for (int i = 0; i < 2; ++i) {
    inData_[i].assign(bytes, 0);
    inHeaders_[i] = WaveHeader{};
    inHeaders_[i].data = inData_[i].data();
    inHeaders_[i].bufferLength = static_cast<std::uint32_t>(bytes);
    inHeaders_[i].user = i;
  }
  if ((r = in_->prepareHeader(&inHeaders_[0])) != kWaveOk) return failIn("Prep Header 1", r);
  if ((r = in_->prepareHeader(&inHeaders_[1])) != kWaveOk) return failIn("Prep Header 2", r);
  if ((r = in_->addBuffer(&inHeaders_[0])) != kWaveOk) return failIn("Add buffer 1", r);
  if ((r = in_->addBuffer(&inHeaders_[1])) != kWaveOk) return failIn("Add buffer 2", r);
  // This is set before start because waveInData returns without re-adding a buffer while
  // inRunning_ is false, which would take that buffer out of circulation.
  inRunning_.store(true);
  if ((r = in_->start()) != kWaveOk) return failIn("Start Waveinput", r);
  return true;
}

void WaveDriver::stopInput() {
  if (!in_) {
    inRunning_.store(false);
    return;
  }
  // Raised before stop and reset so that buffers returned by reset are neither converted nor
  // re-added.
  stopping_.store(true);
  inRunning_.store(false);
  in_->stop();
  in_->reset();
  for (auto& h : inHeaders_)
    if (h.prepared) in_->unprepareHeader(&h);
  in_->close();
  in_.reset();
  stopping_.store(false);
}

void WaveDriver::waveInData(WaveHeader* h) {
  if (stopping_.load() || !inRunning_.load()) return;
  // A full 16-bit buffer of 8192 bytes gives 8192 / 4 = 2048 frames; the min below keeps the count
  // within the scratch buffers.
  const int frames = static_cast<int>(h->bytesRecorded / static_cast<std::uint32_t>(format_.blockAlign()));
  if (frames > 0 && !suppressed_.load()) {
    const int n = std::min(frames, kInFrames);
    convertPcmChannel(h->data, n, format_.channels, format_.bits, pick1_, scratch1_.data());
    if (twoInputs_) {
      convertPcmChannel(h->data, n, format_.channels, format_.bits, pick1_ ^ 1, scratch2_.data());
      ring_.write(scratch1_.data(), scratch2_.data(), n);
    } else {
      ring_.write(scratch1_.data(), nullptr, n);
    }
  }
  // The buffer is re-added even when suppressed or empty, so both buffers keep circulating.
  h->bytesRecorded = 0;
  h->done = false;
  in_->addBuffer(h);
}

void WaveDriver::waveInFailed(int error, const QString& what) {
  // The device went away or broke while capturing: only post; the program stops and asks.
  if (stopping_.load() || failed_.exchange(true)) return;
  inRunning_.store(false);
  {
    std::lock_guard lock(stepLock_);
    failedStep_ = what + " (" + QString::number(error) + ")";
  }
  sink_.post(engine::kCodeAudioFailed, kArgDeviceFailed);
}

bool WaveDriver::startOutput(const AudioConfig& cfg) {
  stopOutput();
  // Unlike input, there is no fallback device: a missing name, an unknown name or a missing noise
  // table returns false.
  if (cfg.WaveOutName.isEmpty() || !noise_.hasTable()) return false;
  const int id = findOut(cfg.WaveOutName);
  if (id < 0) return false;
  out_ = system_.createOut(id);
  if (!out_) return false;
  WaveFormat f;
  f.bits = cfg.HighRes ? 32 : 16;
  f.extensible = cfg.SoundEXT;
  outStopping_.store(false);
  int r = out_->open(f, this);
  if (r != kWaveOk) {
    out_.reset();
    host_.inform(cfg.WaveOutName + ": Open Wave Out (" + QString::number(r) + ")", tx(texts::id::kSelectAudioDevice), true);
    return false;
  }
  outBits_ = f.bits;
  const size_t bytes = static_cast<size_t>(kOutFrames) * static_cast<size_t>(f.blockAlign());
  outRunning_.store(true);
  for (int i = 0; i < 2; ++i) {
    outData_[i].assign(bytes, 0);
    outHeaders_[i] = WaveHeader{};
    outHeaders_[i].data = outData_[i].data();
    outHeaders_[i].bufferLength = static_cast<std::uint32_t>(bytes);
    outHeaders_[i].user = i;
    out_->prepareHeader(&outHeaders_[i]);
    fillOut(&outHeaders_[i]);
    if ((r = out_->write(&outHeaders_[i])) != kWaveOk) {
      host_.inform(cfg.WaveOutName + ": Write Wave Out (" + QString::number(r) + ")", tx(texts::id::kSelectAudioDevice), true);
      stopOutput();
      return false;
    }
  }
  return true;
}

// The same noise value goes to both channels of each frame. The frame count is bufferLength / (2 ×
// bytes per sample): at 32 bit, 32768 / 8 = 4096.
void WaveDriver::fillOut(WaveHeader* h) {
  const int bits = outBits_;
  const int bps = bits / 8;
  const int frames = static_cast<int>(h->bufferLength / static_cast<std::uint32_t>(2 * bps));
  std::uint8_t* base = h->data;
  noise_.fill(frames, [&](std::int32_t i, double v) {
    writePcmSample(bits, v, base + i * 2 * bps);
    writePcmSample(bits, v, base + i * 2 * bps + bps);
  });
}

void WaveDriver::waveOutDone(WaveHeader* h) {
  if (outStopping_.load()) return;
  fillOut(h);
  h->done = false;
  out_->write(h);
}

// Unlike capture, an output failure informs the host directly and leaves the device open.
void WaveDriver::waveOutFailed(int error, const QString& what) {
  if (outStopping_.load()) return;
  outRunning_.store(false);
  host_.inform(what + " (" + QString::number(error) + ")", tx(texts::id::kOutputStartFailed), true);
}

void WaveDriver::stopOutput() {
  if (!out_) {
    outRunning_.store(false);
    return;
  }
  // Raised before reset so that waveOutDone does not refill and rewrite the buffers handed back.
  outStopping_.store(true);
  out_->reset();  // hands both buffers back and returns once they are
  for (auto& h : outHeaders_)
    if (h.prepared) out_->unprepareHeader(&h);
  out_->close();
  out_.reset();
  outRunning_.store(false);
  outStopping_.store(false);
}

}  // namespace audio
