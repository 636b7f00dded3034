#pragma once
// The audio-session interface (I/O mode 2): capture and render endpoints by id with friendly names, a
// client per opened endpoint with format probing, shared or exclusive initialisation, event-driven
// packet exchange, session volume and mute, and session events. TWasAudio holds the logic; backends
// serve this.

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace audio {

using HResult = std::int32_t;
inline constexpr HResult kS_OK = 0;
inline constexpr HResult kS_FALSE = 1;
inline constexpr HResult kE_FAIL = static_cast<HResult>(0x80004005u);
inline constexpr HResult kE_NOTFOUND = static_cast<HResult>(0x80070490u);
inline constexpr HResult kAUDCLNT_E_NOT_INITIALIZED = static_cast<HResult>(0x88890001u);
inline constexpr HResult kAUDCLNT_E_DEVICE_INVALIDATED = static_cast<HResult>(0x88890004u);
inline constexpr HResult kAUDCLNT_E_UNSUPPORTED_FORMAT = static_cast<HResult>(0x88890008u);
inline constexpr HResult kAUDCLNT_E_EXCLUSIVE_MODE_NOT_ALLOWED = static_cast<HResult>(0x8889000Eu);
inline constexpr HResult kAUDCLNT_E_BUFFER_SIZE_NOT_ALIGNED = static_cast<HResult>(0x88890019u);
inline bool failed(HResult hr) { return hr < 0; }

// 100-nanosecond units, as the device periods and buffer durations are given.
using RefTime = std::int64_t;

struct SessionFormat {
  int sampleRate = 48000;
  int channels = 2;
  int bits = 16;            // container = valid bits
  bool extensible = true;   // extensible layout (channel mask 3 or 1, integer PCM) or plain PCM
};

struct EndpointDesc {
  QString id;
  QString name;         // friendly name; empty when it could not be read
  bool idValid = true;
};

// Session events, as delivered to the registered sink (on an audio-system thread).
enum SessionEventKind : int {
  kEventDisplayName = 0,
  kEventSimpleVolume = 1,
  kEventChannelVolume = 2,
  kEventState = 3,
  kEventDisconnected = 4,
};

class SessionEvents {
 public:
  virtual ~SessionEvents() = default;
  virtual void onSessionEvent(int kind) = 0;
};

class AudioClient {
 public:
  virtual ~AudioClient() = default;
  virtual HResult GetDevicePeriod(RefTime& defaultPeriod, RefTime& minimumPeriod) = 0;
  virtual HResult IsFormatSupported(bool exclusive, const SessionFormat& format) = 0;
  // Always event-driven: the client signals its event whenever a buffer can be exchanged.
  virtual HResult Initialize(bool exclusive, RefTime bufferDuration, RefTime periodicity,
                             const SessionFormat& format) = 0;
  virtual HResult GetBufferSize(std::uint32_t& frames) = 0;
  virtual HResult GetStreamLatency(RefTime& latency) = 0;
  virtual HResult Start() = 0;
  virtual HResult Stop() = 0;
  virtual HResult Reset() = 0;
  // Waits for the client's event; false on timeout.
  virtual bool WaitEvent(int timeoutMs) = 0;

  // capture service
  virtual HResult GetNextPacketSize(std::uint32_t& frames) = 0;
  virtual HResult GetBuffer(const std::uint8_t*& data, std::uint32_t& frames) = 0;
  virtual HResult ReleaseBuffer(std::uint32_t frames) = 0;
  // render service
  virtual HResult GetCurrentPadding(std::uint32_t& frames) = 0;
  virtual HResult GetRenderBuffer(std::uint32_t frames, std::uint8_t*& data) = 0;
  virtual HResult ReleaseRenderBuffer(std::uint32_t frames) = 0;

  // session volume and control; false when no value is available
  virtual bool GetMasterVolume(float& level) = 0;
  virtual bool GetMute(bool& muted) = 0;
  virtual HResult RegisterEvents(SessionEvents* events) = 0;
  virtual HResult UnregisterEvents() = 0;
};

class AudioSessionSystem {
 public:
  virtual ~AudioSessionSystem() = default;
  // Active endpoints of one direction.
  virtual HResult EnumEndpoints(bool capture, std::vector<EndpointDesc>& out) = 0;
  virtual HResult GetDefaultEndpoint(bool capture, QString& id) = 0;
  // A client on the endpoint, or null with hr set.
  virtual std::unique_ptr<AudioClient> Activate(const QString& id, bool capture, HResult& hr) = 0;
  // Called (on an audio-system thread; it must only post) whenever endpoints come or go. An empty
  // function stops the notifications.
  virtual void setEndpointListListener(std::function<void()> onChange) { (void)onChange; }
};

}  // namespace audio
