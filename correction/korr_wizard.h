#pragma once
// TaKorr, the correction-value wizard as a model: its pages, the measuring steps with their checks, the
// results and their way into the measurement record. The window only draws what the model says and
// forwards clicks; the web display and auralon-cli drive the same model.
//
// The correction values are the level difference between the loudest place the audience can reach
// (the immission place) and the microphone's place during the event (the measurement position). The
// model measures them with test noise from the sound system, in 100 ms ticks: while it waits for the
// signal it looks once a second (30 looks at most), then it sums the weighted signal in the level
// calculator for the chosen duration, watching the level jitter and the noise settings.

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "correction/korr_location.h"
#include "engine/clock.h"

namespace record {
class TDaten;
class Questions;
}  // namespace record

namespace control {

class MeasurementStation;

// Ways of determination, as stored in the record's correction type.
enum KorrMode : int {
  kKorrNone = 0,
  kKorrOneMic = 1,
  kKorrNoCorrection = 2,
  kKorrTwoMics = 3,
  kKorrFromFile = 4,
  kKorrDirect = 5,
};

enum class KorrPage {
  Choice,        // "Art der Bestimmung"
  TwoMicCheck,   // "Vergleichsmessung mit zwei Mikrofonen"
  Config,        // duration, internal noise, remote control
  Place,         // immission place: noise level, then one measurement
  LocList,       // the places measured so far
  PositionText,  // "Messort": the description of the measurement position
  Position,      // measurement position: one measurement
  Direct,        // "Berechnung": values entered directly
  FromFile,      // "Aus Datei"
  Error,
  Result,        // "Korrekturwerte"
};

enum class KorrStep {
  Idle,       // on the page, nothing measured yet
  Waiting,    // waiting for the signal (1 s looks)
  Measuring,  // summing (100 ms ticks)
  Done,
};

// What the wizard needs around it, besides the station. Every member may stay empty in tests.
struct KorrEnv {
  MeasurementStation* station = nullptr;
  TKorrLocation* locations = nullptr;
  const engine::Clock* clock = nullptr;
  record::Questions* questions = nullptr;
  // The test noise: on/off and its level. Empty: through the station's audio layer (codes 18 and 19).
  std::function<void(bool on)> noiseSwitch;
  std::function<void(int dB)> noiseLevel;
  // The current noise level setting, the capture and render volumes (tenths of a dB, kNoVolume when unknown)
  // and whether an output runs. Empty: from the station's audio layer.
  std::function<int()> currentNoiseLevel;
  std::function<std::int32_t()> inputVolume;
  std::function<std::int32_t()> outputVolume;
  std::function<bool()> outputRunning;
  // The 1 s RMS of input 1 or 2 and the calculator's correction sums. Empty: the station's.
  std::function<double(bool second)> rmsSlow;
};

class TaKorr {
 public:
  static constexpr int kTickMs = 100;
  static constexpr int kWaitLooks = 30;             // 1 s looks for the signal before giving up
  static constexpr int kSilentDb = -90;
  static constexpr int kMinNoiseDb = -60;
  static constexpr int kMaxNoiseDb = 0;
  static constexpr int kMinDauer = 15, kMaxDauer = 120, kMinDauerMusic = 60;

  explicit TaKorr(KorrEnv env);
  ~TaKorr();
  TaKorr(const TaKorr&) = delete;
  TaKorr& operator=(const TaKorr&) = delete;

  // --- set up by the opener ---
  void SetMode(bool canDualMode, int minSpl, bool music);
  void SetEOrtText(const QString& text) { eOrtText = text; }
  void SetDirectInfo(const QString& locA, const QString& locC, const QString& locZ);
  void SetCorrMode(int kMode) { lastKorrMode_ = kMode; }
  void SetCorrFileName(const QString& file) { corrFileName_ = file; }
  void UseIp(bool on) { useIp_ = on; }
  // Calibration values (dB at full scale) of the measurement and reference microphones.
  void SetCalibration(double calM, double calR) { calM_ = calM; calR_ = calR; }
  // Whether the stored places still fit (mode, volumes, noise settings, calibration).
  bool StoredPlacesFit() const;
  // Asks (when places fit) whether to keep them; clears the store otherwise. True: they were kept.
  bool OfferReuse();

  // --- what the window and remote control do ---
  void ChooseMode(int mode);         // on the choice page
  void next();                       // "Weiter"
  void middle();                     // the page's third button ("Zurück", "Weiterer Immissionsort", ...)
  void repeat();                     // "Wiederholen" on an error page
  void cancel();
  void tick();                       // every 100 ms
  bool RemoveLocation(int index);    // asks first (text 1068); true when removed

  // Page inputs.
  void SetDauer(int seconds);
  void SetUseInternalNoise(bool on);
  void SetNoiseLevel(int dB);        // clamped -60 ... 0
  void SetNoiseOn(bool on);
  void SetPlaceText(const QString& text) { imText = text; }
  void SetDirectValues(double a, double c, double z) { klA = a; klC = c; klZ = z; }
  void SetDirectTexts(const QString& calc, const QString& place) { calcText_ = calc; imText = place; }
  // Mode 4: the measurement file to take the values from; false (with `why`) when it cannot be used.
  bool LoadFromFile(const QString& file, QString& why);

  // Remote control from the web display; acts only while it is allowed. True when understood.
  bool RemoteCommand(const QString& command);
  bool IsIpEnabled() const { return useIp_; }
  bool GetUseIP() const { return useIp_; }
  QString GetWebString() const;

  // --- state for the window ---
  KorrPage page() const { return page_; }
  KorrStep step() const { return step_; }
  int mode() const { return KorrMode_; }
  bool canDual() const { return canDual_; }
  bool doMusic() const { return doMusic_; }
  int dauer() const { return dauer_; }
  bool useInternalNoise() const { return useTg_; }
  int noiseLevel() const { return seVol_; }
  bool noiseOn() const { return noiseOn_; }
  int secondsLeft() const;
  int waitLooks() const { return waitLooks_; }
  QString errorHeader() const { return errHeader_; }
  QString errorText() const { return errText_; }
  QString statusText() const { return status_; }
  TKorrLocation* locations() const { return env_.locations; }
  bool finished() const { return finished_; }    // OK pressed on the result page
  bool cancelled() const { return cancelled_; }
  bool noteNoValidData() const { return noValidData_; }
  // The third button's caption (empty: none) and whether OK is available.
  QString middleCaption() const;
  bool okEnabled() const { return page_ == KorrPage::Result && resultsInRange(); }
  // Values a correction can have: finite and within the range a given correction may take.
  bool resultsInRange() const;
  // Live monitor: ratios (two microphones: ΔA, ΔC, ΔZ in dB) while measuring.
  std::array<double, 3> monitor() const { return {zrA, zrC, zrZ}; }
  std::array<double, 3> results() const { return {klA, klC, klZ}; }
  engine::TDateTime resultTime() const { return eGetTime; }
  double GetKalDiv() const { return calR_ - calM_; }
  double calM() const { return calM_; }
  int GetCancelMode() const { return cancelled_ ? lastKorrMode_ : -1; }

  // Writes the results into the record (on OK).
  void SetKorrResults(record::TDaten& theData) const;

  // Told whenever something shown changed.
  std::function<void()> onChanged;

  // Results of the measuring steps (read by tests and the command line).
  double meA = 0, meC = 0, meZ = 0;
  engine::TDateTime meT = 0;
  double aMess = 0, cMess = 0, zMess = 0;
  double aDirectV = 0, cDirectV = 0, zDirectV = 0;
  double zrA = 0, zrC = 0, zrZ = 0;
  double klA = 0, klC = 0, klZ = 0;
  engine::TDateTime eGetTime = 0;
  QString eOrtText, imText;
  double latchRmsStart = 0;
  double Amp_Thres_Start = 0.001, Amp_Jump_Max = 1.4142135623730951, Amp_Jump_Min = 0.7071067811865476;
  int messCount = 0, messEnd = 0;
  bool checkAmpJitter = true;

 private:
  enum class Failure { None, NoSignal, Jitter, NoiseChanged, InputChanged };
  void goTo(KorrPage p);
  // The page "Next" leads to from the current one; the current page where "Next" acts on the page
  // itself (measuring, the list, the result) or cannot go on yet.
  KorrPage nextPage() const;
  void storeConfig();
  void acceptResults();
  void changed();
  void startMeasuring();
  void prepare();
  void waitTick();
  void measureTick();
  bool settingsStillFit(Failure& why) const;
  void fail(Failure f);
  void finishPlace();
  void finishPosition();
  void computeOneMic();
  void afterLocList();
  void switchNoise(bool on);
  void applyLevel(int dB);
  double rms(bool second) const;
  engine::TDateTime now() const;
  bool twoMicStep() const;
  bool currentOutputRunning() const;
  std::int32_t currentInputVolume() const;
  std::int32_t currentOutputVolume() const;
  int currentNoiseLevel() const;
  bool measuringPage() const { return page_ == KorrPage::Place || page_ == KorrPage::Position; }

  KorrEnv env_;
  KorrPage page_ = KorrPage::Choice;
  KorrPage failedPage_ = KorrPage::Place;
  KorrStep step_ = KorrStep::Idle;
  int KorrMode_ = kKorrOneMic;
  int lastKorrMode_ = -1;
  bool canDual_ = false;
  bool doMusic_ = false;
  bool useIp_ = false;
  bool useTg_ = true;
  bool noiseOn_ = false;
  int seVol_ = -60;
  int dauer_ = kMinDauer;
  int ticks_ = 0;
  int waitLooks_ = 0;
  double calM_ = 0, calR_ = 0;
  QString errHeader_, errText_, status_;
  QString corrFileName_, calcText_;
  QString directTexts_[3];
  bool finished_ = false, cancelled_ = false, noValidData_ = false;
  // Mode 4: the loaded file's values.
  struct FromFile {
    QString name;
    int korrArt = -1;
    engine::TDateTime times[4] = {0, 0, 0, 0};
    QString texts[4];
    QString calcText;
    engine::TDateTime refCalTime = 0;
    double refCalVal = 0;
  } file_;
  // Modes 1 and 3: the entry chosen for each weighting.
  int chosen_[3] = {-1, -1, -1};
};

}  // namespace control
