/*
 * Drives one calibration or function check as a state machine advanced by tick and by button
 * presses. SetMode seeds it from the record, start picks the first page, and next walks the pages
 * until the measuring page. There a pre-check judges the input on each tick until enough good
 * ticks offer Next, then a timed measurement collects peak and Leq energies. result turns these
 * into a calibration value, refuses impossible ones, and accept either stores it or, with two
 * microphones, moves from M to R. Every change reaches the window through onChanged, state codes
 * through onState, and the end through onFinished; StationCalSource feeds the readings and holds
 * block peaks between reads.
 */
#include "calibration/calibration_wizard.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

#include "control/given_values.h"
#include "control/message_queue.h"
#include "control/station.h"
#include "engine/level_math.h"
#include "engine/message_codes.h"
#include "engine/wertcreate.h"
#include "record/cal_log.h"
#include "record/wall_clock.h"
#include "texts/dates.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace control {

namespace {

// The steadiness window: 1.5 dB either way, as an amplitude factor.
const double kLimitFactor = std::pow(10.0, 0.075);

// Zero or a negative value maps to −200 dB, the value the crest calculation treats as "no RMS".
double toDb(double linear) { return linear > 0.0 ? 20.0 * std::log10(linear) : -200.0; }

}  // namespace

// --- the station as the source ------------------------------------------------------------------------

void StationCalSource::notePeaks(double p1, double p2) {
  // The first peak after a read starts a new maximum; further block peaks before the next read
  // only raise it, so peaks of 0.4 then 0.7 give 0.7.
  if (!fresh_) held_[0] = held_[1] = 0.0;
  held_[0] = std::max(held_[0], p1);
  held_[1] = std::max(held_[1], p2);
  fresh_ = true;
}

// The block peaks are taken before the station handles the message, and every message,
// block-closed or not, is still passed on to it.
void StationCalSource::handleMessages(MessageQueue& queue) {
  MessageQueue::Message m;
  while (queue.next(m)) {
    if (m.code == engine::kCodeBlocksClosed) {
      const auto peaks = station_.takeBlockPeaks();
      notePeaks(peaks.peak1, peaks.peak2);
    }
    station_.handleMessage(m.code, m.arg);
  }
}

CalReadings StationCalSource::read(bool secondInput) {
  engine::TWertCreate& store = station_.store();
  CalReadings r;
  r.rmsSlow = store.GetRmsSlow(secondInput);
  r.calLeq = secondInput ? store.GetCalLeqK2() : store.GetCalLeqK1();
  const int i = secondInput ? 1 : 0;
  // No block closed since the last visit (a capture path that delivers in large chunks): the peak of
  // the last closed blocks still stands, as it does on the level displays.
  r.peak = held_[i];
  // Marks the held peaks as read, so the next closed block replaces them instead of adding to an
  // old maximum.
  fresh_ = false;
  return r;
}

// Without a volume callback the source reports the no-volume value, so the volume check in the
// measurement never fires.
int StationCalSource::inputVolume() { return volume ? volume() : engine::kNoVolume; }

// --- set-up -------------------------------------------------------------------------------------------

CalibrationWizard::CalibrationWizard(CalLevelSource& source, const engine::Clock& clock, const record::TCalLog* log,
                                     double highestLimit, int langId)
    : source_(source), clock_(clock), log_(log), H_(highestLimit), lang_(langId) {
  squares_.fill(CalSquare::White);
}

QString CalibrationWizard::T(int id) const { return texts::MainText(id, lang_); }

QString CalibrationWizard::date(engine::TDateTime t) const {
  return texts::dateText(record::wallClock(t).date(), lang_);
}
QString CalibrationWizard::dateTime(engine::TDateTime t) const {
  return texts::dateHhMmText(record::wallClock(t), lang_);
}

void CalibrationWizard::SetMode(const CalSetup& s) {
  newCalMode_ = s.newCalMode == 1 ? 1 : 0;
  // A stored reference outside kMinRef..kMaxRef is ignored and the wizard keeps the reference it
  // had.
  if (s.lastRefVal >= kMinRef && s.lastRefVal <= kMaxRef) refVal_ = oldKalRef_ = s.lastRefVal;
  lastCalTimeM_ = calTimeM_ = s.lastCalTimeM;
  berechnungsArt_ = s.berechnungsArt == 1 ? 1 : 0;
  KalM_ = lastResult_ = s.lastKalVal;
  // Any position other than the two checks is treated as a calibration run.
  kalPos_ = (s.kalPos == kCheckBefore || s.kalPos == kCheckAfter) ? s.kalPos : kCalRun;
  // The comparison kind always enables the kind selection, whatever the setup asked.
  enableVgl_ = s.showVgl || berechnungsArt_ == 1;
  lastCalTimeR_ = calTimeR_ = s.lastCalTimeR;
  KalR_ = s.lastCalValR;
  myPV_ = s.previousVal;
  // Two microphones preselect "M and then R".
  dualMode_ = newCalMode_ == 1 ? 2 : 1;
  // Every run starts with the measurement microphone and a valid reference, whatever an earlier
  // run left.
  currentMic_ = 1;
  refValid_ = true;
}

void CalibrationWizard::start() {
  finished_ = accepted_ = false;
  failure_.clear();
  // A check skips every page before the measuring page and always works with a calibrator.
  if (verification()) {
    berechnungsArt_ = 0;
    showMeasuringPage();
    return;
  }
  // The kind page comes first when a comparison is possible or a second microphone exists;
  // otherwise the run starts at the calibrator description with the calibrator kind forced.
  if (enableVgl_ || newCalMode_ == 1) {
    page_ = CalPage::Art;
    stage_ = CalStage::ChooseKind;
    modeBRechts_ = kBtnNext;
  } else {
    berechnungsArt_ = 0;
    page_ = CalPage::Beschreibung;
    stage_ = CalStage::DescribeCalibrator;
    modeBRechts_ = kBtnNext;
  }
  modeBMitte_ = kBtnHidden;
  phase_ = CalPhase::Idle;
  publish(berechnungsArt_ == 1 ? kKalReadyComparison : kKalReady);
  changed();
}

void CalibrationWizard::chooseKind(int berechnungsArt) {
  // Ignored unless the kind page is shown, comparison is enabled and the caller has allowed mode
  // selection.
  if (page_ != CalPage::Art || !enableVgl_ || !modeSelectable_) return;
  berechnungsArt_ = berechnungsArt == 1 ? 1 : 0;
  changed();
}

void CalibrationWizard::chooseMics(int choice) {
  if (page_ != CalPage::Art || newCalMode_ != 1) return;
  // Choice 2 runs M and then R, choice 1 runs R alone, any other choice runs M alone.
  dualMode_ = choice == 2 ? 2 : 1;
  currentMic_ = choice == 1 ? 2 : 1;
  changed();
}

bool CalibrationWizard::setRefText(const QString& text) {
  // Typed with either separator: a comma as German writes it, or a dot.
  bool ok = false;
  // The comma is replaced and the text read with a dot first; only when that fails is the
  // untouched text read in the system locale, so "94,0" gives 94.
  QString typed = text.trimmed();
  typed.replace(QLatin1Char(','), QLatin1Char('.'));
  double v = typed.toDouble(&ok);
  if (!ok) v = QLocale::system().toDouble(text.trimmed(), &ok);
  // An invalid or out-of-range entry keeps the previous value in refVal_, but hides Next on the
  // nominal-level pages until a valid one is typed.
  refValid_ = ok && std::isfinite(v) && v >= kMinRef && v <= kMaxRef;
  if (refValid_) refVal_ = v;
  if (page_ == CalPage::Kalibrierung || page_ == CalPage::Ref) modeBRechts_ = refValid_ ? kBtnNext : kBtnHidden;
  changed();
  return refValid_;
}

// --- buttons ------------------------------------------------------------------------------------------

void CalibrationWizard::rightButton() { press(modeBRechts_); }

void CalibrationWizard::middleButton() { press(modeBMitte_); }

// Both buttons do what their caption says.
void CalibrationWizard::press(CalButton mode) {
  // Both next captions lead to next, which itself decides by stage what happens.
  switch (mode) {
    case kBtnApply: accept(); break;
    case kBtnNext:
    case kBtnRepeatNext: next(); break;
    case kBtnStart: startPreCheck(); break;
    case kBtnRepeat: repeat(); break;
    case kBtnHidden: break;
  }
}

void CalibrationWizard::cancel() {
  // Once finished, a second cancel does nothing, so onFinished fires at most once from here.
  if (finished_) return;
  phase_ = CalPhase::Done;
  finish(false);
}

void CalibrationWizard::editCalibrator() {
  if (phase_ != CalPhase::Idle || page_ != CalPage::VGL) return;
  const int pos = kalPos_;
  // The position is changed only for the call to start, so that a check does not jump straight
  // back to the measuring page; it is restored right after.
  kalPos_ = kCalRun;  // the first page of a calibration, in the verification modes too
  start();
  kalPos_ = pos;
  if (page_ == CalPage::Art && !(enableVgl_ || newCalMode_ == 1)) page_ = CalPage::Beschreibung;
  changed();
}

void CalibrationWizard::editNominalLevel() {
  if (phase_ != CalPhase::Idle || page_ != CalPage::VGL) return;
  // Editing the nominal level is only possible from the idle measuring page and returns to the
  // page of the run's kind.
  page_ = berechnungsArt_ == 1 ? CalPage::Ref : CalPage::Kalibrierung;
  stage_ = CalStage::NominalLevel;
  modeBRechts_ = refValid_ ? kBtnNext : kBtnHidden;
  modeBMitte_ = kBtnHidden;
  changed();
}

// Remote codes: 0 cancels, 1 starts and 3 applies only when that button is offered, 4 repeats, 5
// goes on, 6 finishes as accepted without a result; others are ignored.
void CalibrationWizard::ControlKal(int cMode) {
  switch (cMode) {
    case 0: cancel(); break;
    case 1: if (modeBRechts_ == kBtnStart) startPreCheck(); break;
    case 3: if (modeBRechts_ == kBtnApply) accept(); break;
    case 4: repeat(); break;
    case 5: next(); break;
    case 6: finish(true); break;
    default: break;
  }
}

void CalibrationWizard::remoteCommand(net::WebCommand::Kind command) {
  // Web commands are dropped unless enabled, and they press the buttons, so they follow the same
  // captions as a click.
  if (!ipEnabled_) return;
  using K = net::WebCommand::Kind;
  switch (command) {
    case K::KalNext: rightButton(); break;
    case K::KalCancel: cancel(); break;
    case K::KalRepeat: middleButton(); break;
    default: break;
  }
}

void CalibrationWizard::setIpEnabled(bool on) {
  ipEnabled_ = on;
  changed();
}

void CalibrationWizard::next() {
  switch (stage_) {
    case CalStage::Running:
      // During the pre-check Next works only after kGoodTicksForNext good ticks in a row; earlier
      // presses do nothing.
      if (iCounterShowWeiter_ >= kGoodTicksForNext) startMeasuring();
      return;
    case CalStage::Result:
      // M accepted in a run of both microphones: on to R.
      if (dualMode_ == 2 && currentMic_ == 1) accept();
      return;
    default: {
      const CalStage to = nextStage(stage_);
      if (to != stage_) showStage(to);
      return;
    }
  }
}

CalStage CalibrationWizard::nextStage(CalStage from) const {
  switch (from) {
    case CalStage::ChooseKind:
      return berechnungsArt_ == 1 ? CalStage::DescribeComparison : CalStage::DescribeCalibrator;
    case CalStage::DescribeCalibrator:
    case CalStage::DescribeComparison: return CalStage::NominalLevel;
    // The nominal-level stage holds until the typed reference is valid.
    case CalStage::NominalLevel: return refValid_ ? CalStage::ReadyToStart : from;
    default: return from;
  }
}

// Shows a page before the measuring page, or the measuring page itself.
void CalibrationWizard::showStage(CalStage s) {
  switch (s) {
    case CalStage::DescribeCalibrator:
    case CalStage::DescribeComparison:
      page_ = CalPage::Beschreibung;
      modeBRechts_ = kBtnNext;
      break;
    case CalStage::NominalLevel:
      // Read before stage_ is overwritten below: coming from the comparison description leads to
      // the Ref page, anything else to the Kalibrierung page.
      page_ = stage_ == CalStage::DescribeComparison ? CalPage::Ref : CalPage::Kalibrierung;
      modeBRechts_ = refValid_ ? kBtnNext : kBtnHidden;
      break;
    case CalStage::ReadyToStart:
      showMeasuringPage();
      return;
    default: return;
  }
  stage_ = s;
  modeBMitte_ = kBtnHidden;
  changed();
}

// --- measuring page and pre-check ---------------------------------------------------------------------

void CalibrationWizard::showMeasuringPage() {
  page_ = CalPage::VGL;
  phase_ = CalPhase::Idle;
  stage_ = CalStage::ReadyToStart;
  modeBRechts_ = kBtnStart;
  modeBMitte_ = kBtnHidden;
  checkCalibrator_ = false;
  runningText_.clear();
  squares_.fill(CalSquare::White);
  // 200 stands for "no crest factor yet", the same value the pre-check uses when the input is
  // silent.
  crestVal_ = 200.0;
  publish(berechnungsArt_ == 1 ? kKalReadyComparison : kKalReady);
  changed();
}

void CalibrationWizard::startPreCheck() {
  if (page_ != CalPage::VGL || phase_ != CalPhase::Idle) return;
  aClatch_.fill(0.0);
  clpos_ = 0;
  preTicks_ = 0;
  // Starting the counter at −1 makes the first good tick of a calibration publish the good-signal
  // state once.
  iCounterShowWeiter_ = -1;
  iLowLevelBlink_ = 0;
  blinkToggle_ = 0;
  squares_.fill(CalSquare::White);
  failure_.clear();
  phase_ = CalPhase::PreCheck;
  stage_ = CalStage::Running;
  modeBRechts_ = modeBMitte_ = kBtnHidden;
  changed();
}

double CalibrationWizard::lastLogCalibration(bool& found) const {
  found = log_ && log_->GetLastCalId(record::kCalFilterCalibrations) >= 0;
  return found ? log_->GetEntryVal(log_->GetLastCalId(record::kCalFilterCalibrations)) : 0.0;
}

void CalibrationWizard::preCheckTick() {
  // The reading comes from the second input only while R is measured.
  const CalReadings r = source_.read(currentMic_ == 2);
  const double p2 = r.peak * r.peak;
  // A two-slot ring of squared peaks; their mean is the power the pre-check judges, so one tick of
  // noise is softened by the one before.
  aClatch_[static_cast<size_t>(clpos_)] = p2;
  clpos_ = (clpos_ + 1) % 2;
  const double sum = aClatch_[0] + aClatch_[1];
  if (++preTicks_ < 2) return;  // the ring holds two ticks before it says anything

  const double rDb = toDb(r.rmsSlow);
  double v = 0.0;
  if (sum > 0.0) {
    // b is the mean peak level, v the calibration value it would give, and crest the peak over
    // RMS: reference 94, b = −20 and RMS −23 dB give v = 114 and crest 3.
    const double b = 10.0 * std::log10(sum / 2.0);
    v = refVal_ - b;
    crestVal_ = rDb > -200.0 ? b - rDb : 200.0;
  } else {
    crestVal_ = 200.0;
  }
  v_ = v;

  if (verification()) {
    // Compared with the last calibration in the log; without one, with the calibration of the record.
    bool found = false;
    const double last = lastLogCalibration(found);
    // The candidate must lie within 10 dB of the last calibration; the crest must be 2 to 4 dB, as
    // with a sine.
    const double d = std::abs(v - (found ? last : lastResult_));
    const bool levelOk = d < 10.0;
    const bool crestOk = crestVal_ >= 2.0 && crestVal_ <= 4.0;
    levelStatus_ = levelOk ? 100 : 0;
    squares_.fill(CalSquare::White);
    if (levelOk && crestOk) {
      squares_[0] = squares_[1] = CalSquare::Green;
      ++iCounterShowWeiter_;
      checkCalibrator_ = false;
    } else {
      iCounterShowWeiter_ = 0;
      squares_[0] = levelOk ? CalSquare::Green : CalSquare::White;
      squares_[1] = crestOk ? CalSquare::Green : CalSquare::White;
      // The red mark alternates between the first two squares on each failing tick, over whatever
      // green they show.
      squares_[static_cast<size_t>(blinkToggle_)] = CalSquare::Red;
      blinkToggle_ ^= 1;
      checkCalibrator_ = !levelOk;
      failure_ = !levelOk ? T(texts::id::kCalLevelDiffers) : T(texts::id::kCalCrestHint);
      // A failing tick takes back an offered Next, and the counter restarts from zero.
      if (modeBRechts_ == kBtnNext) modeBRechts_ = kBtnHidden;
    }
  } else {
    const double tickDb = p2 > 0.0 ? 10.0 * std::log10(p2) : -100.0;
    // A squared tick peak below −60 dB, or a crest beyond ±50 dB, counts as no signal; silence
    // always trips this since the crest stays at 200.
    if (tickDb < -60.0 || std::abs(crestVal_) > 50.0) {
      checkCalibrator_ = true;
      modeBRechts_ = kBtnHidden;
      iCounterShowWeiter_ = -1;
      failure_ = T(texts::id::kInputBelowMinus60);
      publish(kKalSignalBad);
      // A running light through squares 2..6, one blank tick, square 1, and again.
      squares_.fill(CalSquare::White);
      // Square indices per tick: 1 to 5 lit in turn, −1 a blank tick, then 0.
      static constexpr int kLight[7] = {1, 2, 3, 4, 5, -1, 0};
      const int sq = kLight[iLowLevelBlink_ % 7];
      if (sq >= 0) squares_[static_cast<size_t>(sq)] = CalSquare::Red;
      ++iLowLevelBlink_;
      changed();
      return;
    }
    checkCalibrator_ = false;
    failure_.clear();
    if (iCounterShowWeiter_ < 0) publish(kKalSignalGood);
    ++iCounterShowWeiter_;
    maxDb_ = v;
    squares_.fill(CalSquare::White);
    const double H = H_;
    // Only one square lights, by how v stands against the highest limit: with H = 120, v = 110
    // lies below 115 and lights square 1 red.
    if (v < H - 20) squares_[0] = CalSquare::Red;
    else if (v < H - 5) squares_[1] = CalSquare::Red;
    else if (v < H) squares_[2] = CalSquare::Red;
    else if (v < H + 5) squares_[3] = CalSquare::Yellow;
    else if (v < H + 15) squares_[4] = CalSquare::Green;
    else squares_[5] = CalSquare::Green;
  }
  // The start is published once, on the tick the count reaches the threshold; from then on every
  // good tick keeps Next offered.
  if (iCounterShowWeiter_ == kGoodTicksForNext) publish(kKalStartOffered);
  if (iCounterShowWeiter_ >= kGoodTicksForNext) modeBRechts_ = kBtnNext;
  changed();
}

// --- the timed measurement ----------------------------------------------------------------------------

void CalibrationWizard::startMeasuring() {
  phase_ = CalPhase::Measuring;
  // A check runs kCheckTicks, a calibration kCalTicks ticks.
  maxSamples_ = verification() ? kCheckTicks : kCalTicks;
  sampleCounter_ = 0;
  cLatch_ = lLatch_ = 0.0;
  iCCounter_ = iACounter_ = 0;
  // The input volume is noted so that any change during the run stops it.
  volAtStart_ = source_.inputVolume();
  modeBRechts_ = modeBMitte_ = kBtnHidden;
  runningText_ = verification() ? T(texts::id::kCalVerifying)
                                : T(currentMic_ == 2 ? texts::id::kCalCalibratingR : texts::id::kCalCalibratingM);
  publish(kKalMeasuring);
  changed();
}

void CalibrationWizard::stopRun(const QString& header, const QString& text, CalButton right, const QString& reason) {
  phase_ = CalPhase::Idle;
  page_ = CalPage::Warnung;
  warnungHeader_ = header;
  warnungText_ = text;
  warnungOk_ = false;
  modeBRechts_ = right;
  modeBMitte_ = kBtnHidden;
  failure_ = reason;
  stage_ = CalStage::Stopped;
  publish(kKalWarning);
  changed();
}

void CalibrationWizard::measureTick() {
  // Checked before reading: any volume change from the start stops the run and starts the
  // countdown to Repeat.
  if (source_.inputVolume() != volAtStart_) {
    stopRun(T(texts::id::kInputVolumeChanged), T(texts::id::kCalVolumeChanged), kBtnHidden,
            T(texts::id::kInputVolumeChanged));
    showNextTicks_ = 0;
    return;
  }
  const CalReadings r = source_.read(currentMic_ == 2);
  ++sampleCounter_;
  // At kWindowTick the sums restart and a steadiness window of ±1.5 dB (×/÷ about 1.189) is set
  // around the slow RMS: 0.1 gives 0.0841 to 0.1189.
  if (sampleCounter_ == kWindowTick) {
    cLatch_ = lLatch_ = 0.0;
    iCCounter_ = iACounter_ = 0;
    lowLimit_ = r.rmsSlow / kLimitFactor;
    highLimit_ = r.rmsSlow * kLimitFactor;
  } else if (sampleCounter_ >= kPeakFromTick) {
    // From kPeakFromTick on, one reading outside the window stops the run.
    if (r.rmsSlow < lowLimit_ || r.rmsSlow > highLimit_) {
      runningText_ = T(texts::id::kLevelVariesTooMuch);
      stopRun(T(texts::id::kLevelVariesTooMuch), T(texts::id::kCalVaries), kBtnHidden, T(texts::id::kCalVaries));
      return;
    }
    cLatch_ += r.peak * r.peak;
    ++iCCounter_;
    // Peak energy is summed from kPeakFromTick, Leq energy only from the later kLeqFromTick.
    if (sampleCounter_ >= kLeqFromTick) {
      lLatch_ += r.calLeq * r.calLeq;
      ++iACounter_;
    }
  }
  if (sampleCounter_ >= maxSamples_) {
    result();
    return;
  }
  changed();
}

void CalibrationWizard::result() {
  phase_ = CalPhase::Idle;
  // C is the mean peak power in dB and M the Leq level from the mean Leq energy; an empty sum
  // gives 0 for either.
  const double C = (cLatch_ > 0 && iCCounter_ > 0) ? 10.0 * std::log10(cLatch_ / iCCounter_) : 0.0;
  const double M = (lLatch_ > 0 && iACounter_ > 0) ? engine::TWertCreate::EnergyToDb(std::sqrt(lLatch_ / iACounter_))
                                                   : 0.0;
  // Reference 94, C = −17 and M = −20 give a maximum of 111, a calibration value of 114 and a
  // crest factor of 3 dB.
  const double computedMax = refVal_ - C;
  const double calValue = refVal_ - M;
  crestVal_ = C - M;
  measuredLevel_ = M;
  // Truncated toward zero, so 111.8 shows as 111 and is what the limit comparison below uses.
  const double q = std::trunc(computedMax);
  maxDb_ = q;
  if (currentMic_ == 2) {
    calResR_ = calValue;
    maxDBCR_ = computedMax;
  } else {
    calResM_ = calValue;
    maxDBCM_ = computedMax;
  }
  const bool forM = currentMic_ == 1;
  const bool toR = forM && dualMode_ == 2;

  calLogDif_ = 0.0;
  calLogInfo_.clear();
  // The log comparison is made only for a calibrator run on M.
  if (berechnungsArt_ == 0 && forM) {
    bool found = false;
    const double last = lastLogCalibration(found);
    if (found) {
      calLogDif_ = calValue - last;
      // Rounded to the thousandth first, so that a difference of exactly 0.25 dB stays silent.
      if (std::round(std::abs(calLogDif_) * 1000.0) > 250.0)
        calLogInfo_ = texts::fillText(T(texts::id::kCalDiffersFromPrevious),
                                      {texts::numberText(calLogDif_, 3, lang_),
                                       date(log_->GetLastCalDate(record::kCalFilterCalibrations))});
    }
  }

  // A refused result leaves on the stop page; the texts below are never built for it.
  if (refuseResult(calValue)) return;

  const QString crestLine = T(texts::id::kCalCrestYields) + texts::numberText(crestVal_, 1, lang_);
  warnungOk_ = false;
  if (verification()) {
    warnungHeader_ = T(texts::id::kCalVerificationTitle);
    // A check reports the distance of the new value from the record's calibration, dated by the
    // record's calibration time when it has one.
    warnungText_ = T(texts::id::kCalVerificationYields).trimmed() + QStringLiteral(" ") +
                   texts::numberText(std::abs(calValue - lastResult_), 1, lang_) + QStringLiteral(" dB \r\n") +
                   texts::fillText(T(texts::id::kCalVerificationFrom), {date(recordCalTime_ > 0 ? recordCalTime_ : lastCalTimeM_)}) +
                   QStringLiteral("\r\n") + crestLine + QStringLiteral("\r\n\r\n") + measuredLevelLine();
    warnungOk_ = true;
  } else if (forM && H_ > q) {
    warnungHeader_ = T(texts::id::kCalMaxNotReachedTitle);
    warnungText_ = texts::fillText(T(texts::id::kCalMaxLevelOf), {QString::number(q, 'f', 0)}) + QStringLiteral("\r\n") +
                   texts::fillText(T(texts::id::kCalDoesNotReach), {QString::number(std::trunc(H_), 'f', 0)}) +
                   QStringLiteral("\r\n\r\n") + crestLine + QStringLiteral("\r\n\r\n") + measuredLevelLine() +
                   QStringLiteral("\r\n") + valueToApplyLine();
    warnungOk_ = true;
  }
  page_ = warnungOk_ ? CalPage::Warnung : CalPage::Ende;
  stage_ = CalStage::Result;
  // Right is Next when R follows, Apply otherwise; Repeat is always offered in the middle.
  modeBRechts_ = toR ? kBtnNext : kBtnApply;
  modeBMitte_ = kBtnRepeat;
  publish(kKalResult);
  if (warnungOk_) publish(kKalWarningGo);
  changed();
}

// A result no chain can have is never offered for "Apply": a calibration value outside the range the
// start accepts, or (with a calibrator) a signal whose crest factor is not a sine's. The comparison with
// a sound level meter may use any programme material, so its crest factor is not judged.
bool CalibrationWizard::refuseResult(double calValue) {
  QString text;
  // An out-of-range value or a non-finite crest is refused in every kind; a non-finite value is
  // shown as "---".
  if (!CalibrationInRange(calValue) || !std::isfinite(crestVal_)) {
    text = texts::fillText(T(texts::id::kCalValueImpossible),
                           {std::isfinite(calValue) ? texts::numberText(calValue, 2, lang_) : QStringLiteral("---"),
                            QString::number(kMinCalDb, 'f', 0), QString::number(kMaxCalDb, 'f', 0)});
  } else if (berechnungsArt_ == 0 && (crestVal_ < kMinSineCrestDb || crestVal_ > kMaxSineCrestDb)) {
    text = texts::fillText(T(texts::id::kCalCrestNotASine),
                           {texts::numberText(crestVal_, 1, lang_), texts::numberText(kMinSineCrestDb, 0, lang_),
                            texts::numberText(kMaxSineCrestDb, 0, lang_)});
  } else {
    return false;
  }
  stopRun(T(texts::id::kCalResultRefused), text, kBtnHidden, text);
  // Starts the countdown after which tick offers Repeat on this page.
  showNextTicks_ = 0;
  return true;
}

double CalibrationWizard::resultValue() const {
  const double v = currentMic_ == 2 ? calResR_ : calResM_;
  // A check's result is the difference from the record's calibration, a calibration's the value
  // itself.
  return verification() ? v - lastResult_ : v;
}

void CalibrationWizard::accept() {
  // Only the result stage accepts, so a remote apply or a stray Next at other times stores
  // nothing.
  if (stage_ != CalStage::Result) return;
  const engine::TDateTime now = clock_.nowLocal();
  if (currentMic_ == 1) {
    KalM_ = calResM_;
    calTimeM_ = now;
    // In a run of both microphones, M is kept and the run goes back to the measuring page for R;
    // finish comes only after R.
    if (dualMode_ == 2) {
      micCalGood_ = true;
      currentMic_ = 2;
      showMeasuringPage();
      return;
    }
  } else {
    KalR_ = calResR_;
    calTimeR_ = now;
  }
  finish(true);
}

void CalibrationWizard::repeat() {
  if (page_ != CalPage::Ende && page_ != CalPage::Warnung) return;
  // −1 stops a running Repeat countdown.
  showNextTicks_ = -1;
  showMeasuringPage();
}

void CalibrationWizard::finish(bool ok) {
  phase_ = CalPhase::Done;
  finished_ = true;
  accepted_ = ok;
  modeBRechts_ = modeBMitte_ = kBtnHidden;
  changed();
  // The callback runs last, so it sees the wizard already finished and its buttons hidden.
  if (onFinished) onFinished(ok);
}

void CalibrationWizard::tick() {
  // While counting, after kShowRepeatTicks ticks an unaccepted warning page gets Repeat on its
  // right button; the counter then stops.
  if (showNextTicks_ >= 0 && ++showNextTicks_ >= kShowRepeatTicks) {
    showNextTicks_ = -1;
    if (page_ == CalPage::Warnung && !warnungOk_) {
      modeBRechts_ = kBtnRepeat;
      changed();
    }
  }
  if (phase_ == CalPhase::PreCheck) preCheckTick();
  else if (phase_ == CalPhase::Measuring) measureTick();
}

void CalibrationWizard::publish(int state) {
  kalStatus_ = state;
  if (onState) onState(state);
}

void CalibrationWizard::changed() {
  if (onChanged) onChanged();
}

// --- what the window shows ----------------------------------------------------------------------------

int CalibrationWizard::webTimeValue() const {
  if (phase_ != CalPhase::Measuring) return 0;
  // 10 ticks left give (10 + 3) / 4 = 3.
  return (maxSamples_ - sampleCounter_ + 3) / 4;  // quarter seconds, rounded up
}

double CalibrationWizard::GetMaxDb() const {
  // A check shows its deviation on the result page and the 0 or 100 level status while measuring.
  if (verification() && stage_ == CalStage::Result) return std::abs(calResM_ - lastResult_);
  if (verification() && phase_ != CalPhase::Idle) return levelStatus_;
  return maxDb_;
}

QString CalibrationWizard::buttonCaption(CalButton b) const {
  switch (b) {
    case kBtnApply: return T(texts::id::kUse);
    case kBtnNext: return T(texts::id::kNext);
    case kBtnStart: return T(verification() ? texts::id::kCalButtonStartVerification : texts::id::kCalButtonStart);
    case kBtnRepeat:
    case kBtnRepeatNext: return T(texts::id::kRepeat);
    case kBtnHidden: break;
  }
  return {};
}

QString CalibrationWizard::caption() const {
  if (kalPos_ == kCheckBefore) return T(texts::id::kCheckBeforeMeasurement);
  if (kalPos_ == kCheckAfter) return T(texts::id::kCheckAfterMeasurement);
  return T(currentMic_ == 2 ? texts::id::kCalCaptionReferenceMic : texts::id::kCalCaptionMeasurementMic);
}

QString CalibrationWizard::statusL() const {
  if (verification())
    return lastCalTimeM_ > 1 ? T(texts::id::kLastVerification) + QStringLiteral(": ") + dateTime(lastCalTimeM_)
                             : T(texts::id::kNoVerification);
  return calTimeM_ > 1 ? T(texts::id::kCalLastCalM) + dateTime(calTimeM_) : T(texts::id::kCalNoCalM);
}

QString CalibrationWizard::statusR() const {
  if (verification() || newCalMode_ != 1) return {};
  return calTimeR_ > 1 ? T(texts::id::kCalLastCalR) + dateTime(calTimeR_) : T(texts::id::kCalNoCalR);
}

std::array<bool, CalibrationWizard::kSteps> CalibrationWizard::stepVisible() const {
  const bool cal = kalPos_ == kCalRun;
  const bool calibrator = berechnungsArt_ == 0;
  const bool m = currentMic_ == 1;
  const bool rInRun = currentMic_ == 2 || dualMode_ == 2;
  // Fourteen flags in the order of stepText's ids: kind, data and nominal level for calibrations,
  // then the M steps, then the R steps when R belongs to the run.
  return {cal && (enableVgl_ || newCalMode_ == 1),
          cal,
          cal && calibrator,
          m && calibrator,
          !calibrator,
          !calibrator && m,
          m,
          m,
          m,
          !calibrator && rInRun,
          calibrator && rInRun,
          rInRun,
          rInRun,
          rInRun};
}

int CalibrationWizard::currentStep() const {
  const bool m = currentMic_ == 1;
  switch (page_) {
    case CalPage::Art: return 0;
    case CalPage::Beschreibung: return 1;
    case CalPage::Kalibrierung: return 2;
    case CalPage::Ref: return 4;
    case CalPage::VGL:
      // M's steps are 3 to 8, R's 9 to 13; the measuring page maps to the step of its phase and
      // kind.
      if (phase_ == CalPhase::PreCheck) return m ? 6 : 11;
      if (phase_ == CalPhase::Measuring) return m ? 7 : 12;
      if (berechnungsArt_ == 1) return m ? 5 : 9;
      return m ? 3 : 10;
    case CalPage::Ende:
    case CalPage::Warnung: return m ? 8 : 13;
  }
  return -1;
}

QString CalibrationWizard::stepText(int i) const {
  namespace id = texts::id;
  static constexpr int kIds[kSteps] = {id::kCalStepSelectMode, id::kCalStepEnterData,      id::kCalStepNominalLevel,
                                       id::kCalStepApplyCalibrator, id::kCalStepMeasureReference, id::kCalStepPrepare,
                                       id::kCalStepCheckMax,   id::kCalStepCalibrateM,     id::kCalStepVerify,
                                       id::kCalStepPrepare,    id::kCalStepApplyCalibrator, id::kCalStepCheckMax,
                                       id::kCalStepCalibrateR, id::kCalStepVerify};
  if (i < 0 || i >= kSteps) return {};
  // A check shows steps 7 and 8 under its own names.
  if (verification() && i == 7) return T(id::kVerification);
  if (verification() && i == 8) return T(id::kGroupInformation);
  return T(kIds[i]);
}

QStringList CalibrationWizard::instructionLines() const {
  namespace id = texts::id;
  const bool m = currentMic_ == 1;
  QStringList l;
  if (berechnungsArt_ == 1)
    l << T(m ? id::kCalPositionM : id::kCalPositionR) << T(id::kCalAtMeter) << T(id::kCalReplaySine);
  else
    l << T(m ? id::kCalApplyToM : id::kCalApplyToR) << T(id::kCalActivate) << T(id::kCalSeeManual);
  l << T(verification() ? id::kCalClickStartVerification : id::kCalClickStart);
  return l;
}

QStringList CalibrationWizard::hintLines() const {
  namespace id = texts::id;
  // Hints appear only while the pre-check reports a calibrator problem; the second line depends on
  // the kind.
  if (!checkCalibrator_) return {};
  const QString second = T(berechnungsArt_ == 1 ? id::kCalCheckWiring : id::kCalCheckSeating);
  if (verification()) return {T(id::kCalLevelDiffers), second};
  return {T(id::kInputBelowMinus60), second};
}

QString CalibrationWizard::runningText() const {
  if (checkCalibrator_ && !verification()) return T(texts::id::kCalCheckCalibrator);
  return runningText_;
}

QString CalibrationWizard::remainingText() const {
  // The remaining seconds replace a "%d" in the text.
  return T(texts::id::kSecondsRemaining).replace(QStringLiteral("%d"), QString::number(webTimeValue()));
}

QString CalibrationWizard::levelText() const {
  // Truncated toward zero: −12.7 shows as "−12 dB".
  return QString::number(static_cast<long long>(std::trunc(v_))) + QStringLiteral(" dB");
}

QStringList CalibrationWizard::resultLines() const {
  namespace id = texts::id;
  // Hints speak of Next when R follows in the same run, of Apply otherwise.
  const bool toR = currentMic_ == 1 && dualMode_ == 2;
  return {T(currentMic_ == 2 ? id::kCalResultR : id::kCalResultM),
          measuredLevelLine(),
          valueToApplyLine(),
          T(id::kCalMaxLevelYields) + QString::number(maxDb_, 'f', 0) + QStringLiteral(" dB."),
          T(id::kCalCrestYields) + texts::numberText(crestVal_, 1, lang_) + QStringLiteral(" dB."),
          T(id::kCalIdealSine),
          T(toR ? id::kCalHintNext1 : id::kCalHintApply1),
          T(toR ? id::kCalHintNext2 : id::kCalHintApply2)};
}

QString CalibrationWizard::logDifferenceLine() const { return calLogInfo_; }

// What the run measured and what Apply stores, shown before it is stored.
QString CalibrationWizard::measuredLevelLine() const {
  return texts::fillText(T(texts::id::kCalMeasuredLevel), {texts::numberText(measuredLevel_, 1, lang_)});
}

QString CalibrationWizard::valueToApplyLine() const {
  return texts::fillText(T(texts::id::kCalValueToApply), {texts::numberText(currentMic_ == 2 ? calResR_ : calResM_, 2, lang_)});
}

}  // namespace control
