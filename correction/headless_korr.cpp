/*
 * Runs the correction-value wizard without a window: it checks and opens the recordings, builds a
 * ticked station, opens the wizard on the default record and presses through its pages as a user
 * would. Driver feeds one tick of samples per station tick, read from a recording or paced against
 * real time when live, and ticks the wizard every fourth station tick until the wizard leaves its
 * measuring step. KorrFlow chooses the pages for each mode, and collectResult copies the wizard's
 * and the place store's values out. The results are written into the default record, and both
 * stores saved, only after the wizard reports finished.
 */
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
#include "control/setting_keys.h"
#include "control/single_instance.h"
#include "control/station.h"
#include "engine/sound_file.h"
#include "engine/volume.h"
#include "record/daten.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace control {
namespace {

// One station tick of samples; the feeds, the ring writes and the sample clock all advance in
// steps of this size.
constexpr std::int32_t kTick = kHeadlessTickSamples;

// Where the samples come from: a recording (one or two channels) or the live input.
struct Feed {
  std::unique_ptr<engine::SoundFile> file;
  bool stereo = false;
  bool ended = false;
  // a holds the first channel and b the second channel of a stereo recording; ended marks a read
  // that came back short.
  std::vector<double> a = std::vector<double>(kTick), b = std::vector<double>(kTick);
};

struct Driver {
  HeadlessStation& hs;
  TaKorr& wizard;
  bool live;
  engine::SampleClock* sampleClock;

  // Runs the wizard's measuring step on `feed` (live: none) until it leaves the step; false when the
  // recording ended first.
  bool measure(Feed* feed) {
    const TickPacer pacer;
    // t counts station ticks; the loop ends as soon as the wizard's step is neither Waiting nor
    // Measuring, which can happen after any tick.
    for (std::int64_t t = 0; wizard.step() == KorrStep::Waiting || wizard.step() == KorrStep::Measuring; ++t) {
      if (live) {
        pacer.waitFor(t);
        // Live, each tick first waits on the pacer for its turn in real time, and pending Qt
        // events are processed every fourth tick.
        if (t % 4 == 0) QCoreApplication::processEvents();
      } else if (!feedRecording(*feed)) {
        return false;
      }
      hs.station.tick();
      hs.handOnMessages();
      // The wizard runs once per four station ticks, after the fourth tick's messages are handed
      // on: ticks 0 to 3 feed samples, then the first wizard tick follows.
      if ((t + 1) % 4 == 0) wizard.tick();
    }
    return true;
  }

 private:
  bool feedRecording(Feed& feed) {
    const std::int64_t n = feed.stereo ? feed.file->read48k(0, feed.a.data(), 1, feed.b.data(), kTick)
                                       : feed.file->read48k(0, feed.a.data(), kTick);
    // A short read ends the feed, and its partial block is never written, so the ring and the
    // sample clock only ever advance in whole ticks.
    if (n < kTick) {
      feed.ended = true;
      return false;
    }
    hs.station.ring().write(feed.a.data(), feed.stereo ? feed.b.data() : nullptr, kTick);
    // The sample clock moves only after the samples are in the ring, so the time the station sees
    // matches what it has been given.
    sampleClock->addSamples(kTick);
    return true;
  }
};

QString iso(engine::TDateTime t) { return QString::fromStdString(engine::formatIsoMs(t)); }

// Level re full scale: an rms of 0.1 gives -20 dB, and an rms of zero gives -200 dB instead of
// minus infinity.
double levelDb(double rms) { return rms > 0 ? 20.0 * std::log10(rms) : -200.0; }

bool measuring(const HeadlessKorrOptions& o) { return o.mode == kKorrOneMic || o.mode == kKorrTwoMics; }

// The recordings are checked before anything is touched: one per place and the position's (one
// microphone), or one with both microphones (two).
std::optional<HeadlessFailure> openFeeds(const HeadlessKorrOptions& o, std::vector<Feed>& feeds) {
  if (o.live || !measuring(o)) return {};
  QStringList files = o.mode == kKorrOneMic ? o.places : QStringList{o.input};
  // The position's recording goes last, so feeds index i is place i and feeds.back() is the
  // position.
  if (o.mode == kKorrOneMic) files << o.position;
  for (const QString& path : files) {
    Feed f;
    std::optional<HeadlessFailure> failure;
    f.file = openRecording(path, failure);
    if (!f.file) return failure;
    f.stereo = o.mode == kKorrTwoMics;
    // Two microphones read both channels of one file, so a mono file is rejected before the
    // station is built.
    if (f.stereo && f.file->channels() < 2)
      return HeadlessFailure{kExitUsage, path + QStringLiteral(" has one channel; two microphones need M left, R right")};
    feeds.push_back(std::move(f));
  }
  return {};
}

// The wizard's surroundings. A recording: nothing plays, and no volume can move.
KorrEnv korrEnv(MeasurementStation& station, TKorrLocation& loc, const engine::Clock& clock,
                record::Questions& questions, bool live) {
  KorrEnv env;
  env.station = &station;
  env.locations = &loc;
  env.clock = &clock;
  env.questions = &questions;
  // Live keeps the environment's own noise and volume handling; offline, these are replaced by
  // no-ops that report no running output and no volume.
  if (live) return env;
  env.noiseSwitch = [](bool) {};
  env.noiseLevel = [](int) {};
  env.outputRunning = [] { return false; };
  env.inputVolume = [] { return engine::kNoVolume; };
  env.outputVolume = [] { return engine::kNoVolume; };
  return env;
}

// The wizard opened on the default record's values; the places given here replace the stored ones.
void openWizard(TaKorr& w, TKorrLocation& loc, MeasurementStation& station, const record::TDaten& d, bool dual,
                const HeadlessKorrOptions& o) {
  // The calculation is reset before the wizard takes its mode and calibration.
  station.calcer().ResetCalculation(0);
  w.SetMode(dual, d.GetMinKorrSpl(), d.GetMusicKorr());
  w.SetCalibration(d.GetCalVal(), d.GetVMicCalVal());
  w.SetEOrtText(o.text.isEmpty() ? d.GetKorrText(record::kKorrSubstitute) : o.text);
  loc.Clear();
  loc.SetOutputRunning(station.audio() && station.audio()->outputRunning());
  w.SetUseInternalNoise(o.live);
}

// The wizard led through the pages of the chosen way to its result page, as a user would.
class KorrFlow {
 public:
  KorrFlow(const HeadlessKorrOptions& o, TaKorr& w, TKorrLocation& loc, Driver& drv, std::vector<Feed>& feeds,
           const HeadlessOutput& out)
      : o_(o), w_(w), loc_(loc), drv_(drv), feeds_(feeds), out_(out) {}

  std::optional<HeadlessFailure> run() {
    w_.ChooseMode(o_.mode);
    w_.next();
    switch (o_.mode) {
      case kKorrOneMic:
      case kKorrTwoMics: return measureMics();
      // Without correction, one more next() leaves the page after the mode choice; the caller then
      // checks for the result page.
      case kKorrNoCorrection: w_.next(); return {};
      case kKorrDirect:
        w_.SetDirectValues(o_.values[0], o_.values[1], o_.values[2]);
        w_.SetDirectTexts(o_.text, QString());
        w_.next();
        return {};
      case kKorrFromFile: {
        QString why;
        if (!w_.LoadFromFile(o_.from, why)) return HeadlessFailure{kExitUsage, why};
        w_.next();
        return {};
      }
      // An unknown mode is a usage failure with an empty text.
      default: return HeadlessFailure{kExitUsage, {}};
    }
  }

 private:
  std::optional<HeadlessFailure> measureMics() {
    if (w_.page() == KorrPage::TwoMicCheck) w_.next();
    w_.SetDauer(o_.duration);
    if (o_.live) w_.SetNoiseLevel(o_.noiseLevel);
    w_.next();  // configuration done: the first place
    // Two microphones measure a single place from the one stereo recording; one microphone
    // measures every given place.
    const int count = o_.mode == kKorrTwoMics ? 1 : static_cast<int>(o_.places.size());
    for (int i = 0; i < count; ++i)
      if (auto failure = measurePlace(i)) return failure;
    w_.next();  // the list: on to the measurement position's description
    if (o_.mode != kKorrOneMic) {
      w_.next();
      return {};
    }
    return measurePosition();
  }

  std::optional<HeadlessFailure> measurePlace(int i) {
    // Places after the first are reached through middle(); the first place follows straight from
    // the configuration.
    if (i > 0) w_.middle();  // another place
    const QString name = o_.mode == kKorrTwoMics
                             ? (o_.places.isEmpty() ? QFileInfo(o_.input).completeBaseName() : o_.places[0])
                             : (o_.live ? o_.places[i] : QFileInfo(o_.places[i]).completeBaseName());
    w_.SetPlaceText(name);
    if (o_.live && o_.waitForUser) o_.waitForUser(QStringLiteral("place ") + name);
    out_.print(QStringLiteral("place ") + name + QStringLiteral(": measuring"));
    w_.next();
    // Offline, place i reads feed i; with two microphones, the place reads the single stereo feed.
    Feed* feed = o_.live ? nullptr : &feeds_[static_cast<size_t>(o_.mode == kKorrTwoMics ? 0 : i)];
    // The measuring step must end back on the place list; any other page means the wizard refused.
    if (!drv_.measure(feed) || w_.page() != KorrPage::LocList) return stepFailed(feed);
    // The last entry of the place store is the one just measured.
    const TLocInfo p = loc_.GetEntry(loc_.GetLocCount() - 1);
    out_.print(QStringLiteral("place %1 done: A %2 C %3 Z %4")
                   .arg(name)
                   .arg(p.kFA, 0, 'f', 2)
                   .arg(p.kFC, 0, 'f', 2)
                   .arg(p.kFZ, 0, 'f', 2));
    return {};
  }

  std::optional<HeadlessFailure> measurePosition() {
    w_.next();
    if (o_.live && o_.waitForUser) o_.waitForUser(QStringLiteral("measurement position"));
    out_.print(QStringLiteral("measurement position: measuring"));
    w_.next();
    Feed* feed = o_.live ? nullptr : &feeds_.back();
    // The position's step must likewise end on the result page.
    if (!drv_.measure(feed) || w_.page() != KorrPage::Result) return stepFailed(feed);
    if (w_.noteNoValidData()) out_.error(texts::MainText(texts::id::kNoValidAudioData));
    return {};
  }

  HeadlessFailure stepFailed(const Feed* feed) const {
    // A recording that ran out is reported as such, with the configured duration, rather than as
    // the wizard's error.
    if (feed && feed->ended)
      return {kExitRefused, QStringLiteral("the recording ended before the measurement was complete (it needs up to "
                                           "30 s to find the signal and then %1 s)")
                                .arg(w_.dauer())};
    QString why = w_.errorHeader() + QStringLiteral(": ") + w_.errorText();
    // The wizard's error text can span lines: CRLF becomes a space, and simplified() collapses the
    // rest into one line.
    why.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return {kExitRefused, why.simplified()};
  }

  const HeadlessKorrOptions& o_;
  TaKorr& w_;
  TKorrLocation& loc_;
  Driver& drv_;
  std::vector<Feed>& feeds_;
  const HeadlessOutput& out_;
};

void collectResult(HeadlessKorrResult& result, int mode, const TaKorr& w, const TKorrLocation& loc) {
  result.mode = mode;
  result.korr = w.results();
  result.time = w.resultTime();
  for (int i = 0; i < loc.GetLocCount(); ++i) {
    const TLocInfo p = loc.GetEntry(i);
    KorrPlaceResult r{p.locText, p.kTime, {}};
    // Two microphones store corrections for each place; one microphone stores levels, which are
    // converted to dB here.
    if (loc.GetMode() == TKorrLocation::kModeTwoMics) r.values = {p.kFA, p.kFC, p.kFZ};
    else r.values = {levelDb(p.splA), levelDb(p.splC), levelDb(p.splZ)};
    result.places.push_back(r);
  }
}

}  // namespace

int runHeadlessCorrection(const HeadlessKorrOptions& o, Settings& settings, const Folders& folders,
                          record::Questions& questions, HeadlessKorrResult& result,
                          const std::function<void(const QString&)>& print,
                          const std::function<void(const QString&)>& printError) {
  const HeadlessOutput out{QStringLiteral("correction"), print, printError};
  // A refusal is the wizard's reason too.
  auto fail = [&](const HeadlessFailure& f) {
    // Only refusals leave their reason in result.failure; usage and save failures are only
    // reported.
    if (f.exitCode == kExitRefused) result.failure = f.why;
    return out.fail(f);
  };
  if (!folders.create()) return fail({kExitSaveFailed, QStringLiteral("cannot create the folders ") + folders.basisPfad});
  // Default.rvm and locInfo.lld belong to one program at a time.
  SingleInstance instance(o.instanceFolder);
  if (auto failure = acquireInstance(instance)) return fail(*failure);
  std::vector<Feed> feeds;
  if (auto failure = openFeeds(o, feeds)) return fail(*failure);

  // Offline, time comes from a sample clock that starts at the current UTC time with the local
  // offset and moves only as samples are fed; live runs use the system clock.
  const std::int64_t startUtc = engine::SystemClock::instance().nowUtcMs();
  engine::SampleClock sampleClock(startUtc, engine::systemLocalOffsetMs(startUtc));
  const engine::Clock& clock = o.live ? static_cast<const engine::Clock&>(engine::SystemClock::instance()) : sampleClock;

  // Two inputs are summed only in the two-microphone configuration. Offline, a recording with both
  // microphones says so by itself; the user's own configuration is not changed for it.
  QTemporaryDir scratch;
  // The scratch directory is declared before the settings stored in it, so it is removed only
  // after they are gone; the user's own settings stay untouched.
  std::unique_ptr<Settings> twoMicSettings;
  Settings* stationSettings = &settings;
  if (!o.live && o.mode == kKorrTwoMics) {
    twoMicSettings = std::make_unique<Settings>(
        std::make_unique<QSettings>(scratch.filePath(QStringLiteral("s.ini")), QSettings::IniFormat));
    twoMicSettings->set(key::InputAssign, 3);
    stationSettings = twoMicSettings.get();
  }

  // The station is built after the settings and clock it refers to, so it is destroyed before
  // them.
  HeadlessStation hs(clock, *stationSettings, folders, questions, {.powerServices = false});
  MeasurementStation& station = hs.station;
  MeasurementController& ctl = station.controller();
  ctl.loadDefaultRecord();
  record::TDaten& d = ctl.defaultRecord();
  // Audio opens only for a live measuring mode; a missing output for the test noise only warns,
  // because the noise can come from another source.
  if (o.live && measuring(o)) {
    QString why;
    if (station.openAudio(why, o.ioMode, o.device) != MeasurementStation::AudioOpen::Opened)
      return fail({kExitRefused, QStringLiteral("the audio input does not run: ") + why});
    // The wizard plays its own test noise while it measures.
    if (!station.audio()->StartPinkNoise()) out.error(QStringLiteral("no output for the test noise; play it from another source"));
  }
  // This reads the station's settings, so an offline two-microphone run always passes the check
  // that follows.
  const bool dual = stationSettings->get(key::InputAssign) == 3;
  if (o.mode == kKorrTwoMics && !dual)
    return fail({kExitRefused, QStringLiteral("two microphones need the two-microphone configuration")});
  // The difference of the two calibrations enters every value: without one of the reference
  // microphone the result would rest on a made-up number.
  if (o.mode == kKorrTwoMics && d.GetVMicCalDate() <= 0) return fail({kExitRefused, texts::MainText(texts::id::kCalibrateBothFirst)});

  TKorrLocation loc(folders.basisPfad, clock, station.audio() && station.audio()->outputRunning());
  TaKorr w(korrEnv(station, loc, clock, questions, o.live));
  openWizard(w, loc, station, d, dual, o);
  // The sample clock is passed in live runs too, but only feedRecording advances it.
  Driver drv{hs, w, o.live, &sampleClock};
  if (auto failure = KorrFlow(o, w, loc, drv, feeds, out).run()) return fail(*failure);
  if (w.page() != KorrPage::Result) return fail({kExitRefused, QStringLiteral("the wizard did not reach its result")});
  w.next();  // OK
  // The OK press must leave the wizard finished; otherwise the wizard's status text becomes the
  // refusal.
  if (!w.finished()) return fail({kExitRefused, w.statusText()});
  // The results go into the default record before it is saved, and the output is stopped before
  // the places are collected.
  w.SetKorrResults(d);
  if (station.audio()) station.audio()->StopAudioOut();
  collectResult(result, o.mode, w, loc);
  // Both the default record and the place store must save; if either fails, the run ends as a save
  // failure.
  if (!ctl.saveDefaultRecord() || !loc.Save())
    return fail({kExitSaveFailed, QStringLiteral("the result could not be stored in ") + folders.basisPfad});
  print(QStringLiteral("correction A %1 C %2 Z %3 dB at %4")
            .arg(result.korr[0], 0, 'f', 2)
            .arg(result.korr[1], 0, 'f', 2)
            .arg(result.korr[2], 0, 'f', 2)
            .arg(iso(result.time)));
  return kExitOk;
}

}  // namespace control
