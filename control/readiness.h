#pragma once
// Readiness to measure: whether the measuring chain is complete (audio input running, a calibration
// made with the same audio setting, the correction values the active preset needs), condensed into
// StatusID with its explanation StatusHint; and the calibration/check reminder shown at start-up.

#include <QString>

#include "engine/clock.h"
#include "engine/volume.h"
#include "record/preset.h"

namespace record {
class TDaten;
struct TRVPreset;
}  // namespace record

namespace control {

class Settings;

enum ReadyStatus : int {
  kReady = 1,
  kNeedCalibration = 2,
  kNeedCorrection = 3,
  kAudioStopped = 4,
  kReadyLimitedRef = 5,
  kNeedCorrectionAndCal = 6,
};

// noCalReason bits.
enum NoCalReason : int {
  kReasonDevice = 1,
  kReasonChannel = 2,
  kReasonVolume = 4,
  kReasonTooOld = 8,
  kReasonDriverKind = 32,
};

struct ReadinessInputs {
  int InputAssign = 1;  // 1 one microphone, 3 measurement + reference microphone
  int IOMode = 0;       // 0 wave, 1 ASIO, 2 audio session
  bool inputRuns = false;
  bool refInputRuns = false;
  bool wasLayerExists = true;  // the audio-session layer is there
  // Current audio setting.
  int waveId = -1;
  bool kanal = false;          // channel switch of the wave driver
  bool wasKanal = false;       // channel switch of the audio session
  QString asioInputName;       // name of the measurement input channel
  QString asioGuid;            // identifier of the current ASIO driver
  int ASIOInputID = 0;
  int ASIOInputIDV = 0;
  QString wasIn;               // current input endpoint
  int wasVolume = 0;           // current input volume of the endpoint
  // Setting at the calibration.
  int KalIOMode = -1;
  int KalIOID = -1;
  bool KalC1 = false;
  QString KalAsioIn;
  QString KalAsioGuid;
  QString KalWasIn;
  int KalWasVol = engine::kNoVolume;
  // Default record.
  bool calValid = false;                 // IsValidCal
  engine::TDateTime calTime = 0.0;
  engine::TDateTime vMicCalDate = 0.0;   // reference microphone calibration
  // Leq, short Leq, peak.
  record::PresetStatus presetStatus[3] = {record::PresetStatus::Binding, record::PresetStatus::Binding,
                                          record::PresetStatus::Binding};
  engine::TDateTime korrTime[3] = {1, 1, 1};  // correction time of each quantity's filter (<0: none)
  // Loudest-place search.
  bool searchRuns = false;
  bool searchUsesRef = false;
  engine::TDateTime now = 0.0;
};

struct Readiness {
  int StatusID = kReady;
  QString StatusHint;
  int noCalReason = 0;
  bool calEnabled = false;     // "Pegelkalibrierung vornehmen"
  QString calHint;
  bool lsMicEnabled = false;   // loudest-place search with the measurement microphone
  bool lsRefEnabled = false;   // ... with the reference microphone
  bool lsMicChecked = false;
  bool lsRefChecked = false;
  bool korrEnabled = false;    // "Korrekturfaktoren ermitteln"
  QString korrHint;
  bool startEnabled = false;   // aMessungStarten
  QString startHint;

  bool allowsStart() const { return StatusID == kReady || StatusID == kReadyLimitedRef; }
};

// The inputs that come from the default record and the active preset (calibration, corrections).
void fillReadinessFromRecord(ReadinessInputs& in, const record::TDaten& defaultRecord, const record::TRVPreset& preset);
// The inputs that come from the settings store (microphones, driver kind, the setting at calibration,
// the configured devices). What the audio layer reports (running inputs, endpoint volume, channel
// names) is filled in by the caller.
void fillReadinessFromSettings(ReadinessInputs& in, const Settings& settings);

// One evaluation. `previousNoCalReason` is kept when no new reason is found.
Readiness evaluateReadiness(const ReadinessInputs& in, int previousNoCalReason, int langId);

// Ready to start from the icon bar: idle and StatusID 1 or 5.
inline bool readyToStart(bool measuring, int statusId) {
  return !measuring && (statusId == kReady || statusId == kReadyLimitedRef);
}

struct ReminderInputs {
  bool kalErinnern = true;
  int kalIntervall = 30;
  bool offErinnern = true;
  int offIntervall = 7;
  engine::TDateTime calTime = 0.0;
  engine::TDateTime offTimeVor = 0.0;
  engine::TDateTime offTimeNach = 0.0;
  engine::TDateTime now = 0.0;
};

// The reminder's text; empty (or one character) means nothing is shown. Title text 1088, button 1126.
QString calibrationReminder(const ReminderInputs& in, int langId);

// A date, and date and time to the minute, in the form of the language `lang`.
QString shortDate(engine::TDateTime t, int lang);
QString shortDateTime(engine::TDateTime t, int lang);

}  // namespace control
