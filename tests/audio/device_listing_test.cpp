// The list of drivers and devices as `auralon-cli devices` shows it: what each line carries, and that
// the JSON leaves out what is unknown instead of writing zeros.

#include <gtest/gtest.h>

#include <QJsonArray>

#include "audio/device_listing.h"

namespace audio {
namespace {

// Two kinds cover each sort of detail. The wave kind has a fully described default capture device
// and a playback device that failed to open. The JACK kind has a reason but is not marked
// available, and its one device carries a buffer size and port lists, but no channels, formats or
// rate.
std::vector<DriverKindReport> twoKinds() {
  DriverKindReport wave;
  wave.ioMode = kIoWave;
  wave.kind = "wave";
  wave.backend = "ALSA";
  wave.available = true;
  DeviceEntry mic;
  mic.name = "hw:1,0";
  mic.description = "USB microphone";
  mic.isDefault = true;
  mic.channels = 2;
  mic.formats = {"S16_LE", "S32_LE"};
  mic.sampleRate = 48000;
  DeviceEntry speaker;
  speaker.name = "default";
  speaker.description = "default";
  // capture set to false makes this a playback device: "out" in the text, "playback" in the JSON.
  speaker.capture = false;
  speaker.error = "busy";
  wave.devices = {mic, speaker};

  DriverKindReport jack;
  jack.ioMode = kIoAsio;
  jack.kind = "asio";
  jack.backend = "JACK";
  jack.reason = "no JACK server runs";
  DeviceEntry server;
  server.name = "JACK";
  server.bufferSize = 256;
  server.inputs = {"system:capture_1", "system:capture_2"};
  server.outputs = {"system:playback_1"};
  jack.devices = {server};
  return {wave, jack};
}

// Each kind gives a heading with kind, I/O mode number, backend and state. Each device follows,
// indented, with in/out, [default], description, channels, formats joined by "/" and rate. An open
// error replaces the details, and JACK port lists go on lines of their own.
TEST(DeviceListing, TextNamesWhatIsKnownOfEachDevice) {
  EXPECT_EQ(devicesText(twoKinds()),
            QStringList({"wave (I/O mode 0, ALSA): available",
                         "  in  hw:1,0 [default] - USB microphone, 2 ch, S16_LE/S32_LE, 48000 Hz",
                         "  out default (cannot open: busy)",
                         "asio (I/O mode 1, JACK): unavailable: no JACK server runs",
                         "  in  JACK, 256 frames",
                         "      inputs: system:capture_1, system:capture_2",
                         "      outputs: system:playback_1"}));
}

// A field with no known value is missing from the object, not written as zero or empty: the mic
// has no bufferSize or inputs, the speaker no channels, and the available wave kind no reason.
TEST(DeviceListing, JsonLeavesOutWhatIsUnknown) {
  const QJsonArray drivers = devicesJson(twoKinds())["drivers"].toArray();
  ASSERT_EQ(drivers.size(), 2);
  const QJsonObject wave = drivers[0].toObject();
  EXPECT_FALSE(wave.contains("reason"));
  const QJsonObject mic = wave["devices"].toArray()[0].toObject();
  EXPECT_EQ(mic["channels"].toInt(), 2);
  EXPECT_EQ(mic["direction"].toString(), "capture");
  EXPECT_FALSE(mic.contains("bufferSize"));
  EXPECT_FALSE(mic.contains("inputs"));
  const QJsonObject speaker = wave["devices"].toArray()[1].toObject();
  EXPECT_EQ(speaker["direction"].toString(), "playback");
  EXPECT_EQ(speaker["error"].toString(), "busy");
  EXPECT_FALSE(speaker.contains("channels"));
  const QJsonObject jack = drivers[1].toObject();
  EXPECT_FALSE(jack["available"].toBool());
  EXPECT_EQ(jack["reason"].toString(), "no JACK server runs");
  EXPECT_EQ(jack["devices"].toArray()[0].toObject()["outputs"].toArray().size(), 1);
}

}  // namespace
}  // namespace audio
