/*
 * Lists the session endpoints of both directions and probes each at 48 kHz for the deepest depth
 * it accepts in exclusive and in shared mode. From those results it opens one capture and one
 * render client. Init must come first, then Init_Capture before StartIn and Init_Render before
 * Start_Render. Capture runs a thread that waits for buffer events, splits interleaved PCM into
 * one or two channels and writes them to the input ring; render runs a thread that fills free
 * buffer space with test noise. Session events are only posted to the sink, except a capture
 * disconnect, which takes the device-failure path.
 */
#include "audio/was_audio.h"

#include <cmath>

#include "audio/audio_host.h"
#include "audio/noise.h"
#include "audio/sample_format.h"
#include "engine/input_ring.h"
#include "engine/message_sink.h"

namespace audio {

namespace {

// Bit flags of exclMode; each selects whether probe() tests that sharing mode.
constexpr int kProbeExclusive = 2;
constexpr int kProbeShared = 1;
// The value is in 100 ns units, as toMs shows: 9,600,000 / 10,000 = 960 ms.
constexpr RefTime kSharedCaptureBuffer = 9'600'000;  // 960 ms
constexpr int kDepths[] = {32, 24, 16};

std::int32_t toMs(RefTime t) { return static_cast<std::int32_t>(std::lround(static_cast<double>(t) / 10'000.0)); }

}  // namespace

// The session event sink: events arrive on an audio-system thread and are only posted.
class TWasAudio::Events final : public SessionEvents {
 public:
  Events(TWasAudio& owner, bool capture) : owner_(owner), capture_(capture) {}
  // Volume and state kinds are posted with the owner's message code and the kind as argument.
  void onSessionEvent(int kind) override {
    switch (kind) {
      case kEventSimpleVolume:
      case kEventChannelVolume:
      case kEventState:
        owner_.sink_.post(owner_.messSub_, kind);
        break;
      // A render disconnect is ignored here; the render loop stops only when one of its own calls
      // fails.
      case kEventDisconnected:
        // the endpoint went away: a capture in progress takes the failing-device path
        if (capture_) owner_.deviceFailed();
        break;
      default:
        break;
    }
  }

 private:
  TWasAudio& owner_;
  bool capture_;
};

TWasAudio::TWasAudio(AudioSessionSystem& system, engine::InputRing& ring, NoiseGenerator& noise,
                     engine::MessageSink& sink)
    : system_(system), ring_(ring), noise_(noise), sink_(sink) {}

// Render is stopped before capture. Each stop joins its thread before releasing the client that
// thread uses.
TWasAudio::~TWasAudio() {
  Stop_Render();
  StopIn();
}

// initialised_ is set before listAll because probe() refuses to work without it.
bool TWasAudio::Init(int messSub, int exclMode) {
  messSub_ = messSub;
  initialised_ = true;
  return listAll(exclMode);
}

// The second argument is not used.
bool TWasAudio::Rescan(int exclMode, bool) {
  // probing is always at 48 kHz: the only rate the engine measures at
  if (!initialised_) return false;
  return listAll(exclMode);
}

// Both lists are rebuilt and replace the old ones even on failure, so a failed direction leaves an
// empty list. A default stays -1 when the system default is not listed.
bool TWasAudio::listAll(int exclMode) {
  std::vector<TDeviceInfo> ins, outs;
  std::int32_t defIn = -1, defOut = -1;
  const bool okIn = listDirection(true, exclMode, ins, defIn);
  const bool okOut = listDirection(false, exclMode, outs, defOut);
  inList_ = std::move(ins);
  outList_ = std::move(outs);
  defaultInId = defIn;
  defaultOutId = defOut;
  return okIn && okOut && !inList_.empty() && !outList_.empty();
}

bool TWasAudio::listDirection(bool capture, int exclMode, std::vector<TDeviceInfo>& list,
                              std::int32_t& defaultIndex) {
  QString defId;
  if (failed(system_.GetDefaultEndpoint(capture, defId))) defId.clear();
  std::vector<EndpointDesc> endpoints;
  const HResult hr = system_.EnumEndpoints(capture, endpoints);
  if (failed(hr)) {
    gRes = QString("Enum endpoints failed: 0x%1").arg(static_cast<std::uint32_t>(hr), 8, 16, QChar('0'));
    return false;
  }
  for (const auto& ep : endpoints) {
    TDeviceInfo info;
    // Entries without a valid id are kept unprobed, so list indices follow the enumeration order.
    if (!ep.idValid) {
      info.DeviceName = "No valid device";
      list.push_back(info);
      continue;
    }
    info.DeviceId = ep.id;
    info.DeviceName = ep.name.isEmpty() ? QString("Unknow Device") : ep.name;
    probe(ep.id, capture, exclMode, info);
    list.push_back(info);
    if (!defId.isEmpty() && ep.id.compare(defId, Qt::CaseInsensitive) == 0)
      defaultIndex = static_cast<std::int32_t>(list.size()) - 1;
  }
  (capture ? defaultInGuid_ : defaultOutGuid_) = defId;
  return true;
}

void TWasAudio::probe(const QString& id, bool capture, int exclMode, TDeviceInfo& info) {
  if (!initialised_) {
    info.DeviceName = "WSA not initialized";
    return;
  }
  HResult hr = kS_OK;
  auto client = system_.Activate(id, capture, hr);
  if (!client) {
    info.BufferNorm = -1;
    info.BufferMin = -1;
    return;
  }
  RefTime def = 0, min = 0;
  if (!failed(client->GetDevicePeriod(def, min))) {
    info.BufferNorm = toMs(def);
    info.BufferMin = toMs(min);
  }
  // Tries 32, 24 and 16 bits, each first as an extensible format and then as a plain one; only an
  // exact kS_OK counts. isExtensible keeps the form of the last success, so when both modes are
  // probed the shared result overwrites the exclusive one.
  auto tryDepths = [&](bool exclusive, int channels) -> std::int32_t {
    for (int bits : kDepths) {
      for (bool ext : {true, false}) {
        SessionFormat f;
        f.channels = channels;
        f.bits = bits;
        f.extensible = ext;
        if (client->IsFormatSupported(exclusive, f) == kS_OK) {
          info.isExtensible = ext;
          return bits;
        }
      }
    }
    return 0;
  };
  auto probeChannels = [&](int channels) {
    if (exclMode & kProbeExclusive) info.max48E = tryDepths(true, channels);
    if (exclMode & kProbeShared) info.max48S = tryDepths(false, channels);
  };
  probeChannels(2);
  // Mono is probed only when neither mode accepted any stereo depth, such as a microphone that
  // opens only with one channel.
  info.IsMono = info.max48E == 0 && info.max48S == 0;
  if (info.IsMono) probeChannels(1);
}

int TWasAudio::Num_in() const { return initialised_ ? static_cast<int>(inList_.size()) : 0; }
int TWasAudio::Num_out() const { return initialised_ ? static_cast<int>(outList_.size()) : 0; }

QString TWasAudio::Name_in(int id) const {
  if (id >= 0 && id < Num_in()) return inList_[static_cast<size_t>(id)].DeviceName;
  return "Invalid WSA - In - Device, id: " + QString::number(id);
}

QString TWasAudio::Name_out(int id) const {
  if (id >= 0 && id < Num_out()) return outList_[static_cast<size_t>(id)].DeviceName;
  return "Invalid WSA - Out - Device, id: " + QString::number(id);
}

QString TWasAudio::Guid_in(int id) const {
  return id >= 0 && id < Num_in() ? inList_[static_cast<size_t>(id)].DeviceId : QString();
}

QString TWasAudio::Guid_out(int id) const {
  return id >= 0 && id < Num_out() ? outList_[static_cast<size_t>(id)].DeviceId : QString();
}

TDeviceInfo TWasAudio::Get_Info_In(int id) const {
  if (id >= 0 && id < Num_in()) return inList_[static_cast<size_t>(id)];
  TDeviceInfo bad;
  bad.DeviceName = "Invalid Id (WASAudio In) " + QString::number(id);
  return bad;
}

TDeviceInfo TWasAudio::Get_Info_Out(int id) const {
  if (id >= 0 && id < Num_out()) return outList_[static_cast<size_t>(id)];
  TDeviceInfo bad;
  bad.DeviceName = "Invalid Id (WASAudio Out) " + QString::number(id);
  return bad;
}

int TWasAudio::GetInId(const QString& id) const {
  // The loop does not stop at a match, so with duplicate ids the last one wins; -1 means none
  // matched.
  int found = -1;
  for (int i = 0; i < Num_in(); ++i)
    if (inList_[static_cast<size_t>(i)].DeviceId.compare(id, Qt::CaseInsensitive) == 0) found = i;
  return found;
}

int TWasAudio::GetOutId(const QString& id) const {
  int found = -1;
  for (int i = 0; i < Num_out(); ++i)
    if (outList_[static_cast<size_t>(i)].DeviceId.compare(id, Qt::CaseInsensitive) == 0) found = i;
  return found;
}

QString TWasAudio::GetInDefault() const { return defaultInId >= 0 ? Guid_in(defaultInId) : QString(); }
QString TWasAudio::GetOutDefault() const { return defaultOutId >= 0 ? Guid_out(defaultOutId) : QString(); }

HResult TWasAudio::openClient(const QString& devGuid, bool capture, std::unique_ptr<AudioClient>& client,
                              TDevInfo& info, SessionFormat& format) {
  HResult hr = kS_OK;
  client = system_.Activate(devGuid, capture, hr);
  if (!client) return kOpenFailed;
  RefTime def = 0, min = 0;
  if (failed(client->GetDevicePeriod(def, min))) {
    client.reset();
    return kOpenFailed;
  }
  info = TDevInfo{};
  info.defPerMs = toMs(def);
  info.minPerMs = toMs(min);

  // An id missing from the lists gives idx -1 and the "Invalid Id" entry, whose fields then decide
  // mode and depth.
  const int idx = capture ? GetInId(devGuid) : GetOutId(devGuid);
  const TDeviceInfo entry = capture ? Get_Info_In(idx) : Get_Info_Out(idx);
  info.id = idx;
  info.Name = entry.DeviceName;
  info.Guid = devGuid;
  info.sr = 48000;
  info.isMono = capture && entry.IsMono;
  // exclusive whenever it offers at least the depth of shared mode
  info.isEx = entry.max48E >= entry.max48S && entry.max48E > 0;
  // Capture takes the chosen mode's depth: max48E 24 with max48S 32 gives shared at 32 bits, and
  // 32 with 32 gives exclusive. For render the larger depth is the same value, since exclusive
  // needs max48E >= max48S.
  if (capture)
    info.bits = info.isEx ? entry.max48E : entry.max48S;
  else
    info.bits = std::max(entry.max48E, entry.max48S);
  format = SessionFormat{};
  format.channels = info.isMono ? 1 : 2;
  format.bits = info.bits;
  format.extensible = entry.isExtensible;

  if (info.isEx) {
    // Success codes other than kS_OK become the unsupported-format error, so the caller never sees
    // success here.
    if ((hr = client->IsFormatSupported(true, format)) != kS_OK) return failed(hr) ? hr : kAUDCLNT_E_UNSUPPORTED_FORMAT;
    hr = client->Initialize(true, def, def, format);
    if (hr == kAUDCLNT_E_BUFFER_SIZE_NOT_ALIGNED) {
      // the driver wants a period that is a whole number of its frames: take the size it offers
      std::uint32_t frames = 0;
      if (failed(hr = client->GetBufferSize(frames))) return hr;
      // 480 frames come to about 100,000 units (10 ms). Adding 0.5 before lround pushes fractional
      // results upward.
      const RefTime aligned = static_cast<RefTime>(std::lround(10'000'000.0 / 48'000.0 * frames + 0.5));
      // The first client's Initialize failed, so a newly activated client makes the second
      // attempt; the assignment releases the old one.
      client = system_.Activate(devGuid, capture, hr);
      if (!client) return failed(hr) ? hr : kOpenFailed;
      hr = client->Initialize(true, aligned, aligned, format);
    }
    if (failed(hr)) return hr;
  } else {
    if ((hr = client->IsFormatSupported(false, format)) != kS_OK) return failed(hr) ? hr : kAUDCLNT_E_UNSUPPORTED_FORMAT;
    // Shared capture asks for 960 ms of buffer and shared render for twice the default period;
    // periodicity is 0 in shared mode.
    hr = client->Initialize(false, capture ? kSharedCaptureBuffer : 2 * def, 0, format);
    if (failed(hr)) return hr;
  }
  std::uint32_t frames = 0;
  if (failed(hr = client->GetBufferSize(frames))) return hr;
  RefTime latency = 0;
  if (failed(hr = client->GetStreamLatency(latency))) return hr;
  // Buffer size in frames; StartIn sizes its scratch from it and renderLoop counts free space
  // against it.
  info.buffer = frames;
  info.latenz = static_cast<std::uint32_t>(toMs(latency));
  return kS_OK;
}

HResult TWasAudio::Init_Capture(const QString& devGuid) {
  // StopIn releases any earlier capture client first, so a failed call leaves capture closed.
  if (!initialised_) return -1;
  StopIn();
  std::unique_ptr<AudioClient> client;
  TDevInfo info;
  SessionFormat format;
  HResult hr = openClient(devGuid, true, client, info, format);
  if (hr == kS_OK) {
    // The events object is kept beside the client only once registration succeeds. On any failure
    // both locals are destroyed at return.
    auto events = std::make_unique<Events>(*this, true);
    hr = client->RegisterEvents(events.get());
    if (!failed(hr)) {
      captureEvents_ = std::move(events);
      capture_ = std::move(client);
      devInfoIn = info;
      inFormat_ = format;
      return kS_OK;
    }
  }
  gRes = QString("Init_Capture %1: 0x%2").arg(devGuid).arg(static_cast<std::uint32_t>(hr), 8, 16, QChar('0'));
  return hr;  // the client (if any) is released here
}

HResult TWasAudio::Init_Render(const QString& devGuid) {
  if (!initialised_) return -1;
  Stop_Render();
  std::unique_ptr<AudioClient> client;
  TDevInfo info;
  SessionFormat format;
  HResult hr = openClient(devGuid, false, client, info, format);
  if (hr == kS_OK) {
    auto events = std::make_unique<Events>(*this, false);
    hr = client->RegisterEvents(events.get());
    if (!failed(hr)) {
      renderEvents_ = std::move(events);
      render_ = std::move(client);
      devInfoOut = info;
      outFormat_ = format;
      return kS_OK;
    }
  }
  gRes = QString("Init_Render %1: 0x%2").arg(devGuid).arg(static_cast<std::uint32_t>(hr), 8, 16, QChar('0'));
  return hr;
}

bool TWasAudio::StartIn(bool rightChannel, bool twoInputs) {
  if (!capture_) return false;
  // with one microphone the assignment picks the channel; with two, the first entry sends the left
  // channel to the measurement input and the right one to the reference input
  pick1_ = inFormat_.channels == 2 && rightChannel ? 1 : 0;
  twoInputs_ = twoInputs && inFormat_.channels == 2;
  // At least 4800 values (100 ms at 48 kHz) or the whole device buffer, whichever is larger;
  // captureLoop converts in chunks of this size.
  const size_t n = std::max<std::uint32_t>(devInfoIn.buffer, 4800);
  scratch1_.assign(n, 0.0);
  scratch2_.assign(n, 0.0);
  inStop_.store(false);
  inFailed_.store(false);
  if (failed(capture_->Start())) {
    // A failed Start releases the client, so Init_Capture must run again before another StartIn.
    StopIn();
    return false;
  }
  // inRunning_ is set before the thread exists, so a failure in the first loop pass can still be
  // reported.
  inRunning_.store(true);
  inThread_ = std::thread([this] { captureLoop(); });
  return true;
}

void TWasAudio::deviceFailed() {
  // Only a running capture reports. exchange lets exactly one caller post, whether it is the event
  // thread or the capture thread.
  if (!inRunning_.load() || inFailed_.exchange(true)) return;
  inRunning_.store(false);
  sink_.post(engine::kCodeAudioFailed, kArgDeviceFailed);
}

void TWasAudio::captureLoop() {
  AudioClient* c = capture_.get();
  const int channels = inFormat_.channels;
  const int bits = inFormat_.bits;
  const int chunk = static_cast<int>(scratch1_.size());
  // Chunks never exceed the scratch size. A chunk starts done × channels × bits/8 bytes in: 100
  // frames of stereo 24-bit give 600.
  auto convert = [&](const std::uint8_t* data, std::uint32_t frames) {
    std::uint32_t done = 0;
    while (done < frames) {
      const int n = static_cast<int>(std::min<std::uint32_t>(frames - done, static_cast<std::uint32_t>(chunk)));
      const std::uint8_t* p = data + static_cast<size_t>(done) * static_cast<size_t>(channels * bits / 8);
      convertPcmChannel(p, n, channels, bits, pick1_, scratch1_.data());
      if (twoInputs_) {
        // pick1_ ^ 1 is the other channel of the pair, so the reference gets left whenever right
        // was picked.
        convertPcmChannel(p, n, channels, bits, pick1_ ^ 1, scratch2_.data());
        ring_.write(scratch1_.data(), scratch2_.data(), n);
      } else {
        ring_.write(scratch1_.data(), nullptr, n);
      }
      done += static_cast<std::uint32_t>(n);
    }
  };
  while (!inStop_.load()) {
    // The timeout only bounds how long a stop request waits; on timeout the flag is checked again.
    if (!c->WaitEvent(400)) continue;
    if (inStop_.load()) break;
    HResult hr = kS_OK;
    for (;;) {
      std::uint32_t next = 0;
      // Shared mode drains every queued packet per event and stops at size 0; exclusive mode
      // handles one buffer.
      if (!devInfoIn.isEx) {
        if (failed(hr = c->GetNextPacketSize(next))) break;
        if (next == 0) break;
      }
      const std::uint8_t* data = nullptr;
      std::uint32_t frames = 0;
      if (failed(hr = c->GetBuffer(data, frames))) break;
      if (frames > 0 && data) convert(data, frames);
      if (failed(hr = c->ReleaseBuffer(frames))) break;
      if (devInfoIn.isEx) break;  // exactly one packet per event
    }
    // A failed call reports the device and ends the thread; the client stays open until StopIn.
    if (failed(hr)) {
      deviceFailed();
      break;
    }
  }
}

// The join comes before the client is released because captureLoop holds a raw pointer to it. With
// no client only the flags and the join run.
void TWasAudio::StopIn() {
  inStop_.store(true);
  if (inThread_.joinable()) inThread_.join();
  inRunning_.store(false);
  if (capture_) {
    capture_->Stop();
    capture_->Reset();
    capture_->UnregisterEvents();
  }
  capture_.reset();
  captureEvents_.reset();
}

bool TWasAudio::Start_Render() {
  if (!render_) return false;
  outStop_.store(false);
  if (failed(render_->Start())) {
    Stop_Render();
    return false;
  }
  outRunning_.store(true);
  outThread_ = std::thread([this] { renderLoop(); });
  return true;
}

// Only the free part of the buffer is written: a 960-frame buffer with 480 still queued gets 480
// new frames, and a full buffer waits for the next event.
void TWasAudio::renderLoop() {
  AudioClient* c = render_.get();
  const int bits = outFormat_.bits;
  const int bps = bits / 8;
  const int channels = outFormat_.channels;
  while (!outStop_.load()) {
    if (!c->WaitEvent(500)) continue;
    if (outStop_.load()) break;
    std::uint32_t padding = 0;
    if (failed(c->GetCurrentPadding(padding))) break;
    const std::uint32_t frames = devInfoOut.buffer > padding ? devInfoOut.buffer - padding : 0;
    if (frames == 0) continue;
    std::uint8_t* data = nullptr;
    if (failed(c->GetRenderBuffer(frames, data)) || !data) break;
    // Every channel of a frame gets the same noise value.
    noise_.fill(static_cast<std::int32_t>(frames), [&](std::int32_t i, double v) {
      std::uint8_t* frame = data + static_cast<size_t>(i) * static_cast<size_t>(channels * bps);
      for (int ch = 0; ch < channels; ++ch) writePcmSample(bits, v, frame + ch * bps);
    });
    if (failed(c->ReleaseRenderBuffer(frames))) break;
  }
  // ended on an error: the endpoint is gone, the noise no longer plays
  if (!outStop_.load()) outRunning_.store(false);
}

// Same order as StopIn; the render thread sees the stop within its 500 ms wait.
void TWasAudio::Stop_Render() {
  outStop_.store(true);
  if (outThread_.joinable()) outThread_.join();
  outRunning_.store(false);
  if (render_) {
    render_->Stop();
    render_->Reset();
    render_->UnregisterEvents();
  }
  render_.reset();
  renderEvents_.reset();
}

// -100 while muted; otherwise the master volume in tenths of a dB, e.g. 0.5 gives round(200 ×
// -0.301) = -60. No client, a failed query or zero volume give kNoVolume.
std::int32_t TWasAudio::volumeOf(AudioClient* client) {
  if (!client) return kNoVolume;
  bool muted = false;
  if (client->GetMute(muted) && muted) return -100;
  float v = 0.0f;
  if (!client->GetMasterVolume(v) || v <= 0.0f) return kNoVolume;
  return static_cast<std::int32_t>(std::lround(200.0 * std::log10(static_cast<double>(v))));
}

std::int32_t TWasAudio::GetInVol() const { return volumeOf(capture_.get()); }
std::int32_t TWasAudio::GetOutVol() const { return volumeOf(render_.get()); }

}  // namespace audio
