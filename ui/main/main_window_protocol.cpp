// The main window's way from a measurement to its protocol: the protocol data, the hints, the window
// a measurement ends in, the viewer, printing and the CSV export.

#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "control/file_password.h"
#include "control/setting_keys.h"
#include "engine/message_codes.h"
#include "report/finished_texts.h"
#include "report/protocol_texts.h"
#include "texts/labels.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/protocol/end_dialog.h"
#include "ui/protocol/hints_editor.h"
#include "ui/main/main_info.h"
#include "ui/main/main_window.h"
#include "ui/protocol/csv_export_dialog.h"
#include "report/auswertung.h"
#include "ui/kit/desktop_questions.h"
#include "ui/protocol/print_dialog.h"
#include "ui/protocol/protocol_entry.h"
#include "ui/protocol/protokoll.h"
#include "ui/kit/tmessage.h"

namespace ui {

namespace id = texts::id;
namespace key = control::key;
using texts::MainText;

TEndOfMeasurement* TRVProMaster::endDialog() const { return endDialog_; }
THinweise* TRVProMaster::hintsEditor() const { return hints_; }

// The record the protocol data belong to: the measurement's while one runs or waits in the end
// window to be written (its display copy follows), otherwise the default record the next
// measurement starts from.
static record::TDaten& ProtocolRecord(control::MeasurementController& c, bool ending) {
  return c.GetMessungLaeuft() || ending ? c.recordingRecord() : c.defaultRecord();
}

// How the entry dialog names a measurement file: its name and when it began.
static QString MeasurementName(const record::TDaten& d, const QString& file) {
  QString name = QFileInfo(file).fileName();
  if (d.GetStartTime() > 0)
    name += QStringLiteral(" (") + MainText(id::kImportStart) + DateTimeText(d.GetStartTime(), texts::CurrentLangId()) +
            QLatin1Char(')');
  return name;
}

// The finished measurement the entry dialog may still complete: the last one, while its file is
// where it was written and no measurement runs or waits in its end window.
QString TRVProMaster::FinishedMeasurementFile() const {
  if (controller_->GetMessungLaeuft() || endDialog_ || !controller_->fileWritten()) return {};
  const QString file = controller_->recordingRecord().GetSaveName();
  return !file.isEmpty() && QFileInfo(file).isFile() ? file : QString();
}

void TRVProMaster::openProtocolEntry(bool nextFirst) {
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
  const bool ending = endDialog_ != nullptr;
  record::TDaten& d = ProtocolRecord(*controller_, ending);
  TMessProtokollEingabe dialog(questions_, folders_, this);
  // The dialog names the measurement it edits: the running (or ending) one, else the finished last
  // one first, and the next one.
  const QString finished = FinishedMeasurementFile();
  if (controller_->GetMessungLaeuft() || ending) {
    dialog.SetTargets({texts::fillText(MainText(id::kProtocolDataOfFile), {QFileInfo(d.GetSaveName()).fileName()})},
                      {report::ProtocolTexts::fromRecord(d)});
  } else if (!finished.isEmpty()) {
    const record::TDaten& last = controller_->recordingRecord();
    dialog.SetTargets({texts::fillText(MainText(id::kProtocolDataFinished), {MeasurementName(last, finished)}),
                       MainText(id::kProtocolDataNext)},
                      {report::ProtocolTexts::fromRecord(last), report::ProtocolTexts::fromRecord(d)}, nextFirst ? 1 : 0);
  } else {
    dialog.SetTargets({MainText(id::kProtocolDataNext)}, {report::ProtocolTexts::fromRecord(d)});
  }
  dialog.SetPage(protocolEntryPage_ == TMessProtokollEingabe::kPageImport ? TMessProtokollEingabe::kPageEvent
                                                                          : protocolEntryPage_);
  const bool ok = dialog.exec() == QDialog::Accepted;
  protocolEntryPage_ = dialog.GetPage();
  if (!ok) return;
  const report::ProtocolTexts t = dialog.GetData();
  if (!finished.isEmpty() && dialog.GetTarget() == 0) {
    AmendFinishedMeasurement(finished, t);
    return;
  }
  t.applyTo(d);
  if (controller_->GetMessungLaeuft() || endDialog_) {
    t.applyTo(controller_->displayRecord());
    if (controller_->GetMessungLaeuft()) controller_->recordingRecord().SecSave(false);
  } else {
    controller_->saveDefaultRecord();
  }
  RefreshInfoPanels();
}

bool TRVProMaster::AmendFinishedMeasurement(const QString& file, const report::ProtocolTexts& t) {
  report::AmendOutcome out = report::AmendFinishedTexts(file, t, &questions_, &clock_);
  switch (out.result) {
    case report::AmendResult::Amended: break;
    case report::AmendResult::Unchanged:
    case report::AmendResult::Cancelled: return false;
    case report::AmendResult::NotLoaded:
    case report::AmendResult::NotWritten:
      ShowMessage(MainText(id::kAmendProtocolFailed) + QLatin1Char('\n') + file, id::kReportMenu, 0, this, id::kOk);
      return false;
  }
  // The copies in memory of that measurement follow the file.
  record::TDaten& last = controller_->recordingRecord();
  if (FinishedMeasurementFile() == file) {
    t.applyTo(last);
    t.applyTo(controller_->displayRecord());
  }
  if (viewer_ && viewer_->fileName() == file) viewer_->ShowAmended(std::move(out.record));
  RefreshInfoPanels();
  return true;
}

void TRVProMaster::amendViewerTexts() {
  if (!viewer_ || viewer_->fileName().isEmpty()) return;
  const QString file = viewer_->fileName();
  TMessProtokollEingabe dialog(questions_, folders_, viewer_);
  dialog.SetTargets({texts::fillText(MainText(id::kProtocolDataOfFile), {MeasurementName(viewer_->daten(), file)})},
                    {report::ProtocolTexts::fromRecord(viewer_->daten())});
  dialog.SetPage(protocolEntryPage_ == TMessProtokollEingabe::kPageImport ? TMessProtokollEingabe::kPageEvent
                                                                          : protocolEntryPage_);
  const bool ok = dialog.exec() == QDialog::Accepted;
  protocolEntryPage_ = dialog.GetPage();
  if (ok) AmendFinishedMeasurement(file, dialog.GetData());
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
  // The window asks for the check by a notice, so that its click has returned before the check runs.
  connect(endDialog_, &TEndOfMeasurement::checkRequested, this,
          [this] { sink_.post(engine::kCodeCheckAfterMeasurement, 0); });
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

void TRVProMaster::openProtocolViewer(const QString& file) {
  // Whatever goes wrong while the viewer opens becomes one of the program's special events instead
  // of ending the program; the viewer is released and built afresh the next time.
  try {
    ShowProtocolViewer(file);
  } catch (...) {
    controller_->SpecialEvent(QStringLiteral("Except Show Prot"), false, false);
    if (viewer_) {
      viewer_->hide();
      viewer_->deleteLater();
      viewer_ = nullptr;
    }
  }
}

void TRVProMaster::ShowProtocolViewer(const QString& file) {
  if (!viewer_) {
    viewer_ = new TProtokoll(questions_, this);
    viewer_->setWindowFlag(Qt::Window);
    connect(viewer_, &TProtokoll::csvRequested, this, [this] { ExportCsv(viewer_->daten()); });
    connect(viewer_, &TProtokoll::amendRequested, this, [this] { amendViewerTexts(); });
    connect(viewer_, &TProtokoll::printRequested, this, [this](bool direct) { PrintRecord(viewer_->daten(), !direct); });
    connect(viewer_, &TProtokoll::languageRequested, this, [this](int langId) { SetLanguage(langId); });
    viewer_->SetMode(settings_.get(key::LastProtMode));
    connect(viewer_, &TProtokoll::modeChanged, this, [this](int mode) { settings_.set(key::LastProtMode, mode); });
    connect(viewer_, &TProtokoll::closed, this, [this] { RememberProtocolViewer(); });
    // Where the user left it last time, else over the middle of the main window.
    const QPoint pos(settings_.get(key::protPosX, -1), settings_.get(key::protPosY, -1));
    if (pos.x() >= 0 && pos.y() >= 0)
      viewer_->move(pos);
    else
      viewer_->move(geometry().center() - viewer_->rect().center());
  }
  if (prepareViewer) prepareViewer(*viewer_);
  viewer_->SetDirectPrint(PrintSettingsComplete() ? PrinterName() : QString());
  bool shown = false;
  if (!file.isEmpty()) {
    shown = viewer_->LoadProt(file);
    // A file that exists but cannot be loaded leads to the choice of another.
    if (!shown && QFileInfo::exists(file)) shown = viewer_->DoFileSelect(QFileInfo(file).absolutePath());
  } else if (measuring()) {
    shown = viewer_->LoadProt(controller_->displayRecord());
    viewer_->SetRunning(true);
    shown = true;
  } else {
    // The last measurement, whatever the viewer showed before (a restored or an older file); the
    // viewer's own file only when there is no last measurement.
    const QString last = controller_->fileName();
    if (!last.isEmpty() && QFileInfo::exists(last))
      shown = (viewer_->fileName() == last && !viewer_->Running()) || viewer_->LoadProt(last);
    else
      shown = !viewer_->fileName().isEmpty() || viewer_->DoFileSelect(folders_.userPfad);
  }
  if (!shown && viewer_->fileName().isEmpty() && viewer_->daten().GetWerteAnzahl() == 0 && file.isEmpty()) return;
  viewer_->show();
  viewer_->raise();
  viewer_->activateWindow();
}

void TRVProMaster::RememberProtocolViewer() {
  if (!viewer_) return;
  settings_.set(key::LastProtMode, viewer_->getMode());
  settings_.set(key::protPosX, viewer_->x());
  settings_.set(key::protPosY, viewer_->y());
}

void TRVProMaster::ReleaseProtocolViewer() {
  if (!viewer_) return;
  RememberProtocolViewer();
  TProtokoll* v = viewer_;
  viewer_ = nullptr;
  v->hide();
  v->deleteLater();
}

bool TRVProMaster::ExportCsv(const record::TDaten& d) {
  if (d.GetWerteAnzahl() == 0) return false;
  TcsvExportSettings dialog(questions_, this);
  bool leq = true, leqK = true, peak = true;
  d.GetFlags(leq, leqK, peak);
  const int lang = texts::CurrentLangId();
  dialog.LabelEntries(d.GetLEQLabel(lang), d.GetLEQKLabel(lang), d.GetPeakLabel(lang));
  dialog.PresetEntries(leq, leqK, peak);
  if (dialog.exec() != QDialog::Accepted) return false;
  return d.SaveAsCSV(dialog.getFile(), dialog.getSep(), dialog.getDezi(), dialog.GetUseHeader(), dialog.GetELeq(),
                     dialog.GetELeqK(), dialog.GetEPeak(), &questions_);
}

void TRVProMaster::openCsvExport() {
  // The values of the measurement the viewer shows; without one, a file is chosen first.
  if (!viewer_ || viewer_->daten().GetWerteAnzahl() == 0) {
    openProtocolViewer();
    if (!viewer_ || viewer_->daten().GetWerteAnzahl() == 0) return;
  }
  ExportCsv(viewer_->daten());
}

// --- printing ------------------------------------------------------------------------------------

namespace {

report::TPrintInfo StoredSet(const control::Settings& s, const control::IntKey& k) {
  return report::TPrintInfo::FromByte(s.get(k));
}

// A queue that is printing a job right now ("processing") takes no second protocol meanwhile. Its
// state is asked afresh each time; a file output is never busy.
bool PrinterBusy(const QPrinter& printer) {
  if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName().isEmpty()) return false;
  return QPrinterInfo::printerInfo(printer.printerName()).state() == QPrinter::Active;
}

}  // namespace

// The printer the stored name stands for: the system default for "DefaultPrinter" or for a printer
// the system no longer lists.
QString TRVProMaster::PrinterName() const {
  const QString stored = settings_.get(key::CurrentPrinter);
  const QStringList known = QPrinterInfo::availablePrinterNames();
  for (const QString& p : known)
    if (p.compare(stored, Qt::CaseInsensitive) == 0) return p;
  return QPrinterInfo::defaultPrinterName();
}

bool TRVProMaster::PrintSettingsComplete() const {
  return StoredSet(settings_, key::InfoPrint).valSet && StoredSet(settings_, key::EinzelPrint).valSet &&
         StoredSet(settings_, key::GrafikPrint).valSet && !PrinterName().isEmpty();
}

bool TRVProMaster::PrintRecord(record::TDaten& d, bool ask) {
  report::TPrintInfo prot = StoredSet(settings_, key::InfoPrint);
  report::TPrintInfo einzel = StoredSet(settings_, key::EinzelPrint);
  report::TPrintInfo grafik = StoredSet(settings_, key::GrafikPrint);
  QPrinter printer(QPrinter::HighResolution);
  const QString name = PrinterName();
  if (!name.isEmpty()) printer.setPrinterName(name);
  if (ask || !PrintSettingsComplete()) {
    QString header = d.GetVeranstaltung();
    if (header.isEmpty()) header = QFileInfo(d.GetSaveName()).fileName();
    TPrintConfig config(prot, einzel, grafik);
    if (!config.ShowMenu(header, d, this, preparePrintSettings)) return false;
    prot = config.GetPrintSettings(1);
    einzel = config.GetPrintSettings(2);
    grafik = config.GetPrintSettings(3);
    settings_.set(key::InfoPrint, prot.ToByte());
    settings_.set(key::EinzelPrint, einzel.ToByte());
    settings_.set(key::GrafikPrint, grafik.ToByte());
    settings_.set(key::PrintOutLangId, config.GetLangId());
    texts::SetPrintLangId(config.GetLangId());
    bool chosen = false;
    if (choosePrinter) {
      chosen = choosePrinter(printer);
    } else {
      QPrintDialog dialog(&printer, this);
      chosen = dialog.exec() == QDialog::Accepted;
    }
    if (!chosen) return false;
    if (printer.printerName().compare(settings_.get(key::CurrentPrinter), Qt::CaseInsensitive) != 0)
      settings_.set(key::CurrentPrinter,
                    printer.printerName().isEmpty() ? QStringLiteral("DefaultPrinter") : printer.printerName());
    settings_.sync();
    if (viewer_) viewer_->SetDirectPrint(PrintSettingsComplete() ? PrinterName() : QString());
  }
  if (printer.outputFormat() == QPrinter::NativeFormat && printer.printerName().isEmpty()) {
    ShowMessage(MainText(id::kNoPrinter), id::kReportPrintOut, 0, this, id::kGotIt);
    return false;
  }
  report::PrintOptions options;
  options.colours = report::GraphColours::FromWinColours(settings_.get(key::DruckLeq), settings_.get(key::DruckLeqK),
                                                          settings_.get(key::DruckPeak), settings_.get(key::DruckGitter));
  options.questions = &questions_;
  options.printerName = printer.printerName();
  if (!followsOwnJob_) options.printerBusy = [&printer] { return PrinterBusy(printer); };
  options.nameDocument = [&printer](const QString& title) { printer.setDocName(title); };
  report::TAuswertung run;
  const int lang = settings_.get(key::PrintOutLangId) == texts::kEnglish ? texts::kEnglish : texts::kGerman;
  return run.DoProt(printer, d, lang, prot, grafik, einzel, options) == report::PrintResult::Printed;
}

bool TRVProMaster::PrintIt(const QString& fileName, bool askSettings) {
  if (!QFileInfo::exists(fileName)) {
    ShowMessage(MainText(id::kFilePrefix) + fileName + QLatin1Char('\n') + MainText(id::kNotFound), id::kReportPrintOut, 0,
                this, id::kGotIt);
    return false;
  }
  record::TDaten d;
  if (d.LoadFromFile(fileName, record::kLoadFull, &questions_) != record::kLoadOk) return false;
  if (d.GetSaveName().isEmpty()) d.SetSaveName(fileName);
  return PrintRecord(d, askSettings);
}

void TRVProMaster::printStoredProtocol() {
  QStringList files;
  if (chooseReportFiles) {
    files = chooseReportFiles();
  } else {
    files = QFileDialog::getOpenFileNames(this, MainText(id::kSelectReport), folders_.userPfad,
                                          QtFileFilters({MainText(id::kReportFileFilterUpper)}));
  }
  // One file with its settings; several in a row, each with the stored settings.
  if (files.size() == 1) {
    PrintIt(files.front(), true);
    return;
  }
  // Only the first of them waits for nobody else's job: the others queue behind our own, which keeps
  // the printer busy while they follow.
  bool first = true;
  for (const QString& f : files) {
    followsOwnJob_ = !first;
    const bool printed = PrintIt(f, false);
    if (printed) first = false;
  }
  followsOwnJob_ = false;
}

}  // namespace ui
