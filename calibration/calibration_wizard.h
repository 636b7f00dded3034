#pragma once
// The calibration and function-check wizard as a model: its pages, buttons, step list, pre-check,
// the timed measurement of the calibrator signal and the result. It advances on tick() (every 250 ms)
// and on the commands of its buttons, its keys and the web display; the window only shows it.
//
// The calibration value is the calibrator's nominal level minus the level measured on the digital
// scale (dB at full scale); a function check reports how far the chain has moved from the last
// calibration.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

#include "engine/clock.h"
#include "engine/volume.h"
#include "net/web_protocol.h"

namespace record {
class TCalLog;
}

namespace control {

class MeasurementStation;
class MessageQueue;

// Kinds of run (Kal_Pos).
enum CalRunMode : int { kCalRun = 1, kCheckBefore = 3, kCheckAfter = 4 };
// What a button does on the current page.
enum CalButton : int { kBtnHidden = 0, kBtnApply = 1, kBtnNext = 2, kBtnStart = 3, kBtnRepeat = 4, kBtnRepeatNext = 5 };
enum class CalPage { Art, Beschreibung, Kalibrierung, Ref, VGL, Ende, Warnung };
// Where the wizard stands in its procedure; the page the window shows follows from it.
enum class CalStage {
  NotStarted,
  ChooseKind,          // the kind page: calibrator or comparison, which microphones
  DescribeCalibrator,  // the description before a run with a calibrator
  DescribeComparison,  // the description before a comparison with a sound level meter
  NominalLevel,        // the calibrator's nominal level, or the meter's reading
  ReadyToStart,        // the measuring page, nothing running
  Running,             // the pre-check, then the timed measurement
  Result,              // the result of a run, with or without a warning
  Stopped,             // a run stopped before its result (level varied, volume changed, result refused)
};
enum class CalPhase { Idle, PreCheck, Measuring, Done };
enum class CalSquare { White, Green, Yellow, Red };
// The calibration state the web display reads (kalStatus).
enum CalRemoteState : int {
  kKalReady = 0, kKalSignalGood = 1, kKalMeasuring = 2, kKalResult = 3, kKalWarning = 4, kKalWarningGo = 5,
  kKalReadyComparison = 6, kKalRemarkEditor = 7, kKalStartOffered = 8, kKalSignalBad = 9,
};

// The three values the wizard reads per tick for one input: the slow RMS (linear, full scale 1), the
// highest peak since the last read (linear) and the short-Leq energy.
struct CalReadings {
  double rmsSlow = 0.0;
  double peak = 0.0;
  double calLeq = 0.0;
};

class CalLevelSource {
 public:
  virtual ~CalLevelSource() = default;
  virtual CalReadings read(bool secondInput) = 0;
  // The input volume of an audio-session endpoint; kNoVolume when the device has none.
  virtual int inputVolume() { return engine::kNoVolume; }
};

// The station's level value store as the wizard's source. The program fetches the peaks whenever the
// calculator closes its 125 ms blocks (that read releases the hold); it hands them on with notePeaks,
// and the wizard gets the highest since its last visit (or, when no block closed since, the last one).
class StationCalSource : public CalLevelSource {
 public:
  explicit StationCalSource(MeasurementStation& station) : station_(station) {}
  void notePeaks(double p1, double p2);
  // Hands every queued code to the station, taking the peaks first at each closed block as the
  // level displays do: what a driver that ticks the station itself does after each tick.
  void handleMessages(MessageQueue& queue);
  CalReadings read(bool secondInput) override;
  int inputVolume() override;
  std::function<int()> volume;  // empty: no volume control

 private:
  MeasurementStation& station_;
  double held_[2] = {0.0, 0.0};
  bool fresh_ = false;
};

// What the opener tells the wizard before its first page: the kind of run and what the record holds
// of the last calibration.
struct CalSetup {
  int newCalMode = 0;                         // 1: two microphones, M and R
  double lastRefVal = 94.0;                   // nominal level of the last run, dB (kept when within 30..170)
  engine::TDateTime lastCalTimeM = 0.0;       // last calibration (a check: last check) of M
  int berechnungsArt = 0;                     // 0 calibrator, 1 comparison with a sound level meter
  double lastKalVal = 0.0;                    // M's calibration value, dB at full scale
  int kalPos = kCalRun;                       // kCalRun, kCheckBefore or kCheckAfter
  bool showVgl = false;                       // offer the comparison with a sound level meter
  engine::TDateTime lastCalTimeR = 0.0;       // last calibration of R
  double lastCalValR = 0.0;                   // R's calibration value
  double previousVal = 0.0;                   // the value before the last check
};

class CalibrationWizard {
 public:
  static constexpr int kTickMs = 250;
  static constexpr double kMinRef = 30.0, kMaxRef = 170.0;
  static constexpr int kCalTicks = 100, kCheckTicks = 75;
  static constexpr int kWindowTick = 9, kPeakFromTick = 10, kLeqFromTick = 61;
  static constexpr int kGoodTicksForNext = 6;
  static constexpr int kShowRepeatTicks = 12;  // 3 s
  static constexpr int kSteps = 14;
  // A calibrator's tone is a sine (crest factor 3.01 dB). The tolerance takes the distortion a
  // calibrator may have and noise leaking into the coupler, but neither noise nor a clipped signal.
  static constexpr double kMinSineCrestDb = 2.0, kMaxSineCrestDb = 5.0;

  // `highestLimit` is H, the highest of the active preset's three limits.
  CalibrationWizard(CalLevelSource& source, const engine::Clock& clock, const record::TCalLog* log,
                    double highestLimit, int langId);

  void SetMode(const CalSetup& setup);
  void SetCalibratorText(const QString& s) { calibrator_ = s; }
  void SetRefVol(int v) { volRef_ = v; }
  void EnableCalibratorEdit(bool on) { calibratorEditable_ = on; }
  void EnableModeSelect(bool on) { modeSelectable_ = on; }
  // The date of the record's calibration, named in the verification message.
  void SetRecordCalTime(engine::TDateTime t) { recordCalTime_ = t; }

  // --- what the user does ---
  void start();                 // shows the first page
  void chooseKind(int berechnungsArt);
  // 0 M only, 1 R only, 2 M and then R.
  void chooseMics(int choice);
  void setCalibratorText(const QString& s) { if (calibratorEditable_) calibrator_ = s; }
  // The nominal level or the meter's reading as typed; false (and no "Next") outside 30..170 dB.
  bool setRefText(const QString& text);
  void rightButton();
  void middleButton();
  void cancel();
  // Back to the first page (a click on the calibrator), or to the nominal level page.
  void editCalibrator();
  void editNominalLevel();
  // ControlKal: 0 cancel, 1 pre-check, 3 accept, 4 repeat, 5 next, 6 finish.
  void ControlKal(int cMode);
  // The web display's calibration commands: KALNEXT the right button, KALCANCEL cancel, KALREPEAT the
  // middle button; only while the user allows remote control.
  void remoteCommand(net::WebCommand::Kind command);
  void setIpEnabled(bool on);
  bool IpEnabled() const { return ipEnabled_; }

  // One 250 ms visit: the pre-check or the measurement, whichever runs.
  void tick();

  // --- what the window shows ---
  CalPage page() const { return page_; }
  CalPhase phase() const { return phase_; }
  CalStage stage() const { return stage_; }
  CalButton modeBMitte() const { return modeBMitte_; }
  CalButton modeBRechts() const { return modeBRechts_; }
  QString buttonCaption(CalButton b) const;
  QString caption() const;
  QString statusL() const;
  QString statusR() const;
  // The step list: which entries show, which is current, and their texts.
  std::array<bool, kSteps> stepVisible() const;
  int currentStep() const;
  QString stepText(int i) const;
  // Page texts: the instruction lines of the measuring page, the result and warning texts.
  QStringList instructionLines() const;
  QStringList hintLines() const;
  QString runningText() const;     // "CALIBRATING ..." or the reason a run stopped
  QString remainingText() const;   // "%ds Remaining"
  QStringList resultLines() const;
  QString logDifferenceLine() const;  // bold, empty when within 0.25 dB
  // The level the run measured (dB full scale) and the calibration value that Apply stores.
  QString measuredLevelLine() const;
  QString valueToApplyLine() const;
  double measuredLevel() const { return measuredLevel_; }
  QString warningHeader() const { return warnungHeader_; }
  QString warningText() const { return warnungText_; }
  bool warningOk() const { return warnungOk_; }
  bool checkCalibratorShown() const { return checkCalibrator_; }
  const std::array<CalSquare, 6>& squares() const { return squares_; }
  int squareCount() const { return verification() ? 2 : 6; }
  QString levelText() const;  // v of the pre-check truncated, "dB"

  // --- values ---
  double refVal() const { return refVal_; }
  double oldKalRef() const { return oldKalRef_; }
  bool refValid() const { return refValid_; }
  int berechnungsArt() const { return berechnungsArt_; }
  bool verification() const { return kalPos_ == kCheckBefore || kalPos_ == kCheckAfter; }
  int kalPos() const { return kalPos_; }
  int currentMic() const { return currentMic_; }
  int dualMode() const { return dualMode_; }
  int newCalMode() const { return newCalMode_; }
  // The kind page offers the comparison with a sound level meter / the choice of microphones.
  bool comparisonOffered() const { return enableVgl_; }
  bool micChoiceOffered() const { return newCalMode_ == 1; }
  // The microphone choice of the kind page: 0 M only, 1 R only, 2 M and then R.
  int micChoice() const { return dualMode_ == 2 ? 2 : currentMic_ == 2 ? 1 : 0; }
  double crestVal() const { return crestVal_; }
  double maxDb() const { return maxDb_; }
  int sampleCounter() const { return sampleCounter_; }
  int maxSamples() const { return maxSamples_; }
  int preCheckCounter() const { return iCounterShowWeiter_; }
  int levelStatus() const { return levelStatus_; }
  double calResM() const { return calResM_; }
  double calResR() const { return calResR_; }
  double maxDBCM() const { return maxDBCM_; }
  double maxDBCR() const { return maxDBCR_; }
  double lastResult() const { return lastResult_; }
  // The value of the current result: the calibration value, or a check's deviation from the last one.
  double resultValue() const;
  int kalStatus() const { return kalStatus_; }
  int webTimeValue() const;

  // --- results, read by the caller after the run ---
  double GetRefVal() const { return refVal_; }
  double GetCalM() const { return KalM_; }
  double GetCalR() const { return KalR_; }
  engine::TDateTime GetCTM() const { return calTimeM_; }
  engine::TDateTime GetCTR() const { return calTimeR_; }
  bool GetMCG() const { return micCalGood_; }
  int GetKalArtId() const { return berechnungsArt_; }
  QString GetCalibratorText() const { return calibrator_; }
  double GetCalLogDif() const { return calLogDif_; }
  bool OnlyRef() const { return currentMic_ == 2 && dualMode_ == 1; }
  // What the web display reads while the window is open.
  int GetProz() const { return webTimeValue(); }
  double GetCrest() const { return crestVal_; }
  double GetMaxDb() const;
  QString GetInfoText() const { return warnungText_; }
  int GetMicId() const { return currentMic_ + (verification() ? 256 : 0); }
  // Finished: true accepted (OK), false cancelled; nothing while the wizard runs.
  bool finished() const { return finished_; }
  bool accepted() const { return accepted_; }
  // The reason the last run stopped or could not start (for a headless caller), empty while fine.
  QString failure() const { return failure_; }

  // Every change the window should draw; the state number for the web display when it changes.
  std::function<void()> onChanged;
  std::function<void(int state)> onState;
  std::function<void(bool accepted)> onFinished;

 private:
  void publish(int state);
  void press(CalButton mode);
  void changed();
  void showMeasuringPage();
  void startPreCheck();
  void startMeasuring();
  void preCheckTick();
  void measureTick();
  void stopRun(const QString& header, const QString& text, CalButton right, const QString& reason);
  void result();
  bool refuseResult(double calValue);
  void accept();
  void repeat();
  void next();
  // The stage "Next" leads to from `from` before the measuring page; `from` itself where it stays.
  CalStage nextStage(CalStage from) const;
  void showStage(CalStage s);
  void finish(bool ok);
  double lastLogCalibration(bool& found) const;
  QString date(engine::TDateTime t) const;
  QString dateTime(engine::TDateTime t) const;
  QString T(int id) const;

  CalLevelSource& source_;
  const engine::Clock& clock_;
  const record::TCalLog* log_;
  double H_;
  int lang_;

  // set up by SetMode
  int newCalMode_ = 0, kalPos_ = kCalRun, berechnungsArt_ = 0, dualMode_ = 1, currentMic_ = 1;
  double refVal_ = 94.0, oldKalRef_ = 94.0, lastResult_ = 0.0, myPV_ = 0.0;
  engine::TDateTime calTimeM_ = 0.0, calTimeR_ = 0.0, lastCalTimeM_ = 0.0, lastCalTimeR_ = 0.0;
  engine::TDateTime recordCalTime_ = 0.0;
  double KalM_ = 0.0, KalR_ = 0.0;
  double measuredLevel_ = 0.0;
  bool enableVgl_ = false, calibratorEditable_ = true, modeSelectable_ = true;
  QString calibrator_;
  int volRef_ = engine::kNoVolume;
  bool refValid_ = true;

  // the run
  CalPage page_ = CalPage::Beschreibung;
  CalPhase phase_ = CalPhase::Idle;
  CalStage stage_ = CalStage::NotStarted;
  CalButton modeBMitte_ = kBtnHidden, modeBRechts_ = kBtnHidden;
  bool ipEnabled_ = false;
  int kalStatus_ = kKalReady;
  // pre-check
  std::array<double, 2> aClatch_{};
  int clpos_ = 0, preTicks_ = 0;
  int iCounterShowWeiter_ = -1;
  int iLowLevelBlink_ = 0;
  int blinkToggle_ = 0;
  bool checkCalibrator_ = false;
  std::array<CalSquare, 6> squares_{};
  double v_ = 0.0;
  int levelStatus_ = 0;
  // measuring
  int sampleCounter_ = 0, maxSamples_ = kCalTicks;
  double cLatch_ = 0.0, lLatch_ = 0.0;
  int iCCounter_ = 0, iACounter_ = 0;
  double lowLimit_ = 0.0, highLimit_ = 0.0;
  int volAtStart_ = engine::kNoVolume;
  int showNextTicks_ = -1;
  QString runningText_;
  // result
  double crestVal_ = 200.0, maxDb_ = 0.0;
  double calResM_ = 0.0, calResR_ = 0.0, maxDBCM_ = 0.0, maxDBCR_ = 0.0;
  double calLogDif_ = 0.0;
  QString calLogInfo_;
  bool micCalGood_ = false;
  QString warnungHeader_, warnungText_;
  bool warnungOk_ = false;
  bool finished_ = false, accepted_ = false;
  QString failure_;
};

}  // namespace control
