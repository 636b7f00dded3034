/*
 * Binds the Art-Net output to a station. The constructor loads the DMX settings from the store
 * into the live data and gives the output hooks that read the controller's level states and pass
 * on status lines. restart reloads the settings before it starts or stops the output, and save
 * writes the live settings back.
 */
#include "control/artnet_link.h"

#include "control/dmx_settings.h"
#include "control/station.h"

namespace control {

ArtNetLink::ArtNetLink(MeasurementStation& station, Settings& settings) : station_(station), settings_(settings) {
  data_.SetLive(LoadDmxSettings(settings_));
  net::ArtNetOutput::Hooks hooks;
  hooks.states = [this] { return states(); };
  hooks.status = [this](const QString& s) {
    if (onStatus) onStatus(s);
  };
  hooks.failed = [this](const QString& why) {
    // The switch goes off in the store too: the output stays off until the user switches it on.
    settings_.set(key::DMX_USE, false);
    settings_.sync();
    if (onStatus) onStatus(QStringLiteral("Art-Net: ") + why);
    if (onFailed) onFailed(why);
  };
  // The hooks capture this, so the output must not be used after the link is gone; the destructor
  // stops it first.
  output_ = std::make_unique<net::ArtNetOutput>(data_, std::move(hooks));
}

ArtNetLink::~ArtNetLink() { output_->stop(); }

bool ArtNetLink::restart(QString& why) {
  data_.SetLive(LoadDmxSettings(settings_));
  if (!data_.GetUseIt()) {
    output_->stop();
    return false;
  }
  // A start that fails reports its reason through onStatus as well as through why; a start that
  // succeeds still answers whether the output is actually active.
  if (!output_->start(why)) {
    if (onStatus) onStatus(QStringLiteral("Art-Net: ") + why);
    return false;
  }
  return output_->isActive();
}

void ArtNetLink::save() {
  SaveDmxSettings(settings_, data_.live());
  settings_.sync();
}

net::LevelStates ArtNetLink::states() const {
  const MeasurementController& c = station_.controller();
  net::LevelStates s;
  s.measuring = c.GetMessungLaeuft();
  s.leq = c.statusLeq.load();
  s.leqK = c.statusLeqK.load();
  s.peak = c.statusPeak.load();
  return s;
}

}  // namespace control
