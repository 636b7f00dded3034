#include "correction/headless_korr.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

#include "audio/audio_io.h"
#include "control/headless.h"
#include "correction/korr_location.h"
#include "correction/korr_wizard.h"
#include "control/message_queue.h"
#include "control/single_instance.h"
#include "control/station.h"
#include "engine/sound_file.h"
#include "record/daten.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace control {
namespace {

constexpr std::int32_t kTick = 1'200;  // 25 ms at 48 kHz

// Where the samples come from: a recording (one or two channels) or the live input.
struct Feed {
  std::unique_ptr<engine::SoundFile> file;
  bool stereo = false;
  bool ended = false;
  std::vector<double> a = std::vector<double>(kTick), b = std::vector<double>(kTick);
};

struct Driver {
  MeasurementStation& station;
  TaKorr& wizard;
  MessageQueue& queue;
  bool live;
  engine::SampleClock* sampleClock;

  void drain() {
    MessageQueue::Message m;
    while (queue.next(m)) station.handleMessage(m.code, m.arg);
  }
  // Runs the wizard's measuring step on `feed` until it leaves the step; false when the recording
  // ended first.
  bool measure(Feed& feed) {
    const auto wallStart = std::chrono::steady_clock::now();
    for (std::int64_t t = 0; wizard.step() == KorrStep::Waiting || wizard.step() == KorrStep::Measuring; ++t) {
      if (live) {
        std::this_thread::sleep_until(wallStart + std::chrono::milliseconds(25 * t));
        if (t % 4 == 0) QCoreApplication::processEvents();
      } else {
        std::int64_t n = feed.stereo ? feed.file->read48k(0, feed.a.data(), 1, feed.b.data(), kTick)
                                     : feed.file->read48k(0, feed.a.data(), kTick);
        if (n < kTick) {
          feed.ended = true;
          return false;
        }
        station.ring().write(feed.a.data(), feed.stereo ? feed.b.data() : nullptr, kTick);
        sampleClock->addSamples(kTick);
      }
      station.tick();
      drain();
      if ((t + 1) % 4 == 0) wizard.tick();
    }
    return true;
  }
};

QString iso(engine::TDateTime t) { return QString::fromStdString(engine::formatIsoMs(t)); }

std::unique_ptr<engine::SoundFile> openRecording(const QString& path, QString& why, bool& damaged) {
  std::string error;
  auto f = engine::SoundFile::open(QFile::encodeName(path).toStdString(), error, damaged);
  if (!f) why = QStringLiteral("cannot read ") + path + QStringLiteral(": ") + QString::fromStdString(error);
  return f;
}

double levelDb(double rms) { return rms > 0 ? 20.0 * std::log10(rms) : -200.0; }

}  // namespace

int runHeadlessCorrection(const HeadlessKorrOptions& o, Settings& settings, const Folders& folders,
                          record::Questions& questions, HeadlessKorrResult& result,
                          const std::function<void(const QString&)>& print,
                          const std::function<void(const QString&)>& printError) {
  auto refuse = [&](const QString& why) {
    result.failure = why;
    printError(QStringLiteral("correction: ") + why);
    return kExitRefused;
  };
  if (!folders.create()) {
    printError(QStringLiteral("correction: cannot create the folders ") + folders.basisPfad);
    return kExitSaveFailed;
  }
  // Default.rvm and locInfo.lld belong to one program at a time.
  SingleInstance instance(o.instanceFolder);
  if (!instance.acquire())
    return refuse(QStringLiteral("another measurement or the desktop program is running (process %1)").arg(instance.holderPid()));

  // The recordings are checked before anything is touched.
  std::vector<Feed> feeds;
  if (!o.live && (o.mode == kKorrOneMic || o.mode == kKorrTwoMics)) {
    QStringList files = o.mode == kKorrOneMic ? o.places : QStringList{o.input};
    if (o.mode == kKorrOneMic) files << o.position;
    for (const QString& path : files) {
      Feed f;
      QString why;
      bool damaged = false;
      f.file = openRecording(path, why, damaged);
      if (!f.file) {
        printError(QStringLiteral("correction: ") + why);
        return damaged ? kExitDamagedInput : kExitUsage;
      }
      f.stereo = o.mode == kKorrTwoMics;
      if (f.stereo && f.file->channels() < 2) {
        printError(QStringLiteral("correction: ") + path + QStringLiteral(" has one channel; two microphones need M left, R right"));
        return kExitUsage;
      }
      feeds.push_back(std::move(f));
    }
  }

  const std::int64_t startUtc = engine::SystemClock::instance().nowUtcMs();
  engine::SampleClock sampleClock(startUtc, engine::systemLocalOffsetMs(startUtc));
  const engine::Clock& clock = o.live ? static_cast<const engine::Clock&>(engine::SystemClock::instance()) : sampleClock;

  // Two inputs are summed only in the two-microphone configuration. Offline, a recording with both
  // microphones says so by itself; the user's own configuration is not changed for it.
  QTemporaryDir scratch;
  std::unique_ptr<Settings> twoMicSettings;
  Settings* stationSettings = &settings;
  if (!o.live && o.mode == kKorrTwoMics) {
    twoMicSettings = std::make_unique<Settings>(
        std::make_unique<QSettings>(scratch.filePath(QStringLiteral("s.ini")), QSettings::IniFormat));
    twoMicSettings->set(key::InputAssign, 3);
    stationSettings = twoMicSettings.get();
  }

  MessageQueue queue;
  MeasurementStation station(
      MeasurementStation::Config::ticked(clock, *stationSettings, folders, questions, queue).withoutPowerServices());
  MeasurementController& ctl = station.controller();
  ctl.loadDefaultRecord();
  record::TDaten& d = ctl.defaultRecord();

  const bool measuring = o.mode == kKorrOneMic || o.mode == kKorrTwoMics;
  if (o.live && measuring) {
    QString why;
    if (station.openAudio(why, o.ioMode, o.device) != MeasurementStation::AudioOpen::Opened)
      return refuse(QStringLiteral("the audio input does not run: ") + why);
    // The wizard plays its own test noise while it measures.
    if (!station.audio()->StartPinkNoise()) printError(QStringLiteral("correction: no output for the test noise; play it from another source"));
  }
  const bool dual = stationSettings->get(key::InputAssign) == 3;
  if (o.mode == kKorrTwoMics && !dual)
    return refuse(QStringLiteral("two microphones need the two-microphone configuration"));
  // The difference of the two calibrations enters every value: without one of the reference
  // microphone the result would rest on a made-up number.
  if (o.mode == kKorrTwoMics && d.GetVMicCalDate() <= 0)
    return refuse(texts::MainText(texts::id::kCalibrateBothFirst));

  TKorrLocation loc(folders.basisPfad, clock, station.audio() && station.audio()->outputRunning());
  KorrEnv env;
  env.station = &station;
  env.locations = &loc;
  env.clock = &clock;
  env.questions = &questions;
  if (!o.live) {
    // A recording: nothing plays, and no volume can move.
    env.noiseSwitch = [](bool) {};
    env.noiseLevel = [](int) {};
    env.outputRunning = [] { return false; };
    env.inputVolume = [] { return engine::kNoVolume; };
    env.outputVolume = [] { return engine::kNoVolume; };
  }
  TaKorr w(std::move(env));
  station.calcer().ResetCalculation(0);
  w.SetMode(dual, d.GetMinKorrSpl(), d.GetMusicKorr());
  w.SetCalibration(d.GetCalVal(), d.GetVMicCalVal());
  w.SetEOrtText(o.text.isEmpty() ? d.GetKorrText(record::kKorrSubstitute) : o.text);
  // The places given here replace the stored ones.
  loc.Clear();
  loc.SetOutputRunning(station.audio() && station.audio()->outputRunning());
  w.SetUseInternalNoise(o.live);

  Driver drv{station, w, queue, o.live, &sampleClock};
  auto stepFailed = [&](Feed* feed) {
    if (feed && feed->ended) return refuse(QStringLiteral("the recording ended before the measurement was complete (it needs up to 30 s to find the signal and then %1 s)").arg(w.dauer()));
    QString why = w.errorHeader() + QStringLiteral(": ") + w.errorText();
    why.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return refuse(why.simplified());
  };

  w.ChooseMode(o.mode);
  w.next();
  switch (o.mode) {
    case kKorrOneMic:
    case kKorrTwoMics: {
      if (w.page() == KorrPage::TwoMicCheck) w.next();
      w.SetDauer(o.duration);
      if (o.live) w.SetNoiseLevel(o.noiseLevel);
      w.next();  // configuration done: the first place
      const int count = o.mode == kKorrTwoMics ? 1 : static_cast<int>(o.places.size());
      for (int i = 0; i < count; ++i) {
        if (i > 0) w.middle();  // another place
        const QString name = o.mode == kKorrTwoMics ? (o.places.isEmpty() ? QFileInfo(o.input).completeBaseName() : o.places[0])
                                                    : (o.live ? o.places[i] : QFileInfo(o.places[i]).completeBaseName());
        w.SetPlaceText(name);
        if (o.live && o.waitForUser) o.waitForUser(QStringLiteral("place ") + name);
        print(QStringLiteral("place ") + name + QStringLiteral(": measuring"));
        w.next();
        Feed* feed = o.live ? nullptr : &feeds[static_cast<size_t>(o.mode == kKorrTwoMics ? 0 : i)];
        if (!drv.measure(*(feed ? feed : &feeds.emplace_back())) || w.page() != KorrPage::LocList) return stepFailed(feed);
        const TLocInfo p = loc.GetEntry(loc.GetLocCount() - 1);
        print(QStringLiteral("place %1 done: A %2 C %3 Z %4").arg(name).arg(p.kFA, 0, 'f', 2).arg(p.kFC, 0, 'f', 2).arg(p.kFZ, 0, 'f', 2));
      }
      w.next();  // the list: on to the measurement position's description
      if (o.mode == kKorrOneMic) {
        w.next();
        if (o.live && o.waitForUser) o.waitForUser(QStringLiteral("measurement position"));
        print(QStringLiteral("measurement position: measuring"));
        w.next();
        Feed* feed = o.live ? nullptr : &feeds.back();
        if (o.live) feeds.clear();
        if (!drv.measure(*(feed ? feed : &feeds.emplace_back())) || w.page() != KorrPage::Result) return stepFailed(feed);
        if (w.noteNoValidData()) printError(QStringLiteral("correction: ") + texts::MainText(texts::id::kNoValidAudioData));
      } else {
        w.next();
      }
      break;
    }
    case kKorrNoCorrection:
      w.next();
      break;
    case kKorrDirect:
      w.SetDirectValues(o.values[0], o.values[1], o.values[2]);
      w.SetDirectTexts(o.text, QString());
      w.next();
      break;
    case kKorrFromFile: {
      QString why;
      if (!w.LoadFromFile(o.from, why)) {
        printError(QStringLiteral("correction: ") + why);
        return kExitUsage;
      }
      w.next();
      break;
    }
    default:
      return kExitUsage;
  }
  if (w.page() != KorrPage::Result) return refuse(QStringLiteral("the wizard did not reach its result"));
  w.next();  // OK
  if (!w.finished()) return refuse(w.statusText());
  w.SetKorrResults(d);
  if (station.audio()) station.audio()->StopAudioOut();

  result.mode = o.mode;
  result.korr = w.results();
  result.time = w.resultTime();
  for (int i = 0; i < loc.GetLocCount(); ++i) {
    const TLocInfo p = loc.GetEntry(i);
    KorrPlaceResult r{p.locText, p.kTime, {}};
    if (loc.GetMode() == TKorrLocation::kModeTwoMics) r.values = {p.kFA, p.kFC, p.kFZ};
    else r.values = {levelDb(p.splA), levelDb(p.splC), levelDb(p.splZ)};
    result.places.push_back(r);
  }
  if (!ctl.saveDefaultRecord() || !loc.Save()) {
    printError(QStringLiteral("correction: the result could not be stored in ") + folders.basisPfad);
    return kExitSaveFailed;
  }
  print(QStringLiteral("correction A %1 C %2 Z %3 dB at %4")
            .arg(result.korr[0], 0, 'f', 2)
            .arg(result.korr[1], 0, 'f', 2)
            .arg(result.korr[2], 0, 'f', 2)
            .arg(iso(result.time)));
  return kExitOk;
}

}  // namespace control
