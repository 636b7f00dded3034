/*
 * Runs the audio path chosen by AudioConfig::IoMode over three drivers (wave, low-latency and
 * audio session), which share one input ring, noise generator and message sink. IOStart stops a
 * running path and starts the configured one. A failed low-latency start falls back to the wave
 * driver, and IOStart then posts the refresh codes. runningMode_ records the path that was started
 * last, and flags, the texts and the stop calls follow it. The session driver is initialised on
 * first use through was(), which also registers the endpoint-change listener that the destructor
 * clears.
 */
#include "audio/audio_io.h"

#include <cmath>

#include "audio/asio_host.h"
#include "audio/audio_host.h"
#include "audio/text_util.h"
#include "audio/was_audio.h"
#include "audio/wave_driver.h"
#include "engine/input_ring.h"
#include "engine/message_sink.h"
#include "texts/text_ids.h"

namespace audio {

// ramp_ is given noise_, which is declared before it and is therefore already constructed; the
// three drivers are created in the body and share noise_, ring_ and sink_.
AudioIO::AudioIO(AudioConfig& cfg, AudioHost& host, engine::MessageSink& sink, engine::InputRing& ring,
                 engine::RecordingRing& recRing, AudioBackends backends)
    : cfg_(cfg),
      host_(host),
      sink_(sink),
      ring_(ring),
      recRing_(recRing),
      backends_(backends),
      noise_(&sink),
      ramp_(noise_, sink) {
  wave_ = std::make_unique<WaveDriver>(*backends_.wave, host_, ring_, noise_, sink_);
  asio_ = std::make_unique<AsioHost>(*backends_.asio, host_, ring_, noise_, sink_);
  was_ = std::make_unique<TWasAudio>(*backends_.session, ring_, noise_, sink_);
}

AudioIO::~AudioIO() {
  IOStop();
  // The listener is registered only inside was(), so it is cleared only when that ran.
  if (wasInitialised_) backends_.session->setEndpointListListener({});
}

TWasAudio& AudioIO::was() {
  if (!wasInitialised_) {
    wasInitialised_ = true;
    was_->Init(engine::kCodeSessionEvent, 3);
    // a microphone plugged in or pulled out: the program may read the lists again (Rescan)
    engine::MessageSink* sink = &sink_;
    // The lambda captures the sink pointer rather than this; it runs on an audio-system thread and
    // only posts.
    backends_.session->setEndpointListListener([sink] { sink->post(engine::kCodeSessionEvent, kArgEndpointsChanged); });
  }
  return *was_;
}

int AudioIO::flags() const {
  switch (runningMode_) {
    case kIoWave: {
      int f = 0;
      if (wave_->inputRunning()) f |= kFlagInputRunning;
      if (wave_->outputRunning()) f |= kFlagOutputRunning;
      if (wave_->inputRunning() && host_.micConfig() == 3) f |= kFlagSecondInputRunning;
      return f;
    }
    case kIoAsio:
      return asio_->flags();
    case kIoWas: {
      int f = 0;
      if (was_->inputRunning()) f |= kFlagInputRunning;
      if (was_->outputRunning()) f |= kFlagOutputRunning;
      // On the session path the second input also needs a stereo endpoint, because a mono endpoint
      // has no reference channel.
      if (was_->inputRunning() && host_.micConfig() == 3 && !was_->GetInInfo().isMono) f |= kFlagSecondInputRunning;
      return f;
    }
    default:
      return 0;
  }
}

int AudioIO::GetSampleRate() const {
  // Only a loaded low-latency driver reports its own rate; every other case answers 48000.
  return runningMode_ == kIoAsio && asio_->hasDriver() ? static_cast<int>(asio_->sampleRate()) : 48000;
}

void AudioIO::buildNoiseTable() {
  const bool at96k = runningMode_ == kIoAsio && asio_->at96k();
  // The table is rebuilt only when it is missing or was built for the other rate, for example when
  // a 96 kHz low-latency driver follows the wave driver.
  if (!noise_.hasTable() || noise_.tableAt96k() != at96k) noise_.buildTable(at96k);
}

bool AudioIO::startWave() {
  // The mode is set before the start, so flags() and IOStop address the wave driver even when
  // startInput fails.
  runningMode_ = kIoWave;
  const bool ok = wave_->startInput(cfg_);
  host_.audioFlagsChanged(flags());
  return ok;
}

bool AudioIO::startWas() {
  runningMode_ = kIoWas;
  TWasAudio& w = was();
  // An empty configured id means the default capture endpoint.
  QString id = cfg_.wasIn.isEmpty() ? w.GetInDefault() : cfg_.wasIn;
  if (id.isEmpty() || w.GetInId(id) < 0) {
    // plugged in (or the server came back) since the lists were read: read them again
    w.Rescan(3, true);
    if (id.isEmpty()) id = w.GetInDefault();
  }
  int idx = w.GetInId(id);
  // The configured value may be a friendly name. The last name that matches wins, and its id
  // replaces the name so that Init_Capture receives an id.
  if (idx < 0) {
    // an endpoint given by its friendly name
    for (int i = 0; i < w.Num_in(); ++i)
      if (w.Name_in(i).compare(id, Qt::CaseInsensitive) == 0) idx = i;
    if (idx >= 0) id = w.Guid_in(idx);
  }
  wasFailure_.clear();
  // A mono endpoint cannot serve two microphones, so the start fails before anything is opened,
  // and the reason is kept for failedStep().
  if (idx >= 0 && w.Get_Info_In(idx).IsMono && host_.micConfig() == 3) {
    host_.inform(tx(texts::id::kMonoInputNoTwoMics), tx(texts::id::kAudioDeviceSetup), true);
    wasFailure_ = "mono input";
    return false;
  }
  const HResult hr = w.Init_Capture(id);
  bool ok = false;
  if (hr == kS_OK) {
    // The channel flag is inverted: WasKanal true, meaning the first entry, is passed as false.
    ok = w.StartIn(!cfg_.WasKanal, host_.micConfig() == 3);
    if (!ok) wasFailure_ = "Start";
  } else {
    // The code is written as eight zero-padded hex digits, for example 0x88890008 for
    // kAUDCLNT_E_UNSUPPORTED_FORMAT.
    wasFailure_ = QString("Init_Capture 0x%1").arg(static_cast<std::uint32_t>(hr), 8, 16, QChar('0'));
    host_.inform((idx >= 0 ? w.Name_in(idx) : id) + ": " + wasFailure_, tx(texts::id::kAudioDeviceSetup), true);
  }
  host_.audioFlagsChanged(flags());
  return ok;
}

bool AudioIO::IOStart(bool withNoiseOutput) {
  if (runningMode_ >= 0) IOStop();
  // The marker stays true for the whole opening, so a crash during it is found at the next program
  // start.
  host_.setIOStartFlag(true);
  wave_->setCaptureSuppressed(false);
  ring_.publish(0);
  // The recording ring is allocated only when no measurement runs, so a restart during a
  // measurement leaves its recording in place.
  if (!host_.measurementRunning()) recRing_.allocate();

  bool ok = false;
  switch (cfg_.IoMode) {
    case kIoAsio:
      runningMode_ = kIoAsio;
      ok = asio_->start(cfg_, withNoiseOutput);
      if (!ok) {
        // the low-latency start switched the configuration to the wave driver: measure with it now
        ok = startWave();
      }
      break;
    case kIoWas:
      ok = startWas();
      break;
    default:
      ok = startWave();
      break;
  }
  // The table is built after the start, because the rate depends on the path that actually
  // started.
  buildNoiseTable();

  host_.setIOStartFlag(false);
  host_.resetJitterStatistics();
  if (!host_.measurementRunning()) {
    host_.resetLevelMeter();
    host_.resetCalculation();
  }
  // These codes are posted whether or not the start succeeded.
  sink_.post(engine::kCodeAudioOpened, 0);
  sink_.post(engine::kCodeDisplayRefresh, 5);
  sink_.post(engine::kCodeInputInfo, 0);
  sink_.post(engine::kCodeNoiseChanged, 0);
  return ok;
}

void AudioIO::IOStop() {
  // The ramp and the noise are stopped before any driver closes.
  ramp_.stop();
  noise_.setOn(false);
  switch (runningMode_) {
    case kIoWave:
      wave_->stopOutput();
      wave_->stopInput();
      break;
    case kIoAsio:
      asio_->stop(false);
      break;
    case kIoWas:
      was_->Stop_Render();
      was_->StopIn();
      break;
    default:
      break;
  }
  // Zero flags are reported only when a path was running, so stopping while idle posts nothing.
  const bool wasRunning = runningMode_ >= 0;
  runningMode_ = -1;
  if (wasRunning) host_.audioFlagsChanged(0);
}

bool AudioIO::StartPinkNoise() {
  noise_.setOn(false);
  buildNoiseTable();
  // Without a table there is no noise to output.
  if (!noise_.hasTable()) return false;
  switch (runningMode_) {
    case kIoWave:
      if (cfg_.WaveOutName.isEmpty()) return false;
      return wave_->startOutput(cfg_);
    case kIoAsio: {
      if (cfg_.ASIOOutputID < 0) return false;
      // The low-latency driver is restarted with its output channel. If that fails, the wave
      // driver takes over the input and false is still returned.
      asio_->stop(false);
      const bool ok = asio_->start(cfg_, true);
      if (!ok) startWave();
      return ok && (asio_->flags() & kFlagOutputRunning);
    }
    case kIoWas: {
      if (cfg_.wasOut.isEmpty()) return false;
      TWasAudio& w = was();
      if (w.Init_Render(cfg_.wasOut) != kS_OK || !w.Start_Render()) {
        host_.addEvent(tx(texts::id::kOutputStartFailed));
        return false;
      }
      return true;
    }
    default:
      return false;
  }
}

void AudioIO::StopAudioOut() {
  if (!outputRunning()) return;
  // A noise search drops back to a plain search once the output stops.
  if (host_.measurementState() == engine::kStateSearchNoise) host_.setMeasurementState(engine::kStateSearch);
  noise_.setOn(false);
  switch (runningMode_) {
    case kIoAsio: {
      // Input is restarted only if it was running before; a failed restart falls back to the wave
      // driver.
      const bool inputRan = asio_->flags() & kFlagInputRunning;
      asio_->stop(false);
      if (inputRan && !asio_->start(cfg_, false)) startWave();
      break;
    }
    case kIoWas:
      was_->Stop_Render();
      break;
    case kIoWave:
      wave_->stopOutput();
      break;
    default:
      break;
  }
}

bool AudioIO::onMessage(int code, std::int64_t arg) {
  if (code == engine::kCodeNoiseSwitch) {
    const engine::MeasureState state = host_.measurementState();
    // The switch takes effect only during the correction wizard or a search state; otherwise the
    // code is consumed without any effect.
    if (host_.correctionRunning() || state == engine::kStateSearch || state == engine::kStateSearchNoise) {
      // The noise turns on only for argument 1 while an output runs; any other value turns it off.
      noise_.setOn(arg == 1 && outputRunning());
      sink_.post(engine::kCodeNoiseChanged, 0);
    }
    return true;
  }
  if (code == engine::kCodeNoiseLevel) {
    // The argument is used directly as the level in dB.
    SetLevel(static_cast<double>(arg));
    return true;
  }
  return false;
}

void AudioIO::ResetASIODriver(int code) {
  if (runningMode_ != kIoAsio) return;
  const bool withOutput = outputRunning();
  // The driver invokes the callback, which reopens the path with the output state it had before
  // the reset.
  asio_->ResetASIODriver(code, [this, withOutput] { IOStart(withOutput); });
}

void AudioIO::setCaptureSuppressed(bool on) { wave_->setCaptureSuppressed(on); }

QString AudioIO::deviceName() const {
  // While no path runs, the configured mode decides.
  switch (runningMode_ >= 0 ? runningMode_ : cfg_.IoMode) {
    case kIoAsio: return cfg_.ASIODeviceName;
    case kIoWas: return was_->GetInInfo().Name.isEmpty() ? cfg_.wasIn : was_->GetInInfo().Name;
    default: return wave_->deviceName().isEmpty() ? cfg_.WaveInName : wave_->deviceName();
  }
}

QString AudioIO::failedStep() const {
  switch (runningMode_ >= 0 ? runningMode_ : cfg_.IoMode) {
    case kIoWave: return wave_->failedStep();
    case kIoWas: return wasFailure_;
    // The low-latency path reports no failed step.
    default: return QString();
  }
}

QString AudioIO::soundCardText() const {
  switch (runningMode_) {
    case kIoWave: {
      if (!wave_->inputRunning()) return QString();
      QString s = wave_->deviceName() + tx(cfg_.Kanal ? texts::id::kLeftChannel : texts::id::kRightChannel);
      if (cfg_.HighRes) s += ", 32Bit";
      if (cfg_.SoundEXT) s += ", EXT";
      return s;
    }
    case kIoAsio:
      return cfg_.ASIODeviceName + tx(texts::id::kInputChannelMic) + asio_->asioKanalLabel() + " (" + tx(texts::id::kAsio) + ")";
    case kIoWas: {
      if (!was_->inputRunning()) return tx(texts::id::kAudioNotRunning);
      const TDevInfo in = was_->GetInInfo();
      QString s = tx(texts::id::kCoreAudio) + ": " + in.Name;
      // A mono endpoint shows no channel side.
      s += in.isMono ? QString(" (mono)") : "," + tx(cfg_.WasKanal ? texts::id::kLeftChannel : texts::id::kRightChannel);
      return s;
    }
    default:
      return QString();
  }
}

QString AudioIO::inputInfoText() const {
  QString s = soundCardText();
  switch (runningMode_) {
    case kIoWave: {
      const WaveFormat f = wave_->format();
      s += QString("\r\n%1, %2 Bit").arg(f.extensible ? "WAVE_FORMAT_EXTENSIBLE" : "WAVE_FORMAT_PCM").arg(f.bits);
      break;
    }
    case kIoAsio:
      // The rate is shown in thousands with one decimal, for example 96000 as "96.0".
      s += QString("\r\n%1: %2 kSamples/s\r\n%3").arg(cfg_.ASIODeviceName)
               .arg(asio_->sampleRate() / 1000.0, 0, 'f', 1)
               .arg(asio_->asioKanalLabel());
      if (asio_->twoInputs()) s += " / " + asio_->asioRefKanalLabel();
      break;
    case kIoWas: {
      const TDevInfo in = was_->GetInInfo();
      s += "\r\n" + in.Name + (in.isMono ? " (Mono)" : "");
      const std::int32_t vol = was_->GetInVol();
      // The volume comes in tenths of a dB, for example -125 shown as "-12.5dB".
      if (vol != kNoVolume) s += QString("\r\nVol: %1dB").arg(vol / 10.0, 0, 'f', 1);
      break;
    }
    default:
      break;
  }
  return s;
}

// Both volumes are read from the session driver, whichever path is running.
std::int32_t AudioIO::GetInVol() const { return was_->GetInVol(); }
std::int32_t AudioIO::GetOutVol() const { return was_->GetOutVol(); }

}  // namespace audio
