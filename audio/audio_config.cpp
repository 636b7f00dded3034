/*
 * Reads and writes an AudioConfig against the current QSettings group. get, getBool and put find a
 * value through storedName, so its stored spelling may differ in case from the field name. load
 * starts from a default-constructed AudioConfig, so a missing or unreadable value keeps its
 * declared default, and it pulls IoMode and amb back into their valid sets. save writes each field
 * under its own name and first removes any copy whose name differs only in case.
 */
#include "audio/audio_config.h"

#include <QSettings>

namespace audio {

namespace {
// Value names are matched without regard to case (the settings store treats "IoMode" and "IOMode" as
// one value), and booleans are kept as 0/1 as everywhere else in the store.
QString storedName(const QSettings& s, const QString& name) {
  // Scans the group's keys and returns the first one that equals the name ignoring case, in its
  // stored spelling, or an empty string when none matches.
  for (const QString& key : s.childKeys())
    if (key.compare(name, Qt::CaseInsensitive) == 0) return key;
  return {};
}

QVariant get(const QSettings& s, const char* name, const QVariant& fallback) {
  const QString key = storedName(s, QLatin1String(name));
  return key.isEmpty() ? fallback : s.value(key, fallback);
}

bool getBool(const QSettings& s, const char* name, bool fallback) {
  const QVariant v = get(s, name, fallback);
  // Accepts "true" or "false" in any case with surrounding spaces, or any integer, where nonzero
  // is true; any other text, such as "yes", yields the fallback.
  const QString t = v.toString().trimmed().toLower();
  if (t == QLatin1String("true")) return true;
  if (t == QLatin1String("false")) return false;
  bool ok = false;
  const int i = t.toInt(&ok);
  return ok ? i != 0 : fallback;
}

void put(QSettings& s, const char* name, const QVariant& value) {
  for (const QString& key : s.childKeys())
    if (key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0 && key != QLatin1String(name)) s.remove(key);
  // Booleans are written as 1 or 0, which getBool reads back through its integer branch.
  s.setValue(QLatin1String(name), value.typeId() == QMetaType::Bool ? QVariant(value.toBool() ? 1 : 0) : value);
}
}  // namespace

bool AudioConfig::validBufferSize(int frames) {
  for (int f : kBufferSizes)
    if (f == frames) return true;
  return false;
}

void AudioConfig::load(QSettings& s) {
  const AudioConfig d;
  IoMode = get(s, "IoMode", d.IoMode).toInt();
  // A mode outside 0 to 2, for example 7 or -1, becomes the wave driver.
  if (IoMode < kIoWave || IoMode > kIoWas) IoMode = kIoWave;
  WaveInName = get(s, "WaveInName", d.WaveInName).toString();
  WaveOutName = get(s, "WaveOutName", d.WaveOutName).toString();
  SoundEXT = getBool(s, "SoundEXT", d.SoundEXT);
  HighRes = getBool(s, "HighRes", d.HighRes);
  Kanal = getBool(s, "Kanal", d.Kanal);
  ASIODeviceName = get(s, "ASIODeviceName", d.ASIODeviceName).toString();
  ASIOGuid = get(s, "ASIOGuid", d.ASIOGuid).toString();
  AsioInputID = get(s, "AsioInputID", d.AsioInputID).toInt();
  ASIOInputIDV = get(s, "ASIOInputIDV", d.ASIOInputIDV).toInt();
  ASIOOutputID = get(s, "ASIOOutputID", d.ASIOOutputID).toInt();
  ASIO96 = getBool(s, "ASIO96", d.ASIO96);
  amb = get(s, "amb", d.amb).toInt();
  // A size not listed in kBufferSizes, for example 1000, falls back to the default 1024.
  if (!validBufferSize(amb)) amb = d.amb;
  cbm1 = getBool(s, "cbm1", d.cbm1);
  arar = getBool(s, "arar", d.arar);
  WasKanal = getBool(s, "WasKanal", d.WasKanal);
  wasIn = get(s, "wasIn", d.wasIn).toString();
  wasOut = get(s, "wasOut", d.wasOut).toString();
}

void AudioConfig::save(QSettings& s) const {
  put(s, "IoMode", IoMode);
  put(s, "WaveInName", WaveInName);
  put(s, "WaveOutName", WaveOutName);
  put(s, "SoundEXT", SoundEXT);
  put(s, "HighRes", HighRes);
  put(s, "Kanal", Kanal);
  put(s, "ASIODeviceName", ASIODeviceName);
  put(s, "ASIOGuid", ASIOGuid);
  put(s, "AsioInputID", AsioInputID);
  put(s, "ASIOInputIDV", ASIOInputIDV);
  put(s, "ASIOOutputID", ASIOOutputID);
  put(s, "ASIO96", ASIO96);
  put(s, "amb", amb);
  put(s, "cbm1", cbm1);
  put(s, "arar", arar);
  put(s, "WasKanal", WasKanal);
  put(s, "wasIn", wasIn);
  put(s, "wasOut", wasOut);
}

}  // namespace audio
