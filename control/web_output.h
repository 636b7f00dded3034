#pragma once
// The web display server as the programs run it: its configuration from the settings, the page
// folder of the program's data, and the displays of a measurement without windows.

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "control/settings.h"
#include "net/web_server.h"

namespace record {
class TDaten;
}

namespace control {

class MeasurementStation;

// The htmlDocs folder of the program's shipped data (see program_data.h).
QString WebDocRoot();
// The enabled local addresses (setting UseIps over this machine's address list).
std::vector<std::string> EnabledWebAddresses(const Settings& settings);
// Port, TLS and certificate from the settings; the certificate password deciphered from KeyData.
net::WebServerConfig WebConfigFromSettings(const Settings& settings, std::vector<std::string> addresses,
                                           const QString& docRoot);
// The message for a server that would not start, in the interface language.
QString WebStartFailureMessage(const net::WebDisplayServer& server, net::WebDisplayServer::StartResult result,
                               const net::WebServerConfig& config);

// The four displays of a measurement without windows, as the window shows them by default: short
// Leq, Leq, the measurement's highest peak and the current peak, each with its limit state.
class HeadlessWebDisplays {
 public:
  void publish(net::WebDisplayState& state, MeasurementStation& station, const record::TDaten& d,
               double currentPeakDb, int langId) const;
};

}  // namespace control
