// The main window's commands: main menu, keys, the regulation choice, the current settings, the
// reset of all settings and the hints when the program is not ready to measure.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QCursor>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QVBoxLayout>

#include "control/readiness.h"
#include "control/reset_settings.h"
#include "audio/audio_io.h"
#include "audio/system_backends.h"
#include "draw/leq_grafik.h"
#include "draw/palette.h"
#include "record/daten.h"
#include "record/preset.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/main/display_windows.h"
#include "ui/kit/kit_widgets.h"
#include "ui/kit/flat_button.h"
#include "ui/settings/basic_setup.h"
#include "ui/settings/io_select.h"
#include "ui/main/main_window.h"
#include "ui/settings/measurement_options.h"
#include "ui/settings/options_web_page.h"
#include "ui/settings/options_dialog.h"
#include "ui/main/panels.h"
#include "ui/main/restore_dialog.h"
#include "ui/settings/select_regulation.h"
#include "ui/kit/tmessage.h"

namespace ui {

namespace key = control::key;
namespace tid = texts::id;

namespace {

// Each info shown from this file (the not-ready hint, the current parameters and the audio input)
// closes by itself after 15000 ms, that is 15 s.
constexpr int kInfoTimeoutMs = 15000;

// Shorthand for a main text in the current language; every menu and info text here goes through
// it, so a language change needs only a new pass over the texts.
QString T(int id) { return texts::MainText(id); }

}  // namespace

// Every command's entry, each menu after the other as the menu bar shows them.
void TRVProMaster::BuildMenus() {
  // The menu bar shows the menus in the order these calls add them. All entries start without
  // text; their titles and texts come only with RetranslateCommands.
  BuildFileMenu();
  BuildSettingsMenu();
  BuildTextsMenu();
  BuildMeasureMenu();
  BuildProtocolMenu();
  BuildInfoMenu();
  BuildLayoutMenu();
  // Resets the held peaks of the level meter; a top-level entry, there only while peaks are held.
  QAction* vuPeak = menuBar()->addAction(QString());
  // Clears the level meter's held peaks. StateOf decides when this entry shows, so it stays hidden
  // unless peaks are held.
  connect(vuPeak, &QAction::triggered, this, [this] { vu_->resetPeakLatch(); });
  // Registered like the menu entries, so RefreshCommands shows, hides, enables and disables it by
  // the same table.
  commands_[std::size_t(Command::ResetVuPeak)] = vuPeak;
  // The keys are built before the first refresh; they are not in commands_ and stay active
  // whatever the table says.
  BuildKeys();
  // Runs once every entry exists; RefreshCommands returns early while settingsMenu_ is still null,
  // so an earlier call would do nothing.
  RefreshCommands();
}

// An entry for command `c` at the end of `menu`; its text comes with RetranslateCommands.
template <typename Slot>
QAction* TRVProMaster::AddCommand(QMenu* menu, Command c, Slot slot) {
  // Starts with an empty text. The slot is tied to this window as context, so the connection goes
  // away with the window.
  QAction* a = menu->addAction(QString(), this, slot);
  // commands_ is indexed by the Command value; each command has at most one action, and
  // registering it again replaces the earlier one.
  commands_[std::size_t(c)] = a;
  return a;
}

void TRVProMaster::BuildFileMenu() {
  fileMenu_ = menuBar()->addMenu(QString());
  // Kept as a member because RetranslateCommands builds this entry's text itself from the file
  // text plus "...".
  openAudioAct_ = AddCommand(fileMenu_, Command::ReplayAudioFile, [this] { ChooseAudioFile(); });
  fileMenu_->addSeparator();
  quitAct_ = AddCommand(fileMenu_, Command::Exit, [this] { close(); });
}

void TRVProMaster::BuildSettingsMenu() {
  settingsMenu_ = menuBar()->addMenu(QString());
  // The menu's own title action is a command too, so StateOf can hide or disable the whole
  // settings menu at once.
  commands_[std::size_t(Command::SettingsMenu)] = settingsMenu_->menuAction();
  AddCommand(settingsMenu_, Command::BasicSetup, [this] { OpenBasicSetup(); });
  AddCommand(settingsMenu_, Command::AudioConfiguration, [this] { OpenAudioConfiguration(); });
  AddCommand(settingsMenu_, Command::Calibrate, [this] { openCalibration(); });
  AddCommand(settingsMenu_, Command::FunctionCheck, [this] { openFunctionCheck(); });
  AddCommand(settingsMenu_, Command::CalibrationLog, [this] { openCalibrationLog(); });
  QAction* lsMic = AddCommand(settingsMenu_, Command::SearchMic, [this] { toggleLoudestPlaceSearch(false); });
  QAction* lsRef = AddCommand(settingsMenu_, Command::SearchRef, [this] { toggleLoudestPlaceSearch(true); });
  // Both search entries are checkable, but the user's click only toggles the search; their
  // checkmarks are set again from search_ and searchRef_ in RefreshCommands.
  lsMic->setCheckable(true);
  lsRef->setCheckable(true);
  AddCommand(settingsMenu_, Command::CorrectionWizard, [this] { openCorrectionWizard(); });
  AddCommand(settingsMenu_, Command::EditUserPreset, [this] { OpenMeasurementOptions(); });
  AddCommand(settingsMenu_, Command::Options, [this] { OpenOptions(); });
  languageMenu_ = settingsMenu_->addMenu(QString());
  // A QActionGroup is exclusive by default, so checking one language unchecks the other;
  // RetranslateCommands sets the checkmark from the current language.
  auto* langs = new QActionGroup(this);
  germanAct_ = AddCommand(languageMenu_, Command::LanguageGerman, [this] { SetLanguage(texts::kGerman); });
  englishAct_ = AddCommand(languageMenu_, Command::LanguageEnglish, [this] { SetLanguage(texts::kEnglish); });
  for (QAction* a : {germanAct_, englishAct_}) {
    a->setCheckable(true);
    langs->addAction(a);
  }
  settingsMenu_->addSeparator();
  AddCommand(settingsMenu_, Command::ResetAll, [this] { ResetAll(); });
}

void TRVProMaster::BuildTextsMenu() {
  textsMenu_ = menuBar()->addMenu(QString());
  AddCommand(textsMenu_, Command::DataEntry, [this] { openProtocolEntry(); });
  AddCommand(textsMenu_, Command::EditNotes, [this] { editNotes(); });
  textsMenu_->addSeparator();
  // The entries of the immission places are made from the default record's corrections each time the
  // menu opens; they stand before the substitute entry.
  immissionAnchor_ = AddCommand(textsMenu_, Command::SubstituteText, [this] { editSubstituteText(); });
  // The immission entries have no single action of their own. The null slot makes the refresh loop
  // skip this command, and its state goes to every action in immissionActs_ instead.
  commands_[std::size_t(Command::ImmissionTexts)] = nullptr;
  // The entries are made again each time the menu opens, so they always follow the default
  // record's current correction times.
  connect(textsMenu_, &QMenu::aboutToShow, this, [this] {
    RebuildImmissionItems();
    RefreshCommands();
  });
}

void TRVProMaster::BuildMeasureMenu() {
  measureMenu_ = menuBar()->addMenu(QString());
  AddCommand(measureMenu_, Command::SelectRegulation, [this] { SelectRegulation(); });
  // Both starts go through StartFromMenu, which sets askPreStart_ only while StartMeasurement
  // runs; a start from elsewhere runs with the flag off.
  startAct_ = AddCommand(measureMenu_, Command::StartPreset, [this] { StartFromMenu(false); });
  dinStartAct_ = AddCommand(measureMenu_, Command::StartDin, [this] { StartFromMenu(true); });
  stopAct_ = AddCommand(measureMenu_, Command::Stop, [this] { StopMeasurement(); });
  // Opening the menu brings the entries up to date first, then may show an info beside the menu
  // that says why no start is possible.
  connect(measureMenu_, &QMenu::aboutToShow, this, [this] {
    RefreshCommands();
    ExplainNotReady();
  });
}

void TRVProMaster::BuildProtocolMenu() {
  protocolMenu_ = menuBar()->addMenu(QString());
  AddCommand(protocolMenu_, Command::ShowProtocol, [this] { openProtocolViewer(); });
  AddCommand(protocolMenu_, Command::PrintLastProtocol, [this] { PrintLastProtocol(true); });
  AddCommand(protocolMenu_, Command::DirectPrintLast, [this] { PrintLastProtocol(false); });
  // The last protocol can appear or vanish between two openings, so the two print entries are
  // checked each time the menu opens.
  connect(protocolMenu_, &QMenu::aboutToShow, this, [this] { RefreshLastProtocolEntries(); });
  AddCommand(protocolMenu_, Command::PrintStoredProtocol, [this] { printStoredProtocol(); });
  AddCommand(protocolMenu_, Command::CsvExport, [this] { openCsvExport(); });
  protocolMenu_->addSeparator();
  AddCommand(protocolMenu_, Command::RestoreMeasurement, [this] { ChooseRestoreFolder(); });
}

void TRVProMaster::BuildInfoMenu() {
  infoMenu_ = menuBar()->addMenu(QString());
  AddCommand(infoMenu_, Command::CurrentParameters, [this] {
    // The info appears under the Info menu's title, mapped from menu bar coordinates to screen
    // coordinates; without a menu action it takes the window's origin.
    ShowCurrentParameters(mapToGlobal(QPoint(infoMenu_->menuAction() ? menuBar()->actionGeometry(infoMenu_->menuAction()).bottomLeft() : QPoint())));
  });
  AddCommand(infoMenu_, Command::About, [this] { ShowAbout(); });
  AddCommand(infoMenu_, Command::AudioInputInfo, [this] { ShowAudioInputInfo(); });
}

void TRVProMaster::BuildLayoutMenu() {
  layoutMenu_ = menuBar()->addMenu(QString());
  auto* layouts = new QActionGroup(this);
  sunnyAct_ = AddCommand(layoutMenu_, Command::LayoutSunny, [this] { SetLayout(draw::kLayoutSunny); });
  darkAct_ = AddCommand(layoutMenu_, Command::LayoutDark, [this] { SetLayout(draw::kLayoutDark); });
  for (QAction* a : {sunnyAct_, darkAct_}) {
    a->setCheckable(true);
    layouts->addAction(a);
  }
  layoutMenu_->addSeparator();
  // triggered passes the new checked state, so F11 and the menu entry both switch between full
  // screen and normal.
  maximiseAct_ = AddCommand(layoutMenu_, Command::FullSize, [this](bool on) { SetFullScreen(on); });
  maximiseAct_->setCheckable(true);
  maximiseAct_->setShortcut(QKeySequence(Qt::Key_F11));
  hideMenuAct_ = AddCommand(layoutMenu_, Command::HideMenu, [this] { SetMenuHidden(true); });
  boldAct_ = AddCommand(layoutMenu_, Command::BoldLabels, [this](bool on) { SetBoldValues(on); });
  boldAct_->setCheckable(true);
  // The checkmark starts from the stored setting; SetBoldValues stores every later change.
  boldAct_->setChecked(settings_.get(key::BoldLabel));
}

void TRVProMaster::ChooseAudioFile() {
  // An empty path means the dialog was cancelled, and the current input stays as it is.
  const QString f = QFileDialog::getOpenFileName(this, T(tid::kFile), folders_.userPfad, T(tid::kAudioFileFilter));
  if (!f.isEmpty()) OpenAudioFile(f);
}

// The protocol of the last measurement: with the print settings, or directly on the stored printer.
void TRVProMaster::PrintLastProtocol(bool askSettings) {
  // The controller's file name is the last measurement's protocol. An empty name or a file that is
  // gone counts as no last protocol.
  const QString last = controller_->fileName();
  const bool exists = !last.isEmpty() && QFileInfo::exists(last);
  // With no last protocol the direct print does nothing, and the print with settings lets the user
  // pick a stored protocol instead.
  if (exists)
    PrintIt(last, askSettings);
  else if (askSettings)
    printStoredProtocol();  // no last measurement: a file is chosen first
}

void TRVProMaster::ChooseRestoreFolder() {
  // Cancelling the folder choice returns before any restore dialog is built.
  const QString folder = QFileDialog::getExistingDirectory(this, T(tid::kRestoreMenuEntry), folders_.basisPfad);
  if (folder.isEmpty()) return;
  // Opening and closing the dialog move the open-dialog count, which the command table uses to
  // disable entries while the dialog runs.
  dialogOpened();
  TRestoreDialog dialog(questions_, folders_, folder, this);
  dialog.exec();
  dialogClosed();
}

// A borderless full screen for a second monitor at front of house.
void TRVProMaster::SetFullScreen(bool on) {
  // showNormal also leaves a maximised state, so switching off always comes back to the normal
  // window size.
  if (on)
    showFullScreen();
  else
    showNormal();
}

void TRVProMaster::SetBoldValues(bool on) {
  // Stored first so the choice survives a restart, then applied to both value panels.
  settings_.set(key::BoldLabel, on);
  top_->SetBoldValues(on);
  mid_->SetBoldValues(on);
}

void TRVProMaster::BuildKeys() {
  // Window-wide keys; they work with the menu bar hidden too.
  auto key = [this](QKeySequence seq, auto&& slot) {
    auto* s = new QShortcut(seq, this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, slot);
  };
  // The M key also brings back a hidden menu bar, which no menu entry could do while the bar is
  // hidden.
  key(QKeySequence(Qt::Key_M), [this] { SetMenuHidden(!menuHidden_); });
  key(QKeySequence(Qt::Key_Space), [this] {
    // Space resets the RMS peaks only while a loudest-place search runs; at other times it does
    // nothing.
    if (search_) ResetRmsPeaks();
  });
  // Ctrl+D and Ctrl+E switch the language without the menu.
  key(QKeySequence(Qt::CTRL | Qt::Key_D), [this] { SetLanguage(texts::kGerman); });
  key(QKeySequence(Qt::CTRL | Qt::Key_E), [this] { SetLanguage(texts::kEnglish); });
}

void TRVProMaster::RetranslateCommands() {
  // set skips commands that have no action, such as the immission texts, whose slot stays null.
  auto set = [this](Command c, int id) {
    if (QAction* a = commandAction(c)) a->setText(T(id));
  };
  fileMenu_->setTitle(T(tid::kFile));
  // This entry's text is the file menu's title followed by "...".
  openAudioAct_->setText(T(tid::kFile) + QStringLiteral("..."));
  set(Command::Exit, tid::kExit);
  settingsMenu_->setTitle(T(tid::kSettingsMenu));
  set(Command::BasicSetup, tid::kBasicSetup);
  set(Command::AudioConfiguration, tid::kAudioSetupMenu);
  set(Command::Calibrate, tid::kCalibrateMenu);
  set(Command::FunctionCheck, tid::kCheckBeforeMeasurement);
  set(Command::CalibrationLog, tid::kCalLogListCaption);
  set(Command::SearchMic, tid::kSearchLoudestMic);
  set(Command::SearchRef, tid::kSearchLoudestRef);
  set(Command::CorrectionWizard, tid::kGetCorrectionData);
  set(Command::EditUserPreset, tid::kEditUserPreset);
  set(Command::Options, tid::kOptionsMenu);
  languageMenu_->setTitle(T(tid::kLanguage));
  set(Command::LanguageGerman, tid::kLanguageGerman);
  set(Command::LanguageEnglish, tid::kLanguageEnglish);
  // The checkmarks are read from the current language on every pass, so they match it even after a
  // switch by key.
  germanAct_->setChecked(texts::CurrentLangId() == texts::kGerman);
  englishAct_->setChecked(texts::CurrentLangId() == texts::kEnglish);
  set(Command::ResetAll, tid::kResetAllTitle);
  textsMenu_->setTitle(T(tid::kTextsMenu));
  set(Command::DataEntry, tid::kEnterData);
  set(Command::EditNotes, tid::kEditNotesMenu);
  set(Command::SubstituteText, tid::kSubstitutePlace);
  // The immission entries are made again so that their texts come in the new language.
  RebuildImmissionItems();
  measureMenu_->setTitle(T(tid::kMeasureMenu));
  set(Command::SelectRegulation, tid::kSelectPreset);
  // The start with the active preset names it.
  const control::ActivePreset& p = controller_->activePreset();
  // The start entry names the active preset: with a German preset name "X" in German it reads
  // "start text (X)". An empty name falls back to p.vor, and if that is empty too the text stands
  // alone.
  QString name = texts::CurrentLangId() == texts::kGerman ? p.InfoD : p.InfoE;
  if (name.isEmpty()) name = p.vor;
  startAct_->setText(name.isEmpty() ? T(tid::kStartMeasurement)
                                    : T(tid::kStartMeasurement) + QStringLiteral(" (") + name + QStringLiteral(")"));
  set(Command::StartDin, tid::kStartMeasurementDin);
  set(Command::Stop, tid::kEndMeasurement);
  protocolMenu_->setTitle(T(tid::kReportMenu));
  set(Command::ShowProtocol, tid::kShowReport);
  set(Command::PrintStoredProtocol, tid::kPrintStoredReport);
  set(Command::PrintLastProtocol, tid::kPrintLastReport);
  // The direct-print entry builds its text there from translated texts, so it needs this pass
  // after a language change.
  RefreshLastProtocolEntries();
  set(Command::CsvExport, tid::kExportCsv);
  set(Command::RestoreMeasurement, tid::kRestoreMenuEntry);
  infoMenu_->setTitle(T(tid::kInfoMenu));
  set(Command::CurrentParameters, tid::kCurrentParameters);
  set(Command::About, tid::kProgramName);
  set(Command::AudioInputInfo, tid::kAudioInputInfo);
  layoutMenu_->setTitle(T(tid::kLayoutMenu));
  set(Command::LayoutSunny, tid::kDay);
  set(Command::LayoutDark, tid::kNight);
  // The layout checkmarks follow the layout in force, whichever way it was set.
  sunnyAct_->setChecked(draw::DisplayLayout() == draw::kLayoutSunny);
  darkAct_->setChecked(draw::DisplayLayout() == draw::kLayoutDark);
  set(Command::FullSize, tid::kMaximise);
  set(Command::HideMenu, tid::kHideMenu);
  set(Command::BoldLabels, tid::kBoldValues);
  set(Command::ResetVuPeak, tid::kResetVuPeak);
}

// measuringNow lets a caller pass the measuring state before the controller reports it; without it
// the controller decides, and without a controller nothing counts as measuring.
CommandContext TRVProMaster::commandContext(std::optional<bool> measuringNow) const {
  CommandContext c;
  c.measuring = measuringNow.value_or(controller_ && controller_->GetMessungLaeuft());
  c.search = search_;
  // The reference search counts only while a search runs, so a stale searchRef_ has no effect
  // after the search ends.
  c.searchRef = search_ && searchRef_;
  c.dialogOpen = dialogsOpen_ > 0;
  // The reference-mic flag is true only for InputAssign value 3.
  c.referenceMic = settings_.get(key::InputAssign) == 3;
  c.substituteShown = controller_ && controller_->defaultRecord().GetKorrArt() != 2;
  // The peak-hold flag holds only while the RLZ setting is exactly 0.0.
  c.peakHoldShown = settings_.get(key::RLZ) == 0.0;
  c.calLogEntries = calLog_ && calLog_->NumEntries() > 0;
  return c;
}

void TRVProMaster::RefreshCommands(std::optional<bool> measuringNow) {
  // Before the menus exist there is nothing to update.
  if (!settingsMenu_) return;
  const CommandContext ctx = commandContext(measuringNow);
  // Every command gets its visibility and enabled state from StateOf; null slots skip the action
  // update.
  for (int i = 0; i < kCommandCount; ++i) {
    const CommandState s = StateOf(Command(i), ctx);
    if (QAction* a = commands_[std::size_t(i)]) {
      a->setVisible(s.visible);
      a->setEnabled(s.enabled);
    }
    // The state computed for the immission command goes to every dynamic immission entry.
    if (Command(i) == Command::ImmissionTexts)
      for (QAction* a : immissionActs_) {
        a->setVisible(s.visible);
        a->setEnabled(s.enabled);
      }
  }
  // These two calls use the actions without checking them; they exist once BuildSettingsMenu has
  // run, which the early return above ensures. The mic entry is checked only for a search without
  // reference.
  commandAction(Command::SearchMic)->setChecked(ctx.search && !ctx.searchRef);
  commandAction(Command::SearchRef)->setChecked(ctx.searchRef);
  // Runs after the table pass because it narrows the two print entries further by file existence.
  RefreshLastProtocolEntries();
}

QList<QAction*> TRVProMaster::immissionActions() const { return immissionActs_; }

void TRVProMaster::RefreshLastProtocolEntries() {
  QAction* last = commandAction(Command::PrintLastProtocol);
  QAction* direct = commandAction(Command::DirectPrintLast);
  if (!last || !direct || !controller_) return;
  const QString file = controller_->fileName();
  // Beside the table's rules (a dialog open, ...), the file must exist and no measurement run.
  const bool allowed = StateOf(Command::PrintLastProtocol, commandContext(std::nullopt)).enabled;
  const bool exists = allowed && !file.isEmpty() && QFileInfo::exists(file);
  const QString hint = exists ? file : T(tid::kNoFileAssigned);
  // Even with an existing file, printing is offered only while no measurement runs.
  last->setEnabled(exists && !measuring());
  last->setStatusTip(hint);
  last->setToolTip(hint);
  // The direct entry names the printer it prints on and is offered only with complete print settings.
  const bool complete = PrintSettingsComplete();
  // The direct entry shows the printer name in brackets; with incomplete settings the brackets
  // would be empty, but the entry is hidden then.
  direct->setText(T(tid::kDirectPrintLast) + QStringLiteral(" (") + (complete ? PrinterName() : QString()) +
                  QStringLiteral(")"));
  direct->setVisible(complete);
  direct->setEnabled(exists && !measuring());
  direct->setStatusTip(hint);
  direct->setToolTip(hint);
}

void TRVProMaster::RebuildImmissionItems() {
  if (!textsMenu_ || !immissionAnchor_) return;
  // Deleting the old actions also takes them out of the menu before the new ones are made.
  qDeleteAll(immissionActs_);
  immissionActs_.clear();
  const record::TDaten& d = controller_->defaultRecord();
  // The correction times of the A, C and Z weightings decide, through ImmissionItems, which
  // entries are made and with which suffix and filter mask.
  const std::array<double, 3> times = {d.GetKorrTime(record::kFilterA), d.GetKorrTime(record::kFilterC),
                                       d.GetKorrTime(record::kFilterZ)};
  for (const ImmissionItem& item : ImmissionItems(times)) {
    auto* a = new QAction(T(tid::kImmissionDescription) + item.suffix, textsMenu_);
    const int mask = item.filterMask;
    // The mask is captured by value, so each entry edits its own weightings; the editor opens at
    // the cursor.
    connect(a, &QAction::triggered, this, [this, mask] { editImmissionTexts(mask, QCursor::pos()); });
    // Each entry goes just before the substitute entry, so the entries keep the order
    // ImmissionItems gives them.
    textsMenu_->insertAction(immissionAnchor_, a);
    immissionActs_ << a;
  }
  RefreshCommands();
}

void TRVProMaster::dialogOpened() {
  // Nested dialogs add up; the count is above zero while any of them is open.
  ++dialogsOpen_;
  RefreshCommands();
}

void TRVProMaster::dialogClosed() {
  // Clamped at zero so a close without an open cannot leave the count negative.
  dialogsOpen_ = std::max(0, dialogsOpen_ - 1);
  RefreshCommands();
}

bool TRVProMaster::ResetAll() {
  // Nothing is reset while a measurement runs; the false result means nothing was changed.
  if (measuring()) return false;
  const QString text = T(tid::kResetAllText) + QStringLiteral("\n\n") + T(tid::kResetAllQuestion);
  // Only the right button, labelled reset, goes on; the left cancel button and any other answer
  // keep the settings.
  if (ShowMessage(text, tid::kResetAllTitle, tid::kCancel, this, tid::kReset) != kMsgRight) return false;
  SetLoudestPlaceSearch(false);
  // The settings are reset in memory even when they could not be written; written records only
  // whether saving succeeded.
  const bool written = control::ResetAllSettings(settings_);
  // The measurement locations were found with the old set-up; the default record starts afresh with
  // the active preset.
  QFile::remove(control::LocationStorePath(folders_.basisPfad));
  controller_->defaultRecord().InitValues();
  controller_->ApplyActivePreset();
  // The bold choice is read back after the reset and applied to the checkmark and both panels.
  const bool bold = settings_.get(key::BoldLabel);
  boldAct_->setChecked(bold);
  top_->SetBoldValues(bold);
  mid_->SetBoldValues(bold);
  ApplyGraphSettings();
  // A failed write is reported with the settings file's name, so the user can see which file could
  // not be saved.
  if (!written)
    ShowMessage(T(tid::kSettingsNotSaved) + QStringLiteral("\n") + settings_.fileName(), tid::kResetAllTitle, 0, this,
                tid::kOk);
  RefreshCommands();
  RefreshDisplays();
  RefreshInfoPanels();
  RefreshGraph();
  // True only when the reset settings were also saved.
  return written;
}

void TRVProMaster::ChoosePreset(int id) {
  // The handler's current preset is set first and then read back through kCurrentId, so the
  // controller gets the same preset the handler now holds.
  presets_->SetCurrent(id);
  controller_->setActivePreset(presets_->GetPreset(record::TRVPresetHandler::kCurrentId));
  controller_->ApplyActivePreset();
  // The choice is written to disk at once, so a crash does not lose it.
  settings_.set(key::LastPresetId, id);
  settings_.sync();
  // The start entry's text names the active preset, so it must be rebuilt after a change.
  RetranslateCommands();
  RefreshDisplays();
  RefreshInfoPanels();
  RefreshGraph();
}

void TRVProMaster::SelectRegulation(const std::function<void(TSelectMV&)>& prepare) {
  if (measuring()) return;
  TSelectMV dialog(*presets_, questions_, clock_.nowLocal(), this);
  // The entry of the active preset's display name; the user's own definition is listed under a name
  // of the list's own and is found by its id.
  const control::ActivePreset& active = controller_->activePreset();
  // When the user's own preset was the last choice and the list finds it by id, that entry is
  // selected; otherwise the active preset is looked up by its display name in the current
  // language.
  if (!(settings_.get(key::LastPresetId) == record::TRVPresetHandler::kUserId &&
        dialog.SetCurrentPresetById(record::TRVPresetHandler::kUserId)))
    dialog.SetCurrentPresetByName(texts::CurrentLangId() == texts::kGerman ? active.InfoD : active.InfoE);
  if (prepare) prepare(dialog);
  dialogOpened();
  // An id of -1 means nothing was chosen, which counts like a cancel.
  const bool chosen = dialog.exec() == QDialog::Accepted && dialog.GetPresetId() != -1;
  dialogClosed();
  if (chosen) ChoosePreset(dialog.GetPresetId());
}

bool TRVProMaster::OpenMeasurementOptions(const std::function<void(TOptionenMessung&)>& prepare) {
  if (measuring()) return false;
  TOptionenMessung dialog(*presets_, settings_, controller_->defaultRecord(), this);
  if (prepare) prepare(dialog);
  dialogOpened();
  const bool ok = dialog.exec() == QDialog::Accepted;
  dialogClosed();
  if (!ok) return false;
  // The user's definition becomes the one measured with.
  ChoosePreset(record::TRVPresetHandler::kUserId);
  // The record's values changed in the dialog are kept with the default record.
  controller_->saveDefaultRecord();
  return true;
}

void TRVProMaster::ExplainNotReady() {
  // No hint while measuring or searching; these states explain themselves.
  if (measuring() || search_) return;
  control::ReadinessInputs in;
  control::fillReadinessFromRecord(in, controller_->defaultRecord(), controller_->activePreset());
  control::fillReadinessFromSettings(in, settings_);
  // The input counts as running with a replayed file or live audio, and the reference input counts
  // the same as the main input.
  in.inputRuns = source_ != nullptr || liveAudio();
  in.refInputRuns = in.inputRuns;
  in.now = clock_.nowLocal();
  // A replayed file stands for an input whose set-up is given with it.
  if (source_) return;
  const control::Readiness r = control::evaluateReadiness(in, 0, texts::CurrentLangId());
  // A start that is allowed needs no hint.
  if (r.allowsStart()) return;
  int textId = 0, buttonId = 0;
  // Each missing step maps to a text and a button naming the remedy; any other status shows no
  // info.
  switch (r.StatusID) {
    case control::kAudioStopped: textId = tid::kInvalidAudioSetting; buttonId = tid::kAudioSettingsButton; break;
    case control::kNeedCorrection:
    case control::kNeedCorrectionAndCal: textId = tid::kCorrectionMissing; buttonId = tid::kGetCorrectionButton; break;
    case control::kNeedCalibration: textId = tid::kNoCalibrationForSetting; buttonId = tid::kCalibrationButton; break;
    default: return;
  }
  InfoRequest q;
  // The hint appears under the Measure menu's title in screen coordinates.
  q.at = mapToGlobal(menuBar()->actionGeometry(measureMenu_->menuAction()).bottomLeft());
  q.placement = 0;
  q.title = r.StatusHint;
  q.text = T(textId);
  q.leftCaption = T(tid::kClose);
  q.leftArg = 0;
  q.rightCaption = T(buttonId);
  // The right button carries its own text id as argument; the left close button carries 0.
  q.rightArg = buttonId;
  q.timeoutMs = kInfoTimeoutMs;
  infoSlot_ = -1;
  // readyInfo_ keeps the status the shown hint was made for, and infoSlot_ is set to -1 for it.
  readyInfo_ = r.StatusID;
  info_->ShowInfo(q);
}

void TRVProMaster::ShowCurrentParameters(QPoint at) {
  InfoRequest q;
  q.at = at;
  q.placement = 0;
  q.title = T(tid::kCurrentParametersTitle);
  q.text = CurrentParametersText();
  // Only the right button is given a caption; the left caption stays empty.
  q.rightCaption = T(tid::kClose);
  q.timeoutMs = kInfoTimeoutMs;
  infoSlot_ = -1;
  info_->ShowInfo(q);
}

// The wave input a calibration was made with. The channel switch set means the first (left) input;
// a replayed file has no inputs to choose from (its first channel is measured), so only its name shows.
static QString WaveCalibrationInput(const QString& device, bool firstChannel, int lang) {
  // A file name in either language's file prefix is returned unchanged, so a calibration made
  // under the other language is still shown as a file.
  for (int l : {texts::kGerman, texts::kEnglish})
    if (device.startsWith(texts::MainText(tid::kFilePrefix, l))) return device;
  // Otherwise the input side comes from the channel switch, in the current language.
  return device + texts::MainText(firstChannel ? tid::kLeftInputSuffix : tid::kRightInputSuffix, lang);
}

QString TRVProMaster::CurrentParametersText() const {
  const int lang = texts::CurrentLangId();
  const record::TDaten& d = controller_->defaultRecord();
  const control::ActivePreset& p = controller_->activePreset();
  // Numbers follow the current language's locale: 85.5 shows as "85,5 dB" in German and "85.5 dB"
  // in English.
  const QLocale loc(lang == texts::kGerman ? QLocale::German : QLocale::English);
  auto dB = [&](double v, int decimals) { return loc.toString(v, 'f', decimals) + QStringLiteral(" dB"); };
  auto when = [&](engine::TDateTime t) { return control::shortDateTime(t, lang); };
  QStringList l;
  // On battery, the warning and the request to connect power come first, followed by a blank line.
  if (powerGuard_->isAkku()) l << T(tid::kOnBattery) << T(tid::kConnectPower) << QString();
  QString name = lang == texts::kGerman ? p.InfoD : p.InfoE;
  if (name.isEmpty()) name = p.vor;
  l << T(tid::kPresets) + QStringLiteral(": ") + name;
  // The labels pair with the preset's three measurement slots by index: slot 0 with the LEQ label,
  // 1 with the LEQK label, 2 with the peak label.
  const QString labels[3] = {d.GetLEQLabel(lang), d.GetLEQKLabel(lang), d.GetPeakLabel(lang)};
  for (int q = 0; q < 3; ++q) {
    const record::TPresetMessung& m = p.messungen[std::size_t(q)];
    // Only binding measurements are listed, each with its upper limit and warning threshold to one
    // decimal.
    if (m.Status != record::PresetStatus::Binding) continue;
    l << QString() << labels[q];
    l << T(tid::kUpperLimit) + dB(m.Rot, 1);
    l << T(tid::kWarningThreshold) + dB(m.Gelb, 1);
    // A correction value shows only when that filter's correction has a time set, and it shows
    // with two decimals.
    if (d.GetKorrTime(m.Filter) > 0) l << T(tid::kCorrectionPeak) + dB(d.GetKorrVal(m.Filter), 2);
  }
  l << QString();
  if (d.GetCalTime() > 0) {
    l << T(tid::kLastCalibration) + when(d.GetCalTime());
    QString device;
    // The calibration input follows KalIOMode: 1 takes the stored ASIO input name plus its suffix,
    // 2 the CoreAudio text, and any other value the wave input.
    switch (settings_.get(key::KalIOMode)) {
      case 1: device = settings_.get(key::KalAsioIn) + T(tid::kAsioSuffix); break;
      case 2: device = T(tid::kCoreAudio); break;
      default: device = WaveCalibrationInput(settings_.get(key::KalIODev), settings_.get(key::KalC1), lang);
    }
    l << T(tid::kCalibratedWith) + device;
  } else {
    l << T(tid::kNoValidCalibrationYet);
  }
  // The reference microphone's calibration shows only when its date is above 1.
  if (d.GetVMicCalDate() > 1) l << T(tid::kReferenceMicCalibration) + when(d.GetVMicCalDate());
  // Bit 1 of the copy mode marks a copied calibration, and bit 2 a copied correction further down.
  if (d.GetCopyMode() & 1) l << T(tid::kCopiedFrom) + d.GetCopyKalFrom() + QStringLiteral(")");
  // The corrections of the weightings the preset uses.
  bool uses[3] = {false, false, false};
  const auto& filters = record::kWeightFilters;
  for (const record::TPresetMessung& m : p.messungen)
    if (m.Status != record::PresetStatus::NotEvaluated) uses[record::WeightingIndex(m.Filter)] = true;
  bool anyCorrection = false;
  const char* names[3] = {" A: ", " C: ", " Z: "};
  for (int f = 0; f < 3; ++f) {
    // Unused weightings and correction times of 1 or less are left out; when none remains, the
    // closing "no corrections yet" line shows.
    if (!uses[f] || d.GetKorrTime(filters[f]) <= 1) continue;
    l << T(tid::kCorrectionDetermination) + QLatin1String(names[f]) + when(d.GetKorrTime(filters[f]));
    anyCorrection = true;
  }
  if (d.GetCopyMode() & 2) l << T(tid::kCopiedFrom) + d.GetCopyKorFrom() + QStringLiteral(")");
  if (!anyCorrection) l << QString() << T(tid::kNoCorrectionsYet);
  // The recording block appears only when audio recording is on, with its three times in seconds.
  if (settings_.get(key::recRecordP)) {
    l << QString() << T(tid::kAudioRecordingHeading);
    l << T(tid::kPreRecording) + QStringLiteral(": %1 s").arg(settings_.get(key::recVor));
    l << T(tid::kPostRecording) + QStringLiteral(": %1 s").arg(settings_.get(key::recNach));
    l << T(tid::kMaxRecordingLength) + QStringLiteral(": %1 s").arg(settings_.get(key::recMax));
  }
  return l.join(QLatin1Char('\n'));
}

void TRVProMaster::ShowAudioInputInfo() {
  InfoRequest q;
  q.at = mapToGlobal(rect().center());
  q.title = T(tid::kAudioInputInfo);
  // A replayed file comes first, then a live device; with neither, the text says no device is
  // open.
  if (source_)
    q.text = T(tid::kFilePrefix) + sourceName_;
  else if (liveAudio())
    q.text = station_->audio()->deviceName();
  else
    q.text = T(tid::kNoAudioDeviceOpen);
  q.rightCaption = T(tid::kClose);
  q.timeoutMs = kInfoTimeoutMs;
  infoSlot_ = -1;
  info_->ShowInfo(q);
}

void TRVProMaster::ShowAbout() {
  QString text = T(tid::kProgramName);
  // The version is added only when the application has one set; the Qt runtime version is always
  // appended.
  if (!QCoreApplication::applicationVersion().isEmpty()) text += QStringLiteral(" ") + QCoreApplication::applicationVersion();
  text += QStringLiteral("\nQt ") + QString::fromLatin1(qVersion());
  ShowMessage(text, tid::kProgramName, 0, this, tid::kOk);
}

bool TRVProMaster::OpenBasicSetup(const std::function<void(TGrundeinstellung&)>& prepare) {
  // Refused while measuring; the false result is the same as a cancel.
  if (measuring()) return false;
  TGrundeinstellung dialog(settings_, this);
  if (prepare) prepare(dialog);
  dialogOpened();
  const bool ok = dialog.exec() == QDialog::Accepted;
  dialogClosed();
  // The microphone configuration decides whether the reference entries are offered.
  if (ok) RefreshCommands();
  return ok;
}

bool TRVProMaster::OpenAudioConfiguration(const std::function<void(TIOSelect&)>& prepare) {
  // The audio set-up cannot change during a measurement; the user is told why.
  if (measuring()) {
    ShowMessage(tid::kNoAudioChangeWhileMeasuring, tid::kIoSelectCaption, tid::kOk, this);
    return false;
  }
  // One user of a device at a time: the window's own input takes the place of the running one.
  const bool wasLive = liveAudio();
  // The running input is closed before the dialog opens, so the dialog can open the device itself.
  station_->closeAudio();
  bool ok = false;
  {
    // The backends live only in this block and are gone before StartLiveAudio opens the input
    // again.
    const audio::SystemBackends backends = audio::createSystemBackends();
    TIOSelect dialog(settings_, backends.view(), this);
    if (prepare) prepare(dialog);
    dialogOpened();
    ok = dialog.exec() == QDialog::Accepted;
    dialogClosed();
  }
  // A confirmed device replaces a replayed file as the input.
  if (ok && source_) {
    source_.reset();
    feedTimer_.stop();
    sourceName_.clear();
  }
  // Live audio starts again when the dialog was confirmed or was running before; after a cancel
  // with no live input before, the input stays closed.
  if (ok || wasLive) StartLiveAudio();
  RefreshCommands();
  RefreshInfoPanels();
  return ok;
}

void TRVProMaster::OpenOptions(int page, const std::function<void(TrvpOptionen&)>& prepare) {
  if (measuring()) return;
  TrvpOptionen dialog(settings_, this);
  // The check of the time server asks the host entered, only when the user clicks it.
  std::function<std::int64_t(const QString&)> checkHost;
  // Without a network time object no host check is offered.
  if (netTime_) checkHost = [this](const QString& host) { return netTime_->CheckTsHost(host); };
  for (OptionsPage* p : MakeProgramPages(controller_->defaultRecord(), folders_.userPfad, checkHost)) dialog.addPage(p);
  // The pages of the outputs sit beside their outputs; they take their places among the others.
  dialog.addPage(new TOptionsWebPage(&dialog), TrvpOptionen::kCommunication);
  dialog.addPage(makeDmxOptionsPage(&dialog), TrvpOptionen::kDmx);
  // A page of zero or more opens that page; a negative one opens the page left last time.
  dialog.SetPage(page >= 0 ? page : lastOptionsPage_);
  if (prepare) prepare(dialog);
  dialogOpened();
  const bool ok = dialog.exec() == QDialog::Accepted;
  dialogClosed();
  // The last page is remembered even when the dialog is cancelled.
  lastOptionsPage_ = dialog.currentPage();
  if (!ok) return;
  // The outputs and the parts of the window that depend on the options take them up; the record's
  // options (value interval, corrections) are kept with the default record.
  controller_->readSettings();
  controller_->saveDefaultRecord();
  if (netTime_) netTime_->SetHost(settings_.get(key::tsHost));
  restartArtNet();
  restartWebServer();
  RefreshCommands();
  RefreshDisplays();
  RefreshInfoPanels();
  RefreshGraph();
}

// One message for commands not offered in this build of the window.
void TRVProMaster::ShowNotAvailable() { ShowMessage(tid::kNotAvailable, tid::kProgramName, 0, this, tid::kOk); }

}  // namespace ui
