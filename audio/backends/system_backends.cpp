/*
 * Builds the real backends for this platform (ALSA for wave, JACK for the low-latency path,
 * PulseAudio for sessions) and probes each one into the device report. Each report function
 * constructs its own backend system, lists devices with what it can learn by opening them, and
 * decides availability and the reason shown when a kind cannot be used. reportDevices always
 * returns three entries, in the order wave, JACK, PulseAudio.
 */
#include "audio/system_backends.h"

#include <jack/jack.h>

#include "audio/backends/alsa_wave.h"
#include "audio/backends/jack_asio.h"
#include "audio/backends/pulse_session.h"
#include "audio/device_report.h"

namespace audio {

SystemBackends createSystemBackends() {
  SystemBackends b;
  b.wave = std::make_unique<AlsaWaveSystem>();
  b.asio = std::make_unique<JackAsioSystem>();
  b.session = std::make_unique<PulseSessionSystem>();
  return b;
}

namespace {

QStringList alsaFormats(const WaveDeviceCaps& c) {
  QStringList f;
  if (c.bits16) f << "S16_LE";
  if (c.bits32) f << "S32_LE";
  return f;
}

void silent(const char*) {}

DriverKindReport reportWave() {
  // the ALSA jack plugin reaches libjack while probing: keep its complaints off the terminal
  jack_set_error_function(silent);
  // The handlers are installed before any probe because probing through the ALSA JACK plugin can
  // print through libjack.
  jack_set_info_function(silent);
  DriverKindReport r;
  r.ioMode = kIoWave;
  r.kind = "wave";
  r.backend = "ALSA";
  AlsaWaveSystem alsa;
  auto addAll = [&](bool capture) {
    const int n = capture ? alsa.numIn() : alsa.numOut();
    for (int i = 0; i < n; ++i) {
      WaveDeviceCaps caps = capture ? alsa.inCaps(i) : alsa.outCaps(i);
      DeviceEntry e;
      e.name = caps.name;
      e.description = caps.description;
      e.capture = capture;
      // Only the PCM named "default" is flagged as the default device.
      e.isDefault = caps.name == "default";
      QString err;
      if (AlsaWaveSystem::probe(caps.name, capture, caps, err)) {
        e.channels = caps.channels;
        e.formats = alsaFormats(caps);
      } else {
        // a plugin without anything behind it is no device; the usual names stay listed with the reason
        const bool usual = caps.name == "default" || caps.name == "pulse" || caps.name.contains(':');
        if (!usual) continue;
        e.error = err;
      }
      r.devices.push_back(e);
    }
  };
  addAll(true);
  addAll(false);
  r.available = false;
  // The wave kind counts as available only when at least one capture device probed without error;
  // working playback devices alone do not make it available.
  for (const auto& d : r.devices) r.available |= d.capture && d.error.isEmpty();
  if (!r.available) r.reason = "no ALSA capture device can be opened";
  return r;
}

DriverKindReport reportJack() {
  DriverKindReport r;
  r.ioMode = kIoAsio;
  r.kind = "asio";
  r.backend = "JACK";
  JackAsioSystem jack;
  for (const auto& d : jack.drivers()) {
    DeviceEntry e;
    e.name = d.name;
    e.description = "JACK server \"" + d.path + "\"";
    e.isDefault = d.path == JackAsioSystem::defaultServerName();
    e.formats << "float32";
    // When create returns null the entry is kept with neither error nor channel data; an Init
    // failure records the driver's own message.
    auto drv = jack.create(d);
    if (drv && drv->Init()) {
      double rate = 0;
      long mn = 0, mx = 0, pref = 0, gran = 0, nIn = 0, nOut = 0;
      drv->GetSampleRate(rate);
      drv->GetBufferSize(mn, mx, pref, gran);
      drv->GetChannels(nIn, nOut);
      e.sampleRate = static_cast<int>(rate);
      e.bufferSize = static_cast<int>(pref);
      // channels reports the input count; the output side appears only as port names.
      e.channels = static_cast<int>(nIn);
      // out is 0 for inputs and 1 for outputs, so one loop fills both name lists; a channel whose
      // info query fails is skipped.
      for (int out = 0; out < 2; ++out) {
        const long count = out ? nOut : nIn;
        for (long ch = 0; ch < count; ++ch) {
          TASIOChannelInfo ci;
          ci.channel = ch;
          ci.isInput = !out;
          if (drv->GetChannelInfo(ci) == ASE_OK) (out ? e.outputs : e.inputs) << QString::fromUtf8(ci.name);
        }
      }
    } else if (drv) {
      e.error = drv->GetErrorMessage();
    }
    r.devices.push_back(e);
  }
  // Any listed server makes the kind available, even one whose Init failed; with none, the
  // reachability check of the default server supplies the reason.
  r.available = !r.devices.empty();
  if (!r.available) {
    QString why;
    JackAsioSystem::reachable(JackAsioSystem::defaultServerName(), why);
    r.reason = why.isEmpty() ? QString("no JACK server running") : why;
  }
  return r;
}

DriverKindReport reportPulse() {
  DriverKindReport r;
  r.ioMode = kIoWas;
  r.kind = "was";
  r.backend = "PulseAudio";
  PulseSessionSystem pulse;
  QString why;
  if (!pulse.available(why)) {
    r.reason = why;
    // When the server cannot be reached the report carries only the reason and no devices.
    return r;
  }
  r.available = true;
  for (bool capture : {true, false}) {
    std::vector<EndpointDesc> eps;
    pulse.EnumEndpoints(capture, eps);
    QString def;
    pulse.GetDefaultEndpoint(capture, def);
    for (const auto& ep : eps) {
      DeviceEntry e;
      e.name = ep.id;
      e.description = ep.name;
      e.capture = capture;
      e.isDefault = ep.id == def;
      e.channels = pulse.channelsOf(ep.id, capture);
      // The formats and the 48000 Hz rate are the same for every endpoint rather than queried per
      // device.
      e.formats << "S16_LE" << "S24_LE" << "S32_LE";
      e.sampleRate = 48000;
      r.devices.push_back(e);
    }
  }
  return r;
}

}  // namespace

std::vector<DriverKindReport> reportDevices() { return {reportWave(), reportJack(), reportPulse()}; }

}  // namespace audio
