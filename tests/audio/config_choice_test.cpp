// The stored audio configuration (value names and defaults) and choosing a device by name.

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "audio/audio_config.h"
#include "audio/audio_io.h"
#include "audio/backends/sim_asio.h"
#include "audio/backends/sim_session.h"
#include "audio/backends/sim_wave.h"
#include "audio/device_report.h"

namespace audio {
namespace {

TEST(AudioConfigStore, NamesDefaultsAndRoundTrip) {
  QTemporaryDir dir;
  const QString file = dir.filePath("s.ini");
  {
    // The braces close this QSettings before the second one opens the same file; its destructor
    // writes the values out, so the reload below reads them from disk.
    QSettings s(file, QSettings::IniFormat);
    AudioConfig d;
    d.load(s);  // empty store: the defaults
    EXPECT_EQ(d.IoMode, kIoWave);
    EXPECT_TRUE(d.HighRes);
    EXPECT_EQ(d.amb, 1024);
    EXPECT_EQ(d.ASIOOutputID, -1);
    // Each changed value differs from its default, so after the round trip a default cannot pass
    // for a stored value.
    d.IoMode = kIoWas;
    d.wasIn = "alsa_input.usb";
    d.amb = 256;
    d.Kanal = false;
    d.save(s);
  }
  QSettings s(file, QSettings::IniFormat);
  // save writes every value name, including those this test never changed.
  for (const char* name : {"IoMode", "WaveInName", "WaveOutName", "SoundEXT", "HighRes", "Kanal", "ASIODeviceName",
                           "ASIOGuid", "AsioInputID", "ASIOInputIDV", "ASIOOutputID", "ASIO96", "amb", "cbm1", "arar",
                           "WasKanal", "wasIn", "wasOut"})
    EXPECT_TRUE(s.contains(name)) << name;
  AudioConfig c;
  c.load(s);
  EXPECT_EQ(c.IoMode, kIoWas);
  EXPECT_EQ(c.wasIn, "alsa_input.usb");
  EXPECT_EQ(c.amb, 256);
  EXPECT_FALSE(c.Kanal);

  // values out of range fall back to the defaults
  s.setValue("IoMode", 7);
  // load overwrites every field from the store, so c's earlier kIoWas and 256 do not survive. Both
  // 7 and 300 fall back to the defaults, while 256 loaded fine above.
  s.setValue("amb", 300);
  c.load(s);
  EXPECT_EQ(c.IoMode, kIoWave);
  EXPECT_EQ(c.amb, 1024);
}

TEST(DeviceChoice, ByNameForEachPath) {
  SimWaveSystem wave;
  wave.addIn("default");
  SimAsioSystem asio;
  asio.add("jack:default", "JACK");
  asio.add("jack:studio", "JACK (studio)");
  SimSessionSystem session;
  session.add("alsa_input.usb", "USB Microphone", true);
  session.add("alsa_input.pci", "Built-in Audio", true);
  session.defaultIn = "alsa_input.pci";
  // The backends are given in the order wave, asio, session.
  const AudioBackends b{&wave, &asio, &session};
  AudioConfig cfg;
  QString err;

  ASSERT_TRUE(applyDeviceChoice(cfg, kIoWave, "hw:1", b, err));  // any PCM name
  EXPECT_EQ(cfg.WaveInName, "hw:1");
  EXPECT_EQ(cfg.IoMode, kIoWave);

  // The match ignores case: "jack (studio)" finds "JACK (studio)". Both its id and its exact
  // display name are stored.
  ASSERT_TRUE(applyDeviceChoice(cfg, kIoAsio, "jack (studio)", b, err));
  EXPECT_EQ(cfg.ASIOGuid, "jack:studio");
  EXPECT_EQ(cfg.ASIODeviceName, "JACK (studio)");
  EXPECT_FALSE(applyDeviceChoice(cfg, kIoAsio, "ASIO4ALL", b, err));
  // On failure err names the requested name and the names that would have matched.
  EXPECT_TRUE(err.contains("ASIO4ALL") && err.contains("JACK (studio)")) << err.toStdString();

  ASSERT_TRUE(applyDeviceChoice(cfg, kIoWas, "USB Microphone", b, err));  // the description works too
  EXPECT_EQ(cfg.wasIn, "alsa_input.usb");
  ASSERT_TRUE(applyDeviceChoice(cfg, kIoWas, "", b, err));  // the default endpoint
  EXPECT_EQ(cfg.wasIn, "alsa_input.pci");
  // The error then lists the known endpoint ids.
  EXPECT_FALSE(applyDeviceChoice(cfg, kIoWas, "nope", b, err));
  EXPECT_TRUE(err.contains("alsa_input.usb"));
}

}  // namespace
}  // namespace audio
