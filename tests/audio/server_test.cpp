// The three capture paths against real audio servers that the test starts itself: each captures the
// servers' 1 kHz sine and must measure its level within 0.1 dB; then the server is killed and the
// path must report the failing device without hanging, and a new start must work again.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryFile>
#include <unistd.h>
#include <chrono>
#include <cmath>
#include <thread>

#include "audio/asio_host.h"
#include "audio/audio_host.h"
#include "audio/audio_io.h"
#include "audio/backends/jack_asio.h"
#include "apps/cli/commands.h"
#include "audio/device_report.h"
#include "audio/system_backends.h"
#include "audio/was_audio.h"
#include "audio/wave_driver.h"
#include "audio_servers.h"
#include "engine/input_ring.h"
#include "engine/message_sink.h"
#include "fake_host.h"

namespace audio {
namespace {

using testing::FakeHost;
using testing::JackServer;
using testing::JackSine;
using testing::PulseServer;

constexpr int kSecond = 48000;

bool waitFor(const std::function<bool()>& cond, int ms = 10000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    if (cond()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return cond();
}

bool posted(engine::RecordingSink& sink, int code, std::int64_t arg) {
  for (const auto& m : sink.snapshot())
    if (m.code == code && m.arg == arg) return true;
  return false;
}

// Captures until 1.5 s have arrived and returns the level of the last second.
double captureLevel(engine::InputRing& ring) {
  const int start = ring.writePos();
  EXPECT_TRUE(waitFor([&] { return engine::InputRing::available(ring.writePos(), start) >= kSecond * 3 / 2; }))
      << "only " << engine::InputRing::available(ring.writePos(), start) << " samples arrived";
  return testing::ringLevelDb(ring.inRing1.data(), engine::InputRing::kSize, ring.writePos(), kSecond);
}

class ServerTest : public ::testing::Test {
 protected:
  void makeIO() {
    backends = createSystemBackends();
    io = std::make_unique<AudioIO>(cfg, host, sink, ring, rec, backends.view());
  }
  void TearDown() override {
    io.reset();  // stops everything before the servers go
  }

  AudioConfig cfg;
  FakeHost host;
  engine::RecordingSink sink;
  engine::InputRing ring;
  engine::RecordingRing rec;
  SystemBackends backends;
  std::unique_ptr<AudioIO> io;
};

TEST_F(ServerTest, AudioSessionOnPulseAudio) {
  PulseServer pulse;
  QString error;
  if (!testing::haveProgram("pulseaudio")) GTEST_SKIP() << "pulseaudio is not installed";
  ASSERT_TRUE(pulse.start(error)) << error.toStdString();
  makeIO();
  QString why;
  ASSERT_TRUE(applyDeviceChoice(cfg, kIoWas, PulseServer::kSineSource, backends.view(), why)) << why.toStdString();
  ASSERT_TRUE(io->IOStart()) << io->failedStep().toStdString();
  EXPECT_TRUE(io->was().GetInInfo().isMono);  // the sine source has one channel
  EXPECT_FALSE(io->was().GetInInfo().isEx);   // shared mode only
  EXPECT_NEAR(captureLevel(ring), testing::kSineLevelDb, 0.1);
  EXPECT_EQ(io->GetInVol(), 0);  // 100 %

  // a volume change on the server arrives as a session event and a new volume
  QProcess::execute("pactl", {"set-source-volume", PulseServer::kSineSource, "50%"});
  EXPECT_TRUE(waitFor([&] { return posted(sink, engine::kCodeSessionEvent, kEventSimpleVolume); }, 5000));
  EXPECT_LT(io->GetInVol(), -100);

  // a new microphone is announced, so that the lists can be read again
  QProcess::execute("pactl", {"load-module", "module-sine-source", "source_name=second_mic", "rate=48000"});
  EXPECT_TRUE(waitFor([&] { return posted(sink, engine::kCodeSessionEvent, kArgEndpointsChanged); }, 5000));
  io->was().Rescan(3, true);
  EXPECT_GE(io->was().GetInId("second_mic"), 0);

  // the noise plays on a sink
  cfg.wasOut = PulseServer::kNullSink;
  EXPECT_TRUE(io->StartPinkNoise());
  EXPECT_TRUE(io->outputRunning());

  // the server dies: the failing-device code, no hang, and a new start works once a server is back
  sink.take();
  pulse.kill();
  EXPECT_TRUE(waitFor([&] { return posted(sink, engine::kCodeAudioFailed, kArgDeviceFailed); }));
  io->IOStop();
  EXPECT_FALSE(io->inputRunning());
  ASSERT_TRUE(pulse.start(error)) << error.toStdString();
  ASSERT_TRUE(io->IOStart());
  EXPECT_NEAR(captureLevel(ring), testing::kSineLevelDb, 0.1);
}

TEST_F(ServerTest, WaveDriverOnAlsaThroughPulseAudio) {
  PulseServer pulse;
  QString error;
  if (!testing::haveProgram("pulseaudio")) GTEST_SKIP() << "pulseaudio is not installed";
  ASSERT_TRUE(pulse.start(error)) << error.toStdString();
  makeIO();
  struct Case {
    const char* device;
    bool highRes;
  };
  for (const Case c : {Case{"pulse", false}, Case{"default", true}}) {
    SCOPED_TRACE(c.device);
    QString why;
    ASSERT_TRUE(applyDeviceChoice(cfg, kIoWave, c.device, backends.view(), why));
    cfg.HighRes = c.highRes;
    ASSERT_TRUE(io->IOStart()) << io->failedStep().toStdString();
    EXPECT_EQ(io->wave().format().bits, c.highRes ? 32 : 16);
    EXPECT_NEAR(captureLevel(ring), testing::kSineLevelDb, 0.1);
  }
  cfg.WaveOutName = "pulse";
  EXPECT_TRUE(io->StartPinkNoise());

  sink.take();
  pulse.kill();
  EXPECT_TRUE(waitFor([&] { return posted(sink, engine::kCodeAudioFailed, kArgDeviceFailed); }));
  EXPECT_FALSE(io->inputRunning());
  EXPECT_FALSE(io->failedStep().isEmpty());
  io->IOStop();
}

TEST_F(ServerTest, LowLatencyDriverOnJack) {
  JackServer jack;
  QString error;
  if (!testing::haveProgram("jackd")) GTEST_SKIP() << "jackd is not installed";
  ASSERT_TRUE(jack.start(error)) << error.toStdString();
  JackSine sine;
  ASSERT_TRUE(sine.start(error)) << error.toStdString();
  makeIO();
  // the driver named "JACK" is the default server; the sine client's port is one of its inputs
  auto chooseSine = [&] {
    QString why;
    ASSERT_TRUE(applyDeviceChoice(cfg, kIoAsio, "JACK", backends.view(), why)) << why.toStdString();
    EXPECT_EQ(cfg.ASIOGuid, "jack:" + jack.name());
    const auto kinds = reportDevices();
    const DeviceEntry* entry = nullptr;
    for (const auto& k : kinds)
      if (k.kind == "asio")
        for (const auto& d : k.devices)
          if (d.name == "JACK") entry = &d;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->sampleRate, 48000);
    EXPECT_EQ(entry->bufferSize, 1024);
    cfg.AsioInputID = static_cast<int>(entry->inputs.indexOf(JackSine::kPort));
    ASSERT_GE(cfg.AsioInputID, 0);
    cfg.ASIOOutputID = 0;
  };
  chooseSine();

  ASSERT_TRUE(io->IOStart());
  EXPECT_EQ(io->ioMode(), kIoAsio);
  EXPECT_EQ(io->asio().asioKanalLabel(), JackSine::kPort);
  // The callback hands every period over without waiting: a second of the sine reads its level.
  EXPECT_NEAR(captureLevel(ring), testing::kSineLevelDb, 0.01);
  EXPECT_TRUE(io->StartPinkNoise());
  EXPECT_TRUE(io->outputRunning());
  EXPECT_NEAR(captureLevel(ring), testing::kSineLevelDb, 0.01);  // still capturing after the restart

  // the server dies: the driver asks for a reset, which finds no rate and reports the failing device
  jack.kill();
  ASSERT_TRUE(waitFor([&] { return !host.resets().empty(); }));
  io->ResetASIODriver(host.resets().front());
  EXPECT_TRUE(posted(sink, engine::kCodeAudioFailed, kArgDeviceFailed));
  io->IOStop();
  EXPECT_FALSE(io->inputRunning());
  sine.stop();

  // a server is back: the driver is chosen again and measures as before
  JackSine sine2;
  ASSERT_TRUE(jack.start(error)) << error.toStdString();
  ASSERT_TRUE(sine2.start(error)) << error.toStdString();
  chooseSine();
  ASSERT_TRUE(io->IOStart());
  EXPECT_EQ(io->ioMode(), kIoAsio);
  EXPECT_NEAR(captureLevel(ring), testing::kSineLevelDb, 0.1);
}

// Runs `devices --json` and returns what it printed.
QJsonObject devicesJson() {
  QTemporaryFile out;
  EXPECT_TRUE(out.open());
  std::fflush(stdout);
  const int saved = dup(1);
  dup2(out.handle(), 1);
  char arg0[] = "devices", arg1[] = "--json";
  char* argv[] = {arg0, arg1};
  const int rc = cli::run(cli::kDevices, 2, argv);
  std::fflush(stdout);
  dup2(saved, 1);
  close(saved);
  EXPECT_EQ(rc, 0);
  out.seek(0);
  return QJsonDocument::fromJson(out.readAll()).object();
}

TEST_F(ServerTest, DevicesListsTheRunningServers) {
  PulseServer pulse;
  JackServer jack;
  QString error;
  if (!testing::haveProgram("pulseaudio") || !testing::haveProgram("jackd"))
    GTEST_SKIP() << "pulseaudio or jackd is not installed";
  ASSERT_TRUE(pulse.start(error)) << error.toStdString();
  ASSERT_TRUE(jack.start(error)) << error.toStdString();
  const QJsonArray drivers = devicesJson()["drivers"].toArray();
  ASSERT_EQ(drivers.size(), 3);
  const QJsonObject jackKind = drivers[1].toObject();
  EXPECT_EQ(jackKind["kind"].toString(), "asio");
  EXPECT_TRUE(jackKind["available"].toBool());
  const QJsonObject jackDev = jackKind["devices"].toArray()[0].toObject();
  EXPECT_EQ(jackDev["name"].toString(), "JACK");
  EXPECT_TRUE(jackDev["default"].toBool());
  EXPECT_EQ(jackDev["sampleRate"].toInt(), 48000);
  EXPECT_TRUE(jackDev["inputs"].toArray().contains(QJsonValue("system:capture_1")));
  EXPECT_EQ(jackDev["formats"].toArray()[0].toString(), "float32");

  const QJsonObject pulseKind = drivers[2].toObject();
  EXPECT_TRUE(pulseKind["available"].toBool());
  bool sine = false;
  for (const auto& d : pulseKind["devices"].toArray()) {
    const QJsonObject o = d.toObject();
    if (o["name"].toString() == PulseServer::kSineSource) {
      sine = true;
      EXPECT_EQ(o["direction"].toString(), "capture");
      EXPECT_TRUE(o["default"].toBool());
      EXPECT_EQ(o["channels"].toInt(), 1);
    }
    EXPECT_FALSE(o["name"].toString().endsWith(".monitor"));  // a sink's monitor is no microphone
  }
  EXPECT_TRUE(sine);

  const QJsonObject waveKind = drivers[0].toObject();
  bool pulsePcm = false;
  for (const auto& d : waveKind["devices"].toArray())
    pulsePcm |= d.toObject()["name"].toString() == "pulse" && d.toObject()["direction"].toString() == "capture" &&
                !d.toObject().contains("error");
  EXPECT_TRUE(pulsePcm);
}

TEST_F(ServerTest, DevicesWithoutServersAreUnavailableWithAReason) {
  PulseServer pulse;  // private runtime folder, nothing started
  JackServer jack;
  const auto kinds = reportDevices();
  ASSERT_EQ(kinds.size(), 3u);
  // other tests may run JACK servers of their own at the same time: only ours must be missing
  EXPECT_EQ(kinds[1].kind, "asio");
  for (const auto& d : kinds[1].devices) EXPECT_NE(d.name, "JACK");
  if (!kinds[1].available) {
    EXPECT_FALSE(kinds[1].reason.isEmpty());
  }
  EXPECT_EQ(kinds[2].kind, "was");
  EXPECT_FALSE(kinds[2].available);
  EXPECT_FALSE(kinds[2].reason.isEmpty());
  const QJsonArray drivers = devicesJson()["drivers"].toArray();
  ASSERT_EQ(drivers.size(), 3);
  EXPECT_FALSE(drivers[2].toObject()["available"].toBool());
  EXPECT_FALSE(drivers[2].toObject()["reason"].toString().isEmpty());

  // choosing a device then names what is missing
  makeIO();
  QString why;
  EXPECT_FALSE(applyDeviceChoice(cfg, kIoAsio, "JACK", backends.view(), why));
  EXPECT_TRUE(why.contains("JACK"));
  cfg.IoMode = kIoWas;
  EXPECT_FALSE(io->IOStart());  // no server: the session path reports and stays off
  EXPECT_FALSE(io->inputRunning());

  // the wave driver on the PulseAudio PCM names the device, the step and the reason
  ASSERT_TRUE(applyDeviceChoice(cfg, kIoWave, "pulse", backends.view(), why));
  EXPECT_FALSE(io->IOStart());
  EXPECT_TRUE(host.informed("pulse: Open Wave In (")) << host.infos().back().text.toStdString();
  EXPECT_FALSE(host.informed("pulse: Open Wave In (2)"));  // the platform's words, not a number
}

}  // namespace
}  // namespace audio
