#pragma once
// The low-latency driver on JACK: one driver entry per reachable JACK server (never started by us).
// The channels are the server's ports: inputs are the ports that carry audio out of other clients
// (capture ports), outputs the ports that take audio in (playback ports). The driver registers ports
// of its own and connects them to the chosen ones; the process callback is the buffer switch.

#include <QStringList>
#include <memory>

#include "audio/asio_driver.h"

namespace audio {

class JackAsioSystem final : public AsioSystem {
 public:
  TAsioDriverList drivers() override;
  std::unique_ptr<AsioDriver> create(const TAsioDriverDesc& desc) override;

  // The name of the server a client reaches without naming one.
  static QString defaultServerName();
  // Server names that have a socket for this user (the default one first when it runs).
  static QStringList candidateServers();
  // Whether a server answers; `reason` says why not.
  static bool reachable(const QString& server, QString& reason);
};

}  // namespace audio
