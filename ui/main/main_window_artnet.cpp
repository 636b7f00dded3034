// The main window's Art-Net traffic light: started and stopped from the settings, its status in
// the status line, and the DMX page the options dialog shows.

#include "control/artnet_link.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/main/main_window.h"
#include "ui/settings/options_dmx_page.h"

namespace ui {

void TRVProMaster::restartArtNet() {
  if (!artNet_) {
    artNet_ = std::make_unique<control::ArtNetLink>(*station_, settings_);
    artNet_->onStatus = [this](const QString& s) { SetStatus(2, s); };
    artNet_->onFailed = [this](const QString& why) {
      SetStatusWorded(2, [why] { return texts::MainText(texts::id::kArtNetSwitchedOff).replace(QStringLiteral("%s"), why); });
    };
  }
  QString why;
  artNet_->restart(why);
}

OptionsPage* TRVProMaster::makeDmxOptionsPage(QWidget* parent) {
  if (!artNet_) return new OptionsDmxPage(nullptr, nullptr, parent);
  return new OptionsDmxPage(&artNet_->data(), &artNet_->output(), parent);
}

}  // namespace ui
