/*
 * Lists the machine's IPv4 addresses and tracks which of them the user enabled.
 * TIPHelper::ReadAdapters walks Qt's interfaces, adds the kernel's operational state and link
 * speed from /sys/class/net where present, and yields one entry per IPv4 address.
 * TIpHandling::Filter keeps entries whose state is up, unknown or dormant and whose address parses
 * as IPv4. TIpHandling fills its list at construction from an injectable source, then applies a
 * bitmask in which bit i enables entry i; SetUseState also hands that mask to the store callback.
 */
#include "net/ip_handling.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>

namespace net {

namespace {

// Maps Qt's interface types onto IANA ifType numbers. Wi-Fi uses kIfTypeWireless, which Filter
// compares against to set the wireless flag; unlisted types fall back to 1 (other).
std::uint32_t IanaType(QNetworkInterface::InterfaceType t) {
  switch (t) {
    case QNetworkInterface::Loopback: return 24;
    case QNetworkInterface::Ethernet: return 6;
    case QNetworkInterface::Wifi: return kIfTypeWireless;
    case QNetworkInterface::Ppp: return 23;
    case QNetworkInterface::Virtual: return 53;
    case QNetworkInterface::Ieee80216: return 237;
    case QNetworkInterface::Ieee1394: return 144;
    case QNetworkInterface::Fddi: return 15;
    case QNetworkInterface::Ieee802154: return 259;
    case QNetworkInterface::CanBus: return 1;
    default: return 1;  // other
  }
}

QString TypeDescription(QNetworkInterface::InterfaceType t) {
  switch (t) {
    case QNetworkInterface::Loopback: return QStringLiteral("Loopback");
    case QNetworkInterface::Ethernet: return QStringLiteral("Ethernet");
    case QNetworkInterface::Wifi: return QStringLiteral("Wireless LAN");
    case QNetworkInterface::Ppp: return QStringLiteral("PPP");
    case QNetworkInterface::Virtual: return QStringLiteral("Virtual adapter");
    default: return QStringLiteral("Network adapter");
  }
}

// Empty when the file cannot be opened, as on systems without sysfs or for an item the driver does
// not provide; callers treat empty as unknown.
QByteArray SysValue(const QString& ifName, const char* item) {
  QFile f(QStringLiteral("/sys/class/net/%1/%2").arg(ifName, QLatin1String(item)));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().trimmed();
}

// The operational state in the numbering of RFC 2863, from the kernel where it tells, else from the
// interface flags.
int OperState(const QNetworkInterface& iface) {
  const QByteArray s = SysValue(iface.name(), "operstate");
  if (s == "up") return 1;
  if (s == "down") return 2;
  if (s == "testing") return 3;
  if (s == "unknown") return 4;
  if (s == "dormant") return 5;
  if (s == "notpresent") return 6;
  if (s == "lowerlayerdown") return 7;
  // Without a kernel answer the flags decide: down when not up, up when also running, otherwise
  // unknown (4).
  const auto flags = iface.flags();
  if (!(flags & QNetworkInterface::IsUp)) return 2;
  return (flags & QNetworkInterface::IsRunning) ? 1 : 4;
}

}  // namespace

std::vector<AdapterAddress> TIPHelper::ReadAdapters() {
  std::vector<AdapterAddress> out;
  for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
    // The state is read once per interface and shared by all of its addresses.
    const int state = OperState(iface);
    bool speedOk = false;
    // A missing file, unparsable text or a non-positive value, as reported for a link that is
    // down, all become 0 Mbit below.
    const long long speed = SysValue(iface.name(), "speed").toLongLong(&speedOk);
    for (const QNetworkAddressEntry& e : iface.addressEntries()) {
      const QHostAddress a = e.ip();
      if (a.protocol() != QAbstractSocket::IPv4Protocol) continue;
      AdapterAddress entry;
      entry.ipV4 = a.toString();
      entry.friendlyName = iface.humanReadableName();
      entry.description = TypeDescription(iface.type());
      entry.ifType = IanaType(iface.type());
      entry.speedMbit = speedOk && speed > 0 ? std::uint64_t(speed) : 0;
      entry.operState = state;
      out.push_back(entry);
    }
  }
  return out;
}

std::vector<TnetInfo> TIpHandling::Filter(const std::vector<AdapterAddress>& adapters) {
  std::vector<TnetInfo> out;
  for (const AdapterAddress& a : adapters) {
    // In OperState's numbering 1, 4 and 5 are up, unknown and dormant. Unknown is kept because the
    // flag fallback gives 4 to an interface that is up but not running.
    if (a.operState != 1 && a.operState != 4 && a.operState != 5) continue;
    const QHostAddress addr(a.ipV4);
    // Re-parsing drops entries whose text is empty or not an IPv4 address, even when they come
    // from an injected source.
    if (addr.protocol() != QAbstractSocket::IPv4Protocol) continue;
    TnetInfo e;
    e.ipV4 = addr.toString();
    e.info = a.friendlyName + QStringLiteral(": ") + a.description;
    e.wireless = a.ifType == kIfTypeWireless ? 1 : 0;
    e.adapterType = a.ifType;
    e.linkSpeed = a.speedMbit;
    out.push_back(e);
  }
  return out;
}

TIpHandling::TIpHandling(std::uint32_t useIps, Source source, StoreUseIps store)
    : source_(std::move(source)), store_(std::move(store)) {
  // The list must exist before the mask is applied, because ApplyMask only touches existing
  // entries.
  FillNetList();
  ApplyMask(useIps);
}

bool TIpHandling::FillNetList() {
  // With no source set, the real adapters are read. The result is false when no address survives
  // the filter.
  netInfoList = Filter(source_ ? source_() : TIPHelper::ReadAdapters());
  return !netInfoList.empty();
}

const TnetInfo* TIpHandling::Entry(int i) const {
  if (i < 0 || i >= GetNumIps()) return nullptr;
  return &netInfoList[std::size_t(i)];
}

QString TIpHandling::GetIp(int i) const {
  const TnetInfo* e = Entry(i);
  return e ? e->ipV4 : QString();
}

QString TIpHandling::GetInfo(int i) const {
  const TnetInfo* e = Entry(i);
  return e ? e->info : QStringLiteral("Invalid Id: ") + QString::number(i);
}

bool TIpHandling::GetIpState(int i) const {
  const TnetInfo* e = Entry(i);
  return e && e->enabled != 0;
}

void TIpHandling::SetIpState(int i, bool on) {
  // This changes only the in-memory flag; the store callback runs only through SetUseState.
  if (i < 0 || i >= GetNumIps()) return;
  netInfoList[std::size_t(i)].enabled = on ? 1 : 0;
}

int TIpHandling::GetNumActive() const {
  int n = 0;
  for (const TnetInfo& e : netInfoList) n += e.enabled != 0;
  return n;
}

std::uint32_t TIpHandling::GetUseState() const {
  std::uint32_t mask = 0;
  // Only the first 32 entries fit the mask. With entries 0 and 2 enabled, the result is 0b101 = 5.
  for (int i = 0; i < GetNumIps() && i < 32; ++i)
    if (netInfoList[std::size_t(i)].enabled) mask |= 1u << i;
  return mask;
}

void TIpHandling::ApplyMask(std::uint32_t mask) {
  // Entries from index 32 on are always disabled, and mask bits beyond the last entry are ignored.
  for (int i = 0; i < GetNumIps(); ++i) netInfoList[std::size_t(i)].enabled = (i < 32 && (mask >> i) & 1u) ? 1 : 0;
}

// Unlike SetIpState, this also persists the mask through the store callback when one is set.
void TIpHandling::SetUseState(std::uint32_t mask) {
  ApplyMask(mask);
  if (store_) store_(mask);
}

}  // namespace net
