#include "control/headless.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryFile>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "audio/audio_io.h"
#include "control/artnet_link.h"
#include "control/controller.h"
#include "control/given_values.h"
#include "control/file_password.h"
#include "control/lifecycle.h"
#include "control/message_queue.h"
#include "control/power_guard.h"
#include "control/signal_watch.h"
#include "control/single_instance.h"
#include "control/station.h"
#include "control/web_output.h"
#include "engine/sound_file.h"
#include "engine/vuthread.h"
#include "record/preset.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace control {
namespace {

using engine::TDateTime;

QString iso(TDateTime t) { return QString::fromStdString(engine::formatIsoMs(t)); }
QString db(double v) { return QString::number(v, 'f', 2); }

// Why the measurement file could not be written, as far as the file system tells.
QString saveFailure(const QString& file) {
  const QString folder = QFileInfo(file).absolutePath();
  if (!QFileInfo(folder).isDir()) return QStringLiteral("the folder ") + folder + QStringLiteral(" does not exist");
  QTemporaryFile probe(folder + QStringLiteral("/.auralon-XXXXXX"));
  if (!probe.open()) return probe.errorString();
  return QStringLiteral("the file system refused it");
}

// The questions of a headless run: the command line's answers, except that the notices of a failed
// save stay unsaid. Nobody can choose another name here, and the run's own closing lines say which
// file could not be written, why, and where the backups stay; the notices would only repeat that.
class HeadlessQuestions final : public record::Questions {
 public:
  explicit HeadlessQuestions(record::Questions& inner) : inner_(inner) {}
  int ask(const record::MessageQuestion& q) override {
    if (q.title == texts::MainText(texts::id::kCouldNotSave)) return record::kAnswerRight;
    return inner_.ask(q);
  }
  std::optional<QString> openFile(const record::FileQuestion& q) override { return inner_.openFile(q); }
  std::optional<QString> saveFile(const record::FileQuestion& q) override { return inner_.saveFile(q); }
  std::optional<QString> password(const QString& title, const QString& prompt) override {
    return inner_.password(title, prompt);
  }
  std::optional<QString> text(const QString& title, const QString& prompt, const QString& proposed) override {
    return inner_.text(title, prompt, proposed);
  }
  int preStart(const record::PreStartQuestion& q) override { return inner_.preStart(q); }
  std::optional<QString> headroom(const record::HeadroomQuestion& q) override { return inner_.headroom(q); }

 private:
  record::Questions& inner_;
};

}  // namespace

int runHeadlessMeasurement(const HeadlessOptions& o, Settings& settings, const Folders& folders,
                           record::Questions& questions,
                           const std::function<void(const QString&)>& print,
                           const std::function<void(const QString&)>& printError) {
  const bool live = o.input.isEmpty() && !o.generator;
  // Termination signals are taken from the first moment on: one before the start ends the command
  // with a word instead of killing it, one while measuring stops the measurement in order, and one
  // after the file is written changes nothing any more.
  SignalWatch sigWatch;
  int signalled = 0;
  QObject::connect(&sigWatch, &SignalWatch::terminationRequested, [&signalled](int sig) {
    if (!signalled) signalled = sig;
  });
  if (const QString why = passwordProblem(passwordRule(settings), o.password); !why.isEmpty()) {
    printError(QStringLiteral("measure: ") + why);
    return kExitUsage;
  }
  // A preset named is the one measured with, or nothing is measured.
  std::optional<record::TRVPreset> preset;
  if (o.preset.compare(QStringLiteral("din"), Qt::CaseInsensitive) != 0) {
    if (!QFileInfo::exists(o.preset)) {
      printError(QStringLiteral("measure: preset file not found: ") + o.preset);
      return kExitUsage;
    }
    preset = record::ReadPresetFile(o.preset);
    if (!preset) {
      printError(QStringLiteral("measure: not a preset file (.lup, .rvl): ") + o.preset);
      return kExitUsage;
    }
  }
  if (!folders.create()) {
    printError(QStringLiteral("measure: cannot create the folders ") + folders.basisPfad + QStringLiteral(" and ") +
               folders.userPfad);
    return kExitSaveFailed;
  }

  // Two measurements never run at once, whichever program runs the other one.
  SingleInstance instance(o.instanceFolder);
  if (!instance.acquire()) {
    printError(QStringLiteral("measure: another measurement or the desktop program is running (process %1)")
                   .arg(instance.holderPid()));
    return kExitBusy;
  }

  std::string error;
  bool damaged = false;
  std::unique_ptr<engine::SoundFile> source;
  if (!o.generator && !live) source = engine::SoundFile::open(QFile::encodeName(o.input).toStdString(), error, damaged);
  if (!source && !o.generator && !live) {
    printError(QStringLiteral("measure: cannot read ") + o.input + QStringLiteral(": ") + QString::fromStdString(error));
    return damaged ? kExitDamagedInput : kExitUsage;
  }

  // Clock: the wall clock when replaying in real time, the sample count when fast.
  const std::int64_t startUtc =
      o.fast && o.fastStartUtcMs >= 0 ? o.fastStartUtcMs : engine::SystemClock::instance().nowUtcMs();
  // Its local times follow the machine's zone as the wall clock of a live run would.
  engine::SampleClock sampleClock(startUtc, engine::kSystemZone);
  const bool fast = o.fast && !live;
  const engine::Clock& realClock =
      o.testClock ? static_cast<const engine::Clock&>(*o.testClock) : engine::SystemClock::instance();
  const engine::Clock& clock = fast ? static_cast<const engine::Clock&>(sampleClock) : realClock;

  MessageQueue queue;
  // This driver ticks the calculator itself, live too: the loop below is its timer.
  HeadlessQuestions runQuestions(questions);
  MeasurementStation::Config sc = MeasurementStation::Config::ticked(clock, settings, folders, runQuestions, queue);
  sc.exceedanceRecording = o.recordExceedances;
  MeasurementStation station(std::move(sc));
  MeasurementController& ctl = station.controller();
  station.onAudioInform = printError;
  if (live) {
    QString why;
    switch (station.openAudio(why, o.ioMode, o.device)) {
      case MeasurementStation::AudioOpen::Opened: break;
      case MeasurementStation::AudioOpen::NoSuchDevice:
        printError(QStringLiteral("measure: ") + why);
        return kExitUsage;
      case MeasurementStation::AudioOpen::NotRunning:
        printError(QStringLiteral("measure: the audio input does not run: ") + why);
        return kExitNoAudio;
    }
  }

  // The program's start-up, as the desktop program runs it: the settings and the default record are
  // taken up, and an interrupted measurement is taken care of first.
  record::TRVPresetHandler presets(folders.programPresetPfad, folders.userPresetPfad, &clock);
  StartupResult startup = startUp(ctl, settings, folders, presets, questions, {});
  // The command line started this measurement; the desktop program's AutoStart does not apply.
  startup.autoStart = false;
  struct NotRunningAtExit {
    Settings& s;
    ~NotRunningAtExit() {
      s.set(key::IamRunning, false);
      s.sync();
    }
  } notRunningAtExit{settings};
  const InterruptedMeasurement& lost = startup.interrupted;
  if (lost.found) {
    // The terminal's restore window: where the backups are, and how to rebuild the measurement.
    print(QStringLiteral("interrupted measurement found: its backups were moved to ") + lost.restorePfad);
    print(QStringLiteral("restore it with: auralon-cli restore \"") + lost.restorePfad +
          QStringLiteral("\" --out FILE.rvm"));
  }
  if (!lost.error.isEmpty()) printError(QStringLiteral("measure: ") + lost.error);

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

  ctl.setActivePreset(preset ? *preset : record::DinPreset());

  record::TDaten& d = ctl.defaultRecord();
  if (o.interval > 0) d.SetDrawInterval(o.interval);
  ctl.giveValues(o.cal, o.korr);
  // Stored correction values no correction can have would be replaced by a stand-in at the start.
  if (d.GetKorrArt() >= 0) {
    for (int f : {record::kFilterA, record::kFilterC, record::kFilterZ}) {
      if (CorrectionInRange(d.GetKorr(f))) continue;
      printError(QStringLiteral("measure: not started: the stored correction values are invalid; determine them "
                                "again or give them with --korr A,C,Z"));
      return kExitNotStarted;
    }
  }
  if (o.generator)
    d.SetSoundCard(QStringLiteral("Generator"));
  else if (!live)
    d.SetSoundCard(QStringLiteral("File: ") + QFileInfo(o.input).fileName());
  else
    d.SetSoundCard(station.audio()->soundCardText());

  // The rest of the start-up. The input was opened first (a wrong one is refused before anything
  // else); the questions are answered by the command line's policy.
  StartupSteps steps;
  steps.inputGiven = !live;
  steps.openInput = [] { return true; };
  steps.powerSupplyCheck = [&] { station.power().powerSupplyCheck(); };
  continueStartUp(ctl, settings, questions, startup, steps);
  // A stand-in for an impossible stored calibration would put a made-up number into the protocol.
  if (!startup.calibrationValid) {
    printError(QStringLiteral("measure: not started: the stored calibration is invalid; calibrate the chain first "
                              "or give the calibration value with --cal DB"));
    return kExitNotStarted;
  }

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

  QCoreApplication::processEvents();
  if (signalled) {
    printError(QStringLiteral("measure: signal %1 before the measurement started: nothing was measured").arg(signalled));
    return kExitNotStarted;
  }
  const StartResult started = ctl.StartMessung(false, false);
  if (started != StartResult::Started) {
    const char* why[] = {"started", "a measurement runs already", "the input level does not suffice",
                         "a binding limit lies above the highest measurable level", "no correction values (give --korr A,C,Z)",
                         "no file name", "another dialog was chosen", "cancelled"};
    printError(QStringLiteral("measure: not started: ") + QLatin1String(why[static_cast<int>(started)]));
    return kExitNotStarted;
  }
  print(QStringLiteral("start ") + iso(d.GetStartTime()) + QStringLiteral(" file ") + ctl.fileName());

  // The traffic light follows this measurement as it follows the desktop program's.
  std::unique_ptr<ArtNetLink> artNet;
  if (settings.get(key::DMX_USE)) {
    artNet = std::make_unique<ArtNetLink>(station, settings);
    artNet->onStatus = [&](const QString& s) { print(QStringLiteral("artnet ") + s); };
    artNet->onFailed = [&](const QString& why) {
      printError(QStringLiteral("measure: the Art-Net output switched itself off: ") + why);
    };
    QString why;
    if (!artNet->restart(why) && !why.isEmpty())
      printError(QStringLiteral("measure: the Art-Net output does not run: ") + why);
  }

  // The session ends (logind announces the shutdown): the measurement ends at once, with text 865.
  station.power().onSessionEnds = [&] { ctl.sessionEnds(); };

  // The web display, when addresses are enabled for it in the settings: browsers follow the
  // measurement as they follow the window's displays. A server that cannot start costs the
  // measurement nothing; it is reported and the measurement goes on.
  net::WebDisplayState webState;
  std::unique_ptr<net::WebDisplayServer> web;
  double webPeakDb = 0;
  record::TDaten& recording = ctl.recordingRecord();
  if (const auto addresses = EnabledWebAddresses(settings); !addresses.empty()) {
    net::WebLink link;
    link.statusMessung = [&ctl] { return int(ctl.statusMessung.load()); };
    link.eventName = [&recording] { return recording.GetVeranstaltung().toStdString(); };
    link.completedBlocks = [&recording] { return recording.GetNumBlocks(); };
    link.infoCounter = [] { return 1; };
    link.postToMain = [](std::function<void()>) {};  // nothing here can be remote-controlled
    web = std::make_unique<net::WebDisplayServer>(webState, std::move(link));
    const net::WebServerConfig config = WebConfigFromSettings(settings, addresses, WebDocRoot());
    const auto result = web->start(config);
    if (result == net::WebDisplayServer::StartResult::Ok) {
      QStringList where;
      for (const auto& a : addresses) where << QString::fromStdString(a);
      print(QStringLiteral("web ") + (web->usesTls() ? QStringLiteral("https://") : QStringLiteral("http://")) +
            where.join(QStringLiteral(", ")) + ':' + QString::number(config.port));
    } else {
      printError(QStringLiteral("measure: ") + WebStartFailureMessage(*web, result, config).simplified());
      web.reset();
    }
  }
  const HeadlessWebDisplays webDisplays;

  constexpr std::int32_t kTick = 1'200;  // 25 ms
  std::vector<double> buf(kTick);
  // The planned duration counts the time that passed, not what the wall clock reads.
  const std::int64_t startUtcMs = station.clock().nowUtcMs();
  const auto wallStart = std::chrono::steady_clock::now();
  std::int64_t ticks = 0;
  auto drain = [&] {
    MessageQueue::Message m;
    while (queue.next(m)) {
      if (m.code == engine::kCodeBlocksClosed) {
        // What the level displays do at every refresh: the closed blocks end the peak hold, so that
        // the peak state can fall again.
        const auto peaks = station.takeBlockPeaks();
        if (web) {
          if (peaks.peakDb) webPeakDb = *peaks.peakDb;
          webDisplays.publish(webState, station, recording, webPeakDb, texts::CurrentLangId());
        }
      }
      station.handleMessage(m.code, m.arg);
    }
  };
  while (ctl.GetMessungLaeuft()) {
    if (!fast && o.testClock) {
      if (o.beforeTick) o.beforeTick(ticks);
      o.testClock->advance(25);
    } else if (!fast) {
      const auto due = wallStart + std::chrono::milliseconds(25 * ticks);
      std::this_thread::sleep_until(due);
    }
    if (!fast || ticks % 40 == 0) QCoreApplication::processEvents();
    if (signalled) {
      printError(QStringLiteral("measure: signal %1: stopping and writing the file").arg(signalled));
      // A termination signal is the session or the system ending: recorded as such, and the
      // measurement ends at once with the emergency copy.
      ctl.sessionEnds();
      break;
    }
    // Live, the capture thread fills the ring; otherwise the file or the generator does it here.
    std::int64_t n = kTick;
    if (!live) {
      n = o.generator ? o.generator(buf.data(), kTick) : source->read48k(0, buf.data(), kTick);
      if (n > 0) station.ring().write(buf.data(), nullptr, static_cast<std::int32_t>(n));
    }
    if (fast) sampleClock.addSamples(n);
    ++ticks;
    station.tick();
    drain();
    if (!ctl.GetMessungLaeuft()) break;
    const bool planned =
        o.durationMin > 0 && static_cast<double>(station.clock().nowUtcMs() - startUtcMs) / 60'000.0 >= o.durationMin;
    // The end of the file ends the measurement as the planned end does.
    if (planned || n < kTick) {
      ctl.StopMessung(kStopEndTime);
      break;
    }
  }
  drain();
  // The measurement is over: the lights go dark.
  artNet.reset();
  web.reset();
  station.closeAudio();
  const QString file = ctl.recordingRecord().GetSaveName();
  if (!ctl.fileWritten()) {
    printError(QStringLiteral("measure: the measurement file could not be written: ") + file + QStringLiteral(" (") +
               saveFailure(file) + ')');
    printError(QStringLiteral("measure: its backups stay in ") + folders.basisPfad +
               QStringLiteral("; the next measure moves them into a Backup_ folder for auralon-cli restore"));
    return kExitSaveFailed;
  }
  print(QStringLiteral("stop ") + iso(ctl.recordingRecord().GetStopTime()) + QStringLiteral(" values ") +
        QString::number(ctl.recordingRecord().GetWerteAnzahl()) + QStringLiteral(" blocks ") +
        QString::number(ctl.recordingRecord().GetNumBlocks()) + QStringLiteral(" file ") + file);
  return kExitOk;
}

}  // namespace control
