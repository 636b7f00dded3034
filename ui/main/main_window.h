#pragma once
// TRVProMaster: the desktop program's main window. It builds the measurement station, which owns the
// measurement controller, the level store, the calculator and the level meter on their threads, the
// power guard and the capture device; the window keeps views into it, handles the posted codes on the
// main thread, replays an audio file as the input when asked, and shows the measurement on its panels.
// What the displays show is decided by DisplayPresenter (display_presenter.h), which commands can be
// used by the table in main_commands.h. Its members are spread by subject over main_window_*.cpp.

#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <optional>
#include <vector>

#include "calibration/calibration_wizard.h"
#include "control/controller.h"
#include "control/folders.h"
#include "correction/korr_location.h"
#include "correction/korr_wizard.h"
#include "control/lifecycle.h"
#include "control/outputs.h"
#include "control/power_guard.h"
#include "control/settings.h"
#include "control/station.h"
#include "engine/calcer.h"
#include "engine/input_ring.h"
#include "engine/message_sink.h"
#include "engine/sound_file.h"
#include "engine/vuthread.h"
#include "engine/wertcreate.h"
#include "net/net_time.h"
#include "net/web_server.h"
#include "net/update_time.h"
#include "record/cal_log.h"
#include "record/daten_types.h"
#include "report/protocol_texts.h"
#include "ui/kit/desktop_questions.h"
#include "ui/main/main_commands.h"
#include "ui/main/main_info.h"
#include "ui/main/queued_sink.h"

class QAction;
class QPrinter;
class QMenu;
class QSessionManager;

namespace audio {
class AudioIO;
}
namespace control {
class ArtNetLink;
struct CalCommand;
}  // namespace control

namespace draw {
class TLeqGrafik;
}

namespace ui {

class TDisplayPanel;
class TPeakDisplay;
class TVuMeter;
class TClockBar;
class TStatusBar;
class TGraphPanel;
class TGraphSlider;
class TRegulationPanel;
class TIconBar;
class TBlockTable;
class TEventPanel;
class TinfoWindow;
class TLogoPanel;
class TTrayWarning;
class TTestNoisePanel;
struct TMainInfo;
class TKalibrierung;
class TEndOfMeasurement;
class THinweise;
class TProtokoll;
class TfPrint;
class TrvpOptionen;
class TGrundeinstellung;
class TIOSelect;
class TSelectMV;
class TOptionenMessung;
class TiLevel;

class TRVProMaster : public QMainWindow {
  Q_OBJECT
 public:
  struct Options {
    QString inputFile;  // audio file replayed as the capture source
    // The files named on the command line: a measurement (.rvm) is shown after the start-up, a
    // preset (.rvo) is remembered.
    QStringList arguments;
    // The previous program generation's settings, offered for take-over when ours are empty.
    QSettings* previousSettings = nullptr;
    // Stand in for a calibration and correction values already determined (e.g. to replay a recording
    // whose full scale is known): the level at full scale in dB, and the A, C, Z correction values.
    std::optional<double> calibration;
    std::optional<std::array<double, 3>> corrections;
  };
  TRVProMaster(control::Settings& settings, const control::Folders& folders, const Options& options);
  ~TRVProMaster() override;

  // The start-up continuation, once the window is shown: the restore window for a measurement that
  // did not end, the correction question, the audio configuration when no input runs, the validation
  // of the calibration, the power-supply check, then AutoStart or the measurement file of the command
  // line, and the calibration reminder.
  void ContinueStartUp();
  const control::StartupResult& startup() const { return startup_; }
  // The audio configuration window, offered at start-up when no audio input runs; answers whether a
  // device was chosen, and a chosen device runs when it answers. Empty: the program goes on without an
  // input.
  std::function<bool()> openAudioConfiguration;

  // With the built-in DIN 15905-5 preset, or with the active preset; `automatic` for AutoStart.
  bool StartMeasurement(bool dinPreset = true, bool automatic = false);
  void StopMeasurement();
  bool OpenAudioFile(const QString& path);
  bool OpenMeasurementFile(const QString& path);
  void SetLanguage(int langId);
  void SetLayout(int layout);
  control::MeasurementController& controller() { return *controller_; }
  bool measuring() const { return controller_ && controller_->GetMessungLaeuft(); }
  QString StatusText(int i) const;
  const TDisplayPanel* topPanel() const { return top_; }
  QString startActionText() const;
  // The search for the loudest place the audience can reach: the displays show the slow RMS levels
  // with their held peaks, and the peak display carries the test-noise controls. Refused while a
  // measurement runs.
  bool SetLoudestPlaceSearch(bool on);
  bool loudestPlaceSearch() const { return search_; }
  TTestNoisePanel* noisePanel() const { return noise_; }
  TDisplayPanel* middlePanel() const { return mid_; }
  // The menu bar hidden gives its place to the icon bar.
  void SetMenuHidden(bool hidden);
  bool menuHidden() const { return menuHidden_; }
  TIconBar* iconBar() const { return iconBar_; }
  TEventPanel* eventPanel() const { return events_; }
  TBlockTable* blockTable() const { return blocks_; }
  TinfoWindow* infoWindow() const { return info_; }
  TStatusBar* statusBar() const { return status_; }
  TTrayWarning* trayWarning() const { return tray_; }

  // --- Art-Net / DMX traffic light ---
  // Starts the output from the settings when DMX_USE is on, else stops it (at start-up and after the
  // program options close).
  void restartArtNet();
  control::ArtNetLink* artNet() const { return outputs_ ? outputs_->artNet() : nullptr; }
  // The DMX page for the program options (disabled when there is no DMX output object).
  class OptionsPage* makeDmxOptionsPage(QWidget* parent);

 private:
  // The outputs to the venue (Art-Net, web display), made at the first use.
  control::Outputs& outputs();
  std::unique_ptr<control::Outputs> outputs_;

 public:
  // Web display: (re)starts the server from the settings (enabled addresses, port, TLS), or stops it
  // when no address is enabled; a server that will not start is reported and its addresses are
  // switched off. The calibration and correction windows connect their remote control in webLink()
  // before the next restart.
  void restartWebServer();
  net::WebLink& webLink() { return webLink_; }
  const net::WebDisplayServer* webServer() const { return outputs_ ? outputs_->webServer() : nullptr; }
  const net::WebDisplayState& webDisplay() const;
  // The commands of the menus, keys and tray (main_window_commands.cpp).
  QAction* commandAction(Command c) const { return commands_[std::size_t(c)]; }
  // The immission-place entries of the texts menu as they are now.
  QList<QAction*> immissionActions() const;
  // The entries for the protocol of the last measurement as its file and the print settings are now.
  void RefreshLastProtocolEntries();
  // The window's own dialogs and wizards say when they open and close: while one is open, the
  // commands that would open another or change the set-up are disabled.
  void dialogOpened();
  void dialogClosed();
  int dialogsOpen() const { return dialogsOpen_; }
  // Asks and, when confirmed, returns every set-up value to its default.
  bool ResetAll();
  // The level meter's 50 ms step at the monotonic time `nowMs`: reads the meter and watches whether
  // the input still delivers; a stopped input blanks the meter and the level displays.
  void NoteInput(std::int64_t nowMs);
  bool inputAlive() const { return inputWatch_.alive(); }
  // The current settings in an info window at `at`; its text.
  void ShowCurrentParameters(QPoint at);
  QString CurrentParametersText() const;
  // The regulation selection: the chosen preset becomes the active one.
  // The regulation choice; `prepare` sees the dialog before it shows (tests answer it from there).
  void SelectRegulation(const std::function<void(TSelectMV&)>& prepare = {});
  // The measurement options for the user's own definition; true when it was taken with OK.
  bool OpenMeasurementOptions(const std::function<void(TOptionenMessung&)>& prepare = {});
  // The headroom warning before a start: the limiter description, or nothing when the start stops
  // (cancelled, or a calibration asked for, which then opens). `headroomPrepare` sees the dialog
  // before it shows.
  std::optional<QString> headroomAnswer(const record::HeadroomQuestion& q);
  std::function<void(TiLevel&)> headroomPrepare;
  // Applies the preset `id` of the preset handler as the active one.
  void ChoosePreset(int id);
  const record::TRVPresetHandler& presets() const { return *presets_; }
  // The basic setup; `prepare` as for the options. True when it was confirmed.
  bool OpenBasicSetup(const std::function<void(TGrundeinstellung&)>& prepare = {});
  // The program options at `page` (-1: the page used last). `prepare` runs on the dialog before it
  // shows (tests answer it from there).
  void OpenOptions(int page = -1, const std::function<void(TrvpOptionen&)>& prepare = {});
  // The audio configuration: the input is let go while the window listens to the devices itself, and
  // started again afterwards, with the stored choice after OK and as it was after Cancel. Refused
  // while a measurement runs. `prepare` as for the options. True when it was confirmed.
  bool OpenAudioConfiguration(const std::function<void(TIOSelect&)>& prepare = {});

  // --- calibration: the calibration and function-check windows, the calibration log, the
  // pre-start status window (true = start) and what the web display reads of them ---
  void openCalibration();
  void openCalibrationLog();
  bool confirmPreStart();
  void runFunctionCheckAfterMeasurement();
  void openFunctionCheck();  // the function check before the measurement
  // Runs the calibration command: "before the measurement" and "check" as the menu entries give them.
  void runCalibrationCommand(bool before, bool check);
  record::TCalLog& calLog() { return *calLog_; }
  // The calibration state the web display reads (kalStatus), and its remote commands (KALNEXT,
  // KALCANCEL, KALREPEAT) while remote control is allowed.
  int kalStatus() const { return kalStatus_.load(); }
  QStringList calibrationWebStatus() const;
  void calibrationRemoteCommand(net::WebCommand::Kind command);
  // The pre-start window as the start sequence asks it (record::kPreStart...).
  int preStartAnswer(int fileStatus);
  // A start from the menu: the pre-start window comes first.
  bool StartFromMenu(bool dinPreset);
  TKalibrierung* calibrationWindow() const { return calWindow_; }
  // --- protocol: entry of the protocol data, hints, end of a measurement, viewer, printing, CSV ---
  // The protocol data dialog. After a measurement it offers the finished one first, or the next one
  // first when it is opened on the way to a new start.
  void openProtocolEntry(bool nextFirst = false);
  void editNotes();
  void openProtocolViewer(const QString& file = {});
  void printStoredProtocol();
  void openCsvExport();
  // The window a stopped measurement ends in (the controller's end hook).
  void openEndDialog();
  TEndOfMeasurement* endDialog() const;
  THinweise* hintsEditor() const;
  TProtokoll* protocolViewer() const;
  // The entry dialog for the texts of the measurement the viewer shows; OK writes them into its file.
  void amendViewerTexts();
  // Prints one measurement file; `askSettings` shows the print settings first (as do incomplete ones).
  bool PrintIt(const QString& fileName, bool askSettings);
  // Where the desktop asks the user during printing; tests and automation answer instead. Empty: the
  // system's file chooser (several files), the system print dialog, the print settings dialog as is.
  std::function<QStringList()> chooseReportFiles;
  std::function<bool(QPrinter& printer)> choosePrinter;
  std::function<bool(TfPrint& dialog)> preparePrintSettings;
  // Runs on the viewer each time it is about to show a measurement (tests and automation drive it
  // from there).
  std::function<void(TProtokoll& viewer)> prepareViewer;
  // --- correction values (main_window_correction.cpp) ---
  void openCorrectionWizard();
  void toggleLoudestPlaceSearch(bool reference);
  void editImmissionTexts(int filterMask, const QPoint& at);
  void editSubstituteText();
  // The measurement-location store; it lives as long as the window and saves itself when idle.
  control::TKorrLocation& korrLocations();
  // The wizard's model while its window is open (the web display reads and drives it); else null.
  control::TaKorr* korrWizard() const { return korrWizard_; }

 protected:
  void closeEvent(QCloseEvent*) override;
  bool FinishBeforeQuit();
  void resizeEvent(QResizeEvent*) override;

 private:
  // The constructor's steps (main_window.cpp, the panels' in main_window_panels.cpp).
  void buildStation(const Options& options);
  void connectControllerHooks();
  void buildPanels();
  void connectPanels();
  void connectPowerGuard();
  void startTimers();
  void startThreads();
  void followScreen();
  void openInput(const QString& inputFile);
  void startOutputs();
  // What the controller's and the questions' hooks do.
  bool CorrectBeforeStart();
  int AnswerPreStart(const record::PreStartQuestion& q);
  std::optional<QString> AnswerHeadroom(const record::HeadroomQuestion& q);
  void FollowStatusInfo(int i);
  void OnMeasurementEnded();
  void OnMeasuringChanged(bool on);
  void OnCommitDataRequest(QSessionManager& manager);
  // What the start-up continuation does.
  QString ShowRestoreWindow(const QString& folder);
  void AutoStart();
  // What the timers and panels do.
  void SaveLocationsWhenIdle();
  void ShowFromTray();
  void OnRegulationClicked(bool upperQuarter);
  void OnIconBarStop();
  void OnNoiseSwitched(bool on);
  void OnScreenChanged();
  void ClockClicked(Qt::MouseButton button, QPoint at);
  void ClockMenu(int mode, QPoint at);
  void ApplyGraphSettings();
  // The menus (main_window_commands.cpp).
  void BuildMenus();
  template <typename Slot>
  QAction* AddCommand(QMenu* menu, Command c, Slot slot);
  void BuildFileMenu();
  void BuildSettingsMenu();
  void BuildTextsMenu();
  void BuildMeasureMenu();
  void BuildProtocolMenu();
  void BuildInfoMenu();
  void BuildLayoutMenu();
  void ChooseAudioFile();
  void PrintLastProtocol(bool askSettings);
  void ChooseRestoreFolder();
  void SetFullScreen(bool on);
  void SetBoldValues(bool on);
  void BuildKeys();
  void Retranslate();
  void RetranslateCommands();
  // Shows, hides, enables and checks every command for the window's state.
  void RefreshCommands(std::optional<bool> measuringNow = std::nullopt);
  CommandContext commandContext(std::optional<bool> measuringNow) const;
  void RebuildImmissionItems();
  // The measurement menu opened while the program is not ready: what is missing and its remedy.
  void ExplainNotReady();
  void ShowAudioInputInfo();
  void ShowAbout();
  void ShowNotAvailable();
  void LayoutPanels();
  void OnMessage(int code, qint64 arg);
  void RefreshDisplays();
  void RefreshGraph();
  void RefreshClock();
  void FeedAudio();
  void ShowSlotInfo(int slot, QPoint at);
  std::vector<record::TSMS> ShownEvents();
  void ShowEventsInfo();
  void ShowBlockInfo();
  void SetStatus(int i, const QString& text);
  // A status text built from table texts: worded anew whenever the language changes.
  void SetStatusWorded(int i, std::function<QString()> words);
  void RefreshSourceStatus();
  void GraphMenu(QPoint at);
  void RefreshRegulation();
  void RefreshInfoPanels();
  void RefreshBlocks();
  void RefreshIconBar(std::optional<bool> measuringNow = std::nullopt);
  void ResetRmsPeaks();
  // Restores (or maximises) the window and, when asked, brings it in front of other programs.
  void PopUp(bool maximise, bool toFront);
  void SetNoiseLevel(int dB);
  void LevelMeterMenu(QPoint at);

  control::Settings& settings_;
  control::Folders folders_;
  QueuedSink sink_;
  DesktopQuestions questions_;
  std::unique_ptr<record::TRVPresetHandler> presets_;
  control::StartupResult startup_;
  QString inputFile_;
  // The whole measurement: rings, level store, calculator and level meter on their threads, power
  // guard (keeps a running measurement alive against sleep, shutdown and unplugged mains), controller
  // and the capture device. The pointers below are views into it.
  std::unique_ptr<control::MeasurementStation> station_;
  control::MeasurementController* controller_ = nullptr;
  engine::TWertCreate* store_ = nullptr;
  engine::TCalcer* calcer_ = nullptr;
  engine::TVuThread* vu_ = nullptr;
  control::PowerGuard* powerGuard_ = nullptr;
  net::CorrectedClock clock_;
  std::unique_ptr<net::TUpdateTime> clockThread_;
  std::unique_ptr<net::TNetTime> netTime_;

  // The input (main_window_input.cpp).
  void StartLiveAudio();
  bool liveAudio() const;
  void prepareFeed();

  std::unique_ptr<engine::SoundFile> source_;
  QString sourceName_;
  QElapsedTimer sourceClock_;
  QElapsedTimer inputClock_;  // monotonic time for the input watch
  InputWatch inputWatch_;
  std::int64_t fedFrames_ = 0;
  std::vector<double> feedBuffer_;
  QTimer feedTimer_;
  QTimer vuTimer_;

  TDisplayPanel* top_ = nullptr;
  TDisplayPanel* mid_ = nullptr;
  TPeakDisplay* peak_ = nullptr;
  TVuMeter* vuMeter_ = nullptr;
  TClockBar* clockBar_ = nullptr;
  TStatusBar* status_ = nullptr;
  std::array<std::function<QString()>, 3> statusWords_;
  TGraphPanel* graph_ = nullptr;
  TGraphSlider* slider_ = nullptr;
  TEventPanel* events_ = nullptr;
  TRegulationPanel* regulation_ = nullptr;
  TBlockTable* blocks_ = nullptr;
  TinfoWindow* info_ = nullptr;
  TLogoPanel* logo_ = nullptr;
  TTrayWarning* tray_ = nullptr;
  TTestNoisePanel* noise_ = nullptr;
  bool search_ = false;
  bool searchRef_ = false;  // the loudest-place search listens to the reference microphone
  std::unique_ptr<control::TKorrLocation> korrLocations_;
  control::TaKorr* korrWizard_ = nullptr;
  int noiseLevel_ = -60;
  TIconBar* iconBar_ = nullptr;
  bool menuHidden_ = false;
  std::unique_ptr<draw::TLeqGrafik> grafik_;
  double lastPeakDb_ = 0;

  std::array<QAction*, kCommandCount> commands_{};
  QMenu* fileMenu_ = nullptr;
  QMenu* settingsMenu_ = nullptr;
  QMenu* textsMenu_ = nullptr;
  QMenu* protocolMenu_ = nullptr;
  QMenu* infoMenu_ = nullptr;
  QAction* immissionAnchor_ = nullptr;  // the immission-place entries go before it
  QList<QAction*> immissionActs_;
  int dialogsOpen_ = 0;
  int lastOptionsPage_ = 0;
  int readyInfo_ = 0;  // the remedy the not-ready info window offers (its ready status), 0 none
  QMenu* measureMenu_ = nullptr;
  QMenu* languageMenu_ = nullptr;
  QMenu* layoutMenu_ = nullptr;
  QAction* startAct_ = nullptr;
  QAction* dinStartAct_ = nullptr;
  QAction* stopAct_ = nullptr;
  QAction* openAudioAct_ = nullptr;
  QAction* germanAct_ = nullptr;
  QAction* englishAct_ = nullptr;
  QAction* sunnyAct_ = nullptr;
  QAction* darkAct_ = nullptr;
  QAction* quitAct_ = nullptr;
  QAction* maximiseAct_ = nullptr;
  QAction* boldAct_ = nullptr;
  QAction* hideMenuAct_ = nullptr;
  int infoSlot_ = -1;

  // What browsers read of the four value displays.
  void PublishWebDisplays(const std::array<const TMainInfo*, 4>& shown, bool running);
  net::WebLink webLink_;
  std::atomic<int> webInfoCounter_{0};
  bool webWasRunning_ = false;
  // What the browsers read of the calibration and correction wizards (published on the main thread).
  void PublishWizardStatus();
  bool CalibrationFromWeb(const net::WebCommand& c);
  bool CorrectionFromWeb(const net::WebCommand& c);
  bool SearchFromWeb(const net::WebCommand& c);
  std::mutex webWizardMutex_;
  std::string webCalibrationStatus_;
  std::string webCorrectionStatus_;
  std::atomic<bool> webCorrectionRemote_{false};
  // calibration
  std::unique_ptr<record::TCalLog> calLog_;
  control::StationCalSource* calSource_ = nullptr;
  control::CalibrationWizard* calModel_ = nullptr;
  TKalibrierung* calWindow_ = nullptr;
  std::atomic<int> kalStatus_{0};
  // Between the wizard and the end of the command (the remark editor may still be open): what ran,
  // what the main window's state was before, and what a check after the measurement found.
  void FinishCalibrationCommand(int editorMode);
  bool ShowCalibrationWindow(control::CalibrationWizard& model, control::StationCalSource& source);
  bool KeepCalibrationResult(control::CalibrationWizard& model, const control::CalCommand& cmd,
                             audio::AudioIO* volumeIo);
  void ReturnToEndDialog();
  void OfferCorrectionsAfterCalibration();
  bool calPending_ = false;
  bool calAccepted_ = false;
  bool calCheckAfter_ = false;
  engine::MeasureState calPreviousState_ = engine::kStateIdle;
  engine::TDateTime calCheckTime_ = 0.0;
  double calCheckDeviation_ = 0.0;
  bool askPreStart_ = false;
  // --- protocol ---
  void FinishEndDialog();
  void StoreHints(const QString& text);
  QString FinishedMeasurementFile() const;
  bool AmendFinishedMeasurement(const QString& file, const report::ProtocolTexts& t);
  bool ExportCsv(const record::TDaten& d);
  // Prints a record with the stored settings; `ask` (or incomplete settings) shows the settings first.
  bool PrintRecord(record::TDaten& d, bool ask);
  // True while a protocol follows one we just sent to the same queue: the queue being busy is our own doing.
  bool followsOwnJob_ = false;
  bool PrintSettingsComplete() const;
  QString PrinterName() const;
  void ShowProtocolViewer(const QString& file);
  // The viewer's view and position are kept for the next time it opens.
  void RememberProtocolViewer();
  void ReleaseProtocolViewer();
  QPointer<TEndOfMeasurement> endDialog_;
  QPointer<THinweise> hints_;
  QPointer<TProtokoll> viewer_;
  int protocolEntryPage_ = 0;
};

}  // namespace ui
