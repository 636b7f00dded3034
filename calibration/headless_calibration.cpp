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

double highestLimit(const ActivePreset& p) {
  double h = 0.0;
  for (const auto& m : p.messungen) h = std::max(h, m.Rot);
  return h;
}

// Walks the wizard through its pages to the measuring page, as a user with the given nominal level
// and calibrator would.
void toMeasuringPage(CalibrationWizard& w, const HeadlessCalOptions& o) {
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
  if (!instance.acquire())
    return failed(kExitBusy, QStringLiteral("another measurement or the desktop program is running (process %1)")
                                 .arg(instance.holderPid()));

  std::string error;
  std::unique_ptr<engine::SoundFile> source;
  if (!live) {
    bool damaged = false;
    source = engine::SoundFile::open(QFile::encodeName(o.input).toStdString(), error, damaged);
    if (!source)
      return failed(damaged ? kExitDamagedInput : kExitUsage, QStringLiteral("cannot read ") + o.input +
                                                                  QStringLiteral(": ") + QString::fromStdString(error));
  }

  // A file is read as fast as it goes, on the clock of its samples; live input runs in real time. The
  // recording ends now at the latest, so that no calibration is dated in the future.
  const std::int64_t startUtc =
      engine::SystemClock::instance().nowUtcMs() - (live ? 0 : static_cast<std::int64_t>(source->seconds() * 1000.0));
  engine::SampleClock sampleClock(startUtc, engine::systemLocalOffsetMs(startUtc));
  const engine::Clock& clock = live ? static_cast<const engine::Clock&>(engine::SystemClock::instance()) : sampleClock;

  MessageQueue queue;
  MeasurementStation station(MeasurementStation::Config::ticked(clock, settings, folders, questions, queue));
  MeasurementController& ctl = station.controller();
  station.onAudioInform = printError;
  if (live) {
    QString why;
    switch (station.openAudio(why, o.ioMode, o.device)) {
      case MeasurementStation::AudioOpen::Opened: break;
      case MeasurementStation::AudioOpen::NoSuchDevice: return failed(kExitUsage, why);
      case MeasurementStation::AudioOpen::NotRunning:
        return failed(kExitRefused, QStringLiteral("the audio input does not run: ") + why);
    }
  }
  record::TRVPresetHandler presets(folders.programPresetPfad, folders.userPresetPfad, &clock);
  startUp(ctl, settings, folders, presets, questions, {});
  struct NotRunningAtExit {
    Settings& s;
    ~NotRunningAtExit() {
      s.set(key::IamRunning, false);
      s.sync();
    }
  } notRunningAtExit{settings};

  record::TDaten& d = ctl.defaultRecord();
  const QString device =
      live ? station.audio()->soundCardText() : QStringLiteral("File: ") + QFileInfo(o.input).fileName();

  record::TCalLog log(clock);
  loadCalLog(log, folders);
  // A log that could not be read whole is the history: nothing is measured that could not be entered.
  if (!log.keptFile().isEmpty())
    return failed(kExitSaveFailed, texts::fillText(texts::MainText(texts::id::kCalLogKeptUnchanged), {log.keptFile()}));
  StationCalSource calSource(station);
  CalibrationWizard w(calSource, clock, &log, highestLimit(ctl.activePreset()), texts::CurrentLangId());
  QString why;
  if (!prepareCalibration(w, d, o.command, settings.get(key::InputAssign), o.ref, why)) return failed(kExitRefused, why);
  if (o.command.check) w.setRefText(QString::number(o.ref, 'f', 3));
  toMeasuringPage(w, o);
  if (w.page() != CalPage::VGL) return failed(kExitUsage, QStringLiteral("the nominal level must lie within 30 to 170 dB"));

  ctl.statusMessung = engine::kStateDialogOpen;
  HeadlessCalResult r;
  {
    CalibrationSettingsScope scope(ctl, &station.calcer(), ctl.timeOffsetMs);
    constexpr std::int32_t kTick = 1'200;  // 25 ms
    std::vector<double> buf(kTick), second(kTick);
    // The reference microphone is the second input: the right channel of a stereo recording (as the
    // correction reads them), the only one of a mono recording.
    const int secondChannel = source && source->channels() > 1 ? 1 : 0;
    const auto wallStart = std::chrono::steady_clock::now();
    std::int64_t ticks = 0;
    bool inputEnded = false;
    int preCheckTicks = 0;
    // One 250 ms visit of the wizard after ten ticks of the calculator.
    auto run250ms = [&] {
      for (int k = 0; k < 10 && !inputEnded; ++k) {
        if (live) std::this_thread::sleep_until(wallStart + std::chrono::milliseconds(25 * ticks));
        std::int64_t n = kTick;
        if (!live) {
          n = o.referenceMic ? source->read48k(0, buf.data(), secondChannel, second.data(), kTick)
                             : source->read48k(0, buf.data(), kTick);
          if (n > 0)
            station.ring().write(buf.data(), o.referenceMic ? second.data() : nullptr, static_cast<std::int32_t>(n));
          sampleClock.addSamples(n);
          inputEnded = n < kTick;
        }
        ++ticks;
        station.tick();
        calSource.handleMessages(queue);
      }
      if (live && ticks % 40 == 0) QCoreApplication::processEvents();
      w.tick();
    };
    // The slow RMS needs a second of signal before the pre-check can judge it.
    for (int t = 0; t < 4; ++t) run250ms();
    w.rightButton();
    while (!inputEnded && w.modeBRechts() != kBtnNext && preCheckTicks++ < o.maxPreCheckTicks) run250ms();
    if (w.modeBRechts() != kBtnNext) {
      r = failed(kExitRefused, !w.failure().isEmpty() ? w.failure()
                                : inputEnded ? QStringLiteral("the input ended before the level was checked")
                                             : QStringLiteral("the signal was not steady enough to start"));
    } else {
      w.rightButton();
      while (!inputEnded && w.phase() == CalPhase::Measuring) run250ms();
      if (w.phase() == CalPhase::Measuring)
        r = failed(kExitRefused, QStringLiteral("the input ended before the calibration was complete"));
      else if (w.page() == CalPage::Warnung && !w.warningOk())
        r = failed(kExitRefused, w.warningText().replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    }
  }
  ctl.statusMessung = engine::kStateIdle;
  station.closeAudio();
  if (r.exitCode != 0) return r;

  // Accepted as "Apply" accepts it; every warning the window would show goes with the result.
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

}  // namespace control
