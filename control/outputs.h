#pragma once
// What a measurement shows the venue: the traffic light over Art-Net and the web display for
// browsers on the local network. The desktop program and `auralon-cli measure` own one each: it
// starts and stops both outputs from the settings and takes what they show. Both stay off until the
// settings switch them on (DMX_USE, enabled addresses).

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "net/web_protocol.h"
#include "net/web_server.h"

namespace record {
class TDaten;
}

namespace control {

class ArtNetLink;
class MeasurementStation;
class Settings;

class Outputs {
 public:
  Outputs(MeasurementStation& station, Settings& settings);
  // The lights go dark and the server stops before the station they follow goes away.
  ~Outputs();
  Outputs(const Outputs&) = delete;
  Outputs& operator=(const Outputs&) = delete;

  // --- Art-Net ---
  // Reads the DMX settings and starts the output when DMX_USE is on, else stops it. The link is made
  // at the first call and then kept, with the live DMX settings the options page edits. Answers
  // whether the output runs; `why` says why it could not start.
  bool restartArtNet(QString& why);
  // Null until the first restartArtNet().
  ArtNetLink* artNet() const { return artNet_.get(); }
  // The output's status line ("Art-Net: " + node, or why it stopped).
  std::function<void(const QString&)> onArtNetStatus;
  // The output switched itself off after a failed send (DMX_USE is stored off).
  std::function<void(const QString& why)> onArtNetFailed;

  // --- web display ---
  struct WebStart {
    enum Kind { Off, Running, Failed };
    Kind kind = Off;
    QString failure;  // Failed: why, in the interface language
    QString where;    // Running: the addresses as a browser opens them, "http://a, b:port"
  };
  // (Re)starts the server on the addresses the settings enable, with their port and TLS; with none
  // enabled it stays stopped. `link` is what the server reads besides the four displays and where its
  // remote commands go. A server that will not start is stopped again and reported.
  WebStart restartWeb(net::WebLink link);
  const net::WebDisplayServer* webServer() const { return web_.get(); }
  const net::WebDisplayState& webDisplay() const { return webDisplay_; }

  // One display as browsers read it: value and unit separated by ';', its caption and limit state.
  void publishDisplay(int display, const std::string& value, const std::string& caption, int state);
  // The four displays of a measurement without windows at a closed 125 ms block; `peakDb` is the
  // peak the station took at that block (none without a signal: the last one stays).
  void publishMeasurement(const record::TDaten& recording, std::optional<double> peakDb, int langId);

  // The lights go dark, then the server stops.
  void stop();

 private:
  MeasurementStation& station_;
  Settings& settings_;
  std::unique_ptr<ArtNetLink> artNet_;
  // The server goes before the state it reads.
  net::WebDisplayState webDisplay_;
  std::unique_ptr<net::WebDisplayServer> web_;
  // The current peak shown last: a block without a new peak keeps it.
  double webPeakDb_ = 0;
};

}  // namespace control
