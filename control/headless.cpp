#include "control/headless.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <chrono>
#include <thread>
#include <vector>

#include "control/controller.h"
#include "control/message_queue.h"
#include "control/power_guard.h"
#include "control/signal_watch.h"
#include "control/single_instance.h"
#if __has_include("audio/audio_io.h")
#include "audio/audio_host.h"
#include "audio/audio_io.h"
#include "audio/device_report.h"
#include "audio/system_backends.h"
#define AURALON_LIVE_CAPTURE 1
#endif
#include "engine/sound_file.h"
#include "engine/vuthread.h"
#include "record/preset.h"
#include "texts/texts.h"

namespace control {
namespace {

using engine::TDateTime;

// Message boxes go to stderr and take the affirmative button; choosers and prompts are cancelled.
class CliQuestions : public record::Questions {
 public:
  explicit CliQuestions(std::function<void(const QString&)> err) : err_(std::move(err)) {}
  int ask(const record::MessageQuestion& q) override {
    err_(q.title + QStringLiteral(": ") + QString(q.text).replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                                                 .replace('\n', ' '));
    if (q.right.size() > 1) return record::kAnswerRight;
    if (q.centre.size() > 1) return record::kAnswerCentre;
    return record::kAnswerLeft;
  }
  std::optional<QString> openFile(const record::FileQuestion&) override { return std::nullopt; }
  std::optional<QString> saveFile(const record::FileQuestion&) override { return std::nullopt; }
  std::optional<QString> password(const QString&, const QString&) override { return std::nullopt; }

 private:
  std::function<void(const QString&)> err_;
};

#ifdef AURALON_LIVE_CAPTURE
// What the audio layer asks of the program, answered for a headless measurement.
class CliAudioHost : public audio::AudioHost {
 public:
  CliAudioHost(MeasurementController*& ctl, engine::TCalcer& calcer, engine::MessageSink& queue,
               std::function<void(const QString&)> err)
      : ctl_(ctl), calcer_(calcer), queue_(queue), err_(std::move(err)) {}
  // Driver reset requests come from the driver's thread; the main loop answers them.
  static constexpr int kCodeDriverReset = -1000;
  bool measurementRunning() const override { return ctl_ && ctl_->GetMessungLaeuft(); }
  int micConfig() const override { return 1; }
  engine::MeasureState measurementState() const override { return state_; }
  void setMeasurementState(engine::MeasureState state) override { state_ = state; }
  bool correctionRunning() const override { return false; }
  void inform(const QString& text, const QString& caption, bool) override { err_(caption + QStringLiteral(": ") + text); }
  void addEvent(const QString& text) override {
    if (ctl_) ctl_->SpecialEvent(text, false, false);
  }
  void requestDriverReset(int code) override { queue_.post(kCodeDriverReset, code); }
  void audioFlagsChanged(int) override {}
  void resetCalculation() override { calcer_.ResetCalculation(0); }
  void resetLevelMeter() override {}
  void resetJitterStatistics() override {}
  void setIOStartFlag(bool) override {}

 private:
  MeasurementController*& ctl_;
  engine::TCalcer& calcer_;
  engine::MessageSink& queue_;
  std::function<void(const QString&)> err_;
  std::atomic<engine::MeasureState> state_{engine::kStateSearch};
};
#endif

QString iso(TDateTime t) { return QString::fromStdString(engine::formatIsoMs(t)); }
QString db(double v) { return QString::number(v, 'f', 2); }

}  // namespace

int runHeadlessMeasurement(const HeadlessOptions& o, Settings& settings, const Folders& folders,
                           const std::function<void(const QString&)>& print,
                           const std::function<void(const QString&)>& printError) {
  const bool live = o.input.isEmpty() && !o.generator;
#ifndef AURALON_LIVE_CAPTURE
  if (live) {
    printError(QStringLiteral("measure: live capture is not available in this build; give --input FILE"));
    return kExitUsage;
  }
#endif
  if (!folders.create()) {
    printError(QStringLiteral("measure: cannot create the folders ") + folders.basisPfad + QStringLiteral(" and ") +
               folders.userPfad);
    return kExitInput;
  }

  // Two measurements never run at once, whichever program runs the other one.
  SingleInstance instance(o.instanceFolder);
  if (!instance.acquire()) {
    printError(QStringLiteral("measure: another measurement or the desktop program is running (process %1)")
                   .arg(instance.holderPid()));
    return kExitBusy;
  }

  std::string error;
  std::unique_ptr<engine::SoundFile> source;
  if (!o.generator && !live) source = engine::SoundFile::open(QFile::encodeName(o.input).toStdString(), error);
  if (!source && !o.generator && !live) {
    printError(QStringLiteral("measure: cannot read ") + o.input + QStringLiteral(": ") + QString::fromStdString(error));
    return kExitInput;
  }

  // Clock: the wall clock when replaying in real time, the sample count when fast.
  const std::int64_t startUtc =
      o.fast && o.fastStartUtcMs >= 0 ? o.fastStartUtcMs : engine::SystemClock::instance().nowUtcMs();
  engine::SampleClock sampleClock(startUtc, engine::systemLocalOffsetMs(startUtc));
  const bool fast = o.fast && !live;
  const engine::Clock& clock = fast ? static_cast<const engine::Clock&>(sampleClock) : engine::SystemClock::instance();

  MessageQueue queue;
  engine::InputRing ring;
  engine::RecordingRing recRing;
  if (o.recordExceedances) recRing.allocate();
  engine::TWertCreate store(clock);
  engine::TCalcer calcer(ring, store, queue, clock);
  calcer.SetRecordingRing(&recRing);
  engine::ClipCounter clips{0};
  engine::TVuThread vu(ring, clips, queue);

  CliQuestions questions(printError);
  auto upower = makeUPowerSource();
  auto logind = makeLogindInhibitor();
  PowerGuard power(*upower, *logind, questions);

  ControllerEnv env;
  env.clock = &clock;
  env.settings = &settings;
  env.folders = folders;
  env.questions = &questions;
  env.sink = &queue;
  env.store = &store;
  env.calcer = &calcer;
  env.recRing = o.recordExceedances ? &recRing : nullptr;
  env.clipCounter = &clips;
  env.power = &power;
  // This driver ticks the calculator itself: a stop is handled by the next tick.
  env.waitCalcerStopped = [&calcer](int) { return calcer.onTimer(); };
  env.manualRecorderTicks = true;
  MeasurementController ctl(env);
  calcer.SetHost(&ctl);

#ifdef AURALON_LIVE_CAPTURE
  MeasurementController* ctlPtr = &ctl;
  CliAudioHost audioHost(ctlPtr, calcer, queue, printError);
  audio::AudioConfig audioCfg;
  std::unique_ptr<audio::SystemBackends> backends;
  std::unique_ptr<audio::AudioIO> audioIO;
  if (live) {
    audioCfg.load(settings.store());
    if (o.ioMode >= 0) audioCfg.IoMode = o.ioMode;
    backends = std::make_unique<audio::SystemBackends>(audio::createSystemBackends());
    if (!o.device.isEmpty()) {
      // The device as the audio layer finds it: PCM name, driver name or endpoint name/description.
      QString why;
      if (!audio::applyDeviceChoice(audioCfg, audioCfg.IoMode, o.device, backends->view(), why)) {
        printError(QStringLiteral("measure: ") + why);
        return kExitInput;
      }
    }
    audioIO = std::make_unique<audio::AudioIO>(audioCfg, audioHost, queue, ring, recRing, backends->view());
    if (!audioIO->IOStart()) {
      printError(QStringLiteral("measure: the audio input does not run: ") + audioIO->deviceName() + ' ' +
                 audioIO->failedStep());
      return kExitInput;
    }
  }
#endif

  // An interrupted measurement is taken care of first, as at every start of the program.
  const InterruptedMeasurement lost = ctl.detectInterrupted();
  if (lost.found) {
    print(QStringLiteral("interrupted measurement found: its backups were moved to ") + lost.restorePfad);
    print(QStringLiteral("restore it with: auralon-cli restore \"") + lost.restorePfad +
          QStringLiteral("\" --out FILE.rvm"));
  }
  if (!lost.error.isEmpty()) printError(QStringLiteral("measure: ") + lost.error);

  ctl.readSettings();
  ctl.persistStartSettings = false;
  ctl.endPassword = o.password;
  ctl.recRecordP = o.recordExceedances;
  if (!o.out.isEmpty()) {
    ctl.DoFileName = true;
    ctl.sRecFileName = QFileInfo(o.out).absoluteFilePath();
    ctl.OverWritePrompt = false;
  } else {
    ctl.DoFileName = false;
    ctl.DoAutoFileName = true;
    if (!QFileInfo(ctl.sRecDir).isDir()) ctl.sRecDir = folders.userPfad;
  }

  if (o.preset.compare(QStringLiteral("din"), Qt::CaseInsensitive) == 0) {
    ctl.setActivePreset(record::DinPreset());
  } else {
    if (!QFileInfo::exists(o.preset)) {
      printError(QStringLiteral("measure: preset file not found: ") + o.preset);
      return kExitUsage;
    }
    record::TRVPresetHandler presets(folders.programPresetPfad, folders.userPresetPfad, &clock);
    ctl.setActivePreset(presets.LoadPreset(o.preset));
  }

  ctl.loadDefaultRecord();
  record::TDaten& d = ctl.defaultRecord();
  if (o.interval > 0) d.SetDrawInterval(o.interval);
  if (o.cal) {
    d.SetCalVal(*o.cal);
    d.SetCalTime(clock.nowLocal());
  }
  if (o.korr) {
    const int filters[3] = {record::kFilterA, record::kFilterC, record::kFilterZ};
    for (int i = 0; i < 3; ++i) {
      d.SetKorrVal(filters[i], (*o.korr)[static_cast<size_t>(i)]);
      d.SetKorrTime(filters[i], clock.nowLocal());
    }
    if (d.GetKorrArt() < 0) d.SetKorrArt(0);
  }
  if (o.generator)
    d.SetSoundCard(QStringLiteral("Generator"));
  else if (!live)
    d.SetSoundCard(QStringLiteral("File: ") + QFileInfo(o.input).fileName());
#ifdef AURALON_LIVE_CAPTURE
  else
    d.SetSoundCard(audioIO->soundCardText());
#endif

  ctl.hooks.eventAdded = [&](const QString& line) { print(QStringLiteral("event ") + line); };
  ctl.hooks.valueAdded = [&](const engine::TSaveIT6& v) {
    print(QStringLiteral("value %1 %2 leq=%3 leqk=%4 peak=%5 clips=%6")
              .arg(v.id)
              .arg(iso(v.TimeStamp), db(v.leq), db(v.LeqK), db(v.Peak))
              .arg(v.clipCount));
    if (o.onValue) o.onValue(ctl.recordingRecord().GetWerteAnzahl());
  };
  ctl.hooks.blockAdded = [&](const engine::TBlockDaten7& b) {
    print(QStringLiteral("block %1 %2 %3 leq=%4 leqk=%5 peak=%6 remark=%7")
              .arg(b.id)
              .arg(iso(b.start), iso(b.ende), db(b.leq), db(b.leqK), db(b.dBCMax),
                   QString::fromStdString(b.remark.str())));
  };

  const StartResult started = ctl.StartMessung(false, false);
  if (started != StartResult::Started) {
    const char* why[] = {"started", "a measurement runs already", "the input level does not suffice",
                         "a binding limit lies above the highest measurable level", "no correction values (give --korr A,C,Z)",
                         "no file name", "another dialog was chosen", "cancelled"};
    printError(QStringLiteral("measure: not started: ") + QLatin1String(why[static_cast<int>(started)]));
    return kExitNotStarted;
  }
  print(QStringLiteral("start ") + iso(d.GetStartTime()) + QStringLiteral(" file ") + ctl.fileName());

  auto sigWatch = std::make_unique<SignalWatch>();
  int stopMode = 0;
  QObject::connect(sigWatch.get(), &SignalWatch::terminationRequested, [&](int sig) {
    if (!stopMode) {
      printError(QStringLiteral("measure: signal %1: stopping and writing the file").arg(sig));
      stopMode = kStopForced;
    }
  });
  // The session ends (logind announces the shutdown): the measurement ends at once, with text 865.
  power.onSessionEnds = [&] { ctl.sessionEnds(); };

  constexpr std::int32_t kTick = 1'200;  // 25 ms
  std::vector<double> buf(kTick);
  const TDateTime startLocal = d.GetStartTime();
  const auto wallStart = std::chrono::steady_clock::now();
  std::int64_t ticks = 0;
  auto drain = [&] {
    MessageQueue::Message m;
    while (queue.next(m)) {
      if (m.code == engine::kCodeBlocksClosed) {
        // What the level displays do at every refresh: reading the peak releases its hold, so that
        // the peak state can fall again.
        double p1 = 0, p2 = 0;
        store.GetPeak(p1, p2);
      }
#ifdef AURALON_LIVE_CAPTURE
      if (audioIO && m.code == engine::kCodeAudioFailed && m.arg == audio::kArgDeviceFailed) {
        ctl.audioDeviceFailed(audioIO->deviceName());
        continue;
      }
      if (audioIO && m.code == CliAudioHost::kCodeDriverReset) {
        audioIO->ResetASIODriver(static_cast<int>(m.arg));
        continue;
      }
      if (audioIO && audioIO->onMessage(m.code, m.arg)) continue;
#endif
      ctl.handleMessage(m.code, m.arg);
    }
  };
  while (ctl.GetMessungLaeuft()) {
    if (!fast) {
      const auto due = wallStart + std::chrono::milliseconds(25 * ticks);
      std::this_thread::sleep_until(due);
    }
    if (!fast || ticks % 40 == 0) QCoreApplication::processEvents();
    if (stopMode) {
      // A termination signal is the session or the system ending: recorded as such, and the
      // measurement ends at once with the emergency copy.
      ctl.sessionEnds();
      break;
    }
    // Live, the capture thread fills the ring; otherwise the file or the generator does it here.
    std::int64_t n = kTick;
    if (!live) {
      n = o.generator ? o.generator(buf.data(), kTick) : source->read48k(0, buf.data(), kTick);
      if (n > 0) ring.write(buf.data(), nullptr, static_cast<std::int32_t>(n));
    }
    if (fast) sampleClock.addSamples(n);
    ++ticks;
    calcer.onTimer();
    if (ticks % 2 == 0) vu.tick();
    if (ticks % 10 == 0) ctl.tickRecorder();
    drain();
    if (!ctl.GetMessungLaeuft()) break;
    const bool planned = o.durationMin > 0 && (clock.nowLocal() - startLocal) * 1440.0 >= o.durationMin;
    // The end of the file ends the measurement as the planned end does.
    if (planned || n < kTick) {
      ctl.StopMessung(kStopEndTime);
      break;
    }
  }
  drain();
  // The measurement is written: from here a termination signal ends the program as usual.
  sigWatch.reset();
#ifdef AURALON_LIVE_CAPTURE
  if (audioIO) audioIO->IOStop();
#endif
  const QString file = ctl.recordingRecord().GetSaveName();
  if (!QFileInfo::exists(file)) {
    printError(QStringLiteral("measure: the measurement file could not be written: ") + file);
    return kExitSaveFailed;
  }
  print(QStringLiteral("stop ") + iso(ctl.recordingRecord().GetStopTime()) + QStringLiteral(" values ") +
        QString::number(ctl.recordingRecord().GetWerteAnzahl()) + QStringLiteral(" blocks ") +
        QString::number(ctl.recordingRecord().GetNumBlocks()) + QStringLiteral(" file ") + file);
  return kExitOk;
}

}  // namespace control
