// artnet nodes [--json] [--seconds S]: the Art-Net nodes that answer a poll, as the DMX page lists them.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <cstdio>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "apps/cli/qt_app.h"
#include "net/artnet_output.h"

namespace cli {

namespace {

// Unlike the analyze windows, fractions are allowed here, e.g. 2.5 s.
bool seconds(std::string_view v, std::string& why) {
  double d;
  why = "--seconds needs 1 to 60 seconds";
  return toNumber(v, d) && d >= 1 && d <= 60;
}

const Option kOptions[] = {
    {"--json", Kind::Flag, {}, {}, "the nodes as JSON"},
    {"--seconds", Kind::Value, "S", "4", "how long to listen for answers", seconds},
};

// The port-address is split into fields of 7, 4 and 4 bits. For example, adr 0x0123 gives net 1,
// subNet 2 and universe 3.
QJsonObject nodeJson(const net::TArtDevice& d) {
  return QJsonObject{{"name", d.Name},
                     {"shortName", d.ShortName},
                     {"ip", d.Ip},
                     {"portAddress", int(d.adr)},
                     {"net", (d.adr >> 8) & 0x7F},
                     {"subNet", (d.adr >> 4) & 0x0F},
                     {"universe", d.adr & 0x0F}};
}

int runArtnet(const Args& args) {
  // "nodes" is the only request; anything else exits with kExitBadInput before Qt starts.
  if (args.argument(0) != QLatin1String("nodes")) {
    std::fprintf(stderr, "artnet: unknown request %s (known: nodes)\n", qPrintable(args.argument(0)));
    return kExitBadInput;
  }
  const auto app = startQt(QtNeed::Core);
  double wait = 4;
  // wait keeps 4 if the value does not parse, though the option check has already limited it to 1
  // to 60.
  toNumber(args.value("--seconds"), wait);
  // Only polls go out: listing the nodes must not change what any light shows.
  net::TDMXData data;
  net::ArtNetOutput output(data, {});
  QString why;
  if (!output.start(why, false)) {
    std::fprintf(stderr, "artnet: cannot use UDP port %d: %s\n", int(net::kArtNetPort), qPrintable(why));
    return kExitRefused;
  }
  QElapsedTimer t;
  t.start();
  // Events are processed in slices of at most 50 ms with 20 ms sleeps, so answers are handled
  // throughout the wait. For example, 4 s gives a 4000 ms loop.
  while (t.elapsed() < qint64(wait * 1000)) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QThread::msleep(20);
  }
  const net::TArtNetControl& nodes = output.nodes();
  std::vector<net::TArtDevice> found;
  // The devices are copied out of the output's node table before stop(), and printing works only
  // from this copy.
  for (int i = 0; i < nodes.GetNumDevices(); ++i) found.push_back(*nodes.GetDevice(i));
  output.stop();
  if (args.has("--json")) {
    QJsonArray all;
    for (const net::TArtDevice& d : found) all.append(nodeJson(d));
    const QByteArray out = QJsonDocument(all).toJson();
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
  } else {
    // Finding no node is still a successful run; the note goes to stderr so stdout stays empty.
    if (found.empty()) std::fprintf(stderr, "artnet: no node answered\n");
    for (const net::TArtDevice& d : found)
      std::printf("%s\t%s\t%d\n", qPrintable(d.Name), qPrintable(d.Ip), int(d.adr));
  }
  return kExitDone;
}

// Unlike analyze, a refusal here also prints the full usage text.
void refuseArtnet(const Command& c, const UsageFailure& f) {
  std::fprintf(stderr, "artnet: %s\n", reason(f).c_str());
  std::fputs(usageText(c).c_str(), stderr);
}

}  // namespace

constinit const Command kArtnet{
    .name = "artnet",
    .summary = "artnet nodes [--json]     list the Art-Net nodes that answer a poll",
    .synopsis = "usage: auralon-cli artnet nodes [--json] [--seconds S]\n",
    .about = "Broadcasts Art-Net polls on every network of this machine and lists the DMX output ports of\n"
             "the nodes that answer: name, IP address and port-address. No DMX is sent.\n",
    .options = kOptions,
    .minArguments = 1,
    .maxArguments = 1,
    .run = runArtnet,
    .refuse = refuseArtnet,
};

}  // namespace cli
