/*
 * Drives the correction-value wizard as a page machine. next, middle and cancel move between
 * pages. tick, called ten times a second, carries a measurement from Waiting (a signal check once
 * a second) through Measuring to finishPlace or finishPosition. Outside access goes through
 * KorrEnv: its callbacks come first, then the station, then stored values. Measured places go into
 * the TKorrLocation store. SetKorrResults finally writes the chosen, loaded or direct values into
 * a TDaten. onChanged is raised after each visible state change.
 */
#include "correction/korr_wizard.h"

#include "control/given_values.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "audio/audio_io.h"
#include "control/given_values.h"
#include "control/station.h"
#include "engine/message_codes.h"
#include "record/daten.h"
#include "record/questions.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace control {
namespace {

using texts::MainText;
namespace tid = texts::id;

// 20·log10(a/b), or 0 when either value is not positive (no sensible audio data).
double ratioDb(double a, double b) { return a > 0 && b > 0 ? 20.0 * std::log10(a / b) : 0.0; }

}  // namespace

// Stored duration and noise level are clamped into the wizard's ranges. korrRun stays set on the
// station until the destructor clears it.
TaKorr::TaKorr(KorrEnv env) : env_(std::move(env)) {
  if (env_.locations) {
    dauer_ = std::clamp(env_.locations->GetDauer(), kMinDauer, kMaxDauer);
    seVol_ = std::clamp(env_.locations->GetSeV(), kMinNoiseDb, kMaxNoiseDb);
  }
  if (env_.station) env_.station->korrRun.store(true);
  useTg_ = currentOutputRunning();
}

TaKorr::~TaKorr() {
  // Whatever way the wizard ends, the test noise does not keep playing.
  switchNoise(false);
  if (env_.station) {
    // Any measurement still running in the calculator is stopped; its values land in the live
    // monitor fields and are not used.
    env_.station->calcer().StopGetKorr(zrA, zrC, zrZ);
    env_.station->korrRun.store(false);
  }
}

// With no callback and no audio this gives false, and the internal noise then cannot be chosen.
bool TaKorr::currentOutputRunning() const {
  if (env_.outputRunning) return env_.outputRunning();
  return env_.station && env_.station->audio() && env_.station->audio()->outputRunning();
}

// Without a clock every time stamp is 0.
engine::TDateTime TaKorr::now() const { return env_.clock ? env_.clock->nowLocal() : 0.0; }

void TaKorr::changed() {
  if (onChanged) onChanged();
}

// --- opening -----------------------------------------------------------------------------------------

void TaKorr::SetMode(bool canDualMode, int minSpl, bool music) {
  canDual_ = canDualMode;
  doMusic_ = music;
  // minSpl is in dB relative to full scale: -40 gives an amplitude threshold of 0.01.
  Amp_Thres_Start = std::pow(10.0, minSpl / 20.0);
  // The allowed jump is about 17.8 times (25 dB) for music and about 1.41 times (3 dB) for noise;
  // these match the figures named in the jitter error text.
  Amp_Jump_Max = music ? std::pow(10.0, 1.25) : std::sqrt(2.0);
  Amp_Jump_Min = 1.0 / Amp_Jump_Max;
  // Clamps the duration again, now that the music minimum may apply.
  SetDauer(dauer_);
}

// These texts name the places in direct mode whenever imText is empty.
void TaKorr::SetDirectInfo(const QString& locA, const QString& locC, const QString& locZ) {
  directTexts_[record::kWeightA] = locA;
  directTexts_[record::kWeightC] = locC;
  directTexts_[record::kWeightZ] = locZ;
}

std::int32_t TaKorr::currentInputVolume() const {
  if (env_.inputVolume) return env_.inputVolume();
  if (env_.station && env_.station->audio()) return env_.station->audio()->GetInVol();
  return engine::kNoVolume;
}

std::int32_t TaKorr::currentOutputVolume() const {
  if (env_.outputVolume) return env_.outputVolume();
  if (env_.station && env_.station->audio()) return env_.station->audio()->GetOutVol();
  return engine::kNoVolume;
}

int TaKorr::currentNoiseLevel() const {
  if (env_.currentNoiseLevel) return env_.currentNoiseLevel();
  if (env_.station && env_.station->audio()) return env_.station->audio()->noise().OutLevelDB();
  // Without audio the wizard's own level is returned, so the noise-level check in settingsStillFit
  // compares against the stored level.
  return seVol_;
}

bool TaKorr::StoredPlacesFit() const {
  const TKorrLocation* loc = env_.locations;
  if (!loc || loc->GetLocCount() == 0) return false;
  // Only two microphones versus not-two is compared, so any other stored mode counts as one
  // microphone.
  const int wantMode = canDual_ ? TKorrLocation::kModeTwoMics : 1;
  const bool sameMode = (loc->GetMode() == TKorrLocation::kModeTwoMics) == (wantMode == TKorrLocation::kModeTwoMics);
  const bool sameInput = loc->GetInVol() == currentInputVolume();
  // The internal noise must be available as it was, at its stored level.
  const bool sameNoise = loc->GetUseTg() == currentOutputRunning() &&
                         (!loc->GetUseTg() || loc->GetOutVol() == currentOutputVolume());
  // When not dual, R is passed as 0, which is the value SetKorrConfig stores outside
  // two-microphone mode.
  return sameMode && sameInput && sameNoise && loc->DoesCalFit(calM_, canDual_ ? calR_ : 0.0);
}

bool TaKorr::OfferReuse() {
  TKorrLocation* loc = env_.locations;
  if (!loc) return false;
  // The question is asked only when the stored places fit and a questioner is present.
  if (StoredPlacesFit() && env_.questions) {
    QString text = MainText(loc->GetLocCount() == 1 ? tid::kReusePlace : tid::kReusePlaces);
    if (!loc->GetUseTg()) text += QStringLiteral("\r\n") + MainText(tid::kSameAudioSettings);
    const int answer = env_.questions->ask({text, MainText(tid::kDetermineCorrectionFactors), MainText(tid::kClear), {},
                                            MainText(tid::kUse)});
    // Reusing restores duration, noise level and noise use from the store.
    if (answer == record::kAnswerRight) {
      dauer_ = std::clamp(loc->GetDauer(), kMinDauer, kMaxDauer);
      SetDauer(dauer_);
      seVol_ = std::clamp(loc->GetSeV(), kMinNoiseDb, kMaxNoiseDb);
      useTg_ = loc->GetUseTg();
      return true;
    }
  }
  // With no fitting places, or with any answer other than reuse, the store is emptied.
  loc->Clear();
  loc->SetOutputRunning(currentOutputRunning());
  return false;
}

// --- page inputs -------------------------------------------------------------------------------------

void TaKorr::SetDauer(int seconds) {
  // A music signal changes all the time: it needs a minute at least to give a stable difference.
  dauer_ = std::clamp(seconds, doMusic_ ? kMinDauerMusic : kMinDauer, kMaxDauer);
  // The duration is kept with the places so that a later run can compare it.
  if (env_.locations) env_.locations->SetDauer(dauer_);
  changed();
}

void TaKorr::SetUseInternalNoise(bool on) {
  // The noise can be used only while audio output runs; turning it off also silences it at once.
  useTg_ = on && currentOutputRunning();
  if (env_.locations) env_.locations->SetUseTg(useTg_);
  if (!useTg_) switchNoise(false);
  changed();
}

void TaKorr::SetNoiseLevel(int dB) {
  // The level is fixed once the first place was measured: every place and the measurement position
  // must hear the same noise.
  if (step_ == KorrStep::Measuring || step_ == KorrStep::Waiting) return;
  // The measurement position must hear the level the places were measured with.
  if (page_ == KorrPage::Position) return;
  // Once places are stored, their level is fixed as well, even before a new measurement starts.
  if (env_.locations && env_.locations->GetLocCount() > 0) return;
  seVol_ = std::clamp(dB, kMinNoiseDb, kMaxNoiseDb);
  if (env_.locations) env_.locations->SetSeTgVol(seVol_);
  applyLevel(seVol_);
  changed();
}

void TaKorr::SetNoiseOn(bool on) {
  // The noise plays only on a measuring page with the internal noise chosen; any other call
  // switches it off.
  switchNoise(on && useTg_ && measuringPage());
  changed();
}

void TaKorr::switchNoise(bool on) {
  // Only a repeated switch-off is skipped; a switch-on is always passed on.
  if (on == noiseOn_ && !on) return;
  noiseOn_ = on;
  if (env_.noiseSwitch) env_.noiseSwitch(on);
  else if (env_.station) env_.station->handleMessage(engine::kCodeNoiseSwitch, on ? 1 : 0);
}

void TaKorr::applyLevel(int dB) {
  if (env_.noiseLevel) env_.noiseLevel(dB);
  else if (env_.station) env_.station->handleMessage(engine::kCodeNoiseLevel, dB);
}

// --- navigation --------------------------------------------------------------------------------------

void TaKorr::goTo(KorrPage p) {
  // Leaving a measuring page silences the noise; entering one plays it at the page's level.
  if (measuringPage() && p != page_) switchNoise(false);
  page_ = p;
  step_ = KorrStep::Idle;
  status_.clear();
  if (measuringPage() && useTg_) {
    applyLevel(seVol_);
    switchNoise(true);
  }
  changed();
}

void TaKorr::ChooseMode(int mode) {
  if (page_ != KorrPage::Choice) return;
  if (mode == kKorrTwoMics && !canDual_) return;
  // Modes outside kKorrOneMic to kKorrDirect are ignored, as is two-microphone mode without a
  // second microphone.
  if (mode < kKorrOneMic || mode > kKorrDirect) return;
  KorrMode_ = mode;
  changed();
}

void TaKorr::next() {
  switch (page_) {
    case KorrPage::Place:
    case KorrPage::Position:
      // A measuring page stays open: next only starts a measurement, and only from Idle.
      if (step_ == KorrStep::Idle) startMeasuring();
      return;
    case KorrPage::LocList:
      afterLocList();
      return;
    case KorrPage::Result:
      acceptResults();
      return;
    case KorrPage::Config:
      storeConfig();
      break;
    case KorrPage::PositionText:
      // Without a correction the time of the result is the moment this page is left.
      if (KorrMode_ == kKorrNoCorrection) eGetTime = now();
      break;
    case KorrPage::Direct:
      eGetTime = now();
      break;
    default:
      break;
  }
  // nextPage returns the current page when there is nowhere to go, and then nothing changes.
  const KorrPage to = nextPage();
  if (to != page_) goTo(to);
}

KorrPage TaKorr::nextPage() const {
  switch (page_) {
    case KorrPage::Choice:
      switch (KorrMode_) {
        case kKorrOneMic: return KorrPage::Config;
        case kKorrTwoMics: return KorrPage::TwoMicCheck;
        case kKorrNoCorrection: return KorrPage::PositionText;
        case kKorrFromFile: return KorrPage::FromFile;
        case kKorrDirect: return KorrPage::Direct;
        default: return page_;
      }
    case KorrPage::TwoMicCheck: return KorrPage::Config;
    case KorrPage::Config:
      // With places already stored the list is shown first; otherwise the first place is measured.
      return env_.locations && env_.locations->GetLocCount() > 0 ? KorrPage::LocList : KorrPage::Place;
    case KorrPage::PositionText: return KorrMode_ == kKorrOneMic ? KorrPage::Position : KorrPage::Result;
    case KorrPage::Direct: return KorrPage::Result;
    // From a file the wizard goes on only after LoadFromFile has succeeded.
    case KorrPage::FromFile: return file_.name.isEmpty() ? page_ : KorrPage::Result;
    default: return page_;
  }
}

// The settings of the configuration page go to the location store with its places.
void TaKorr::storeConfig() {
  if (!env_.locations) return;
  // Every mode other than two microphones is stored as one microphone.
  const std::int32_t mode = KorrMode_ == kKorrTwoMics ? TKorrLocation::kModeTwoMics : TKorrLocation::kModeOneMic;
  env_.locations->SetKorrConfig(calM_, calR_, mode);
  env_.locations->SetUseTg(useTg_);
  env_.locations->SetSeTgVol(seVol_);
  env_.locations->SetDauer(dauer_);
}

// OK on the result page: only values a correction can have are taken.
void TaKorr::acceptResults() {
  if (!resultsInRange()) {
    // The page stays open with the allowed maximum in the status, so the user can repeat or
    // cancel.
    status_ = MainText(tid::kKorrOutOfRange).replace(QStringLiteral("%s"), QString::number(kMaxKorrDb, 'f', 0));
    changed();
    return;
  }
  finished_ = true;
  switchNoise(false);
  changed();
}

QString TaKorr::middleCaption() const {
  switch (page_) {
    case KorrPage::Place:
      if (step_ != KorrStep::Idle) return {};
      // The caption follows what middle does on the same page; an empty caption means middle does
      // nothing there.
      return env_.locations && env_.locations->GetLocCount() > 0 ? MainText(tid::kBackToList) : MainText(tid::kBack);
    case KorrPage::LocList: return MainText(tid::kAddLocation);
    case KorrPage::Error: return MainText(tid::kRepeat);
    default: return {};
  }
}

void TaKorr::middle() {
  switch (page_) {
    case KorrPage::Place:
      if (step_ != KorrStep::Idle) return;
      // Back goes to the list when places exist, otherwise to the configuration.
      if (env_.locations && env_.locations->GetLocCount() > 0) goTo(KorrPage::LocList);
      else goTo(KorrPage::Config);
      return;
    case KorrPage::LocList:
      goTo(KorrPage::Place);
      return;
    case KorrPage::Error:
      repeat();
      return;
    default:
      return;
  }
}

void TaKorr::repeat() {
  if (page_ != KorrPage::Error) return;
  // The failed page is entered again and measuring restarts at once, with no second press of next.
  goTo(failedPage_);
  startMeasuring();
}

void TaKorr::cancel() {
  // The calculator is stopped only while a measurement is waiting or running; its values are
  // thrown away.
  if (env_.station && step_ != KorrStep::Idle && step_ != KorrStep::Done) {
    double a, c, z;
    env_.station->calcer().StopGetKorr(a, c, z);
  }
  switchNoise(false);
  step_ = KorrStep::Idle;
  cancelled_ = true;
  changed();
}

bool TaKorr::RemoveLocation(int index) {
  TKorrLocation* loc = env_.locations;
  // Deleting works only on the list page and only for a valid index.
  if (!loc || page_ != KorrPage::LocList || index < 0 || index >= loc->GetLocCount()) return false;
  if (env_.questions) {
    const QString text = MainText(tid::kConfirmDeletePlace).replace(
        QStringLiteral("%s"), QStringLiteral("\r\n") + loc->GetLocText(index, true) + QStringLiteral("\r\n"));
    const int answer = env_.questions->ask({text, MainText(tid::kAuralonShort), MainText(tid::kCancel), {},
                                            MainText(tid::kClear)});
    // Only the right-hand answer deletes. The store is not written here; its needSave flag carries
    // the change.
    if (answer != record::kAnswerRight) return false;
  }
  loc->RemoveEntry(index);
  changed();
  return true;
}

void TaKorr::afterLocList() {
  TKorrLocation* loc = env_.locations;
  if (!loc || loc->GetLocCount() == 0) return;
  // Each weighting takes the place where it was loudest (two microphones: the largest difference).
  chosen_[record::kWeightA] = loc->GetIdKFA();
  chosen_[record::kWeightC] = loc->GetIdKFC();
  chosen_[record::kWeightZ] = loc->GetIdKFZ();
  // Two microphones: the stored corrections are the results, and the time is that of the place
  // chosen for A.
  if (KorrMode_ == kKorrTwoMics) {
    klA = loc->GetARef();
    klC = loc->GetCRef();
    klZ = loc->GetZRef();
    eGetTime = loc->GetDateTime(chosen_[record::kWeightA]);
  } else {
    // One microphone: the RMS levels of the loudest places are kept, and computeOneMic later
    // divides them by the levels at the position.
    meA = loc->GetARef();
    meC = loc->GetCRef();
    meZ = loc->GetZRef();
  }
  goTo(KorrPage::PositionText);
}

bool TaKorr::LoadFromFile(const QString& fileName, QString& why) {
  record::TDaten d;
  if (d.LoadFromFile(fileName, record::kLoadHeaderSilent, env_.questions) != record::kLoadOk) {
    why = MainText(tid::kCannotAccessFile) + fileName;
    return false;
  }
  const int ids[4] = {record::kFilterA, record::kFilterC, record::kFilterZ, record::kKorrSubstitute};
  bool any = false;
  // Only the three filter times count; a substitute time alone does not make a correction.
  for (int i = 0; i < 3; ++i) any = any || d.GetKorrTime(ids[i]) > 0;
  if (d.GetKorrArt() < 0 || !any) {
    why = MainText(tid::kFileHoldsNoCorrection) + QStringLiteral(" ") + fileName;
    return false;
  }
  file_ = FromFile{};
  file_.name = fileName;
  file_.korrArt = d.GetKorrArt();
  for (int i = 0; i < 4; ++i) {
    file_.times[i] = d.GetKorrTime(ids[i]);
    file_.texts[i] = d.GetKorrText(ids[i]);
  }
  file_.calcText = d.GetKorrCalcText();
  file_.refCalTime = d.GetVMicCalDate();
  file_.refCalVal = d.GetVMicCalVal();
  klA = d.GetKorr(record::kFilterA);
  klC = d.GetKorr(record::kFilterC);
  klZ = d.GetKorr(record::kFilterZ);
  // The time of the result is the file's substitute time.
  eGetTime = file_.times[3];
  changed();
  return true;
}

// --- measuring ---------------------------------------------------------------------------------------

void TaKorr::prepare() {
  status_ = MainText(tid::kPreparation);
  if (TKorrLocation* loc = env_.locations) {
    // The volumes are recorded so that settingsStillFit can detect a change during measurement.
    loc->SetInVal(currentInputVolume());
    loc->SetOutVal(currentOutputVolume());
    // The noise level is stored only for the first place, so later places keep the level that was
    // stored first.
    if (loc->GetLocCount() == 0) loc->SetSeTgVol(seVol_);
  }
  // A long music passage varies by itself: its jitter says nothing about the set-up.
  checkAmpJitter = !(doMusic_ && dauer_ >= kMinDauerMusic);
  // Counted in ticks of a tenth of a second: 15 s gives 150 ticks.
  messEnd = dauer_ * 10;
  messCount = 0;
  waitLooks_ = 0;
  ticks_ = 0;
  zrA = zrC = zrZ = 0;
}

void TaKorr::startMeasuring() {
  if (!measuringPage()) return;
  noValidData_ = false;
  prepare();
  if (useTg_) {
    applyLevel(seVol_);
    switchNoise(true);
  }
  step_ = KorrStep::Waiting;
  changed();
}

double TaKorr::rms(bool second) const {
  if (env_.rmsSlow) return env_.rmsSlow(second);
  return env_.station ? env_.station->store().GetRmsSlow(second) : 0.0;
}

int TaKorr::secondsLeft() const {
  if (step_ == KorrStep::Waiting) return kWaitLooks - waitLooks_;
  // Rounded up plus one: messEnd 150 gives 16 at count 0 and 1 at count 145.
  if (step_ == KorrStep::Measuring) return (messEnd - messCount) / 10 + 1;
  return 0;
}

void TaKorr::tick() {
  if (step_ == KorrStep::Waiting) {
    // The signal is looked for once a second.
    if (++ticks_ % 10 == 0) waitTick();
  } else if (step_ == KorrStep::Measuring) {
    measureTick();
  }
}

bool TaKorr::twoMicStep() const { return KorrMode_ == kKorrTwoMics; }

void TaKorr::waitTick() {
  ++waitLooks_;
  const double m = rms(false);
  const double r = twoMicStep() ? rms(true) : 0.0;
  // With two microphones both must be above the threshold.
  const bool signal = twoMicStep() ? (m > Amp_Thres_Start && r > Amp_Thres_Start) : m > Amp_Thres_Start;
  if (signal) {
    // The starting level, or with two microphones the ratio of the two levels, is the reference
    // for the jitter check in measureTick.
    latchRmsStart = twoMicStep() ? m / r : m;
    if (env_.station) env_.station->calcer().StartGetKorr();
    messCount = 0;
    step_ = KorrStep::Measuring;
    status_ = MainText(tid::kSecondsRemaining).replace(QStringLiteral("%d"), QString::number(secondsLeft()));
    changed();
    return;
  }
  // After kWaitLooks looks without a signal the measurement fails.
  if (waitLooks_ >= kWaitLooks) {
    fail(Failure::NoSignal);
    return;
  }
  changed();
}

bool TaKorr::settingsStillFit(Failure& why) const {
  const TKorrLocation* loc = env_.locations;
  if (!loc) return true;
  // The capture volume of the audio session must stay where the calibration left it.
  const std::int32_t inVol = currentInputVolume();
  // A volume stored as kNoVolume is not compared.
  if (loc->GetInVol() != engine::kNoVolume && inVol != loc->GetInVol()) {
    why = Failure::InputChanged;
    return false;
  }
  // Without the internal noise only the capture volume is checked.
  if (!useTg_) return true;
  // The noise must reach both places equally loud: neither its level nor the output volume moves.
  const std::int32_t outVol = currentOutputVolume();
  const bool renderOk = loc->GetOutVol() == engine::kNoVolume || outVol == loc->GetOutVol();
  if (!renderOk || currentNoiseLevel() != loc->GetSeV()) {
    why = Failure::NoiseChanged;
    return false;
  }
  return true;
}

void TaKorr::measureTick() {
  ++messCount;
  status_ = MainText(tid::kSecondsRemaining).replace(QStringLiteral("%d"), QString::number(secondsLeft()));
  // Example with noise: start 0.1, now 0.15 gives 1.5 > 1.41, so the measurement fails.
  if (checkAmpJitter) {
    const double m = rms(false);
    // With two microphones a silent reference gives 0, which is below any minimum and fails.
    const double now = twoMicStep() ? (rms(true) > 0 ? m / rms(true) : 0.0) : m;
    const double rel = latchRmsStart > 0 ? now / latchRmsStart : 0.0;
    if (rel < Amp_Jump_Min || rel > Amp_Jump_Max) {
      fail(Failure::Jitter);
      return;
    }
  }
  Failure why = Failure::None;
  if (!settingsStillFit(why)) {
    fail(why);
    return;
  }
  // The live values feed the monitor: in dB with two microphones, raw RMS with one.
  if (env_.station) {
    double a, c, z;
    env_.station->calcer().GetKorrVal(a, c, z);
    if (twoMicStep()) {
      double ra, rc, rz;
      env_.station->calcer().GetKorrVgl(ra, rc, rz);
      zrA = ratioDb(ra, a) + GetKalDiv();
      zrC = ratioDb(rc, c) + GetKalDiv();
      zrZ = ratioDb(rz, z) + GetKalDiv();
    } else {
      zrA = a;
      zrC = c;
      zrZ = z;
    }
  }
  // When the count is reached, the page decides whether a place or the position was measured.
  if (messCount >= messEnd) {
    status_ = MainText(tid::kCompleted);
    step_ = KorrStep::Done;
    if (page_ == KorrPage::Place) finishPlace();
    else finishPosition();
    return;
  }
  changed();
}

// The calculator is stopped first, so no later values arrive. The failed page is kept for repeat.
void TaKorr::fail(Failure f) {
  if (env_.station) {
    double a, c, z;
    env_.station->calcer().StopGetKorr(a, c, z);
  }
  failedPage_ = page_;
  switch (f) {
    case Failure::NoSignal:
      errHeader_ = MainText(tid::kInputLevelLow);
      errText_ = MainText(tid::kCheckSetupAndAudio);
      break;
    case Failure::Jitter:
      errHeader_ = MainText(tid::kLevelVariesTooMuch);
      errText_ = MainText(tid::kInputLevelChangedBy).replace(QStringLiteral("%s"), doMusic_ ? QStringLiteral("25") : QStringLiteral("3"));
      break;
    case Failure::NoiseChanged:
      errHeader_ = MainText(tid::kInputVolumeChanged);
      errText_ = MainText(page_ == KorrPage::Position ? tid::kInputLevelChangedRepeat : tid::kNoiseLevelChanged);
      break;
    case Failure::InputChanged:
      errHeader_ = MainText(tid::kInputVolumeChanged);
      errText_ = MainText(tid::kInputLevelChangedRepeat);
      break;
    case Failure::None:
      break;
  }
  // The error page is set directly rather than through goTo, so the noise is switched off here.
  switchNoise(false);
  page_ = KorrPage::Error;
  step_ = KorrStep::Idle;
  status_ = errHeader_;
  changed();
}

void TaKorr::finishPlace() {
  TKorrLocation* loc = env_.locations;
  meT = now();
  if (twoMicStep()) {
    if (env_.station) {
      env_.station->calcer().StopGetKorr(meA, meC, meZ);
      env_.station->calcer().GetKorrVgl(aDirectV, cDirectV, zDirectV);
    }
    const double k = GetKalDiv();
    // Correction = 20·log10(reference / measurement) + calibration difference: 0.2 over 0.1 gives
    // 6.02 dB plus the difference. Missing data gives 0.
    klA = aDirectV > 0 && meA > 0 ? ratioDb(aDirectV, meA) + k : 0.0;
    klC = cDirectV > 0 && meC > 0 ? ratioDb(cDirectV, meC) + k : 0.0;
    klZ = zDirectV > 0 && meZ > 0 ? ratioDb(zDirectV, meZ) + k : 0.0;
    if (loc) loc->Add(klA, klC, klZ, meT, meA, meC, meZ, imText);
  } else {
    if (env_.station) env_.station->calcer().StopGetKorr(meA, meC, meZ);
    // One microphone: the RMS values are stored in both slots of the place.
    if (loc) loc->Add(meA, meC, meZ, meT, meA, meC, meZ, imText);
  }
  // The place goes to disk at once, so an abort later keeps it.
  if (loc) loc->CheckAndSave();
  // Between the places the internal noise falls silent, at the same setting for the next place.
  if (useTg_) applyLevel(kSilentDb);
  // The description is emptied so that the next place starts without one.
  imText.clear();
  goTo(KorrPage::LocList);
}

void TaKorr::finishPosition() {
  if (env_.station) env_.station->calcer().StopGetKorr(aMess, cMess, zMess);
  eGetTime = now();
  computeOneMic();
  switchNoise(false);
  goTo(KorrPage::Result);
}

void TaKorr::computeOneMic() {
  // The place level over the position level: 0.05 over 0.5 gives -20 dB. A value that is not
  // positive gives 0 and marks the data as invalid.
  klA = ratioDb(meA, aMess);
  klC = ratioDb(meC, cMess);
  klZ = ratioDb(meZ, zMess);
  noValidData_ = !(aMess > 0 && cMess > 0 && zMess > 0);
  if (noValidData_) status_ = MainText(tid::kNoValidAudioData);
}

// --- result ------------------------------------------------------------------------------------------

bool TaKorr::resultsInRange() const {
  for (double k : results())
    if (!CorrectionInRange(k)) return false;
  return true;
}

void TaKorr::SetKorrResults(record::TDaten& d) const {
  using record::kFilterA;
  using record::kFilterC;
  using record::kFilterZ;
  using record::kKorrSubstitute;
  const auto& filters = record::kWeightFilters;
  d.SetKorrVal(kFilterA, klA);
  d.SetKorrVal(kFilterC, klC);
  d.SetKorrVal(kFilterZ, klZ);
  d.SetCopyKorFrom(QString());
  // Keeps bits 1 and 4 and clears bit 2, which only the file mode sets again.
  d.SetCopyMode(d.GetCopyMode() & (1 | 4));
  d.SetKorrTime(kKorrSubstitute, eGetTime);
  d.SetKorrArt(KorrMode_ == kKorrFromFile ? file_.korrArt : KorrMode_);
  switch (KorrMode_) {
    case kKorrOneMic:
    case kKorrTwoMics:
      for (int i = 0; i < 3; ++i) {
        const int id = chosen_[i];
        // A weighting with no chosen place gets an empty text and the result time.
        if (env_.locations && id >= 0) {
          d.SetKorrText(filters[i], env_.locations->GetLocText(id, false));
          d.SetKorrTime(filters[i], env_.locations->GetDateTime(id));
        } else {
          d.SetKorrText(filters[i], QString());
          d.SetKorrTime(filters[i], eGetTime);
        }
      }
      d.SetKorrText(kKorrSubstitute, eOrtText);
      break;
    case kKorrNoCorrection: {
      const engine::TDateTime t = now();
      // No correction: all three values are 0 with the current time, and only A carries the place
      // text.
      d.SetKorrText(kFilterA, eOrtText);
      for (int f : filters) {
        d.SetKorrVal(f, 0.0);
        d.SetKorrTime(f, t);
      }
      d.SetKorrTime(kKorrSubstitute, t);
      break;
    }
    case kKorrFromFile: {
      d.SetCopyMode(d.GetCopyMode() | 2);
      d.SetCopyKorFrom(file_.name);
      d.SetVMicCalTime(file_.refCalTime);
      const int ids[4] = {kFilterA, kFilterC, kFilterZ, kKorrSubstitute};
      for (int i = 0; i < 4; ++i) {
        d.SetKorrTime(ids[i], file_.times[i]);
        if (i < 3 || !file_.texts[i].isEmpty()) d.SetKorrText(ids[i], file_.texts[i]);
      }
      d.SetKorrText(kKorrSubstitute, file_.texts[3]);
      d.SetKorrCalcText(file_.calcText);
      break;
    }
    case kKorrDirect:
      for (int f : filters) d.SetKorrTime(f, eGetTime);
      d.SetKorrCalcText(calcText_);
      // A description typed in the wizard replaces the texts given through SetDirectInfo for all
      // three weightings.
      for (int i = 0; i < 3; ++i) d.SetKorrText(filters[i], imText.isEmpty() ? directTexts_[i] : imText);
      d.SetKorrText(kKorrSubstitute, eOrtText);
      break;
    default:
      break;
  }
}

// --- remote control ----------------------------------------------------------------------------------

bool TaKorr::RemoteCommand(const QString& command) {
  // Commands work only when remote control is on. They are matched case-insensitively after
  // trimming. A recognised command returns true even when the wizard ignores it in its current
  // state.
  if (!useIp_) return false;
  const QString c = command.trimmed().toUpper();
  if (c == QLatin1String("KORNEXT")) next();
  else if (c == QLatin1String("KORCANCEL")) cancel();
  else if (c == QLatin1String("KORREPEAT")) repeat();
  else if (c == QLatin1String("KORVPLUS")) SetNoiseLevel(seVol_ + 1);
  else if (c == QLatin1String("KORVMINUS")) SetNoiseLevel(seVol_ - 1);
  else if (c == QLatin1String("INOISEON")) SetNoiseOn(true);
  else if (c == QLatin1String("INOISEOFF")) SetNoiseOn(false);
  else if (c.startsWith(QLatin1String("ABSVOL")) && c.size() >= 8) {
    bool ok = false;
    // The two characters after ABSVOL are the level, taken as negative: "ABSVOL45" gives -45,
    // clamped by SetNoiseLevel. A non-number returns false.
    const int v = c.mid(6, 2).toInt(&ok);
    if (!ok) return false;
    SetNoiseLevel(-v);
  } else {
    return false;
  }
  return true;
}

QString TaKorr::GetWebString() const {
  // page;step;seconds;noise on;noise level;A;C;Z;text — the values are the live monitor while
  // measuring and the correction values on the result page.
  const std::array<double, 3> v = page_ == KorrPage::Result ? results() : monitor();
  const bool dbValues = page_ == KorrPage::Result || twoMicStep();
  // Values in dB are printed as they are. One-microphone RMS is turned into dB of full scale, with
  // -200 for values that are not positive.
  auto num = [dbValues](double x) {
    return dbValues ? QString::number(x, 'f', 2) : QString::number(x > 0 ? 20.0 * std::log10(x) : -200.0, 'f', 2);
  };
  // Line breaks become spaces and semicolons become commas, so the text cannot add fields to the
  // nine.
  const QString text = page_ == KorrPage::Error ? errHeader_ + QStringLiteral(": ") + errText_ : status_;
  return QStringLiteral("%1;%2;%3;%4;%5;%6;%7;%8;%9")
      .arg(static_cast<int>(page_))
      .arg(static_cast<int>(step_))
      .arg(secondsLeft())
      .arg(noiseOn_ ? 1 : 0)
      .arg(seVol_)
      .arg(num(v[0]), num(v[1]), num(v[2]))
      .arg(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char(';'), QLatin1Char(',')));
}

}  // namespace control
