/*
 * Turns the default record, the active preset and the audio settings into the measurement's
 * readiness state and into the start-up reminder text. The two fill functions copy the values into
 * ReadinessInputs. evaluateReadiness then runs its numbered steps in order, and each step reads
 * the StatusID left by the steps before it. The date helpers format engine time values for these
 * texts.
 */
#include "control/readiness.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

#include "control/settings.h"
#include "record/daten.h"
#include "record/preset.h"
#include "texts/text_ids.h"
#include "texts/dates.h"
#include "texts/texts.h"

namespace control {
namespace {

// The value is read as UTC, so the date and time shown match the stored value and no time-zone
// shift is applied.
QDateTime toQt(engine::TDateTime t) {
  const qint64 ms = engine::dateTimeToMs(t);
  return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC);
}

}  // namespace

QString shortDate(engine::TDateTime t, int lang) { return texts::dateText(toQt(t).date(), lang); }
QString shortDateTime(engine::TDateTime t, int lang) { return texts::dateHhMmText(toQt(t), lang); }

void fillReadinessFromRecord(ReadinessInputs& in, const record::TDaten& d, const record::TRVPreset& preset) {
  in.calValid = d.IsValidCal();
  in.calTime = d.GetCalTime();
  in.vMicCalDate = d.GetVMicCalDate();
  in.now = d.clock().nowLocal();
  // Index q lines up the preset's measurement status with the filter of the same quantity.
  const int quantities[3] = {record::kMessLeq, record::kMessLeqK, record::kMessPeak};
  for (int q = 0; q < 3; ++q) {
    in.presetStatus[q] = preset.messungen[static_cast<std::size_t>(q)].Status;
    int f = d.GetFilter(quantities[q]);
    // Any filter other than A or C takes the Z correction time.
    if (f != record::kFilterA && f != record::kFilterC) f = record::kFilterZ;
    in.korrTime[q] = d.GetKorrTime(f);
  }
}

void fillReadinessFromSettings(ReadinessInputs& in, const Settings& s) {
  in.InputAssign = s.get(key::InputAssign);
  in.IOMode = s.get(key::IOMode);
  in.waveId = s.get(key::WaveID);
  in.kanal = s.get(key::Kanal);
  in.wasKanal = s.get(key::WasKanal);
  in.ASIOInputID = s.get(key::ASIOInputID);
  in.ASIOInputIDV = s.get(key::ASIOInputIDV);
  in.asioGuid = s.get(key::AsioGuid);
  in.wasIn = s.get(key::wasIn);
  in.KalIOMode = s.get(key::KalIOMode);
  in.KalIOID = s.get(key::KalIOID);
  in.KalC1 = s.get(key::KalC1);
  in.KalAsioIn = s.get(key::KalAsioIn);
  in.KalAsioGuid = s.get(key::KalAsioGuid);
  in.KalWasIn = s.get(key::KalWasIn);
  in.KalWasVol = s.get(key::KalWasVol);
}

// The caller's noCalReason is kept unless a step below asks for calibration and sets a new one.
Readiness evaluateReadiness(const ReadinessInputs& in, int previousNoCalReason, int lang) {
  Readiness r;
  r.noCalReason = previousNoCalReason;
  const bool twoMics = in.InputAssign == 3;
  auto needCal = [&](int reason) {
    r.StatusID = kNeedCalibration;
    r.StatusHint = texts::MainText(texts::id::kCalibrationNeeded, lang);
    r.noCalReason = reason;
  };

  // 1.
  if (twoMics && in.IOMode == 1 && (in.ASIOInputIDV < 0 || in.ASIOInputIDV == in.ASIOInputID))
    r.StatusID = kReadyLimitedRef;
  // 2.
  r.calEnabled = in.inputRuns;
  r.lsMicEnabled = r.calEnabled;
  // This is true only when step 1 left the status at kReady, so a limited reference disables it.
  r.lsRefEnabled = r.StatusID == kReady;
  // 3.
  if (in.inputRuns) {
    // A running input with an invalid calibration asks for calibration with kReasonTooOld.
    if (!in.calValid) needCal(kReasonTooOld);
  } else {
    r.korrEnabled = false;
    r.StatusHint = texts::MainText(texts::id::kAudioNotRunning, lang);
    // A stopped input overrides whatever step 1 set.
    r.StatusID = kAudioStopped;
  }
  // 4.
  if (r.StatusID == kReady || r.StatusID == kReadyLimitedRef) {
    // With two microphones, a reference calibration more than 360 older than now lowers kReady to
    // kReadyLimitedRef.
    if (twoMics && in.now - in.vMicCalDate > 360.0 && r.StatusID == kReady) r.StatusID = kReadyLimitedRef;
    // Mismatch bits add up. For example, in mode 0 with a different device and a different
    // channel, the reason is kReasonDevice | kReasonChannel. A different driver kind replaces all
    // the other bits.
    int reason = 0;
    if (in.KalIOMode != in.IOMode) {
      reason = kReasonDriverKind;
    } else if (in.IOMode == 0) {
      if (in.KalIOID != in.waveId) reason |= kReasonDevice;
      if (in.KalC1 != in.kanal) reason |= kReasonChannel;
    } else if (in.IOMode == 1) {
      if (in.KalAsioIn.compare(in.asioInputName, Qt::CaseInsensitive) != 0) reason |= kReasonChannel;
      if (in.KalAsioGuid.compare(in.asioGuid, Qt::CaseInsensitive) != 0) reason |= kReasonDevice;
    } else if (in.IOMode == 2 && in.wasLayerExists) {
      if (in.KalC1 != in.wasKanal) reason |= kReasonChannel;
      if (in.KalWasIn.compare(in.wasIn, Qt::CaseInsensitive) != 0) reason |= kReasonDevice;
      if (in.wasVolume != in.KalWasVol) reason |= kReasonVolume;
    } else {
      // An unknown IOMode, or mode 2 without the layer, counts as stopped audio, and no
      // calibration reason is recorded for it.
      r.StatusID = kAudioStopped;
    }
    if (reason != 0 && r.StatusID != kAudioStopped) needCal(reason);
  }
  // 5.
  if (r.StatusID == kAudioStopped) {
    r.korrEnabled = false;
    // A running reference input gets the hint to calibrate both first; a running measuring input
    // alone gets the measuring-microphone hint; otherwise the hint is empty.
    r.korrHint = in.refInputRuns ? texts::MainText(texts::id::kCalibrateBothFirst, lang) : in.inputRuns ? texts::MainText(texts::id::kCalibrateMeasuringMicFirst, lang) : QString();
  } else {
    if (in.InputAssign == 1)
      r.calHint = texts::MainText(texts::id::kCalibrationValidMeasuringMic, lang) + shortDateTime(in.calTime, lang);
    else if (in.InputAssign == 3)
      r.calHint = texts::MainText(texts::id::kCalibrationValidBoth, lang) + shortDateTime(in.calTime, lang);
    else
      r.calHint = texts::MainText(texts::id::kInvalidMicConfiguration, lang) + QString::number(in.InputAssign);
    // A needed calibration keeps its own explanation: the correction text would send the user to
    // the wrong assistant.
    if (r.StatusID != kNeedCalibration) r.StatusHint = texts::MainText(texts::id::kNoCorrectionData, lang);
  }
  // 6.
  r.korrEnabled = r.StatusID == kReady || r.StatusID == kNeedCalibration || r.StatusID == kReadyLimitedRef;
  // korrEnabled is worked out again here from the status, replacing the value set in steps 3 and
  // 5.
  if (r.korrEnabled) {
    bool missing = false;
    // A correction is missing when a quantity the preset marks ForInformation or Binding has a
    // negative correction time.
    for (int q = 0; q < 3; ++q)
      if ((in.presetStatus[q] == record::PresetStatus::ForInformation || in.presetStatus[q] == record::PresetStatus::Binding) &&
          in.korrTime[q] < 0)
        missing = true;
    if (missing) {
      // Only kReady becomes kNeedCorrection; kNeedCalibration and kReadyLimitedRef both become
      // kNeedCorrectionAndCal.
      r.StatusID = r.StatusID == kReady ? kNeedCorrection : kNeedCorrectionAndCal;
      r.StatusHint = texts::MainText(texts::id::kNoCorrectionData, lang);
    } else if (r.StatusID != kNeedCalibration) {
      // With nothing missing, the hint is cleared unless a calibration is needed.
      r.StatusHint.clear();
    }
  }
  // 7.
  r.startEnabled = r.allowsStart();
  // The start hint is the status hint as it stands after all the steps.
  r.startHint = r.StatusHint;
  // 8.
  r.lsMicChecked = in.searchRuns && (!in.searchUsesRef || !twoMics);
  r.lsRefChecked = in.searchRuns && in.searchUsesRef && twoMics;
  return r;
}

QString calibrationReminder(const ReminderInputs& in, int lang) {
  QStringList lines;
  bool skipCheck = false;
  // A calibration time of 100 or less gives no calibration lines.
  if (in.kalErinnern && in.calTime > 100) {
    const long long d = std::llround(in.now - in.calTime);
    if (d >= in.kalIntervall) {
      // For example, with an interval of 365 and a calibration 400 before now, d is 400 and three
      // lines follow: the count, the last date, and the scheduled date (calTime plus 365).
      if (d < 5001) {
        lines << texts::fillText(texts::MainText(texts::id::kDaysSinceCalibration, lang), {QString::number(d)});
        lines << texts::MainText(texts::id::kLastCalibration, lang) + shortDate(in.calTime, lang);
        lines << texts::MainText(texts::id::kScheduledCalibration, lang) + QStringLiteral(": ") + shortDate(in.calTime + in.kalIntervall, lang);
      } else {
        lines << texts::MainText(texts::id::kNoValidCalibration, lang);
        // A difference of 5001 or more gives one line only and also suppresses the verification
        // part.
        skipCheck = true;
      }
    }
  }
  if (in.offErinnern && !skipCheck) {
    // The latest of the two checks and the calibration, by calendar day.
    const engine::TDateTime ref = std::max({in.offTimeVor, in.offTimeNach, in.calTime},
                                           [](double a, double b) { return std::floor(a) < std::floor(b); });
    // For example, a reference of 10.9 and a now of 11.1 floor to 10 and 11, so d is 1.
    const long long d = static_cast<long long>(std::floor(in.now) - std::floor(ref));
    if (d >= in.offIntervall) {
      // A blank line separates the verification part from the calibration lines.
      if (!lines.isEmpty()) lines << QString();
      if (d > 4999) {
        lines << texts::MainText(texts::id::kNoVerification, lang);
      } else {
        lines << texts::fillText(texts::MainText(texts::id::kDaysSinceVerification, lang), {QString::number(d)});
        lines << texts::MainText(texts::id::kLastVerification, lang) + QStringLiteral(": ") + shortDate(ref, lang);
        lines << texts::MainText(texts::id::kScheduledVerification, lang) + QStringLiteral(": ") + shortDate(ref + in.offIntervall, lang);
      }
    }
  }
  // If neither reminder is due, the list is empty and the result is an empty string.
  return lines.join('\n');
}

}  // namespace control
