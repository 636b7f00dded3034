/*
 * Checks how evaluateReadiness turns a snapshot of the audio chain, calibration and correction
 * data into a start status, a calibration reason, hint texts and menu states. Most tests start
 * from readyChain, change a few fields, evaluate and compare. Two tests instead fill the snapshot
 * from a TDaten record and the settings store, which also covers the fill functions and the
 * record's own calibration-age rule. calibrationReminder is checked separately through
 * ReminderInputs.
 */
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "control/readiness.h"
#include "control/settings.h"
#include "record/preset.h"
#include "engine/clock.h"
#include "record/daten.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace {

using namespace control;
constexpr int kLang = texts::kEnglish;
// A TDateTime counted in days, so kNow - 1 is one day earlier.
constexpr engine::TDateTime kNow = 46100.5;

// A chain that is ready: wave driver, calibration made with the same device and channel yesterday.
ReadinessInputs readyChain() {
  // Each calibration field matches the current chain: driver kind 0, device 2 and the channel. The
  // cases below force a calibration by changing one side of such a pair.
  ReadinessInputs in;
  in.inputRuns = true;
  in.IOMode = 0;
  in.waveId = 2;
  in.kanal = true;
  in.KalIOMode = 0;
  in.KalIOID = 2;
  in.KalC1 = true;
  in.calValid = true;
  in.calTime = kNow - 1;
  in.now = kNow;
  return in;
}

TEST(Readiness, Cases) {
  // change mutates a ready chain; status, reason and hintText are what evaluateReadiness must
  // return for it.
  struct Case {
    const char* name;
    void (*change)(ReadinessInputs&);
    int status;
    int reason;
    int hintText;  // -1: empty
  };
  const Case cases[] = {
      {"ready", [](ReadinessInputs&) {}, kReady, 0, -1},
      {"audio stopped", [](ReadinessInputs& in) { in.inputRuns = false; }, kAudioStopped, 0, texts::id::kAudioNotRunning},
      {"driver kind changed", [](ReadinessInputs& in) { in.IOMode = 1; }, kNeedCalibration, kReasonDriverKind, texts::id::kCalibrationNeeded},
      {"other wave device", [](ReadinessInputs& in) { in.waveId = 3; }, kNeedCalibration, kReasonDevice, texts::id::kCalibrationNeeded},
      {"other channel", [](ReadinessInputs& in) { in.kanal = false; }, kNeedCalibration, kReasonChannel, texts::id::kCalibrationNeeded},
      {"calibration too old", [](ReadinessInputs& in) { in.calValid = false; }, kNeedCalibration, kReasonTooOld, texts::id::kCalibrationNeeded},
      {"asio name differs only in case",
       [](ReadinessInputs& in) {
         in.IOMode = in.KalIOMode = 1;
         in.asioInputName = "Mic 1";
         in.KalAsioIn = "MIC 1";
         in.asioGuid = in.KalAsioGuid = "{abc}";
       },
       kReady, 0, -1},
      {"session volume changed",
       [](ReadinessInputs& in) {
         in.IOMode = in.KalIOMode = 2;
         in.wasIn = in.KalWasIn = "alsa_input.usb";
         in.wasKanal = in.KalC1;
         in.wasVolume = 30000;
         in.KalWasVol = 65536;
       },
       kNeedCalibration, kReasonVolume, texts::id::kCalibrationNeeded},
      {"session layer missing",
       [](ReadinessInputs& in) {
         in.IOMode = in.KalIOMode = 2;
         in.wasLayerExists = false;
       },
       kAudioStopped, 0, -1},
      {"correction missing for binding short Leq",
       [](ReadinessInputs& in) { in.korrTime[1] = -1; }, kNeedCorrection, 0, texts::id::kNoCorrectionData},
      {"correction missing for unevaluated short Leq",
       [](ReadinessInputs& in) {
         in.korrTime[1] = -1;
         in.presetStatus[1] = record::PresetStatus::NotEvaluated;
       },
       kReady, 0, -1},
      {"correction missing and calibration needed",
       [](ReadinessInputs& in) {
         in.korrTime[0] = -1;
         in.calValid = false;
       },
       kNeedCorrectionAndCal, kReasonTooOld, texts::id::kNoCorrectionData},
      {"two mics on ASIO, reference equals measurement input",
       [](ReadinessInputs& in) {
         in.InputAssign = 3;
         in.IOMode = in.KalIOMode = 1;
         in.ASIOInputID = in.ASIOInputIDV = 2;
         in.vMicCalDate = kNow - 10;
       },
       kReadyLimitedRef, 0, -1},
      {"two mics, reference calibration 361 days old",
       [](ReadinessInputs& in) {
         in.InputAssign = 3;
         in.vMicCalDate = kNow - 361;
       },
       kReadyLimitedRef, 0, -1},
  };
  // Each case gets a fresh ready chain and 0 as the previous reason, so a reason of 0 in the table
  // means no new reason was found.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReadinessInputs in = readyChain();
    c.change(in);
    const Readiness r = evaluateReadiness(in, 0, kLang);
    EXPECT_EQ(r.StatusID, c.status);
    EXPECT_EQ(r.noCalReason, c.reason);
    EXPECT_EQ(r.StatusHint, c.hintText < 0 ? QString() : texts::MainText(c.hintText, kLang));
    // Starting is allowed only for the two ready statuses, and the start hint always repeats the
    // status hint.
    EXPECT_EQ(r.startEnabled, c.status == kReady || c.status == kReadyLimitedRef);
    EXPECT_EQ(r.startHint, r.StatusHint);
  }
}

TEST(Readiness, MenuStatesFollowTheStatus) {
  ReadinessInputs in = readyChain();
  in.inputRuns = false;
  // With both inputs stopped, the calibration and correction menus are disabled and the correction
  // hint is empty.
  in.refInputRuns = false;
  // 5 goes in as the previous reason and comes back unchanged, because no new reason is found.
  Readiness r = evaluateReadiness(in, 5, kLang);
  EXPECT_FALSE(r.calEnabled);
  EXPECT_FALSE(r.korrEnabled);
  EXPECT_EQ(r.korrHint, QString());
  EXPECT_EQ(r.noCalReason, 5) << "the last reason stays until a new one is found";

  in = readyChain();
  // Two microphones on ASIO with the reference on the measurement input: the reference level entry
  // stays disabled, while calibration and correction stay enabled.
  in.InputAssign = 3;
  in.IOMode = in.KalIOMode = 1;
  in.ASIOInputID = in.ASIOInputIDV = 1;
  in.vMicCalDate = kNow;
  r = evaluateReadiness(in, 0, kLang);
  EXPECT_TRUE(r.calEnabled);
  EXPECT_TRUE(r.lsMicEnabled);
  EXPECT_FALSE(r.lsRefEnabled) << "no separate reference input";
  EXPECT_TRUE(r.korrEnabled);
  EXPECT_TRUE(r.calHint.startsWith(texts::MainText(texts::id::kCalibrationValidBoth, kLang)));

  // A running search on the reference input ticks the reference entry, not the microphone one.
  in.searchRuns = true;
  in.searchUsesRef = true;
  r = evaluateReadiness(in, 0, kLang);
  EXPECT_TRUE(r.lsRefChecked);
  EXPECT_FALSE(r.lsMicChecked);
  // For this status, readyToStart refuses when its first argument is true and allows it otherwise.
  EXPECT_FALSE(readyToStart(true, r.StatusID));
  EXPECT_TRUE(readyToStart(false, r.StatusID));
}

TEST(Readiness, CalibrationOf361DaysIsRejectedByTheRecord) {
  // The record reads the time from this clock, so IsValidCal measures the calibration age against
  // kNow.
  engine::ManualClock clock(engine::dateTimeToMs(kNow));
  record::TDaten rec(&clock);
  rec.SetCalVal(114.0);
  // At 359 days the record accepts the calibration and at 361 it rejects it. Copied into calValid,
  // that verdict alone decides between ready and a calibration that is too old.
  for (auto [age, valid] : {std::pair{359.0, true}, std::pair{361.0, false}}) {
    rec.SetCalTime(kNow - age);
    ReadinessInputs in = readyChain();
    in.calValid = rec.IsValidCal();
    const Readiness r = evaluateReadiness(in, 0, kLang);
    EXPECT_EQ(r.StatusID, valid ? kReady : kNeedCalibration) << age;
    EXPECT_EQ(r.noCalReason, valid ? 0 : kReasonTooOld) << age;
  }
}

TEST(Readiness, InputsFromTheRecordAndTheSettings) {
  engine::ManualClock clock(engine::dateTimeToMs(kNow));
  record::TDaten rec(&clock);
  rec.SetCalVal(114.0);
  rec.SetCalTime(kNow - 2);
  // Leq is A-weighted while LeqK and Peak are C-weighted, so the missing C correction can matter
  // for whichever of these the preset evaluates.
  rec.SetFilter(record::kMessLeq, record::kFilterA);
  rec.SetFilter(record::kMessLeqK, record::kFilterC);
  rec.SetFilter(record::kMessPeak, record::kFilterC);
  rec.SetKorrTime(record::kFilterA, kNow - 1);
  rec.SetKorrTime(record::kFilterC, -1);  // no C correction
  QTemporaryDir dir;
  Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  // The calibration was made with driver kind 0 on device 2, the same device WaveID selects. The
  // chain therefore matches, and only the correction can change the status.
  settings.setInt("KalIOMode", 0);
  settings.setInt("KalIOID", 2);
  settings.setInt("WaveID", 2);

  record::TRVPreset preset = record::DinPreset();
  // The third preset measurement is off in every case, so the second one's status decides whether
  // the missing C correction blocks the start.
  preset.messungen[2].Status = record::PresetStatus::NotEvaluated;
  using record::PresetStatus;
  struct Case {
    PresetStatus leqKStatus;
    int expected;
  };
  // Not evaluated ignores the missing correction; both for information and binding demand it.
  for (auto c : {Case{PresetStatus::NotEvaluated, kReady}, Case{PresetStatus::ForInformation, kNeedCorrection},
                 Case{PresetStatus::Binding, kNeedCorrection}}) {
    preset.messungen[1].Status = c.leqKStatus;
    ReadinessInputs in;
    fillReadinessFromRecord(in, rec, preset);
    fillReadinessFromSettings(in, settings);
    // The input is marked running after the fill, so a stopped input cannot be the outcome.
    in.inputRuns = true;
    EXPECT_EQ(evaluateReadiness(in, 0, kLang).StatusID, c.expected) << StatusNumber(c.leqKStatus);
  }
}

TEST(Reminder, CalibrationAndCheckLines) {
  ReminderInputs in;
  in.now = kNow;
  // Calibration 40 days ago and a check 3 days ago: the text opens with the calibration line
  // filled with 40.
  in.calTime = kNow - 40;
  in.offTimeVor = kNow - 3;
  QString t = calibrationReminder(in, kLang);
  EXPECT_TRUE(t.startsWith(texts::fillText(texts::MainText(texts::id::kDaysSinceCalibration, kLang), {"40"}))) << t.toStdString();
  EXPECT_FALSE(t.contains(texts::MainText(texts::id::kLastVerification, kLang))) << "a check 3 days ago needs no reminder";

  // A check 9 days old adds a second paragraph after a blank line, filled with 9.
  in.offTimeVor = kNow - 9;
  t = calibrationReminder(in, kLang);
  EXPECT_TRUE(t.contains("\n\n" + texts::fillText(texts::MainText(texts::id::kDaysSinceVerification, kLang), {"9"}))) << t.toStdString();

  // The calibration is now more recent than the check, so its 10 days are counted as days since
  // verification.
  in.calTime = kNow - 10;  // within 30 days; the calibration is the latest reference now
  in.offTimeVor = kNow - 20;
  t = calibrationReminder(in, kLang);
  EXPECT_TRUE(t.startsWith(texts::fillText(texts::MainText(texts::id::kDaysSinceVerification, kLang), {"10"}))) << t.toStdString();

  // The latest reference is one day old, so at most one character comes back and no reminder is
  // given.
  in.calTime = kNow - 1;
  EXPECT_LE(calibrationReminder(in, kLang).size(), 1);

  // No check ever and no calibration for ages: one line only, and the check reminder is skipped.
  in.calTime = kNow - 6000;
  in.offTimeVor = 0;
  t = calibrationReminder(in, kLang);
  EXPECT_EQ(t, texts::MainText(texts::id::kNoValidCalibration, kLang));

  in.calTime = 0;  // never calibrated: only the check reminder speaks
  t = calibrationReminder(in, kLang);
  EXPECT_EQ(t, texts::MainText(texts::id::kNoVerification, kLang));

  // With both reminders switched off the text is empty, whatever the ages are.
  in.kalErinnern = in.offErinnern = false;
  EXPECT_TRUE(calibrationReminder(in, kLang).isEmpty());
}

}  // namespace
