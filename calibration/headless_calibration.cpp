#include "calibration/headless_calibration.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "audio/audio_io.h"
#include "control/controller.h"
#include "control/headless.h"
#include "control/lifecycle.h"
#include "control/message_queue.h"
#include "control/setting_keys.h"
#include "control/single_instance.h"
#include "control/station.h"
#include "engine/sound_file.h"
#include "record/cal_log.h"
#include "record/preset.h"
#include "texts/labels.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace control {

namespace {

HeadlessCalResult failed(int code, const QString& reason) {
  HeadlessCalResult r;
  r.exitCode = code;
  r.reason = reason;
  return r;
}

HeadlessCalResult failed(const HeadlessFailure& f) { return failed(f.exitCode, f.why); }

double highestLimit(const ActivePreset& p) {
  double h = 0.0;
  for (const auto& m : p.messungen) h = std::max(h, m.Rot);
  return h;
}

// Walks the wizard through its pages to the measuring page, as a user with the given nominal level
// and calibrator would.
void walkToMeasuringPage(CalibrationWizard& w, const HeadlessCalOptions& o) {
  w.start();
  if (w.page() == CalPage::Art) {
    w.chooseKind(0);
    w.chooseMics(o.referenceMic ? 1 : 0);
    w.rightButton();
  }
  if (w.page() == CalPage::Beschreibung) {
    if (o.calibrator) w.setCalibratorText(*o.calibrator);
    w.rightButton();
  }
  if (w.page() == CalPage::Kalibrierung) {
    w.setRefText(QString::number(o.ref, 'f', 3));
    w.rightButton();
  }
  if (w.page() == CalPage::VGL && w.verification() && o.calibrator) w.setCalibratorText(*o.calibrator);
}

// The command (calibration or check) prepared on the wizard, which then stands on its measuring page.
std::optional<HeadlessFailure> prepareWizard(CalibrationWizard& w, record::TDaten& d, const HeadlessCalOptions& o,
                                             const Settings& settings) {
  QString why;
  if (!prepareCalibration(w, d, o.command, settings.get(key::InputAssign), o.ref, why))
    return HeadlessFailure{kExitRefused, why};
  if (o.command.check) w.setRefText(QString::number(o.ref, 'f', 3));
  walkToMeasuringPage(w, o);
  if (w.page() != CalPage::VGL)
    return HeadlessFailure{kExitUsage, QStringLiteral("the nominal level must lie within 30 to 170 dB")};
  return {};
}

// The calibrator's signal for the station: ticks of 25 ms from the recording (as fast as it can be
// read) or the live input (in real time), and one 250 ms visit of the wizard after ten of them.
class CalibrationFeed {
 public:
  CalibrationFeed(const HeadlessCalOptions& o, engine::SoundFile* source, engine::SampleClock& sampleClock,
                  HeadlessStation& hs, StationCalSource& calSource, CalibrationWizard& w)
      : o_(o), source_(source), sampleClock_(sampleClock), hs_(hs), calSource_(calSource), w_(w),
        secondChannel_(source && source->channels() > 1 ? 1 : 0) {}

  void run250ms() {
    for (int k = 0; k < 10 && !inputEnded_; ++k) {
      if (!source_) pacer_.waitFor(ticks_);
      else feedRecording();
      ++ticks_;
      hs_.station.tick();
      calSource_.handleMessages(hs_.queue);
    }
    if (!source_ && ticks_ % 40 == 0) QCoreApplication::processEvents();
    w_.tick();
  }
  bool inputEnded() const { return inputEnded_; }

 private:
  // The reference microphone is the second input: the right channel of a stereo recording (as the
  // correction reads them), the only one of a mono recording.
  void feedRecording() {
    const std::int64_t n =
        o_.referenceMic ? source_->read48k(0, buf_.data(), secondChannel_, second_.data(), kHeadlessTickSamples)
                        : source_->read48k(0, buf_.data(), kHeadlessTickSamples);
    if (n > 0)
      hs_.station.ring().write(buf_.data(), o_.referenceMic ? second_.data() : nullptr, static_cast<std::int32_t>(n));
    sampleClock_.addSamples(n);
    inputEnded_ = n < kHeadlessTickSamples;
  }

  const HeadlessCalOptions& o_;
  engine::SoundFile* source_;  // null: live
  engine::SampleClock& sampleClock_;
  HeadlessStation& hs_;
  StationCalSource& calSource_;
  CalibrationWizard& w_;
  const int secondChannel_;
  const TickPacer pacer_;
  std::vector<double> buf_ = std::vector<double>(kHeadlessTickSamples);
  std::vector<double> second_ = std::vector<double>(kHeadlessTickSamples);
  std::int64_t ticks_ = 0;
  bool inputEnded_ = false;
};

// The pre-check and the measurement, as the window's buttons lead through them. Empty when the
// wizard came to a result it can accept.
std::optional<HeadlessFailure> measure(CalibrationFeed& feed, CalibrationWizard& w, int maxPreCheckTicks) {
  // The slow RMS needs a second of signal before the pre-check can judge it.
  for (int t = 0; t < 4; ++t) feed.run250ms();
  w.rightButton();
  int preCheckTicks = 0;
  while (!feed.inputEnded() && w.modeBRechts() != kBtnNext && preCheckTicks++ < maxPreCheckTicks) feed.run250ms();
  if (w.modeBRechts() != kBtnNext)
    return HeadlessFailure{kExitRefused, !w.failure().isEmpty() ? w.failure()
                                         : feed.inputEnded()
                                             ? QStringLiteral("the input ended before the level was checked")
                                             : QStringLiteral("the signal was not steady enough to start")};
  w.rightButton();
  while (!feed.inputEnded() && w.phase() == CalPhase::Measuring) feed.run250ms();
  if (w.phase() == CalPhase::Measuring)
    return HeadlessFailure{kExitRefused, QStringLiteral("the input ended before the calibration was complete")};
  if (w.page() == CalPage::Warnung && !w.warningOk())
    return HeadlessFailure{kExitRefused, w.warningText().replace(QStringLiteral("\r\n"), QStringLiteral(" "))};
  return {};
}

// Accepted as "Apply" accepts it and stored where the desktop program stores it; every warning the
// window would show goes with the result.
HeadlessCalResult accept(CalibrationWizard& w, const HeadlessCalOptions& o, MeasurementController& ctl,
                         Settings& settings, record::TCalLog& log, const Folders& folders, const QString& device,
                         const engine::Clock& clock) {
  HeadlessCalResult r;
  if (w.page() == CalPage::Warnung) r.warnings << (w.warningHeader() + QStringLiteral(": ") +
                                                   w.warningText().replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
  if (!w.logDifferenceLine().isEmpty()) r.warnings << w.logDifferenceLine();
  r.value = w.resultValue();
  r.crest = w.crestVal();
  r.maxLevel = o.referenceMic ? w.maxDBCR() : w.maxDBCM();
  r.logDifference = w.GetCalLogDif();
  w.rightButton();
  if (!w.accepted()) return failed(kExitRefused, QStringLiteral("the result could not be accepted"));
  r.time = o.referenceMic ? w.GetCTR() : w.GetCTM();
  r.stored = storeCalibration(w, o.command, ctl, settings, log, calLogPath(folders),
                              CalAudioSetting::fromSettings(settings, device), clock.nowLocal());
  if (!r.stored.defaultSaved)
    return failed(kExitSaveFailed, QStringLiteral("the default record could not be written: ") +
                                       folders.defaultRecordPath());
  if (r.stored.logId >= 0 && !r.stored.logSaved)
    r.warnings << QStringLiteral("the calibration log could not be written: ") + calLogPath(folders);
  return r;
}

}  // namespace

HeadlessCalResult runHeadlessCalibration(const HeadlessCalOptions& o, Settings& settings, const Folders& folders,
                                         record::Questions& questions,
                                         const std::function<void(const QString&)>& printError) {
  const bool live = o.input.isEmpty();
  if (o.referenceMic && settings.get(key::InputAssign) != 3)
    return failed(kExitUsage, QStringLiteral("the reference microphone is not measured: only one input is configured"));
  if (!folders.create())
    return failed(kExitSaveFailed, QStringLiteral("cannot create the folders ") + folders.basisPfad);
  // The calibration changes the default record: never while a measurement or the desktop program runs.
  SingleInstance instance(o.instanceFolder);
  if (auto failure = acquireInstance(instance)) return failed(*failure);
  std::unique_ptr<engine::SoundFile> source;
  if (!live) {
    std::optional<HeadlessFailure> failure;
    source = openRecording(o.input, failure);
    if (!source) return failed(*failure);
  }

  // A file is read as fast as it goes, on the clock of its samples; live input runs in real time. The
  // recording ends now at the latest, so that no calibration is dated in the future.
  const std::int64_t startUtc =
      engine::SystemClock::instance().nowUtcMs() - (live ? 0 : static_cast<std::int64_t>(source->seconds() * 1000.0));
  engine::SampleClock sampleClock(startUtc, engine::systemLocalOffsetMs(startUtc));
  const engine::Clock& clock = live ? static_cast<const engine::Clock&>(engine::SystemClock::instance()) : sampleClock;

  HeadlessStation hs(clock, settings, folders, questions, {});
  MeasurementStation& station = hs.station;
  MeasurementController& ctl = station.controller();
  station.onAudioInform = printError;
  if (auto failure = live ? openLiveInput(station, o.ioMode, o.device) : std::nullopt) return failed(*failure);
  record::TRVPresetHandler presets(folders.programPresetPfad, folders.userPresetPfad, &clock);
  startUp(ctl, settings, folders, presets, questions, {});
  const RunningUntilExit running(settings);
  const QString device =
      live ? station.audio()->soundCardText() : QStringLiteral("File: ") + QFileInfo(o.input).fileName();

  record::TCalLog log(clock);
  loadCalLog(log, folders);
  // A log that could not be read whole is the history: nothing is measured that could not be entered.
  if (!log.keptFile().isEmpty())
    return failed(kExitSaveFailed, texts::fillText(texts::MainText(texts::id::kCalLogKeptUnchanged), {log.keptFile()}));
  StationCalSource calSource(station);
  CalibrationWizard w(calSource, clock, &log, highestLimit(ctl.activePreset()), texts::CurrentLangId());
  if (auto failure = prepareWizard(w, ctl.defaultRecord(), o, settings)) return failed(*failure);

  ctl.statusMessung = engine::kStateDialogOpen;
  std::optional<HeadlessFailure> failure;
  {
    CalibrationSettingsScope scope(ctl, &station.calcer(), ctl.timeOffsetMs);
    CalibrationFeed feed(o, source.get(), sampleClock, hs, calSource, w);
    failure = measure(feed, w, o.maxPreCheckTicks);
  }
  ctl.statusMessung = engine::kStateIdle;
  station.closeAudio();
  if (failure) return failed(*failure);
  return accept(w, o, ctl, settings, log, folders, device, clock);
}

}  // namespace control
