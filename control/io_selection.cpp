/*
 * Builds what each driver kind offers on this machine (wave devices, audio-session endpoints, and
 * one probed low-latency driver) and keeps the user's working configuration against it.
 * IoSelection loads the stored configuration, copies it into the working one and scans at once.
 * Every setter edits only the working copy. The presence and calibration checks compare that copy
 * with the scanned lists and the calibration's recorded setting. confirm() completes the copy, and
 * store() writes it and only then makes it the new stored baseline.
 */
#include "control/io_selection.h"

#include "audio/asio_driver.h"
#include "audio/audio_session.h"
#include "audio/wave_device.h"
#include "control/readiness.h"
#include "control/settings.h"

namespace control {

namespace {

// The two rates the probed driver is asked whether it can run.
constexpr double kRate48k = 48000.0;
constexpr double kRate96k = 96000.0;

// Ids match case-insensitively here, while indexOf below matches exactly, so an id that listed()
// finds can still give -1 there.
template <class List>
bool listed(const List& list, const QString& id) {
  for (const auto& d : list)
    if (d.id.compare(id, Qt::CaseInsensitive) == 0) return true;
  return false;
}

int indexOf(const std::vector<IoDeviceLists::Device>& list, const QString& id) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].id == id) return int(i);
  return -1;
}

// For example, name "hw:0" with description "HDA Intel\nAnalog" gives "hw:0 – HDA Intel, Analog";
// an empty description, or one equal to the name, gives just the name.
QString deviceText(const audio::WaveDeviceCaps& c) {
  if (c.description.isEmpty() || c.description == c.name) return c.name;
  return c.name + QStringLiteral(" \u2013 ") + QString(c.description).replace(QLatin1Char('\n'), QStringLiteral(", "));
}

void scanWave(audio::WaveSystem& wave, IoDeviceLists& l) {
  for (int i = 0; i < wave.numIn(); ++i) {
    const audio::WaveDeviceCaps c = wave.inCaps(i);
    l.waveIn.push_back({c.name, deviceText(c)});
  }
  for (int i = 0; i < wave.numOut(); ++i) {
    const audio::WaveDeviceCaps c = wave.outCaps(i);
    l.waveOut.push_back({c.name, deviceText(c)});
  }
}

// The session counts as available only when both enumerations succeed; otherwise both endpoint
// lists and both defaults stay empty. A failed default query leaves that default empty.
void scanSession(audio::AudioSessionSystem& session, IoDeviceLists& l) {
  std::vector<audio::EndpointDesc> in, out;
  l.wasAvailable = !audio::failed(session.EnumEndpoints(true, in)) && !audio::failed(session.EnumEndpoints(false, out));
  if (!l.wasAvailable) return;
  for (const auto& e : in) l.wasIn.push_back({e.id, e.name.isEmpty() ? e.id : e.name});
  for (const auto& e : out) l.wasOut.push_back({e.id, e.name.isEmpty() ? e.id : e.name});
  if (audio::failed(session.GetDefaultEndpoint(true, l.wasDefaultIn))) l.wasDefaultIn.clear();
  if (audio::failed(session.GetDefaultEndpoint(false, l.wasDefaultOut))) l.wasDefaultOut.clear();
}

// Asks one low-latency driver for its channels and rates; the driver is let go again at once, so
// that the input that is started afterwards can have it.
void probeAsioDriver(audio::AsioSystem& asio, const audio::TAsioDriverDesc& desc, IoDeviceLists& l) {
  // Every probed field is reset before the driver is created, so a failed create or Init leaves
  // empty channel lists and a zero rate with only asioError set. asioProbed still names the
  // driver, so inputPresent() finds no input for it.
  l.asioProbed = desc.id;
  l.asioInputs.clear();
  l.asioOutputs.clear();
  l.asioRate = 0;
  l.asio48k = l.asio96k = false;
  l.asioError.clear();
  auto drv = asio.create(desc);
  if (!drv) {
    l.asioError = desc.name;
    return;
  }
  if (!drv->Init()) {
    l.asioError = drv->GetErrorMessage();
    return;
  }
  long nIn = 0, nOut = 0;
  drv->GetChannels(nIn, nOut);
  // Pass 0 fills the inputs and pass 1 the outputs. A channel whose info query fails is named by
  // its 1-based number, so channel 0 becomes "1".
  for (int out = 0; out < 2; ++out) {
    const long count = out ? nOut : nIn;
    for (long ch = 0; ch < count; ++ch) {
      audio::TASIOChannelInfo ci;
      ci.channel = ch;
      ci.isInput = !out;
      const QString name = drv->GetChannelInfo(ci) == audio::ASE_OK ? QString::fromUtf8(ci.name) : QString::number(ch + 1);
      (out ? l.asioOutputs : l.asioInputs) << name;
    }
  }
  drv->GetSampleRate(l.asioRate);
  l.asio48k = drv->CanSampleRate(kRate48k) == audio::ASE_OK;
  l.asio96k = drv->CanSampleRate(kRate96k) == audio::ASE_OK;
}

}  // namespace

// The first driver is probed unless one matches asioId case-insensitively; with duplicates the
// last match wins. With no drivers nothing is probed and asioProbed stays empty. `chosen` points
// into the local list, which outlives the probe call.
IoDeviceLists scanAudioDevices(const audio::AudioBackends& b, const QString& asioId) {
  IoDeviceLists l;
  if (b.wave) scanWave(*b.wave, l);
  if (b.session) scanSession(*b.session, l);
  if (b.asio) {
    const audio::TAsioDriverList drivers = b.asio->drivers();
    const audio::TAsioDriverDesc* chosen = drivers.empty() ? nullptr : &drivers.front();
    for (const auto& d : drivers) {
      l.asioDrivers.push_back({d.id, d.name});
      if (d.id.compare(asioId, Qt::CaseInsensitive) == 0) chosen = &d;
    }
    if (chosen) probeAsioDriver(*b.asio, *chosen, l);
  }
  return l;
}

CalibrationAudio CalibrationAudio::fromSettings(const Settings& s) {
  CalibrationAudio c;
  c.ioMode = s.get(key::KalIOMode);
  c.waveId = s.get(key::KalIOID);
  c.channel = s.get(key::KalC1);
  c.device = s.get(key::KalIODev);
  c.asioIn = s.get(key::KalAsioIn);
  c.asioGuid = s.get(key::KalAsioGuid);
  c.wasIn = s.get(key::KalWasIn);
  return c;
}

// The working copy starts equal to the stored one, so the rescan probes the stored driver.
IoSelection::IoSelection(Settings& settings, const audio::AudioBackends& backends)
    : settings_(settings), backends_(backends) {
  stored_.load(settings_.store());
  cfg_ = stored_;
  storedWaveId_ = settings_.get(key::WaveID);
  micConfig_ = settings_.get(key::InputAssign);
  cal_ = CalibrationAudio::fromSettings(settings_);
  rescan();
}

// Replaces all lists, probing the working driver, not the stored one.
void IoSelection::rescan() { lists_ = scanAudioDevices(backends_, cfg_.ASIOGuid); }

// An id no driver has leaves the earlier probe results in place.
void IoSelection::probeAsio(const QString& id) {
  if (!backends_.asio) return;
  for (const auto& d : backends_.asio->drivers())
    if (d.id.compare(id, Qt::CaseInsensitive) == 0) probeAsioDriver(*backends_.asio, d, lists_);
}

void IoSelection::setMode(int ioMode) {
  // Modes outside kIoWave..kIoWas are ignored and leave the working mode as it was.
  if (ioMode < audio::kIoWave || ioMode > audio::kIoWas) return;
  cfg_.IoMode = ioMode;
  // The low-latency driver's channels are shown at once: the first driver stands for none.
  if (ioMode == audio::kIoAsio && cfg_.ASIOGuid.isEmpty() && !lists_.asioDrivers.empty())
    setAsioDriver(lists_.asioDrivers.front().id);
}

void IoSelection::setWaveIn(const QString& name) { cfg_.WaveInName = name; }
void IoSelection::setWaveOut(const QString& name) { cfg_.WaveOutName = name; }
void IoSelection::setWaveAssignment(bool firstEntry) { cfg_.Kanal = firstEntry; }

// An id not in the list keeps the current driver, which is then probed if it is not the one
// already probed. The channel choices are then clamped to that driver. For example, with one
// input, AsioInputID 3 becomes 0 and ASIOInputIDV 1 becomes -1. With no inputs AsioInputID becomes
// -1. 96 kHz is dropped when the driver cannot run it.
void IoSelection::setAsioDriver(const QString& id) {
  for (const auto& d : lists_.asioDrivers)
    if (d.id == id) {
      cfg_.ASIOGuid = d.id;
      cfg_.ASIODeviceName = d.text;
    }
  if (lists_.asioProbed != cfg_.ASIOGuid) probeAsio(cfg_.ASIOGuid);
  const int nIn = int(lists_.asioInputs.size());
  const int nOut = int(lists_.asioOutputs.size());
  if (cfg_.AsioInputID >= nIn) cfg_.AsioInputID = nIn > 0 ? 0 : -1;
  if (cfg_.AsioInputID < 0 && nIn > 0) cfg_.AsioInputID = 0;
  if (cfg_.ASIOInputIDV >= nIn) cfg_.ASIOInputIDV = nIn > 1 ? 1 : -1;
  if (cfg_.ASIOOutputID >= nOut) cfg_.ASIOOutputID = -1;
  if (cfg_.ASIO96 && !lists_.asio96k) cfg_.ASIO96 = false;
}

void IoSelection::setAsioInput(int channel) { cfg_.AsioInputID = channel; }
void IoSelection::setAsioReferenceInput(int channel) { cfg_.ASIOInputIDV = channel; }
void IoSelection::setAsioOutput(int channel) { cfg_.ASIOOutputID = channel; }
void IoSelection::setAsio96(bool on) { cfg_.ASIO96 = on; }
// Sizes that AudioConfig rejects leave the buffer size unchanged.
void IoSelection::setAsioBufferSize(int frames) {
  if (audio::AudioConfig::validBufferSize(frames)) cfg_.amb = frames;
}
void IoSelection::setAsioEngineV1(bool on) { cfg_.cbm1 = on; }
void IoSelection::setAsioReportAll(bool on) { cfg_.arar = on; }
void IoSelection::setWasIn(const QString& id) { cfg_.wasIn = id; }
void IoSelection::setWasOut(const QString& id) { cfg_.wasOut = id; }
void IoSelection::setWasAssignment(bool firstEntry) { cfg_.WasKanal = firstEntry; }

// Low-latency needs three things: the driver listed, the driver being the one probed (its channel
// lists are the only ones held), and the input index within those channels.
bool IoSelection::inputPresent() const {
  switch (cfg_.IoMode) {
    case audio::kIoAsio:
      return listed(lists_.asioDrivers, cfg_.ASIOGuid) && lists_.asioProbed.compare(cfg_.ASIOGuid, Qt::CaseInsensitive) == 0 &&
             cfg_.AsioInputID >= 0 && cfg_.AsioInputID < lists_.asioInputs.size();
    case audio::kIoWas:
      return lists_.wasAvailable && (cfg_.wasIn.isEmpty() ? !lists_.wasIn.empty() : listed(lists_.wasIn, cfg_.wasIn));
    default:
      // an empty name opens the first device
      return cfg_.WaveInName.isEmpty() ? !lists_.waveIn.empty() : listed(lists_.waveIn, cfg_.WaveInName);
  }
}

// A low-latency output of -1 (none) is below any channel count and so counts as present. For the
// other kinds an empty output counts as present.
bool IoSelection::outputPresent() const {
  switch (cfg_.IoMode) {
    case audio::kIoAsio:
      return cfg_.ASIOOutputID < lists_.asioOutputs.size();
    case audio::kIoWas:
      return cfg_.wasOut.isEmpty() || listed(lists_.wasOut, cfg_.wasOut);
    default:
      return cfg_.WaveOutName.isEmpty() || listed(lists_.waveOut, cfg_.WaveOutName);
  }
}

// Empty when no wave input exists at all.
QString IoSelection::defaultWaveIn() const {
  // ALSA's "default" reaches the desktop's sound server; else the first device
  if (listed(lists_.waveIn, QStringLiteral("default"))) return QStringLiteral("default");
  return lists_.waveIn.empty() ? QString() : lists_.waveIn.front().id;
}

// With no low-latency drivers the low-latency choice stays unchanged. Otherwise channels 0, 1 and
// -1 are set first, and setAsioDriver then clamps them to what the first driver has.
void IoSelection::resetToDefault() {
  switch (cfg_.IoMode) {
    case audio::kIoAsio:
      if (lists_.asioDrivers.empty()) break;
      cfg_.ASIOGuid.clear();
      cfg_.AsioInputID = 0;
      cfg_.ASIOInputIDV = 1;
      cfg_.ASIOOutputID = -1;
      setAsioDriver(lists_.asioDrivers.front().id);
      break;
    case audio::kIoWas:
      // the server's default may be a sink's monitor, which is no microphone
      cfg_.wasIn = listed(lists_.wasIn, lists_.wasDefaultIn) ? lists_.wasDefaultIn
                   : lists_.wasIn.empty()                      ? QString()
                                                               : lists_.wasIn.front().id;
      if (!outputPresent()) cfg_.wasOut.clear();
      break;
    default:
      cfg_.WaveInName = defaultWaveIn();
      if (!outputPresent()) cfg_.WaveOutName.clear();
      break;
  }
}

// An unchanged name keeps the stored number even if a rescan has reordered the list.
int IoSelection::waveId() const {
  if (cfg_.WaveInName == stored_.WaveInName) return storedWaveId_;
  return indexOf(lists_.waveIn, cfg_.WaveInName);
}

// A different driver kind returns only kReasonDriverKind and is not checked further. Within one
// kind the reasons are OR-ed, e.g. another wave device on the other channel gives kReasonDevice |
// kReasonChannel.
int IoSelection::calibrationMismatch() const {
  if (cal_.ioMode < 0) return 0;
  if (cal_.ioMode != cfg_.IoMode) return kReasonDriverKind;
  int reason = 0;
  switch (cfg_.IoMode) {
    case audio::kIoWave:
      if (cal_.waveId != waveId()) reason |= kReasonDevice;
      if (cal_.channel != cfg_.Kanal) reason |= kReasonChannel;
      break;
    case audio::kIoAsio: {
      if (cal_.asioGuid.compare(cfg_.ASIOGuid, Qt::CaseInsensitive) != 0) reason |= kReasonDevice;
      // a calibration that did not note its input channel is not held against the choice
      const QString input = cfg_.AsioInputID >= 0 && cfg_.AsioInputID < lists_.asioInputs.size()
                                ? lists_.asioInputs[cfg_.AsioInputID] : QString();
      if (!cal_.asioIn.isEmpty() && cal_.asioIn.compare(input, Qt::CaseInsensitive) != 0) reason |= kReasonChannel;
      break;
    }
    case audio::kIoWas: {
      if (cal_.channel != cfg_.WasKanal) reason |= kReasonChannel;
      // An empty session input is compared as the server's current default.
      const QString in = cfg_.wasIn.isEmpty() ? lists_.wasDefaultIn : cfg_.wasIn;
      if (cal_.wasIn.compare(in, Qt::CaseInsensitive) != 0) reason |= kReasonDevice;
      break;
    }
    default:
      break;
  }
  return reason;
}

// Both format flags are set for every mode, not only the wave driver.
IoSelection::Confirmed IoSelection::confirm() {
  Confirmed c;
  cfg_.HighRes = true;
  cfg_.SoundEXT = true;
  if (cfg_.IoMode == audio::kIoAsio) {
    const bool driver = !cfg_.ASIOGuid.isEmpty() && listed(lists_.asioDrivers, cfg_.ASIOGuid);
    const bool input = cfg_.AsioInputID >= 0 && cfg_.AsioInputID < lists_.asioInputs.size();
    // The fallback reports the device name (or the id when it has none) and switches to the wave
    // driver on its default input.
    if (!driver || !input) {
      c.fellBackToWave = true;
      c.asioDevice = cfg_.ASIODeviceName.isEmpty() ? cfg_.ASIOGuid : cfg_.ASIODeviceName;
      cfg_.ASIOGuid.clear();
      cfg_.ASIODeviceName.clear();
      cfg_.IoMode = audio::kIoWave;
      cfg_.WaveInName = defaultWaveIn();
    } else {
      // With one microphone the reference channel goes back to the stored one instead of what the
      // user last set.
      if (!twoMics()) cfg_.ASIOInputIDV = stored_.ASIOInputIDV;
      if (cfg_.ASIOOutputID >= lists_.asioOutputs.size()) cfg_.ASIOOutputID = -1;
    }
  }
  return c;
}

// Both numbers are taken before saving. The output number is -1 when no output is chosen or its
// name is not listed. stored_ and storedWaveId_ change only after a successful sync, so a failed
// write leaves the old baseline that waveId() compares with.
bool IoSelection::store() {
  const int id = waveId();
  const int outId = cfg_.WaveOutName.isEmpty() ? -1 : indexOf(lists_.waveOut, cfg_.WaveOutName);
  cfg_.save(settings_.store());
  settings_.set(key::WaveID, id);
  settings_.set(key::WaveOutID, outId);
  if (!settings_.sync()) return false;
  stored_ = cfg_;
  storedWaveId_ = id;
  return true;
}

}  // namespace control
