// Entry points of the windows that are built beside the main window. Until a window is in place its
// entry point tells the user that the function is not available (or does the least that keeps the
// program usable); each one is replaced by the window's own definition.
#include "texts/text_ids.h"
#include "ui/main_window.h"
#include "ui/tmessage.h"

namespace ui {

// calibration
void TRVProMaster::openCalibration() { ShowNotAvailable(); }
void TRVProMaster::openCalibrationLog() { ShowNotAvailable(); }
// Without the pre-start window the start goes on as before.
bool TRVProMaster::confirmPreStart() { return true; }
void TRVProMaster::runFunctionCheckAfterMeasurement() {}

// correction
void TRVProMaster::openCorrectionWizard() { ShowNotAvailable(); }
// The window's own search (displays and test noise) stands in for the wizard's.
void TRVProMaster::toggleLoudestPlaceSearch(bool reference) {
  const bool on = !(search_ && searchRef_ == reference);
  if (search_ && on) SetLoudestPlaceSearch(false);
  searchRef_ = on && reference;
  SetLoudestPlaceSearch(on);
  RefreshCommands();
}
void TRVProMaster::editImmissionTexts(int, const QPoint&) { ShowNotAvailable(); }
void TRVProMaster::editSubstituteText() { ShowNotAvailable(); }

// protocol
void TRVProMaster::openProtocolEntry() { ShowNotAvailable(); }
void TRVProMaster::editNotes() { ShowNotAvailable(); }
void TRVProMaster::openProtocolViewer(const QString&) { ShowNotAvailable(); }
void TRVProMaster::printStoredProtocol() { ShowNotAvailable(); }
void TRVProMaster::openCsvExport() { ShowNotAvailable(); }

// Art-Net
void TRVProMaster::restartArtNet() {}
// web
void TRVProMaster::restartWebServer() {}

}  // namespace ui
