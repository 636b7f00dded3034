#pragma once
// The audio session on the PulseAudio client API (PipeWire's pulse server works the same):
// capture endpoints are sources, render endpoints are sinks, ids are their names and friendly names
// their descriptions. Shared mode only: exclusive probes are refused. Each client has its own
// connection on a threaded main loop, so that a server that goes away fails only what used it.

#include <memory>

#include "audio/audio_session.h"

namespace audio {

class PulseConnection;

class PulseSessionSystem final : public AudioSessionSystem {
 public:
  PulseSessionSystem();
  ~PulseSessionSystem() override;
  HResult EnumEndpoints(bool capture, std::vector<EndpointDesc>& out) override;
  HResult GetDefaultEndpoint(bool capture, QString& id) override;
  std::unique_ptr<AudioClient> Activate(const QString& id, bool capture, HResult& hr) override;
  void setEndpointListListener(std::function<void()> onChange) override;

  // Whether a server answers; `reason` says why not.
  bool available(QString& reason);
  // Channel count of an endpoint (0 when unknown).
  int channelsOf(const QString& id, bool capture);

 private:
  PulseConnection* connection(QString* reason = nullptr);
  std::unique_ptr<PulseConnection> conn_;
  std::unique_ptr<PulseConnection> watch_;  // its own connection for the endpoint notifications
  std::function<void()> onListChange_;
};

}  // namespace audio
