// The Art-Net output on a real network: two network namespaces joined by a veth pair, made and
// removed by the test. This program's side is 10.77.0.1, the peer's 10.77.0.2; nothing leaves them.
// The peer is a real Art-Net node (the Open Lighting Architecture daemon) or a plain capture.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <unistd.h>

#include "control/dmx_settings.h"
#include "control/settings.h"
#include "tests/support/isolated_home.h"

namespace {

const QString kOurIp = QStringLiteral("10.77.0.1");
const QString kPeerIp = QStringLiteral("10.77.0.2");
constexpr int kUniverse = 5;

int sh(const QString& cmd) { return std::system((cmd + QStringLiteral(" >/dev/null 2>&1")).toLocal8Bit().constData()); }

bool have(const char* program) { return sh(QStringLiteral("command -v ") + QLatin1String(program)) == 0; }

// Two namespaces and the cable between them; removed again when the test ends.
class NetPair {
 public:
  NetPair() {
    const QString tag = QString::number(getpid());
    ours = QStringLiteral("aur-own-") + tag;
    peer = QStringLiteral("aur-peer-") + tag;
    ok = sh("ip netns add " + ours) == 0 && sh("ip netns add " + peer) == 0 &&
         sh("ip -n " + ours + " link add vown type veth peer name vpeer netns " + peer) == 0 &&
         // "brd +" gives each side its network's broadcast address, as a DHCP lease would.
         sh("ip -n " + ours + " addr add " + kOurIp + "/24 brd + dev vown") == 0 &&
         sh("ip -n " + peer + " addr add " + kPeerIp + "/24 brd + dev vpeer") == 0 &&
         sh("ip -n " + ours + " link set vown up") == 0 && sh("ip -n " + ours + " link set lo up") == 0 &&
         sh("ip -n " + peer + " link set vpeer up") == 0 && sh("ip -n " + peer + " link set lo up") == 0;
  }
  ~NetPair() {
    sh("ip netns del " + ours);
    sh("ip netns del " + peer);
  }
  QStringList in(const QString& ns, const QStringList& command) const {
    return QStringList{"netns", "exec", ns} + command;
  }
  QString ours, peer;
  bool ok = false;
};

// A process started in a namespace, stopped by its own id when the test ends.
struct Started {
  std::unique_ptr<QProcess> p = std::make_unique<QProcess>();
  ~Started() {
    if (p->state() != QProcess::NotRunning) {
      p->terminate();
      if (!p->waitForFinished(3000)) p->kill();
      p->waitForFinished(3000);
    }
  }
};

// The test's own folder that the peer's daemon (which refuses to run as root) may use.
void openFolder(const QTemporaryDir& dir) {
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther |
                                        QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup);
}

class ArtNetPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0 || !have("ip")) GTEST_SKIP() << "network namespaces need root and iproute2";
    net_ = std::make_unique<NetPair>();
    if (!net_->ok) GTEST_SKIP() << "network namespaces cannot be made here";
    ASSERT_TRUE(home_.isValid());
    env_ = test_support::IsolatedEnvironment(home_);
  }

  // The program's settings in the isolated home: output on, the peer as node, one channel per scene.
  void writeSettings(bool use, std::uint32_t show = net::kShowAll, const QString& node = kPeerIp) {
    const QString dir = home_.filePath("config/Velt Soft");
    QDir().mkpath(dir);
    control::Settings s(std::make_unique<QSettings>(dir + "/Auralon2026.conf", QSettings::IniFormat));
    net::DmxSettings d;
    d.use = use;
    d.ip = node;
    d.universe = kUniverse;
    d.show = show;
    const int marks[4] = {10, 20, 30, 40};  // normal, warning, over, no measurement
    for (int i = 0; i < 4; ++i) {
      d.scenes[size_t(i)][0] = std::uint8_t(marks[i]);
      d.scenes[size_t(i)][511] = std::uint8_t(marks[i] + 1);
    }
    control::SaveDmxSettings(s, d);
    ASSERT_TRUE(s.sync());
  }

  // auralon-cli in our namespace; answers the exit status, stdout into `out`.
  int cli(const QStringList& args, QString* out = nullptr, int timeoutMs = 60000) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.start("ip", net_->in(net_->ours, QStringList{QStringLiteral(AURALON_BIN_DIR "/auralon-cli")} + args));
    EXPECT_TRUE(p.waitForFinished(timeoutMs));
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
    lastErr_ = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
  }

  // olad with only its Art-Net plugin, on the peer's address; its input port 0 listens to our
  // universe, its output port 1 makes it poll.
  void startOla() {
    if (!have("olad") || !have("setpriv")) GTEST_SKIP() << "the ola package is not installed";
    ASSERT_TRUE(olaDir_.isValid());
    openFolder(olaDir_);
    const char* others[] = {"dummy",  "e131",    "espnet",  "ftdidmx", "gpio",   "karate",    "kinet",   "milinst",
                            "opendmx", "openpixelcontrol", "osc", "pathport", "renard", "sandnet", "shownet",
                            "spi",    "stageprofi", "uartdmx", "usbdmx", "usbserial", "dmx4linux", "nanoleaf"};
    for (const char* p : others) writeFile(olaDir_.filePath(QStringLiteral("ola-%1.conf").arg(p)), "enabled = false\n");
    writeFile(olaDir_.filePath("ola-artnet.conf"),
              "enabled = true\nip = " + kPeerIp.toLatin1() +
                  "\nlong_name = Test rig node\nshort_name = TestNode\nnet = 0\nsubnet = 0\n"
                  "use_limited_broadcast = false\nalways_broadcast = false\n");
    ola_.p->setProcessChannelMode(QProcess::MergedChannels);
    ola_.p->start("ip", net_->in(net_->peer, {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "olad",
                                              "-c", olaDir_.path(), "-l", "2", "--no-http",
                                              "--no-register-with-dns-sd"}));
    ASSERT_TRUE(ola_.p->waitForStarted());
    QElapsedTimer t;
    t.start();
    while (peerRun({"ola_dev_info"}).indexOf("ArtNet") < 0) {
      ASSERT_LT(t.elapsed(), 15000) << "olad did not come up: " << ola_.p->readAll().toStdString();
      QThread::msleep(200);
    }
    peerRun({"ola_patch", "-d", "1", "-p", "0", "-i", "-u", QString::number(kUniverse)});
    peerRun({"ola_patch", "-d", "1", "-p", "1", "-u", "6"});
  }

  QString peerRun(const QStringList& command) {
    QProcess p;
    p.start("ip", net_->in(net_->peer, command));
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput());
  }

  static void writeFile(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }

  // A capture in the peer's namespace of everything that arrives on the cable, as a pcap file.
  void startCapture(const QString& file) {
    if (!have("tshark")) GTEST_SKIP() << "tshark is not installed";
    capture_.p->setProcessChannelMode(QProcess::MergedChannels);
    capture_.p->start("ip", net_->in(net_->peer, {"tshark", "-i", "vpeer", "-f", "udp port 6454", "-w", file}));
    ASSERT_TRUE(capture_.p->waitForStarted());
    // tshark says when it listens.
    QElapsedTimer t;
    t.start();
    QByteArray said;
    while (!said.contains("Capturing on")) {
      capture_.p->waitForReadyRead(200);
      said += capture_.p->readAll();
      ASSERT_LT(t.elapsed(), 20000) << said.toStdString();
    }
    QThread::msleep(300);
  }
  void stopCapture() {
    QThread::msleep(500);
    capture_.p->terminate();
    capture_.p->waitForFinished(5000);
  }

  // The capture decoded: one line per packet with the fields asked.
  static QStringList decode(const QString& file, const QStringList& fields, const QString& filter = "artnet") {
    QStringList args{"-r", file, "-Y", filter, "-T", "fields", "-E", "separator=|"};
    for (const QString& f : fields) args << "-e" << f;
    QProcess p;
    p.start("tshark", args);
    p.waitForFinished(20000);
    // A filter tshark does not understand would read as "nothing found".
    EXPECT_EQ(p.exitCode(), 0) << filter.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  }

  QTemporaryDir home_;
  QTemporaryDir olaDir_{QDir::tempPath() + "/aur-ola-XXXXXX"};
  QTemporaryDir work_;
  QProcessEnvironment env_;
  std::unique_ptr<NetPair> net_;
  Started ola_, capture_;
  QString lastErr_;
};

TEST_F(ArtNetPeer, NodesCommandListsTheOlaNodeWithItsPortAddress) {
  startOla();
  QString out;
  ASSERT_EQ(cli({"artnet", "nodes", "--json", "--seconds", "2"}, &out), 0) << lastErr_.toStdString();
  const QJsonArray nodes = QJsonDocument::fromJson(out.toUtf8()).array();
  bool found = false;
  for (const QJsonValue& v : nodes) {
    const QJsonObject n = v.toObject();
    EXPECT_EQ(n["ip"].toString(), kPeerIp);
    EXPECT_EQ(n["name"].toString(), "Test rig node");
    if (n["portAddress"].toInt() == kUniverse) found = true;
  }
  EXPECT_TRUE(found) << out.toStdString();
  QString text;
  ASSERT_EQ(cli({"artnet", "nodes", "--seconds", "2"}, &text), 0);
  EXPECT_TRUE(text.contains("Test rig node\t10.77.0.2\t5")) << text.toStdString();
}

// Writes a 1 kHz tone file: `levels` are amplitudes relative to full scale, two seconds each.
QString toneFile(const QTemporaryDir& dir, std::initializer_list<double> levels) {
  QStringList parts;
  int i = 0;
  for (double a : levels) {
    const QString part = dir.filePath(QStringLiteral("part%1.wav").arg(i++));
    sh(QStringLiteral("sox -n -r 48000 -c 1 -b 24 %1 synth 2 sine 1000 vol %2").arg(part).arg(a));
    parts << part;
  }
  const QString out = dir.filePath("tone.wav");
  sh(QStringLiteral("sox ") + parts.join(' ') + ' ' + out);
  return out;
}

// Full scale reads 140 dB; the peak warning of DIN 15905-5 is 130 dB(C), its limit 135 dB(C).
const QStringList kMeasureArgs = {"measure", "--cal", "140", "--korr", "0,0,0"};

TEST_F(ArtNetPeer, OlaReceivesTheSceneOfTheStateAndDarkAtTheStop) {
  startOla();
  writeSettings(true, net::kShowPeak);
  // quiet (100 dB), above the warning (132 dB), above the limit (137 dB)
  const QString tone = toneFile(work_, {0.01, 0.398, 0.708});
  const QString show = work_.filePath("show.txt");
  Started recorder;
  recorder.p->start("ip", net_->in(net_->peer, {"ola_recorder", "-r", show, "-u", QString::number(kUniverse),
                                                "--duration", "14"}));
  ASSERT_TRUE(recorder.p->waitForStarted());
  QThread::msleep(500);
  QString out;
  ASSERT_EQ(cli(kMeasureArgs + QStringList{"--input", tone, "--out", work_.filePath("m.rvm")}, &out), 0)
      << lastErr_.toStdString();
  EXPECT_TRUE(out.contains("artnet Art-Net: 10.77.0.2")) << out.toStdString();
  recorder.p->terminate();
  recorder.p->waitForFinished(5000);
  // Each line of the show file: universe, space, the channel values separated by commas.
  QFile f(show);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << show.toStdString();
  QList<int> firsts;
  QList<int> lasts;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const QList<QByteArray> parts = line.trimmed().split(' ');
    if (parts.size() != 2 || parts[0].toInt() != kUniverse) continue;
    const QList<QByteArray> values = parts[1].split(',');
    ASSERT_EQ(values.size(), 512) << line.toStdString();
    if (firsts.isEmpty() || firsts.last() != values[0].toInt()) {
      firsts << values[0].toInt();
      lasts << values[511].toInt();
    }
  }
  const QList<int> expected{10, 20, 30, 0};
  EXPECT_EQ(firsts, expected) << out.toStdString();
  EXPECT_EQ(lasts, (QList<int>{11, 21, 31, 0}));
}

TEST_F(ArtNetPeer, EveryPacketDecodesCleanlyAndPollsAreAnswered) {
  writeSettings(true);
  const QString pcap = work_.filePath("c.pcap");
  startCapture(pcap);
  // A console on the peer polls until it has our node reply.
  // Six seconds of measurement leave the console time to meet our open socket on a busy machine.
  const QString tone = toneFile(work_, {0.01, 0.01, 0.01});
  QProcess console;
  console.start("ip", net_->in(net_->peer, {"python3", "-c",
                                            "import socket,time\n"
                                            "s=socket.socket(socket.AF_INET,socket.SOCK_DGRAM)\n"
                                            "s.bind(('10.77.0.2',6454))\n"
                                            "s.settimeout(0.5)\n"
                                            "end=time.time()+30\n"
                                            "while time.time()<end:\n"
                                            "  s.sendto(b'Art-Net\\x00\\x00\\x20\\x00\\x0e\\x02\\x00',('10.77.0.1',6454))\n"
                                            "  try:\n"
                                            "    while True:\n"
                                            "      d=s.recvfrom(1000)[0]\n"
                                            "      if d[8:10]==b'\\x00\\x21': print(len(d)); end=0; break\n"
                                            // before our socket is open, the poll comes back refused
                                            "  except OSError: time.sleep(0.2)\n"}));
  QString out;
  ASSERT_EQ(cli(kMeasureArgs + QStringList{"--input", tone, "--out", work_.filePath("m.rvm")}, &out), 0)
      << lastErr_.toStdString();
  console.waitForFinished(20000);
  EXPECT_EQ(QString::fromUtf8(console.readAllStandardOutput()).trimmed(), "239");
  stopCapture();
  const QStringList all = decode(pcap, {"ip.src", "artnet.header.opcode"}, "udp.port == 6454");
  const QStringList malformed = decode(pcap, {"frame.number"}, "_ws.malformed || _ws.expert.severity >= warning");
  EXPECT_TRUE(malformed.isEmpty()) << malformed.join(',').toStdString();
  int dmx = 0, polls = 0, replies = 0;
  for (const QString& line : all) {
    const QStringList f = line.split('|');
    if (f.value(0) != kOurIp) continue;
    const int op = f.value(1).toInt(nullptr, 0);
    dmx += op == 0x5000;
    polls += op == 0x2000;
    replies += op == 0x2100;
  }
  EXPECT_GT(dmx, 5);
  EXPECT_GE(polls, 1);
  EXPECT_GE(replies, 1);
  // The stop: the last DMX packet we sent is dark.
  const QStringList data = decode(pcap, {"udp.payload"}, "ip.src == 10.77.0.1 && artnet.header.opcode == 0x5000");
  ASSERT_FALSE(data.isEmpty());
  // The DMX data follow the 18 header bytes (36 hex digits).
  EXPECT_TRUE(data.first().mid(36).contains(QRegularExpression("[1-9a-f]")));  // the scene while measuring
  EXPECT_EQ(data.last().size(), 530 * 2);
  EXPECT_FALSE(data.last().mid(36).contains(QRegularExpression("[1-9a-f]"))) << data.last().left(80).toStdString();
}

TEST_F(ArtNetPeer, NothingIsSentWithTheOutputSwitchedOff) {
  writeSettings(false);
  const QString pcap = work_.filePath("off.pcap");
  startCapture(pcap);
  const QString tone = toneFile(work_, {0.01});
  ASSERT_EQ(cli(kMeasureArgs + QStringList{"--input", tone, "--out", work_.filePath("m.rvm")}), 0)
      << lastErr_.toStdString();
  stopCapture();
  EXPECT_TRUE(decode(pcap, {"frame.number"}, "udp.port == 6454").isEmpty());
}

TEST_F(ArtNetPeer, AFailingSendSwitchesTheOutputOffAndTheMeasurementGoesOn) {
  // No route leads to this node from our namespace: the first DMX packet cannot be sent.
  writeSettings(true, net::kShowAll, "10.99.0.5");
  const QString tone = toneFile(work_, {0.01});
  QString out;
  ASSERT_EQ(cli(kMeasureArgs + QStringList{"--input", tone, "--out", work_.filePath("m.rvm")}, &out), 0)
      << lastErr_.toStdString();
  EXPECT_TRUE(lastErr_.contains("the Art-Net output switched itself off")) << lastErr_.toStdString();
  EXPECT_TRUE(QFile::exists(work_.filePath("m.rvm")));
  QSettings stored(home_.filePath("config/Velt Soft/Auralon2026.conf"), QSettings::IniFormat);
  EXPECT_EQ(stored.value("DMX_USE").toInt(), 0);
}

}  // namespace
