// The web display in the desktop program: the window publishes what its four displays show and
// serves it on loopback; the options page for the server keeps what the user chose.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QElapsedTimer>
#include <cmath>
#include <vector>

#include "calibration/calibration_wizard.h"
#include "control/setting_keys.h"
#include "control/settings.h"
#include "engine/sound_file.h"
#include "net/ip_handling.h"
#include "net/web_key_data.h"
#include "texts/text_ids.h"
#include "texts/texts.h"
#include "ui/calibration/calibration_window.h"
#include "ui/main/main_window.h"
#include "ui/settings/options_web_page.h"
#include "ui/kit/tmessage.h"

namespace {

int argc_ = 1;
char arg0_[] = "ui_web_tests";
char* argv_[] = {arg0_, nullptr};
namespace key = control::key;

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

TEST(WebWindow, PublishesItsDisplaysAndReportsAServerThatWillNotStart) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  texts::SetCurrentLangId(texts::kEnglish);
  const int mask = LoopbackMask();
  if (!mask) GTEST_SKIP() << "no loopback address in the address list";
  QTemporaryDir dir;
  control::Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  settings.set(key::UseIps, mask);
  settings.set(key::IpPort, 18482);
  const control::Folders folders = control::Folders::under(dir.path());
  ui::TRVProMaster window(settings, folders, {});
  window.resize(1200, 800);
  window.show();
  window.restartWebServer();
  ASSERT_NE(window.webServer(), nullptr);
  QTest::qWait(600);  // a few display refreshes
  const auto shown = window.webDisplay().snapshot();
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(shown.aFeldLabel[i].empty()) << i;
    EXPECT_NE(shown.aFeldWert[i].find(';'), std::string::npos) << i;
  }
  EXPECT_EQ(Post(18482, "GETLABEL0").toStdString(), window.webDisplay().snapshot().aFeldLabel[0]);
  const QString status = Post(18482, "GETSTATUS");
  EXPECT_TRUE(status.section(';', 9, 9) == "0") << status.toStdString();  // idle

  // Another program holds the port: the message names it, and the addresses are switched off.
  QTcpServer squatter;
  ASSERT_TRUE(squatter.listen(QHostAddress("127.0.0.1"), 18483));
  settings.set(key::IpPort, 18483);
  bool reported = false;
  QTimer answerer;
  QObject::connect(&answerer, &QTimer::timeout, [&] {
    if (auto* m = qobject_cast<ui::TTMessage*>(QApplication::activeModalWidget())) {
      reported = true;
      m->grab().save(QDir::current().filePath("ui_web_start_failed.png"));
      m->close();
    }
  });
  answerer.start(50);
  window.restartWebServer();
  answerer.stop();
  EXPECT_TRUE(reported);
  EXPECT_EQ(window.webServer(), nullptr);
  EXPECT_EQ(settings.get(key::UseIps), 0);
  EXPECT_TRUE(Post(18482, "GETSTATUS").isEmpty());  // the old server is gone too
}

// The state number the page reads: the tenth field of the status line (after the length and the
// eight change counters).
int StateOf(const QString& status) {
  const QStringList f = status.split(';');
  return f.size() > 9 ? f[9].toInt() : -1;
}

TEST(WebWindow, RemoteCommandsReachTheCalibrationWindowOnlyWhileTheUserAllowsThem) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  texts::SetCurrentLangId(texts::kEnglish);
  const int mask = LoopbackMask();
  if (!mask) GTEST_SKIP() << "no loopback address in the address list";
  QTemporaryDir dir;
  // A replayed 1 kHz tone as the input, so that the calibration window can open.
  std::vector<double> tone(30 * 48'000);
  for (std::size_t i = 0; i < tone.size(); ++i) tone[i] = 0.1 * std::sin(2 * M_PI * 1000.0 * double(i) / 48'000.0);
  std::string error;
  ASSERT_TRUE(engine::writeWav48k(QFile::encodeName(dir.filePath("tone.wav")).toStdString(), tone, 1, error));
  control::Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  settings.set(key::UseIps, mask);
  settings.set(key::IpPort, 18484);
  settings.set(key::Grundeinstellung, true);
  const control::Folders folders = control::Folders::under(dir.path());
  ui::TRVProMaster::Options options;
  options.inputFile = dir.filePath("tone.wav");
  ui::TRVProMaster window(settings, folders, options);
  window.show();
  window.restartWebServer();
  ASSERT_NE(window.webServer(), nullptr);
  const int whileClosed = StateOf(Post(18484, "GETSTATUS"));

  int whileOpen = -1, whileRemote = -1;
  bool stayedAfterRefusedCancel = false;
  int remoteFields = 0;
  QTimer::singleShot(600, [&] {
    whileOpen = StateOf(Post(18484, "GETSTATUS"));
    Post(18484, "KALCANCEL");  // remote control not allowed: the window stays
    QTimer::singleShot(500, [&] {
      ui::TKalibrierung* w = window.calibrationWindow();
      stayedAfterRefusedCancel = w != nullptr;
      if (!w) return;
      w->model().setIpEnabled(true);
      QTimer::singleShot(600, [&] {  // published with the next refresh of the displays
        const QString status = Post(18484, "GETSTATUS");
        whileRemote = StateOf(status);
        remoteFields = int(status.split(';').size());
        Post(18484, "KALCANCEL");
      });
    });
  });
  // Should the web never reach the window, the test ends it itself (and fails below).
  QTimer::singleShot(15000, [&] {
    if (ui::TKalibrierung* w = window.calibrationWindow()) w->reject();
  });
  QElapsedTimer clock;
  clock.start();
  window.openCalibration();
  EXPECT_LT(clock.elapsed(), 12000) << "the window was not closed from the web";
  EXPECT_EQ(whileClosed, 0);
  EXPECT_EQ(whileOpen, 6);
  EXPECT_TRUE(stayedAfterRefusedCancel);
  EXPECT_EQ(whileRemote, 3);
  // Under remote control the status line carries the calibration's own fields behind the common ones:
  // length, 8 counters, state, 8 colours, 8 caption counters, blocks, information counter; then the
  // calibration state, crest factor, maximum, seconds left and microphone.
  EXPECT_EQ(remoteFields, 1 + 8 + 1 + 8 + 8 + 1 + 1 + 5);
  EXPECT_EQ(window.calibrationWindow(), nullptr);
  EXPECT_EQ(StateOf(Post(18484, "GETSTATUS")), 0);
}

TEST(WebOptionsPage, KeepsWhatTheUserChose) {
  if (!QApplication::instance()) new QApplication(argc_, argv_);
  QTemporaryDir dir;
  control::Settings settings(std::make_unique<QSettings>(dir.filePath("s.ini"), QSettings::IniFormat));
  settings.set(key::UseIps, 2);
  settings.set(key::IpPort, 8080);
  const QString pfx = dir.filePath("server.pfx");
  QFile f(pfx);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("x");
  f.close();
  auto source = [] {
    return std::vector<net::AdapterAddress>{{"127.0.0.1", "lo", "Loopback", 24, 0, 1},
                                            {"192.168.10.5", "eth0", "Ethernet", 6, 1000, 1},
                                            {"10.0.0.7", "wlan0", "Wireless", 71, 300, 1}};
  };
  for (int lang : {texts::kGerman, texts::kEnglish}) {
    texts::SetCurrentLangId(lang);
    ui::TOptionsWebPage page(nullptr, source);
    page.load(settings);
    page.resize(520, 420);
    page.show();
    EXPECT_EQ(page.addressList()->count(), 3);
    EXPECT_EQ(page.addressList()->item(1)->checkState(), Qt::Checked);
    EXPECT_FALSE(page.sslBox()->isEnabled());  // no certificate chosen yet
    EXPECT_TRUE(page.grab().save(QDir::current().filePath(
        QString("ui_options_web_%1.png").arg(lang == texts::kGerman ? "de" : "en"))));
  }
  ui::TOptionsWebPage page(nullptr, source);
  page.load(settings);
  struct Case {
    QString port;
    bool ok;
  };
  for (const Case& c : {Case{"80 (HTML)", true}, Case{"443", true}, Case{"0", false}, Case{"70000", false},
                        Case{"http", false}}) {
    page.portBox()->setEditText(c.port);
    EXPECT_EQ(page.validate().isEmpty(), c.ok) << c.port.toStdString();
  }
  page.portBox()->setEditText("443");
  page.setCertificateFile(pfx);
  ASSERT_TRUE(page.sslBox()->isEnabled());
  page.sslBox()->setChecked(true);
  page.passwordEdit()->setText("abc");
  EXPECT_FALSE(page.validate().isEmpty());  // too short to be kept
  page.passwordEdit()->setText("Mikrofon1");
  page.addressList()->item(0)->setCheckState(Qt::Checked);
  page.addressList()->item(1)->setCheckState(Qt::Unchecked);
  page.addressList()->item(2)->setCheckState(Qt::Checked);
  ASSERT_TRUE(page.validate().isEmpty());
  page.store(settings);
  EXPECT_EQ(settings.get(key::IpPort), 443);
  EXPECT_EQ(settings.get(key::UseIps), 5);
  EXPECT_TRUE(settings.get(key::UseSSL));
  EXPECT_EQ(settings.get(key::Certfile), pfx);
  EXPECT_FALSE(settings.get(key::KeyData).contains("Mikrofon1"));
  EXPECT_EQ(net::DecryptKeyData(settings.get(key::KeyData), settings.get(key::KeyDataPhrase)), "Mikrofon1");

  // Opened again: the password field stays empty and keeps the stored one.
  ui::TOptionsWebPage again(nullptr, source);
  again.load(settings);
  EXPECT_TRUE(again.passwordEdit()->text().isEmpty());
  EXPECT_TRUE(again.validate().isEmpty());
  again.store(settings);
  EXPECT_EQ(net::DecryptKeyData(settings.get(key::KeyData), settings.get(key::KeyDataPhrase)), "Mikrofon1");
  // The certificate gone: TLS cannot stay on.
  QFile::remove(pfx);
  ui::TOptionsWebPage gone(nullptr, source);
  gone.load(settings);
  EXPECT_FALSE(gone.sslBox()->isChecked());
  gone.store(settings);
  EXPECT_FALSE(settings.get(key::UseSSL));
}

}  // namespace
