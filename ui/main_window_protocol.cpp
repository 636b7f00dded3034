// The main window's way from a measurement to its protocol: the protocol data, the hints, the window
// a measurement ends in, the viewer, printing and the CSV export.

#include <QFileInfo>

#include "control/file_password.h"
#include "report/protocol_texts.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/end_of_measurement.h"
#include "ui/hints_editor.h"
#include "ui/main_window.h"
#include "ui/protocol_entry.h"
#include "ui/protokoll.h"
#include "ui/tmessage.h"

namespace ui {

namespace id = texts::id;
using texts::MainText;

TEndOfMeasurement* TRVProMaster::endDialog() const { return endDialog_; }
THinweise* TRVProMaster::hintsEditor() const { return hints_; }

// The record the protocol data belong to: the measurement's while one runs or waits in the end
// window to be written (its display copy follows), otherwise the default record the next
// measurement starts from.
static record::TDaten& ProtocolRecord(control::MeasurementController& c, bool ending) {
  return c.GetMessungLaeuft() || ending ? c.recordingRecord() : c.defaultRecord();
}

void TRVProMaster::openProtocolEntry() {
  if (hints_ && hints_->isVisible() && hints_->IsChanged()) {
    const QString text = MainText(id::kHintsStillOpen) + QStringLiteral("\n\n") + MainText(id::kSaveChangesQuestion);
    const int a = ShowMessage(text, id::kHintsStillOpenTitle, id::kCancel, this, id::kSave);
    if (a == kMsgRight) {
      StoreHints(hints_->GetTheHints());
      hints_->hide();
    } else if (a == kMsgLeft) {
      hints_->hide();
      return;
    }
  }
  record::TDaten& d = ProtocolRecord(*controller_, endDialog_ != nullptr);
  TMessProtokollEingabe dialog(questions_, folders_, this);
  dialog.SetData(report::ProtocolTexts::fromRecord(d));
  dialog.SetPage(protocolEntryPage_ == TMessProtokollEingabe::kPageImport ? TMessProtokollEingabe::kPageEvent
                                                                          : protocolEntryPage_);
  const bool ok = dialog.exec() == QDialog::Accepted;
  protocolEntryPage_ = dialog.GetPage();
  if (!ok) return;
  const report::ProtocolTexts t = dialog.GetData();
  t.applyTo(d);
  if (controller_->GetMessungLaeuft() || endDialog_) {
    t.applyTo(controller_->displayRecord());
    if (controller_->GetMessungLaeuft()) controller_->recordingRecord().SecSave(false);
  } else {
    controller_->saveDefaultRecord();
  }
  RefreshInfoPanels();
}

void TRVProMaster::StoreHints(const QString& text) {
  ProtocolRecord(*controller_, endDialog_ != nullptr).SetHinweisText(text);
  if (controller_->GetMessungLaeuft() || endDialog_) {
    controller_->displayRecord().SetHinweisText(text);
    if (controller_->GetMessungLaeuft()) controller_->recordingRecord().SecSave(false);
  } else {
    controller_->saveDefaultRecord();
  }
}

void TRVProMaster::editNotes() {
  if (!hints_) {
    hints_ = new THinweise(this);
    hints_->setAttribute(Qt::WA_DeleteOnClose, false);
    connect(hints_, &THinweise::confirmed, this, [this] { StoreHints(hints_->GetTheHints()); });
  }
  // After the stop the hints still go into the finished measurement, which is written at "Done".
  const record::TDaten& d = ProtocolRecord(*controller_, endDialog_ != nullptr);
  hints_->SetTheHints(d.GetHinweisText());
  hints_->show();
  hints_->raise();
  hints_->activateWindow();
}

void TRVProMaster::openEndDialog() {
  const control::PasswordRule rule = control::passwordRule(settings_);
  if (endDialog_) endDialog_->deleteLater();
  endDialog_ = new TEndOfMeasurement(questions_, rule.allowed, rule.required, rule.minChars, this);
  endDialog_->SetForceKal(controller_->activePreset().offCheck);
  connect(endDialog_, &TEndOfMeasurement::checkRequested, this, [this] { runFunctionCheckAfterMeasurement(); });
  connect(endDialog_, &TEndOfMeasurement::hintsRequested, this, [this] { editNotes(); });
  connect(endDialog_, &TEndOfMeasurement::finishRequested, this, [this] { FinishEndDialog(); });
  endDialog_->show();
  endDialog_->raise();
}

void TRVProMaster::FinishEndDialog() {
  if (!endDialog_) return;
  const QString password = endDialog_->GetPW();
  TEndOfMeasurement* dialog = endDialog_;
  endDialog_ = nullptr;
  dialog->hide();
  dialog->deleteLater();
  if (hints_ && hints_->isVisible() && hints_->IsChanged()) StoreHints(hints_->GetTheHints());
  controller_->EndMeasurement(password);
}

TProtokoll* TRVProMaster::protocolViewer() const { return viewer_; }
void TRVProMaster::openProtocolViewer(const QString&) {}
void TRVProMaster::printStoredProtocol() {}
void TRVProMaster::openCsvExport() {}

// placeholder until the calibration wizard is merged
void TRVProMaster::runFunctionCheckAfterMeasurement() {}

}  // namespace ui
