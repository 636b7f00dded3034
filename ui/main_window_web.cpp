// The main window's side of the web display: the server's start from the settings and the four
// value displays as browsers read them.

#include "control/setting_keys.h"
#include "control/web_output.h"
#include "texts/text_ids.h"
#include "ui/main_info.h"
#include "ui/main_window.h"
#include "ui/tmessage.h"

namespace ui {

namespace key = control::key;

void TRVProMaster::PublishWebDisplays(const std::array<const TMainInfo*, 4>& shown, bool running) {
  // A measurement starting or stopping changes what the page's header shows.
  if (running != webWasRunning_) {
    webWasRunning_ = running;
    ++webInfoCounter_;
  }
  for (int i = 0; i < 4; ++i) {
    const TMainInfo& m = *shown[i];
    webDisplay_.publish(i, (m.mainText + ';' + m.unitText).toStdString(), m.caption.toStdString(), m.brushId);
  }
}

void TRVProMaster::restartWebServer() {
  web_.reset();
  const auto addresses = control::EnabledWebAddresses(settings_);
  if (addresses.empty()) return;
  net::WebLink link = webLink_;
  // Connection threads read only what is safe there: the state word, and the records, which keep
  // their own locks.
  link.statusMessung = [this] { return int(controller_->statusMessung.load()); };
  link.eventName = [this] {
    const bool running = controller_->statusMessung.load() == engine::kStateMeasuring;
    const record::TDaten& d = running ? controller_->recordingRecord() : controller_->defaultRecord();
    return d.GetVeranstaltung().toStdString();
  };
  link.completedBlocks = [this] { return controller_->recordingRecord().GetNumBlocks(); };
  link.infoCounter = [this] { return webInfoCounter_.load(); };
  web_ = std::make_unique<net::WebDisplayServer>(webDisplay_, std::move(link));
  const net::WebServerConfig config = control::WebConfigFromSettings(settings_, addresses, control::WebDocRoot());
  const auto result = web_->start(config);
  if (result == net::WebDisplayServer::StartResult::Ok) return;
  const QString message = control::WebStartFailureMessage(*web_, result, config);
  web_.reset();
  // Off until the user chooses addresses or a port that work, so the next start does not fail again.
  settings_.set(key::UseIps, 0);
  ShowMessage(message, texts::id::kWebStartFailedTitle, texts::id::kGotIt, this);
}

}  // namespace ui
