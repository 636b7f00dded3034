#include "audio/audio_config.h"

#include <QSettings>

namespace audio {

bool AudioConfig::validBufferSize(int frames) {
  for (int f : kBufferSizes)
    if (f == frames) return true;
  return false;
}

void AudioConfig::load(QSettings& s) {
  const AudioConfig d;
  IoMode = s.value("IoMode", d.IoMode).toInt();
  if (IoMode < kIoWave || IoMode > kIoWas) IoMode = kIoWave;
  WaveInName = s.value("WaveInName", d.WaveInName).toString();
  WaveOutName = s.value("WaveOutName", d.WaveOutName).toString();
  SoundEXT = s.value("SoundEXT", d.SoundEXT).toBool();
  HighRes = s.value("HighRes", d.HighRes).toBool();
  Kanal = s.value("Kanal", d.Kanal).toBool();
  ASIODeviceName = s.value("ASIODeviceName", d.ASIODeviceName).toString();
  ASIOGuid = s.value("ASIOGuid", d.ASIOGuid).toString();
  AsioInputID = s.value("AsioInputID", d.AsioInputID).toInt();
  ASIOInputIDV = s.value("ASIOInputIDV", d.ASIOInputIDV).toInt();
  ASIOOutputID = s.value("ASIOOutputID", d.ASIOOutputID).toInt();
  ASIO96 = s.value("ASIO96", d.ASIO96).toBool();
  amb = s.value("amb", d.amb).toInt();
  if (!validBufferSize(amb)) amb = d.amb;
  cbm1 = s.value("cbm1", d.cbm1).toBool();
  arar = s.value("arar", d.arar).toBool();
  WasKanal = s.value("WasKanal", d.WasKanal).toBool();
  wasIn = s.value("wasIn", d.wasIn).toString();
  wasOut = s.value("wasOut", d.wasOut).toString();
}

void AudioConfig::save(QSettings& s) const {
  s.setValue("IoMode", IoMode);
  s.setValue("WaveInName", WaveInName);
  s.setValue("WaveOutName", WaveOutName);
  s.setValue("SoundEXT", SoundEXT);
  s.setValue("HighRes", HighRes);
  s.setValue("Kanal", Kanal);
  s.setValue("ASIODeviceName", ASIODeviceName);
  s.setValue("ASIOGuid", ASIOGuid);
  s.setValue("AsioInputID", AsioInputID);
  s.setValue("ASIOInputIDV", ASIOInputIDV);
  s.setValue("ASIOOutputID", ASIOOutputID);
  s.setValue("ASIO96", ASIO96);
  s.setValue("amb", amb);
  s.setValue("cbm1", cbm1);
  s.setValue("arar", arar);
  s.setValue("WasKanal", WasKanal);
  s.setValue("wasIn", wasIn);
  s.setValue("wasOut", wasOut);
}

}  // namespace audio
