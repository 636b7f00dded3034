/*
 * Runs the venue outputs for one station: the Art-Net link, made on first use and then kept, and a
 * web display server that is rebuilt on each restart. The display state belongs to this object
 * rather than the server, so the publish calls can feed it whether or not a server is running.
 */
#include "control/outputs.h"

#include <QStringList>

#include "control/artnet_link.h"
#include "control/settings.h"
#include "control/station.h"
#include "control/web_output.h"

namespace control {

Outputs::Outputs(MeasurementStation& station, Settings& settings) : station_(station), settings_(settings) {}

Outputs::~Outputs() { stop(); }

bool Outputs::restartArtNet(QString& why) {
  if (!artNet_) {
    artNet_ = std::make_unique<ArtNetLink>(station_, settings_);
    // These handlers read onArtNetStatus and onArtNetFailed when they are called, so callbacks
    // assigned after the link was made still get its reports.
    artNet_->onStatus = [this](const QString& s) {
      if (onArtNetStatus) onArtNetStatus(s);
    };
    artNet_->onFailed = [this](const QString& why) {
      if (onArtNetFailed) onArtNetFailed(why);
    };
  }
  return artNet_->restart(why);
}

Outputs::WebStart Outputs::restartWeb(net::WebLink link) {
  // The old server always goes first, so with no enabled address the web display ends up stopped
  // and the answer keeps kind Off.
  web_.reset();
  const auto addresses = EnabledWebAddresses(settings_);
  if (addresses.empty()) return {};
  web_ = std::make_unique<net::WebDisplayServer>(webDisplay_, std::move(link));
  const net::WebServerConfig config = WebConfigFromSettings(settings_, addresses, WebDocRoot());
  const auto result = web_->start(config);
  WebStart started;
  if (result != net::WebDisplayServer::StartResult::Ok) {
    started.kind = WebStart::Failed;
    // The message is built from the failed server, so it is taken before the reset.
    started.failure = WebStartFailureMessage(*web_, result, config);
    web_.reset();
    return started;
  }
  QStringList where;
  for (const auto& a : addresses) where << QString::fromStdString(a);
  started.kind = WebStart::Running;
  started.where = (web_->usesTls() ? QStringLiteral("https://") : QStringLiteral("http://")) +
                  where.join(QStringLiteral(", ")) + ':' + QString::number(config.port);
  return started;
}

void Outputs::publishDisplay(int display, const std::string& value, const std::string& caption, int state) {
  webDisplay_.publish(display, value, caption, state);
}

void Outputs::publishMeasurement(const record::TDaten& recording, std::optional<double> peakDb, int langId) {
  if (!web_) return;
  if (peakDb) webPeakDb_ = *peakDb;
  HeadlessWebDisplays().publish(webDisplay_, station_, recording, webPeakDb_, langId);
}

void Outputs::stop() {
  artNet_.reset();
  web_.reset();
}

}  // namespace control
