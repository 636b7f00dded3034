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
#include "control/controller.h"
#include "control/given_values.h"
#include "control/file_password.h"
#include "control/lifecycle.h"
#include "control/message_queue.h"
#include "control/power_guard.h"
#include "control/signal_watch.h"
#include "control/single_instance.h"
#include "control/station.h"
#include "control/outputs.h"
#include "control/setting_keys.h"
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

// A preset named is the one measured with, or nothing is measured; a password must be one the
// program options allow.
std::optional<HeadlessFailure> checkOptions(const HeadlessOptions& o, const Settings& settings,
                                            std::optional<record::TRVPreset>& preset) {
  if (const QString why = passwordProblem(passwordRule(settings), o.password); !why.isEmpty())
    return HeadlessFailure{kExitUsage, why};
  if (o.preset.compare(QStringLiteral("din"), Qt::CaseInsensitive) == 0) return {};
  if (!QFileInfo::exists(o.preset)) return HeadlessFailure{kExitUsage, QStringLiteral("preset file not found: ") + o.preset};
  preset = record::ReadPresetFile(o.preset);
  if (!preset) return HeadlessFailure{kExitUsage, QStringLiteral("not a preset file (.lup, .rvl): ") + o.preset};
  return {};
}

// The clocks of a run: the wall clock (or the test's) when replaying in real time, the sample count
// when fast. The sample clock's local times follow the machine's zone as the wall clock of a live
// run would.
struct RunClocks {
  RunClocks(const HeadlessOptions& o, bool live)
      : fast(o.fast && !live),
        sample(o.fast && o.fastStartUtcMs >= 0 ? o.fastStartUtcMs : engine::SystemClock::instance().nowUtcMs(),
               engine::kSystemZone),
        test(o.testClock) {}
  const engine::Clock& clock() const {
    if (fast) return sample;
    if (test) return *test;
    return engine::SystemClock::instance();
  }

  const bool fast;
  engine::SampleClock sample;
  engine::ManualClock* test;
};

// The terminal's restore window: where the backups of an interrupted measurement went, and how to
// rebuild it.
void reportInterrupted(const InterruptedMeasurement& lost, const HeadlessOutput& out) {
  if (lost.found) {
    out.print(QStringLiteral("interrupted measurement found: its backups were moved to ") + lost.restorePfad);
    out.print(QStringLiteral("restore it with: auralon-cli restore \"") + lost.restorePfad +
              QStringLiteral("\" --out FILE.rvm"));
  }
  if (!lost.error.isEmpty()) out.error(lost.error);
}

// What the command line sets for this measurement: where its file goes, the password that ends it,
// the preset, the save interval and the values given.
void setUpMeasurement(MeasurementController& ctl, const HeadlessOptions& o, const Folders& folders,
                      const std::optional<record::TRVPreset>& preset) {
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
}

// Stored correction values no correction can have would be replaced by a stand-in at the start.
std::optional<HeadlessFailure> checkStoredCorrection(const record::TDaten& d) {
  if (d.GetKorrArt() < 0) return {};
  for (int f : {record::kFilterA, record::kFilterC, record::kFilterZ}) {
    if (CorrectionInRange(d.GetKorr(f))) continue;
    return HeadlessFailure{kExitNotStarted, QStringLiteral("not started: the stored correction values are invalid; "
                                                           "determine them again or give them with --korr A,C,Z")};
  }
  return {};
}

QString soundCardText(const HeadlessOptions& o, bool live, MeasurementStation& station) {
  if (o.generator) return QStringLiteral("Generator");
  if (!live) return QStringLiteral("File: ") + QFileInfo(o.input).fileName();
  return station.audio()->soundCardText();
}

// The rest of the start-up. The input was opened first (a wrong one is refused before anything
// else); the questions are answered by the command line's policy. A stand-in for an impossible
// stored calibration would put a made-up number into the protocol.
std::optional<HeadlessFailure> finishStartUp(MeasurementStation& station, record::Questions& questions,
                                             StartupResult& startup, bool live) {
  StartupSteps steps;
  steps.inputGiven = !live;
  steps.openInput = [] { return true; };
  steps.powerSupplyCheck = [&station] { station.power().powerSupplyCheck(); };
  continueStartUp(station.controller(), station.settings(), questions, startup, steps);
  if (startup.calibrationValid) return {};
  return HeadlessFailure{kExitNotStarted, QStringLiteral("not started: the stored calibration is invalid; calibrate the "
                                                         "chain first or give the calibration value with --cal DB")};
}

// A line for every event, stored value and closed block.
void printRunLines(MeasurementController& ctl, const HeadlessOptions& o, const HeadlessOutput& out) {
  ctl.hooks.eventAdded = [&out](const QString& line) { out.print(QStringLiteral("event ") + line); };
  ctl.hooks.valueAdded = [&out, &o, &ctl](const engine::TSaveIT6& v) {
    out.print(QStringLiteral("value %1 %2 leq=%3 leqk=%4 peak=%5 clips=%6")
                  .arg(v.id)
                  .arg(iso(v.TimeStamp), db(v.leq), db(v.LeqK), db(v.Peak))
                  .arg(v.clipCount));
    if (o.onValue) o.onValue(ctl.recordingRecord().GetWerteAnzahl());
  };
  ctl.hooks.blockAdded = [&out](const engine::TBlockDaten7& b) {
    out.print(QStringLiteral("block %1 %2 %3 leq=%4 leqk=%5 peak=%6 remark=%7")
                  .arg(b.id)
                  .arg(iso(b.start), iso(b.ende), db(b.leq), db(b.leqK), db(b.dBCMax),
                       QString::fromStdString(b.remark.str())));
  };
}

// A signal that came before the start ends the command with a word instead of a measurement.
std::optional<HeadlessFailure> startMeasurement(MeasurementController& ctl, const TerminationLatch& termination) {
  QCoreApplication::processEvents();
  if (termination.signalled())
    return HeadlessFailure{kExitNotStarted,
                           QStringLiteral("signal %1 before the measurement started: nothing was measured")
                               .arg(termination.signalled())};
  const StartResult started = ctl.StartMessung(false, false);
  if (started == StartResult::Started) return {};
  return HeadlessFailure{kExitNotStarted, QStringLiteral("not started: ") + StartRefusalText(started).reason};
}

// The traffic light follows this measurement as it follows the desktop program's.
void startArtNet(Outputs& outputs, const Settings& settings, const HeadlessOutput& out) {
  if (!settings.get(key::DMX_USE)) return;
  outputs.onArtNetStatus = [&out](const QString& s) { out.print(QStringLiteral("artnet ") + s); };
  outputs.onArtNetFailed = [&out](const QString& why) {
    out.error(QStringLiteral("the Art-Net output switched itself off: ") + why);
  };
  QString why;
  if (!outputs.restartArtNet(why) && !why.isEmpty()) out.error(QStringLiteral("the Art-Net output does not run: ") + why);
}

// The web display, when addresses are enabled for it in the settings: browsers follow the
// measurement as they follow the window's displays. A server that cannot start costs the
// measurement nothing; it is reported and the measurement goes on.
void startWeb(Outputs& outputs, MeasurementController& ctl, const HeadlessOutput& out) {
  record::TDaten& recording = ctl.recordingRecord();
  net::WebLink link;
  link.statusMessung = [&ctl] { return int(ctl.statusMessung.load()); };
  link.eventName = [&recording] { return recording.GetVeranstaltung().toStdString(); };
  link.completedBlocks = [&recording] { return recording.GetNumBlocks(); };
  link.infoCounter = [] { return 1; };
  link.postToMain = [](std::function<void()>) {};  // nothing here can be remote-controlled
  const Outputs::WebStart started = outputs.restartWeb(std::move(link));
  if (started.kind == Outputs::WebStart::Running)
    out.print(QStringLiteral("web ") + started.where);
  else if (started.kind == Outputs::WebStart::Failed)
    out.error(started.failure.simplified());
}

// The measurement's 25 ms ticks until it ends: by a termination signal, its planned duration, the
// end of its input, or by itself (a failure, the session's end).
class MeasureLoop {
 public:
  MeasureLoop(const HeadlessOptions& o, bool live, RunClocks& clocks, engine::SoundFile* source, HeadlessStation& hs,
              Outputs& outputs, const TerminationLatch& termination, const HeadlessOutput& out)
      : o_(o), live_(live), clocks_(clocks), source_(source), queue_(hs.queue), station_(hs.station),
        outputs_(outputs), termination_(termination), out_(out), startUtcMs_(station_.clock().nowUtcMs()) {}

  void run();
  // Hands the queued codes on; at a closed 125 ms block the web display takes the levels.
  void drain();

 private:
  void waitForTick();
  std::int64_t feed();
  bool plannedEndReached() const;

  const HeadlessOptions& o_;
  const bool live_;
  RunClocks& clocks_;
  engine::SoundFile* source_;
  MessageQueue& queue_;
  MeasurementStation& station_;
  Outputs& outputs_;
  const TerminationLatch& termination_;
  const HeadlessOutput& out_;
  // The planned duration counts the time that passed, not what the wall clock reads.
  const std::int64_t startUtcMs_;
  const TickPacer pacer_;
  std::vector<double> buf_ = std::vector<double>(kHeadlessTickSamples);
  std::int64_t ticks_ = 0;
};

void MeasureLoop::run() {
  MeasurementController& ctl = station_.controller();
  while (ctl.GetMessungLaeuft()) {
    waitForTick();
    if (!clocks_.fast || ticks_ % 40 == 0) QCoreApplication::processEvents();
    if (termination_.signalled()) {
      out_.error(QStringLiteral("signal %1: stopping and writing the file").arg(termination_.signalled()));
      // A termination signal is the session or the system ending: recorded as such, and the
      // measurement ends at once with the emergency copy.
      ctl.sessionEnds();
      break;
    }
    const std::int64_t n = feed();
    if (clocks_.fast) clocks_.sample.addSamples(n);
    ++ticks_;
    station_.tick();
    drain();
    if (!ctl.GetMessungLaeuft()) break;
    // The end of the file ends the measurement as the planned end does.
    if (plannedEndReached() || n < kHeadlessTickSamples) {
      ctl.StopMessung(kStopEndTime);
      break;
    }
  }
  drain();
}

void MeasureLoop::waitForTick() {
  if (clocks_.fast) return;
  if (o_.testClock) {
    if (o_.beforeTick) o_.beforeTick(ticks_);
    o_.testClock->advance(kHeadlessTickMs);
  } else {
    pacer_.waitFor(ticks_);
  }
}

// Live, the capture thread fills the ring; otherwise the file or the generator does it here.
std::int64_t MeasureLoop::feed() {
  if (live_) return kHeadlessTickSamples;
  const std::int64_t n = o_.generator ? o_.generator(buf_.data(), kHeadlessTickSamples)
                                      : source_->read48k(0, buf_.data(), kHeadlessTickSamples);
  if (n > 0) station_.ring().write(buf_.data(), nullptr, static_cast<std::int32_t>(n));
  return n;
}

bool MeasureLoop::plannedEndReached() const {
  return o_.durationMin > 0 &&
         static_cast<double>(station_.clock().nowUtcMs() - startUtcMs_) / 60'000.0 >= o_.durationMin;
}

void MeasureLoop::drain() {
  MessageQueue::Message m;
  while (queue_.next(m)) {
    if (m.code == engine::kCodeBlocksClosed) {
      // What the level displays do at every refresh: the closed blocks end the peak hold, so that
      // the peak state can fall again.
      const auto peaks = station_.takeBlockPeaks();
      outputs_.publishMeasurement(station_.controller().recordingRecord(), peaks.peakDb, texts::CurrentLangId());
    }
    station_.handleMessage(m.code, m.arg);
  }
}

// The file written, or where its backups wait for a restore.
int reportEnd(MeasurementController& ctl, const Folders& folders, const HeadlessOutput& out) {
  const record::TDaten& recording = ctl.recordingRecord();
  const QString file = recording.GetSaveName();
  if (!ctl.fileWritten()) {
    out.error(QStringLiteral("the measurement file could not be written: ") + file + QStringLiteral(" (") +
              saveFailure(file) + ')');
    out.error(QStringLiteral("its backups stay in ") + folders.basisPfad +
              QStringLiteral("; the next measure moves them into a Backup_ folder for auralon-cli restore"));
    return kExitSaveFailed;
  }
  out.print(QStringLiteral("stop ") + iso(recording.GetStopTime()) + QStringLiteral(" values ") +
            QString::number(recording.GetWerteAnzahl()) + QStringLiteral(" blocks ") +
            QString::number(recording.GetNumBlocks()) + QStringLiteral(" file ") + file);
  return kExitOk;
}

}  // namespace

int runHeadlessMeasurement(const HeadlessOptions& o, Settings& settings, const Folders& folders,
                           record::Questions& questions,
                           const std::function<void(const QString&)>& print,
                           const std::function<void(const QString&)>& printError) {
  const HeadlessOutput out{QStringLiteral("measure"), print, printError};
  const bool live = o.input.isEmpty() && !o.generator;
  // Termination signals are taken from the first moment on: one before the start ends the command
  // with a word instead of killing it, one while measuring stops the measurement in order, and one
  // after the file is written changes nothing any more.
  TerminationLatch termination;
  std::optional<record::TRVPreset> preset;
  if (auto failure = checkOptions(o, settings, preset)) return out.fail(*failure);
  if (!folders.create())
    return out.fail({kExitSaveFailed, QStringLiteral("cannot create the folders ") + folders.basisPfad +
                                          QStringLiteral(" and ") + folders.userPfad});
  // Two measurements never run at once, whichever program runs the other one.
  SingleInstance instance(o.instanceFolder);
  if (auto failure = acquireInstance(instance)) return out.fail(*failure);
  std::unique_ptr<engine::SoundFile> source;
  if (!live && !o.generator) {
    std::optional<HeadlessFailure> failure;
    source = openRecording(o.input, failure);
    if (!source) return out.fail(*failure);
  }

  RunClocks clocks(o, live);
  // This driver ticks the calculator itself, live too: the loop is its timer.
  HeadlessQuestions runQuestions(questions);
  HeadlessStation hs(clocks.clock(), settings, folders, runQuestions, {.exceedanceRecording = o.recordExceedances});
  MeasurementStation& station = hs.station;
  MeasurementController& ctl = station.controller();
  station.onAudioInform = printError;
  if (auto failure = live ? openLiveInput(station, o.ioMode, o.device) : std::nullopt) return out.fail(*failure);

  // The program's start-up, as the desktop program runs it: the settings and the default record are
  // taken up, and an interrupted measurement is taken care of first. The command line started this
  // measurement; the desktop program's AutoStart does not apply.
  record::TRVPresetHandler presets(folders.programPresetPfad, folders.userPresetPfad, &clocks.clock());
  StartupResult startup = startUp(ctl, settings, folders, presets, questions, {});
  startup.autoStart = false;
  const RunningUntilExit running(settings);
  reportInterrupted(startup.interrupted, out);

  setUpMeasurement(ctl, o, folders, preset);
  if (auto failure = checkStoredCorrection(ctl.defaultRecord())) return out.fail(*failure);
  ctl.defaultRecord().SetSoundCard(soundCardText(o, live, station));
  if (auto failure = finishStartUp(station, questions, startup, live)) return out.fail(*failure);
  printRunLines(ctl, o, out);
  if (auto failure = startMeasurement(ctl, termination)) return out.fail(*failure);
  print(QStringLiteral("start ") + iso(ctl.defaultRecord().GetStartTime()) + QStringLiteral(" file ") + ctl.fileName());

  Outputs outputs(station, settings);
  startArtNet(outputs, settings, out);
  // The session ends (logind announces the shutdown): the measurement ends at once, with text 865.
  station.power().onSessionEnds = [&ctl] { ctl.sessionEnds(); };
  startWeb(outputs, ctl, out);
  MeasureLoop(o, live, clocks, source.get(), hs, outputs, termination, out).run();
  // The measurement is over: the lights go dark.
  outputs.stop();
  station.closeAudio();
  return reportEnd(ctl, folders, out);
}

// --- shared by the runs without windows ---

std::optional<HeadlessFailure> acquireInstance(SingleInstance& instance) {
  if (instance.acquire()) return {};
  return HeadlessFailure{kExitBusy, QStringLiteral("another measurement or the desktop program is running (process %1)")
                                        .arg(instance.holderPid())};
}

std::unique_ptr<engine::SoundFile> openRecording(const QString& path, std::optional<HeadlessFailure>& failure) {
  std::string error;
  bool damaged = false;
  auto file = engine::SoundFile::open(QFile::encodeName(path).toStdString(), error, damaged);
  if (!file)
    failure = HeadlessFailure{damaged ? kExitDamagedInput : kExitUsage,
                              QStringLiteral("cannot read ") + path + QStringLiteral(": ") + QString::fromStdString(error)};
  return file;
}

std::optional<HeadlessFailure> openLiveInput(MeasurementStation& station, int ioMode, const QString& device) {
  QString why;
  switch (station.openAudio(why, ioMode, device)) {
    case MeasurementStation::AudioOpen::Opened: return {};
    case MeasurementStation::AudioOpen::NoSuchDevice: return HeadlessFailure{kExitUsage, why};
    case MeasurementStation::AudioOpen::NotRunning: break;
  }
  return HeadlessFailure{kExitNoAudio, QStringLiteral("the audio input does not run: ") + why};
}

namespace {

MeasurementStation::Config headlessConfig(const engine::Clock& clock, Settings& settings, const Folders& folders,
                                          record::Questions& questions, MessageQueue& queue,
                                          HeadlessStation::Options options) {
  MeasurementStation::Config c = MeasurementStation::Config::ticked(clock, settings, folders, questions, queue);
  c.exceedanceRecording = options.exceedanceRecording;
  if (!options.powerServices) return std::move(c).withoutPowerServices();
  return c;
}

}  // namespace

HeadlessStation::HeadlessStation(const engine::Clock& clock, Settings& settings, const Folders& folders,
                                 record::Questions& questions, Options options)
    : station(headlessConfig(clock, settings, folders, questions, queue, options)) {}

void HeadlessStation::handOnMessages() {
  MessageQueue::Message m;
  while (queue.next(m)) station.handleMessage(m.code, m.arg);
}

RunningUntilExit::~RunningUntilExit() {
  settings_.set(key::IamRunning, false);
  settings_.sync();
}

TerminationLatch::TerminationLatch() {
  QObject::connect(&watch_, &SignalWatch::terminationRequested, [this](int sig) {
    if (!signal_) signal_ = sig;
  });
}

void TickPacer::waitFor(std::int64_t tick) const {
  std::this_thread::sleep_until(start_ + std::chrono::milliseconds(kHeadlessTickMs * tick));
}

}  // namespace control
