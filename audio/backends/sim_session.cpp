/*
 * Simulates an audio session in which endpoint state is shared between the test and the clients.
 * The test drives it by pushing capture packets, injecting a failure code or signalling, and
 * clients read it. Activate binds a SimAudioClient to an endpoint. Initialize must succeed before
 * Start, GetNextPacketSize and GetBuffer consume the packet queue under the endpoint mutex, and
 * WaitEvent blocks on the endpoint condition variable until push, fail or signal sets the flag.
 * Rendered bytes pile up in the endpoint for inspection.
 */
#include "audio/backends/sim_session.h"

#include <chrono>
#include <cstring>

namespace audio {

void SimEndpoint::push(std::vector<std::uint8_t> packet) {
  {
    std::lock_guard lock(m);
    packets.push_back(std::move(packet));
    // The flag is set under the lock and the notify done outside it; a waiter checks the flag
    // under the same lock, so it cannot miss the wakeup.
    signaled = true;
  }
  cv.notify_all();
}

void SimEndpoint::fail(HResult hr) {
  {
    std::lock_guard lock(m);
    // No method here clears failNext, so every later packet query and GetBuffer returns this code.
    failNext = hr;
    signaled = true;
  }
  cv.notify_all();
}

void SimEndpoint::signal() {
  {
    std::lock_guard lock(m);
    signaled = true;
  }
  cv.notify_all();
}

bool SimEndpoint::accepts_(bool exclusive, const SessionFormat& f) const {
  // Only 48000 Hz passes; the format must then match one accepts entry on exclusivity, channels,
  // bits and the extensible flag.
  if (f.sampleRate != 48000) return false;
  for (const auto& a : accepts)
    if (a.exclusive == exclusive && a.channels == f.channels && a.bits == f.bits && a.extensible == f.extensible)
      return true;
  return false;
}

HResult SimAudioClient::GetDevicePeriod(RefTime& def, RefTime& min) {
  def = ep_->defaultPeriod;
  min = ep_->minimumPeriod;
  return kS_OK;
}

HResult SimAudioClient::IsFormatSupported(bool exclusive, const SessionFormat& format) {
  return ep_->accepts_(exclusive, format) ? kS_OK : kAUDCLNT_E_UNSUPPORTED_FORMAT;
}

HResult SimAudioClient::Initialize(bool exclusive, RefTime duration, RefTime periodicity, const SessionFormat& format) {
  ++ep_->initializeCalls;
  // The misaligned flag makes this client refuse every later Initialize, so a new client must be
  // activated.
  if (misaligned_) return kAUDCLNT_E_NOT_INITIALIZED;  // a client that failed once must be replaced
  if (!ep_->accepts_(exclusive, format)) return kAUDCLNT_E_UNSUPPORTED_FORMAT;
  // The call count is kept on the endpoint across clients, so the alignment error appears only
  // when the very first Initialize on the endpoint is exclusive. That client still reports
  // alignedFrames through GetBufferSize.
  if (exclusive && ep_->alignFirstInit && ep_->initializeCalls == 1) {
    misaligned_ = true;
    bufferFrames_ = ep_->alignedFrames;
    return kAUDCLNT_E_BUFFER_SIZE_NOT_ALIGNED;
  }
  ep_->lastExclusive = exclusive;
  ep_->lastDuration = duration;
  ep_->lastPeriodicity = periodicity;
  ep_->lastFormat = format;
  format_ = format;
  // Duration is in 100-ns units at 48 kHz, so 100000 (10 ms) gives 480 frames.
  bufferFrames_ = static_cast<std::uint32_t>(duration * 48'000 / 10'000'000);
  initialised_ = true;
  return kS_OK;
}

HResult SimAudioClient::GetBufferSize(std::uint32_t& frames) {
  if (!initialised_ && !misaligned_) return kAUDCLNT_E_NOT_INITIALIZED;
  frames = bufferFrames_;
  return kS_OK;
}

HResult SimAudioClient::GetStreamLatency(RefTime& latency) {
  latency = ep_->defaultPeriod;
  // The latency is written even when the client is not initialised.
  return initialised_ ? kS_OK : kAUDCLNT_E_NOT_INITIALIZED;
}

HResult SimAudioClient::Start() {
  if (!initialised_) return kAUDCLNT_E_NOT_INITIALIZED;
  ep_->running = true;
  // A render stream is signalled at once, so its first WaitEvent returns immediately; a capture
  // stream waits for a push.
  if (!ep_->capture) ep_->signal();
  return kS_OK;
}

HResult SimAudioClient::Stop() {
  ep_->running = false;
  return kS_OK;
}

HResult SimAudioClient::Reset() { return kS_OK; }

bool SimAudioClient::WaitEvent(int timeoutMs) {
  std::unique_lock lock(ep_->m);
  if (!ep_->cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return ep_->signaled; })) return false;
  // Consuming the flag means several pushes before one wait produce a single wakeup, and the next
  // call waits for new activity.
  ep_->signaled = false;
  return true;
}

HResult SimAudioClient::GetNextPacketSize(std::uint32_t& frames) {
  std::lock_guard lock(ep_->m);
  if (ep_->failNext != kS_OK) return ep_->failNext;
  frames = ep_->packets.empty() ? 0 : static_cast<std::uint32_t>(ep_->packets.front().size() / frameBytes());
  return kS_OK;
}

HResult SimAudioClient::GetBuffer(const std::uint8_t*& data, std::uint32_t& frames) {
  std::lock_guard lock(ep_->m);
  if (ep_->failNext != kS_OK) return ep_->failNext;
  if (ep_->packets.empty()) {
    frames = 0;
    data = nullptr;
    return kS_OK;
  }
  // The packet is moved into current_, so data stays valid only until this client's next
  // GetBuffer.
  current_ = std::move(ep_->packets.front());
  ep_->packets.pop_front();
  data = current_.data();
  frames = static_cast<std::uint32_t>(current_.size() / frameBytes());
  return kS_OK;
}

HResult SimAudioClient::ReleaseBuffer(std::uint32_t) { return kS_OK; }

HResult SimAudioClient::GetCurrentPadding(std::uint32_t& frames) {
  frames = 0;
  return kS_OK;
}

HResult SimAudioClient::GetRenderBuffer(std::uint32_t frames, std::uint8_t*& data) {
  // The buffer is zeroed on each request, so frames the host leaves untouched render as silence.
  renderBuf_.assign(static_cast<size_t>(frames) * frameBytes(), 0);
  data = renderBuf_.data();
  return kS_OK;
}

HResult SimAudioClient::ReleaseRenderBuffer(std::uint32_t frames) {
  std::lock_guard lock(ep_->m);
  // Appends frames times the frame size from the last render buffer; frames is expected to be no
  // more than what GetRenderBuffer handed out.
  ep_->rendered.insert(ep_->rendered.end(), renderBuf_.begin(),
                       renderBuf_.begin() + static_cast<std::ptrdiff_t>(frames) * frameBytes());
  return kS_OK;
}

bool SimAudioClient::GetMasterVolume(float& level) {
  if (!ep_->hasVolume) return false;
  level = ep_->volume;
  return true;
}

bool SimAudioClient::GetMute(bool& muted) {
  if (!ep_->hasVolume) return false;
  muted = ep_->muted;
  return true;
}

HResult SimAudioClient::RegisterEvents(SessionEvents* events) {
  // One events pointer per endpoint, so a later registration replaces an earlier one.
  ep_->events = events;
  return kS_OK;
}

HResult SimAudioClient::UnregisterEvents() {
  ep_->events = nullptr;
  return kS_OK;
}

std::shared_ptr<SimEndpoint> SimSessionSystem::add(const QString& id, const QString& name, bool capture) {
  auto ep = std::make_shared<SimEndpoint>();
  ep->desc.id = id;
  ep->desc.name = name;
  ep->capture = capture;
  endpoints.push_back(ep);
  return ep;
}

HResult SimSessionSystem::EnumEndpoints(bool capture, std::vector<EndpointDesc>& out) {
  out.clear();
  for (const auto& ep : endpoints)
    if (ep->capture == capture) out.push_back(ep->desc);
  return kS_OK;
}

HResult SimSessionSystem::GetDefaultEndpoint(bool capture, QString& id) {
  id = capture ? defaultIn : defaultOut;
  return id.isEmpty() ? kE_NOTFOUND : kS_OK;
}

std::unique_ptr<AudioClient> SimSessionSystem::Activate(const QString& id, bool capture, HResult& hr) {
  for (const auto& ep : endpoints) {
    // Both direction and id must match, so one id can exist as a capture and a render endpoint.
    if (ep->capture == capture && ep->desc.id == id) {
      if (!ep->activatable) {
        // A refused activation is not counted in activations.
        hr = kE_FAIL;
        return nullptr;
      }
      ++ep->activations;
      hr = kS_OK;
      return std::make_unique<SimAudioClient>(ep);
    }
  }
  hr = kE_NOTFOUND;
  return nullptr;
}

}  // namespace audio
