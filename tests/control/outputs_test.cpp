// The outputs to the venue without a window: off until the settings switch them on, the web display
// served on loopback with what its owner publishes, and gone once the owner stops; the headless
// measurement feeding the four displays through the same owner.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <cmath>

#include "apps/cli/cli_questions.h"
#include "control/artnet_link.h"
#include "control/headless.h"
#include "control/outputs.h"
#include "control/setting_keys.h"
#include "control/settings.h"
#include "control/station.h"
#include "net/ip_handling.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace {

using namespace control;

QString Post(int port, const QString& command) {
  QProcess curl;
  curl.start("curl", {"-s", "-m", "5", "-X", "POST", QString("http://127.0.0.1:%1/%2").arg(port).arg(command)});
  curl.waitForFinished(10000);
  return QString::fromUtf8(curl.readAllStandardOutput());
}

// The mask that enables only this machine's loopback address.
int LoopbackMask() {
  const net::TIpHandling ips(0);
  for (int i = 0; i < ips.GetNumIps() && i < 32; ++i)
    if (ips.GetIp(i) == "127.0.0.1") return 1 << i;
  return 0;
}

// A port nobody listens on right now.
int FreePort() {
  QTcpServer probe;
  if (!probe.listen(QHostAddress("127.0.0.1"), 0)) return 0;
  return probe.serverPort();
}

// The state number the page reads: the tenth field of the status line.
int StateOf(const QString& status) {
  const QStringList f = status.split(';');
  return f.size() > 9 ? f[9].toInt() : -1;
}

TEST(Outputs, OffUntilSwitchedOnThenServedOnLoopbackUntilStopped) {
  texts::SetCurrentLangId(texts::kEnglish);
  const int mask = LoopbackMask();
  if (!mask) GTEST_SKIP() << "no loopback address in the address list";
  QTemporaryDir dir;
  Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  const Folders folders = Folders::under(dir.path());
  engine::ManualClock clock(1'700'000'000'000, 0);
  MessageQueue queue;
  cli::CommandQuestions questions;
  MeasurementStation station(
      MeasurementStation::Config::ticked(clock, settings, folders, questions, queue).withoutPowerServices());
  Outputs outputs(station, settings);

  // Nothing runs with the settings as they come.
  QString why;
  EXPECT_FALSE(outputs.restartArtNet(why));
  EXPECT_TRUE(why.isEmpty()) << why.toStdString();
  ASSERT_NE(outputs.artNet(), nullptr);
  EXPECT_FALSE(outputs.artNet()->output().isActive());
  EXPECT_EQ(outputs.restartWeb({}).kind, Outputs::WebStart::Off);
  EXPECT_EQ(outputs.webServer(), nullptr);

  const int port = FreePort();
  ASSERT_GT(port, 0);
  settings.set(key::UseIps, mask);
  settings.set(key::IpPort, port);
  net::WebLink link;
  link.statusMessung = [] { return 2; };
  link.infoCounter = [] { return 7; };
  const Outputs::WebStart started = outputs.restartWeb(link);
  ASSERT_EQ(started.kind, Outputs::WebStart::Running) << started.failure.toStdString();
  EXPECT_EQ(started.where, QString("http://127.0.0.1:%1").arg(port));
  ASSERT_NE(outputs.webServer(), nullptr);
  EXPECT_TRUE(outputs.webServer()->running());

  // What the owner publishes is what browsers read; the link answers the rest.
  outputs.publishDisplay(1, "97.4; dB(A)", "LAeq", 2);
  EXPECT_EQ(Post(port, "GETWERT1"), "97.4; dB(A)");
  EXPECT_EQ(Post(port, "GETLABEL1"), "LAeq");
  EXPECT_EQ(StateOf(Post(port, "GETSTATUS")), 2);

  // A second owner finds the port taken: it says so and leaves nothing running; the first one serves on.
  Outputs second(station, settings);
  const Outputs::WebStart refused = second.restartWeb({});
  EXPECT_EQ(refused.kind, Outputs::WebStart::Failed);
  EXPECT_TRUE(refused.failure.contains(QString::number(port))) << refused.failure.toStdString();
  EXPECT_EQ(second.webServer(), nullptr);
  EXPECT_EQ(Post(port, "GETLABEL1"), "LAeq");

  // Restarted with no address enabled the server goes; stopped, nothing answers any more.
  settings.set(key::UseIps, 0);
  EXPECT_EQ(outputs.restartWeb(link).kind, Outputs::WebStart::Off);
  EXPECT_EQ(outputs.webServer(), nullptr);
  EXPECT_TRUE(Post(port, "GETSTATUS").isEmpty());
  settings.set(key::UseIps, mask);
  ASSERT_EQ(outputs.restartWeb(link).kind, Outputs::WebStart::Running);
  outputs.stop();
  EXPECT_EQ(outputs.webServer(), nullptr);
  EXPECT_EQ(outputs.artNet(), nullptr);
  EXPECT_TRUE(Post(port, "GETSTATUS").isEmpty());
}

TEST(Outputs, AHeadlessMeasurementFeedsTheWebDisplay) {
  texts::SetCurrentLangId(texts::kEnglish);
  const int mask = LoopbackMask();
  if (!mask) GTEST_SKIP() << "no loopback address in the address list";
  QTemporaryDir dir;
  Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  const Folders folders = Folders::under(dir.path());
  const int port = FreePort();
  ASSERT_GT(port, 0);
  settings.set(key::UseIps, mask);
  settings.set(key::IpPort, port);

  // A 1 kHz tone at half full scale: its peak reads 20 log10(0.5) dB below the calibration value.
  std::int64_t fed = 0;
  HeadlessOptions o;
  o.generator = [&fed](double* out, std::int64_t n) {
    const std::int64_t total = 30 * 48'000;
    const std::int64_t k = std::min(n, total - fed);
    for (std::int64_t i = 0; i < k; ++i, ++fed) out[i] = 0.5 * std::sin(2 * M_PI * 1000.0 * double(fed) / 48'000.0);
    return k;
  };
  o.fast = true;
  o.interval = 10;
  o.cal = 120.0;
  o.korr = std::array<double, 3>{0, 0, 0};
  o.out = dir.filePath("m.rvm");
  o.instanceFolder = dir.filePath("run");
  // Browsers look in while the measurement runs, after its first stored value.
  QString peakValue, peakLabel;
  int state = -1;
  o.onValue = [&](int values) {
    if (values != 1) return;
    peakValue = Post(port, "GETWERT3");
    peakLabel = Post(port, "GETLABEL3");
    state = StateOf(Post(port, "GETSTATUS"));
  };
  QStringList out, err;
  cli::CommandQuestions questions({.tell = [&err](const QString& l) { err << l; }});
  const int exit = runHeadlessMeasurement(o, settings, folders, questions, [&out](const QString& l) { out << l; },
                                          [&err](const QString& l) { err << l; });
  ASSERT_EQ(exit, kExitOk) << err.join("\n").toStdString();

  EXPECT_TRUE(out.contains(QString("web http://127.0.0.1:%1").arg(port))) << out.join("\n").toStdString();
  EXPECT_TRUE(out.filter("artnet").isEmpty()) << "the Art-Net output stays off unless switched on";
  EXPECT_EQ(state, 2);
  EXPECT_TRUE(peakLabel.contains(texts::MainText(texts::id::kCurrent))) << peakLabel.toStdString();
  bool number = false;
  const double peakDb = peakValue.section(';', 0, 0).toDouble(&number);
  ASSERT_TRUE(number) << peakValue.toStdString();
  EXPECT_NEAR(peakDb, 120.0 + 20 * std::log10(0.5), 0.3);
  // The measurement over, the server is gone.
  EXPECT_TRUE(Post(port, "GETSTATUS").isEmpty());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
