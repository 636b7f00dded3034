#include "audio/asio_driver.h"
#include "audio/audio_io.h"
#include "audio/audio_session.h"
#include "audio/device_report.h"
#include "audio/wave_device.h"

namespace audio {

// Stores a device chosen by name for the given I/O mode and changes cfg.IoMode only on success. An
// empty name picks the default: "default" for wave, the first listed low-latency driver, or the
// session's default capture endpoint. The low-latency and session modes return false with error
// left untouched when their backend is absent.
bool applyDeviceChoice(AudioConfig& cfg, int ioMode, const QString& device, const AudioBackends& backends,
                       QString& error) {
  switch (ioMode) {
    case kIoWave:
      // any PCM name is accepted: devices missing from the hints ("hw:1,0", "plughw:...") still open
      cfg.IoMode = kIoWave;
      cfg.WaveInName = device.isEmpty() ? QString("default") : device;
      return true;
    case kIoAsio: {
      if (!backends.asio) return false;
      QStringList names;
      for (const auto& d : backends.asio->drivers()) {
        names << d.name;
        // Names and ids compare case-insensitively, so "jack" matches a driver named "JACK".
        if (device.isEmpty() || d.name.compare(device, Qt::CaseInsensitive) == 0 ||
            d.id.compare(device, Qt::CaseInsensitive) == 0) {
          cfg.IoMode = kIoAsio;
          cfg.ASIOGuid = d.id;
          cfg.ASIODeviceName = d.name;
          return true;
        }
      }
      error = names.isEmpty() ? QString("no low-latency driver (JACK server) is running")
                              : QString("no low-latency driver named \"%1\"; available: %2").arg(device, names.join(", "));
      return false;
    }
    case kIoWas: {
      if (!backends.session) return false;
      std::vector<EndpointDesc> eps;
      if (failed(backends.session->EnumEndpoints(true, eps))) {
        error = "the audio-session server (PulseAudio) does not answer";
        return false;
      }
      QString id = device;
      if (device.isEmpty()) {
        // The lookup's result is ignored: if no default is reported, id stays empty and the loop
        // below falls through to the error, which then quotes the empty name.
        backends.session->GetDefaultEndpoint(true, id);
      }
      QStringList names;
      for (const auto& e : eps) {
        names << e.id;
        // The id must match exactly, while the description matches case-insensitively.
        if (e.id == id || e.name.compare(id, Qt::CaseInsensitive) == 0) {
          cfg.IoMode = kIoWas;
          cfg.wasIn = e.id;
          return true;
        }
      }
      error = QString("no capture endpoint named \"%1\"; available: %2").arg(device, names.join(", "));
      return false;
    }
    default:
      error = QString("unknown I/O mode %1").arg(ioMode);
      return false;
  }
}

}  // namespace audio
