#include "control/station.h"

#include <cmath>

#include "audio/audio_config.h"
#include "audio/audio_host.h"
#include "audio/audio_io.h"
#include "audio/device_report.h"
#include "audio/system_backends.h"
#include "engine/message_codes.h"
#include "net/net_time.h"
#include "net/sntp_client.h"

namespace control {
namespace {

// The time server of the settings ("host[:port]"), asked once on the machine's clock: its time in the
// station clock's zone, or nothing when it does not answer in time.
std::optional<engine::TDateTime> askTimeServer(const QString& hostAndPort, const engine::Clock& zone) {
  QString host;
  std::uint16_t port = net::kNtpPort;
  net::TNetTime::SplitHost(hostAndPort, host, port);
  if (host.isEmpty()) return std::nullopt;
  const net::SntpResult r = net::SntpClient(engine::SystemClock::instance()).Query(host, port);
  if (!r.ok()) return std::nullopt;
  return zone.utcToLocal(r.serverUtcMs);
}

}  // namespace

// What the audio layer asks of the program, answered from the station: the controller's state, its
// event list, the calculator and the level meter.
class StationAudioHost final : public audio::AudioHost {
 public:
  explicit StationAudioHost(MeasurementStation& s) : s_(s) {}

  bool measurementRunning() const override { return s_.controller().GetMessungLaeuft(); }
  // Two inputs only with the reference microphone set up; every other value measures with one.
  int micConfig() const override {
    return s_.cfg_.settings && s_.cfg_.settings->get(key::InputAssign) == 3 ? 3 : 1;
  }
  engine::MeasureState measurementState() const override { return s_.controller().statusMessung; }
  void setMeasurementState(engine::MeasureState state) override { s_.controller().statusMessung = state; }
  bool correctionRunning() const override { return s_.korrRun.load(); }
  void inform(const QString& text, const QString& caption, bool) override {
    // One line: the status line and a terminal show it whole.
    const QString line = caption + QStringLiteral(": ") +
                         QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace('\n', ' ');
    {
      std::lock_guard lock(s_.informLock_);
      s_.lastInform_ = line;
    }
    if (s_.onAudioInform) s_.onAudioInform(line);
  }
  void addEvent(const QString& text) override {
    // Device events belong to the running measurement's event list.
    if (s_.controller().GetMessungLaeuft()) s_.controller().SpecialEvent(text, false, false);
  }
  void requestDriverReset(int code) override { s_.cfg_.sink->post(engine::kCodeDriverReset, code); }
  void audioFlagsChanged(int) override {}
  void resetCalculation() override { s_.calcer().ResetCalculation(0); }
  void resetLevelMeter() override {}
  void resetJitterStatistics() override {}
  void setIOStartFlag(bool) override {}

 private:
  MeasurementStation& s_;
};

MeasurementStation::Config MeasurementStation::Config::ticked(const engine::Clock& clock, Settings& settings,
                                                             const Folders& folders, record::Questions& questions,
                                                             engine::MessageSink& sink) {
  Config c;
  c.clock = &clock;
  c.settings = &settings;
  c.folders = folders;
  c.questions = &questions;
  c.sink = &sink;
  c.exceedanceRecording = false;
  c.liveThreads = false;
  return c;
}

MeasurementStation::Config MeasurementStation::Config::withoutPowerServices() && {
  powerSource = std::make_unique<NoPowerSource>();
  inhibitor = std::make_unique<NoInhibitor>();
  return std::move(*this);
}

MeasurementStation::MeasurementStation(Config config) : cfg_(std::move(config)) {
  timeBase_ = std::make_unique<engine::MeasureClock>(*cfg_.clock);
  const engine::Clock& clock = *timeBase_;
  store_ = std::make_unique<engine::TWertCreate>(clock);
  calcer_ = std::make_unique<engine::TCalcer>(ring_, *store_, *cfg_.sink, clock);
  vu_ = std::make_unique<engine::TVuThread>(ring_, clips_, *cfg_.sink);
  // Audio around exceedances comes from this ring; the calculator fills it from its next tick.
  if (cfg_.exceedanceRecording) recRing_.allocate();
  calcer_->SetRecordingRing(&recRing_);

  powerSource_ = cfg_.powerSource ? std::move(cfg_.powerSource) : makeUPowerSource();
  inhibitor_ = cfg_.inhibitor ? std::move(cfg_.inhibitor) : makeLogindInhibitor();
  power_ = std::make_unique<PowerGuard>(*powerSource_, *inhibitor_, *cfg_.questions);

  ControllerEnv env;
  env.clock = &clock;
  env.timeBase = timeBase_.get();
  env.settings = cfg_.settings;
  env.folders = cfg_.folders;
  env.questions = cfg_.questions;
  env.sink = cfg_.sink;
  env.store = store_.get();
  env.calcer = calcer_.get();
  env.recRing = cfg_.exceedanceRecording ? &recRing_ : nullptr;
  env.clipCounter = &clips_;
  env.power = power_.get();
  if (cfg_.liveThreads) {
    env.waitCalcerStopped = [this](int ms) { return calcer_->WaitStopped(ms); };
  } else {
    // Nothing ticks the calculator behind the driver's back: a stop is handled by a tick run here.
    env.waitCalcerStopped = [this](int) { return calcer_->onTimer(); };
    env.manualRecorderTicks = true;
  }
  controller_ = std::make_unique<MeasurementController>(env);
  calcer_->SetHost(controller_.get());
  // The time stamps of the start and the end come from the configured time server.
  controller_->hooks.timeServer = [&clock](const QString& host) { return askTimeServer(host, clock); };
}

MeasurementStation::~MeasurementStation() {
  closeAudio();
  vuRunner_.reset();
  if (controller_->GetMessungLaeuft()) controller_->StopMessung(kStopForced);
  calcerThread_.reset();
}

void MeasurementStation::startThreads() {
  if (!cfg_.liveThreads) return;
  if (!vuRunner_) vuRunner_ = std::make_unique<engine::VuThreadRunner>(*vu_);
  if (!calcerThread_) calcerThread_ = std::make_unique<engine::CalcerThread>(*calcer_, *timeBase_);
}

void MeasurementStation::stopThreads() {
  vuRunner_.reset();
  calcerThread_.reset();
}

void MeasurementStation::tick() {
  ++ticks_;
  calcer_->onTimer();
  if (ticks_ % 2 == 0) vu_->tick();
  if (ticks_ % 10 == 0) controller_->tickRecorder();
}

MeasurementStation::AudioOpen MeasurementStation::openAudio(QString& why, int ioMode, const QString& device) {
  closeAudio();
  audioCfg_ = std::make_unique<audio::AudioConfig>();
  audioCfg_->load(cfg_.settings->store());
  if (ioMode >= 0) audioCfg_->IoMode = ioMode;
  backends_ = std::make_unique<audio::SystemBackends>(audio::createSystemBackends());
  // The device as the audio layer finds it: PCM name, driver name or endpoint name/description.
  if (!device.isEmpty() && !audio::applyDeviceChoice(*audioCfg_, audioCfg_->IoMode, device, backends_->view(), why)) {
    closeAudio();
    return AudioOpen::NoSuchDevice;
  }
  if (!audioHost_) audioHost_ = std::make_unique<StationAudioHost>(*this);
  audioIO_ = std::make_unique<audio::AudioIO>(*audioCfg_, *audioHost_, *cfg_.sink, ring_, recRing_, backends_->view());
  if (!audioIO_->IOStart()) {
    why = audioIO_->deviceName() + ' ' + audioIO_->failedStep();
    closeAudio();
    return AudioOpen::NotRunning;
  }
  controller_->defaultRecord().SetSoundCard(audioIO_->soundCardText());
  return AudioOpen::Opened;
}

void MeasurementStation::closeAudio() {
  if (audioIO_) audioIO_->IOStop();
  audioIO_.reset();
  backends_.reset();
  audioCfg_.reset();
}

QString MeasurementStation::lastAudioInform() const {
  std::lock_guard lock(informLock_);
  return lastInform_;
}

MeasurementStation::BlockPeaks MeasurementStation::takeBlockPeaks() {
  BlockPeaks peaks;
  store_->ClosePeakHold(peaks.peak1, peaks.peak2);
  if (peaks.peak1 > 0) peaks.peakDb = 20.0 * std::log10(peaks.peak1) + store_->GetLevelKorr(2);
  return peaks;
}

void MeasurementStation::handleMessage(int code, std::int64_t arg) {
  if (audioIO_) {
    if (code == engine::kCodeAudioFailed && arg == audio::kArgDeviceFailed) {
      controller_->audioDeviceFailed(audioIO_->deviceName());
      return;
    }
    if (code == engine::kCodeDriverReset) {
      audioIO_->ResetASIODriver(static_cast<int>(arg));
      return;
    }
    if (audioIO_->onMessage(code, arg)) return;
  }
  if (code == engine::kCodeDriverReset) return;
  controller_->handleMessage(code, arg);
}

}  // namespace control
