#pragma once
// Simulated audio-session endpoints: the test chooses the accepted formats, volumes and failures,
// pushes capture packets and collects what the render client wrote.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/audio_session.h"

namespace audio {

struct SimEndpoint {
  struct Accept {
    bool exclusive;
    int channels;
    int bits;
    bool extensible;
  };
  EndpointDesc desc;
  bool capture = true;
  std::vector<Accept> accepts;        // formats answered with S_OK
  RefTime defaultPeriod = 100'000;    // 10 ms
  RefTime minimumPeriod = 30'000;     // 3 ms
  bool alignFirstInit = false;        // the first exclusive Initialize answers "buffer size not aligned"
  std::uint32_t alignedFrames = 448;  // the buffer size it offers then
  bool activatable = true;
  bool hasVolume = true;
  float volume = 1.0f;
  bool muted = false;

  // what the clients did
  int activations = 0;
  int initializeCalls = 0;
  bool lastExclusive = false;
  RefTime lastDuration = 0, lastPeriodicity = 0;
  SessionFormat lastFormat;
  bool running = false;
  SessionEvents* events = nullptr;

  // capture packets waiting (raw interleaved bytes of the initialised format) and render output
  std::mutex m;
  std::condition_variable cv;
  std::deque<std::vector<std::uint8_t>> packets;
  HResult failNext = kS_OK;  // the next capture call answers this (device gone)
  std::vector<std::uint8_t> rendered;
  bool signaled = false;

  void push(std::vector<std::uint8_t> packet);
  void fail(HResult hr);
  void signal();
  bool accepts_(bool exclusive, const SessionFormat& f) const;
};

class SimAudioClient final : public AudioClient {
 public:
  explicit SimAudioClient(std::shared_ptr<SimEndpoint> ep) : ep_(std::move(ep)) {}
  HResult GetDevicePeriod(RefTime& def, RefTime& min) override;
  HResult IsFormatSupported(bool exclusive, const SessionFormat& format) override;
  HResult Initialize(bool exclusive, RefTime bufferDuration, RefTime periodicity, const SessionFormat& format) override;
  HResult GetBufferSize(std::uint32_t& frames) override;
  HResult GetStreamLatency(RefTime& latency) override;
  HResult Start() override;
  HResult Stop() override;
  HResult Reset() override;
  bool WaitEvent(int timeoutMs) override;
  HResult GetNextPacketSize(std::uint32_t& frames) override;
  HResult GetBuffer(const std::uint8_t*& data, std::uint32_t& frames) override;
  HResult ReleaseBuffer(std::uint32_t frames) override;
  HResult GetCurrentPadding(std::uint32_t& frames) override;
  HResult GetRenderBuffer(std::uint32_t frames, std::uint8_t*& data) override;
  HResult ReleaseRenderBuffer(std::uint32_t frames) override;
  bool GetMasterVolume(float& level) override;
  bool GetMute(bool& muted) override;
  HResult RegisterEvents(SessionEvents* events) override;
  HResult UnregisterEvents() override;

 private:
  int frameBytes() const { return format_.channels * format_.bits / 8; }
  std::shared_ptr<SimEndpoint> ep_;
  bool initialised_ = false;
  bool misaligned_ = false;
  SessionFormat format_;
  std::uint32_t bufferFrames_ = 0;
  std::vector<std::uint8_t> current_;
  std::vector<std::uint8_t> renderBuf_;
};

class SimSessionSystem final : public AudioSessionSystem {
 public:
  std::vector<std::shared_ptr<SimEndpoint>> endpoints;
  QString defaultIn, defaultOut;
  std::shared_ptr<SimEndpoint> add(const QString& id, const QString& name, bool capture);

  HResult EnumEndpoints(bool capture, std::vector<EndpointDesc>& out) override;
  HResult GetDefaultEndpoint(bool capture, QString& id) override;
  std::unique_ptr<AudioClient> Activate(const QString& id, bool capture, HResult& hr) override;
};

}  // namespace audio
