#pragma once
// The measurement controller: what the main window owns to run measurements, without any drawing.
// It keeps the default, recording and display records, starts and stops measurements, carries the
// values and blocks of the level calculator into the recording record, turns level-state changes into
// events, writes the backups, keeps the information and event lines, and records audio around
// exceedances. The calculator and the recorder post codes; handleMessage runs them on the main
// thread, so every record write happens there.

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "control/active_preset.h"
#include "control/folders.h"
#include "control/given_values.h"
#include "control/settings.h"
#include "control/startup.h"
#include "engine/calcer.h"
#include "engine/clock.h"
#include "engine/input_ring.h"
#include "engine/measure_state.h"
#include "engine/message_codes.h"
#include "engine/message_sink.h"
#include "engine/record_it.h"
#include "engine/wertcreate.h"
#include "record/daten.h"
#include "record/questions.h"

namespace control {

class PowerGuard;

using engine::StopMode;
using engine::kStopUser;
using engine::kStopForced;
using engine::kStopEndTime;

// How the window comes forward when a binding level comes close to its limit (AEMode).
enum AutoPopupMode : int {
  kPopupOff = 0,              // not automatically
  kPopupNormal = 1,           // normal size
  kPopupNormalFront = 2,      // normal size and in front
  kPopupFullScreen = 3,
  kPopupFullScreenFront = 4,  // full screen and in front
};

// Below this highest measurable level neither the Leq nor the peak can be monitored.
inline constexpr double kLeqMonitorableDb = 110.0;
// The explanation of the headroom warning before a start for a highest measurable peak level of
// `maxLevelDb`, in the current language.
QString HeadroomText(double maxLevelDb);

enum class StartResult {
  Started,
  Running,          // a measurement runs already
  NoInput,          // the input level does not suffice
  InvalidHeadroom,  // a binding limit lies above what can be measured
  NoCorrection,     // no correction values
  NoFile,           // no file name chosen
  OtherDialog,      // the pre-start window chose calibration, preset or data entry
  Cancelled,        // also: the backups of a measurement that was never saved could not be moved aside
};

// How a refused start is told. The window shows the text `textId` in a message box; 0 where the user
// was told already, by the question or the explanation that ended the start. The command line
// prints `reason`.
struct StartRefusal {
  int textId = 0;
  QString reason;
};
StartRefusal StartRefusalText(StartResult result);

// What the controller needs from the program around it.
struct ControllerEnv {
  const engine::Clock* clock = nullptr;
  // The measurement's time base behind `clock`; held from the start to the stop. May be null: the
  // clock runs on as it is.
  engine::MeasureClock* timeBase = nullptr;
  Settings* settings = nullptr;
  Folders folders;
  record::Questions* questions = nullptr;
  engine::MessageSink* sink = nullptr;      // queued to the main thread
  engine::TWertCreate* store = nullptr;
  engine::TCalcer* calcer = nullptr;
  engine::RecordingRing* recRing = nullptr;  // may be null: no exceedance recordings
  const std::atomic<std::int32_t>* clipCounter = nullptr;  // the level meter's; may be null
  PowerGuard* power = nullptr;              // may be null
  // Waits for the calculator to handle a stop. Live: TCalcer::WaitStopped. A driver that ticks the
  // calculator itself runs the tick here instead.
  std::function<bool(int timeoutMs)> waitCalcerStopped;
  // Recording around exceedances on a sample clock: the driver calls tickRecorder() itself.
  bool manualRecorderTicks = false;
  // Restarts the calculator after it ended on an error (live: a new CalcerThread). May be empty.
  std::function<void()> restartCalcer;
};

// Optional hooks towards the windows; every one may stay empty.
struct ControllerHooks {
  std::function<bool()> inputLevelSuffices;          // empty: it does
  std::function<bool()> openCorrectionAssistant;     // true: a correction now exists
  std::function<void()> openCalibration;
  std::function<void()> openPresetEditor;
  std::function<void()> openProtocolEntry;
  // The end-of-measurement dialog; it calls EndMeasurement itself. Empty: the measurement ends at once
  // with `endPassword`.
  std::function<void()> openEndDialog;
  // The time server's time (local) for "host[:port]"; nothing when it does not answer. Empty: no events.
  std::function<std::optional<engine::TDateTime>(const QString& host)> timeServer;
  std::function<void(bool measuring)> menusMeasuring;
  std::function<void()> displaysChanged;
  std::function<void()> memoChanged;
  std::function<void(int index)> statusInfoChanged;
  std::function<void(const QString& line)> eventAdded;  // "time: text"
  std::function<void(const QString& text, engine::TDateTime when)> balloon;
  std::function<void(const engine::TSaveIT6& value)> valueAdded;
  std::function<void(const engine::TBlockDaten7& block)> blockAdded;
  std::function<void()> measurementEnded;
  // The input volume changed since the calibration: the location store and an open correction
  // assistant are told.
  std::function<void()> inputVolumeInvalid;
};

class MeasurementController : public engine::CalcerHost {
 public:
  explicit MeasurementController(ControllerEnv env);
  ~MeasurementController() override;
  MeasurementController(const MeasurementController&) = delete;
  MeasurementController& operator=(const MeasurementController&) = delete;

  ControllerHooks hooks;

  // Words the period line of the status anew, in the current interface language.
  void RetranslateStatus() { nextPeriodLine(periodLineAfterBlock_); }

  // --- records and preset ---
  record::TDaten& defaultRecord() { return *default_; }
  record::TDaten& recordingRecord() { return *recording_; }
  record::TDaten& displayRecord() { return *display_; }
  void setActivePreset(const ActivePreset& p) { activePreset_ = p; }
  const ActivePreset& activePreset() const { return activePreset_; }
  // The active preset into the default record; the calculator is reset.
  void ApplyActivePreset();
  // Loads Default.rvm (header only) or initialises the default record.
  void loadDefaultRecord();
  // Stores the default record for later starts; values given for this run are not stored.
  bool saveDefaultRecord();
  // A calibration and corrections given on the command line: used for this run, never stored.
  void giveValues(const std::optional<double>& calibration, const std::optional<std::array<double, 3>>& corrections);

  // --- settings ---
  void readSettings();        // file options, recording options, time-server switches
  void writeStartSettings();  // what a start writes

  // --- start and stop ---
  StartResult StartMessung(bool dinPreset, bool automatic);
  // Stops (a stop by the user asks first); false when the user chose to continue or nothing runs.
  bool StopMessung(StopMode mode);
  // Ends a stopped measurement: saves with the password, marks read-only, Messung := 0.
  void EndMeasurement(const QString& password);
  QString endPassword;  // used when there is no end dialog
  // Whether the last measurement ended with its file written under its name.
  bool fileWritten() const { return fileWritten_; }
  bool GetMessungLaeuft() const { return measuring_.load(std::memory_order_acquire); }
  // The time the running measurement has measured so far, in ms (0 while idle): the time that passed,
  // whatever the wall clock reads.
  std::int64_t measuredMs() const { return GetMessungLaeuft() ? env_.clock->nowUtcMs() - measureStartUtc_ : 0; }

  // Validates the calibration and correction values of the default record (at every start, before the
  // headroom checks); false when the calibration value had to be replaced.
  bool validateCalibration(bool showMessages);

  // While a calibration runs the calculation reads relative to full scale: all level offsets 0, peak
  // window 2 samples, short Leq over 10 s. Takes effect at the next reset of the calculator.
  void setCalibrationSettings(bool on) { calibrationSettings_ = on; }
  bool calibrationSettings() const { return calibrationSettings_; }

  // --- input-volume watch (audio-session driver) ---
  // The input endpoint's volume now. Compared with KalWasVol, or while measuring with the value noted
  // at the start; on a difference (and only with a calibration) the event is recorded and, when idle,
  // the calibration is cleared. True when the readiness must become "calibration needed".
  bool inputVolumeCheck(int currentVolume);

  // --- failures around the measurement ---
  // The audio layer reports a failing device: a running measurement is stopped with mode 2; the user
  // chooses between the audio configuration (true) and ending the program (false).
  bool audioDeviceFailed(const QString& device);
  // The session or system ends: text 865 and a forced stop while measuring.
  void sessionEnds();

  // --- messages ---
  void handleMessage(int code, std::int64_t arg);

  // --- events ---
  void SpecialEvent(const QString& text, bool balloon, bool showWhenIdle);

  // --- exceedance recording ---
  void tickRecorder();  // one 250 ms visit when manualRecorderTicks
  // The audio input stopped: outside a measurement a running recording ends here.
  void audioStopped();
  bool recording() const { return recorder_ && recorder_->Running(); }
  int trackCount() const { return trackCounter_; }

  // The time server the user named ("host[:port]"); empty while none is stored. The default host is
  // never asked on the program's own account.
  QString chosenTimeServer() const;

  // --- interrupted measurement at start-up ---
  InterruptedMeasurement detectInterrupted();
  QString RestorePfad;

  // --- state read by displays, Art-Net and the web display ---
  std::atomic<engine::MeasureState> statusMessung{engine::kStateIdle};
  std::atomic<int> statusLeq{0}, statusLeqK{0}, statusPeak{0};
  QString aStatusInfo[3] = {QString(), QString(), QStringLiteral("---")};
  QStringList mEventLines;  // newest first
  QStringList mMemoLines;
  int lastStoredValue() const { return lastStoredValue_; }
  QString fileName() const { return fileName_; }

  // File options (read from the settings).
  bool DoFileName = key::FileName.defaultValue;
  QString sRecFileName;
  bool OverWritePrompt = key::OverWritePrompt.defaultValue;
  bool DoAutoFileName = key::AutoFileName.defaultValue;
  QString sRecDir;
  bool makeReadOnly = key::MakeReadOnly.defaultValue;
  bool autoStart = key::AutoStart.defaultValue;
  bool tsUse = key::tsUse.defaultValue, tsStart = key::tsStart.defaultValue, tsEnd = key::tsEnd.defaultValue;
  bool recRecordP = key::recRecordP.defaultValue;
  int recVor = key::recVor.defaultValue, recNach = key::recNach.defaultValue, recMax = key::recMax.defaultValue;
  int AELimit = key::AELimit.defaultValue;
  AutoPopupMode AEMode = static_cast<AutoPopupMode>(key::AEMode.defaultValue);
  std::int32_t timeOffsetMs = 0;  // network-time offset
  // False for a headless run whose file options come from its command line and must not replace
  // the desktop program's.
  bool persistStartSettings = true;

  // The audio device text of the default record, by driver kind.
  static QString waveDeviceText(const QString& device, bool rightChannel, bool bits32, bool extensible);
  static QString asioDeviceText(const QString& driver, const QString& inputName);
  static QString sessionDeviceText(const QString& endpoint, bool mono, bool rightChannel, bool open);

  // File check of the start sequence: 3 name too short, 2 cannot be created, 1 < 300 MB free, 0 fine.
  static int testFile(const QString& name);

  // --- CalcerHost, answered from the default record ---
  std::int32_t GetLeqSamples() override;
  std::int32_t GetSamplesLeqKurz() override;
  std::int32_t GetPeakSamples() override;
  std::int32_t GetFilter(int index) override;
  double GetKorr(int index) override;
  double GetLimitCorrected(int index) override;
  double GetWarnCorrected(int index) override;
  std::int32_t GetSaveIntervalSec() override;
  double GetMessDauerMin() override;
  bool UseSecondIn() override;
  std::int32_t MicConfig() override;

 private:
  engine::TDateTime now() const { return env_.clock->nowLocal(); }
  std::int32_t clips() const { return env_.clipCounter ? env_.clipCounter->load(std::memory_order_acquire) : 0; }
  int ask(const QString& text, const QString& title, const QString& left, const QString& centre,
          const QString& right, int defaultAnswer = record::kAnswerRight);
  QString chooseFileName(bool& cancelled);
  // The steps of a start.
  double highestMeasurable(int quantity, double cal) const;
  bool leqHeadroomSuffices(double cal);
  void prepareStartRecord(bool automatic);
  StartResult askPreStart(int fileStatus);
  bool peakHeadroomAccepted(double cal, bool automatic);
  void beginMeasurement(const QString& name, bool replaceAgreed);
  void writeStartLines();
  void prepareRecords();
  void checkDisplaySlots();
  void timeServerEvent();
  void watchClock();
  void takeOverValues(std::int32_t upTo);
  void backup();
  void backupOpenInterval();
  void blockEnded();
  void levelState(int code, int state);
  void leqEvent(int arg);
  void diagnostic(std::int64_t arg);
  void autoPopup();
  void maximaLines();
  void blockLines(const engine::TBlockDaten7& b, bool measuring);
  void setStatusInfo(int i, const QString& text);
  void nextPeriodLine(bool blockEnded = false);
  bool periodLineAfterBlock_ = false;  // which form the period line has, for wording it anew
  void startRecording();
  void retrigger();
  void stopRecording();
  QString label(int quantity) const;
  QString fmt(double v, bool grouping) const;
  bool saveWithRenaming();
  bool saveFirstTime(QString& notice);
  bool setAsideUnsavedBackups();
  QString notstopName() const;

  ControllerEnv env_;
  std::unique_ptr<record::TDaten> default_, recording_, display_;
  ActivePreset activePreset_ = record::DinPreset();
  GivenValues given_;
  std::atomic<bool> measuring_{false};
  bool stoppedNotEnded_ = false;
  bool fileWritten_ = false;
  StopMode lastStopMode_ = kStopUser;
  int kalWasVolAtStart_ = 0;
  bool calibrationSettings_ = false;
  int lastStoredValue_ = -1;
  engine::TDateTime lastBackup_ = 0.0;
  engine::TDateTime lastIntervalBackup_ = 0.0;
  std::int32_t werteClipLatch_ = 0, blockClipLatch_ = 0;
  int startLineIndex_ = -1;
  int aeLatch_ = 0;
  std::int64_t lastDiagArg_ = 0;
  // What the clock watch saw last: the measurement's time, its zone offset and how far the system
  // clock stood from it.
  std::int64_t watchUtc_ = 0, watchOffset_ = 0, watchDrift_ = 0;
  bool zoneChanged_ = false;
  std::int64_t measureStartUtc_ = 0;
  QString fileName_;
  // Whether the measurement's file may replace what is under its name: a file the user agreed to
  // replace at the start, or the measurement's own file once written.
  bool replaceOnSave_ = false;
  std::mutex blockLock_;
  std::unique_ptr<engine::TRecordIt> recorder_;
  int trackCounter_ = 0;
};

}  // namespace control
