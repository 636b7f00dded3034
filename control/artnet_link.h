#pragma once
// The traffic light joined to a measurement station: the DMX settings from the store, and the
// Art-Net output fed with the level states of the station's controller. The desktop program and the
// headless measurement each hold one in their Outputs, so a measuring box without a screen can run
// the lights too.

#include <QString>
#include <functional>
#include <memory>

#include "net/artnet_output.h"
#include "net/dmx_data.h"

namespace control {

class MeasurementStation;
class Settings;

class ArtNetLink {
 public:
  ArtNetLink(MeasurementStation& station, Settings& settings);
  ~ArtNetLink();

  net::TDMXData& data() { return data_; }
  net::ArtNetOutput& output() { return *output_; }

  // Reads the DMX settings and starts the output when DMX_USE is on, else stops it. Answers whether
  // the output runs; `why` says why it could not start.
  bool restart(QString& why);
  void stop() { output_->stop(); }
  // Writes the live DMX settings into the store.
  void save();

  // The status line of the output ("Art-Net: " + node, or why it stopped).
  std::function<void(const QString&)> onStatus;
  // The output switched itself off after a failed send (DMX_USE is stored off).
  std::function<void(const QString& why)> onFailed;

 private:
  net::LevelStates states() const;

  MeasurementStation& station_;
  Settings& settings_;
  net::TDMXData data_;
  std::unique_ptr<net::ArtNetOutput> output_;
};

}  // namespace control
