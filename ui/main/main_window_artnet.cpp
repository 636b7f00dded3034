// The main window's outputs to the venue, and its Art-Net traffic light: started and stopped from
// the settings, its status in the status line, and the DMX page the options dialog shows.

#include "control/artnet_link.h"
#include "control/outputs.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/main/main_window.h"
#include "ui/settings/options_dmx_page.h"

namespace ui {

control::Outputs& TRVProMaster::outputs() {
  if (!outputs_) {
    outputs_ = std::make_unique<control::Outputs>(*station_, settings_);
    outputs_->onArtNetStatus = [this](const QString& s) { SetStatus(2, s); };
    outputs_->onArtNetFailed = [this](const QString& why) {
      SetStatusWorded(2, [why] { return texts::MainText(texts::id::kArtNetSwitchedOff).replace(QStringLiteral("%s"), why); });
    };
  }
  return *outputs_;
}

void TRVProMaster::restartArtNet() {
  QString why;
  outputs().restartArtNet(why);
}

OptionsPage* TRVProMaster::makeDmxOptionsPage(QWidget* parent) {
  control::ArtNetLink* link = artNet();
  if (!link) return new OptionsDmxPage(nullptr, nullptr, parent);
  return new OptionsDmxPage(&link->data(), &link->output(), parent);
}

}  // namespace ui
