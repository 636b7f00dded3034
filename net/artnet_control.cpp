/*
 * Builds and parses Art-Net packets held in Qt byte arrays. GetPoll builds a poll, and
 * AnswerToPoll builds a poll reply that describes this controller with one input port.
 * CheckOpPollReply turns each DMX-output port of a received reply into a TArtDevice in ArtDevices,
 * keyed by its port address. Every packet starts with the 8-byte id and a little-endian opcode in
 * bytes 8–9, which GetCommand checks. The getters index ArtDevices and answer an invalid index
 * with null, −1, an empty string or an error text.
 */
#include "net/artnet_control.h"

#include <algorithm>
#include <cstring>

namespace net {
namespace {

// Eight bytes including the terminating 0, so GetCommand's memcmp also checks the terminator.
constexpr char kArtNetId[8] = {'A', 'r', 't', '-', 'N', 'e', 't', 0};
constexpr int kMaxPorts = 4;
// A port type with bit 7 set can output DMX from the network: a node the lights hang on. Many nodes
// announce ports that can do both (0xC0); those count too.
constexpr std::uint8_t kPortOutputsDmx = 0x80;
constexpr int kMaxCounter = 10000;

// The opcode goes low byte first.
void putHeader(QByteArray& p, std::uint16_t op) {
  std::memcpy(p.data(), kArtNetId, 8);
  p[8] = char(op & 0xFF);
  p[9] = char(op >> 8);
}

// Only the text is copied; the rest of the field keeps what the array held, and callers zero-fill
// it, which supplies the terminator and padding.
void putText(QByteArray& p, int at, int size, const QByteArray& text) {
  // Always leave the last byte 0: receivers read these fields as C strings.
  const int n = std::min<int>(int(text.size()), size - 1);
  std::memcpy(p.data() + at, text.constData(), size_t(n));
}

QString textAt(const QByteArray& p, int at, int size) {
  const char* s = p.constData() + at;
  // strnlen stops at the field size, so a field without a terminator is still read within bounds.
  const int n = int(strnlen(s, size_t(size)));
  // Names come from the network: keep printable ASCII only.
  QString out;
  for (int i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    out += (c >= 0x20 && c < 0x7F) ? QChar(c) : QChar('?');
  }
  return out.trimmed();
}

std::uint8_t byteAt(const QByteArray& p, int at) { return static_cast<std::uint8_t>(p[at]); }

}  // namespace

QByteArray TArtNetControl::GetPoll() {
  QByteArray p(kArtPollSize, '\0');
  putHeader(p, kOpPoll);
  p[10] = 0;  // protocol version 14
  p[11] = 14;
  p[12] = 0x0C;  // send diagnostics messages, by unicast
  p[13] = 0x40;  // diagnostics priority medium
  return p;
}

QByteArray TArtNetControl::NodeReport(int status, int counter, const QString& text) {
  // Example: status 0x1A, counter 7 and text "ok" give "#001A [0007] ok". left(63) matches what
  // putText copies into the 64-byte report field.
  QByteArray r = "#" + QByteArray::number(status & 0xFFFF, 16).toUpper().rightJustified(4, '0') + " [" +
                 QByteArray::number(counter).rightJustified(4, '0') + "] ";
  for (QChar c : text) r += (c.unicode() < 0x80) ? char(c.unicode()) : '?';
  return r.left(63);
}

QByteArray TArtNetControl::AnswerToPoll(std::uint32_t myIp, int myUni, const QString& text, int status, int net,
                                        int subNet) {
  QByteArray p(kArtPollReplySize, '\0');
  putHeader(p, kOpPollReply);
  // myIp holds the first octet in its top byte; the octets go out in that order at offset 10 and
  // again at 207.
  const char ip[4] = {char(myIp >> 24), char(myIp >> 16), char(myIp >> 8), char(myIp)};
  std::memcpy(p.data() + 10, ip, 4);
  p[14] = 0x36;  // port 6454, low byte first
  p[15] = 0x19;
  p[16] = 25;  // firmware version
  p[17] = 80;
  // Net and sub-net are masked to the same 7 and 4 bits that CheckOpPollReply reads back.
  p[18] = char(net & 0x7F);
  p[19] = char(subNet & 0x0F);
  p[20] = char(kOemCode >> 8);
  p[21] = char(kOemCode & 0xFF);
  p[22] = 0;
  p[23] = char(0xC8);
  p[24] = char(kEstaCode & 0xFF);  // ESTA code low byte first
  p[25] = char(kEstaCode >> 8);
  putText(p, 26, 18, kNodeName);
  putText(p, 44, 64, QByteArray(kNodeName) + "     ");
  // The report carries the counter as it was before this reply increments it.
  putText(p, 108, 64, NodeReport(status, ccl, text));
  p[172] = 0;  // one port
  p[173] = 1;
  p[174] = 0x40;  // it can input DMX onto the network
  p[178] = char(0x88);
  p[179] = 8;
  p[180] = 8;
  p[181] = 8;
  p[186] = char(myUni & 0x0F);
  p[200] = 1;  // style: controller
  std::memcpy(p.data() + 207, ip, 4);
  p[211] = 0;
  p[212] = 8;
  p[213] = char(0xC0);
  p[224] = 8;
  p[225] = 21;
  p[226] = 0;
  p[227] = 32;
  // The counter wraps to 0 after 9999, so it always fits the four digits of the report.
  ccl = (ccl + 1) % kMaxCounter;
  return p;
}

int TArtNetControl::GetCommand(const QByteArray& packet) {
  // Returns −1 for a packet that is too short or lacks the Art-Net id.
  if (packet.size() < 11 || std::memcmp(packet.constData(), kArtNetId, 8) != 0) return -1;
  return byteAt(packet, 8) | (byteAt(packet, 9) << 8);
}

int TArtNetControl::CheckOpPollReply(const QByteArray& packet) {
  if (GetCommand(packet) != kOpPollReply || packet.size() < kArtPollReplyMinSize) return 0;
  TArtDevice d;
  d.Name = textAt(packet, 44, 64);
  d.ShortName = textAt(packet, 26, 18);
  d.Ip = QStringLiteral("%1.%2.%3.%4")
             .arg(byteAt(packet, 10))
             .arg(byteAt(packet, 11))
             .arg(byteAt(packet, 12))
             .arg(byteAt(packet, 13));
  // Port address = net·256 + sub-net·16 + the low nibble of the port's universe at 190+port.
  // Example: net 1, sub-net 2, universe 3 give 256 + 32 + 3 = 291.
  const int base = (byteAt(packet, 18) & 0x7F) * 256 + (byteAt(packet, 19) & 0x0F) * 16;
  int taken = 0;
  for (int port = 0; port < kMaxPorts; ++port) {
    if (!(byteAt(packet, 174 + port) & kPortOutputsDmx)) continue;
    d.adr = static_cast<std::uint16_t>(base + (byteAt(packet, 190 + port) & 0x0F));
    // Each DMX-output port becomes its own entry with the same names and IP; an address already
    // known only gets its names refreshed.
    AddDevice(d);
    ++taken;
  }
  // The count includes ports merged into existing entries.
  return taken;
}

void TArtNetControl::AddDevice(const TArtDevice& device) {
  const int id = GetIdByAdr(device.adr);
  if (id >= 0) {
    ArtDevices[size_t(id)].Name = device.Name;
    ArtDevices[size_t(id)].ShortName = device.ShortName;
    return;
  }
  ArtDevices.push_back(device);
}

int TArtNetControl::GetIdByAdr(int adr) const {
  for (size_t i = 0; i < ArtDevices.size(); ++i)
    if (ArtDevices[i].adr == adr) return int(i);
  return -1;
}

const TArtDevice* TArtNetControl::GetDevice(int i) const {
  return i >= 0 && i < GetNumDevices() ? &ArtDevices[size_t(i)] : nullptr;
}

QString TArtNetControl::GetDeviceText(int i) const {
  if (const TArtDevice* d = GetDevice(i)) return d->Name;
  return QStringLiteral("Invalid ARTNetdeviceId: ") + QString::number(i);
}

QString TArtNetControl::GetIpById(int i) const {
  const TArtDevice* d = GetDevice(i);
  return d ? d->Ip : QString();
}

QString TArtNetControl::GetNameById(int i) const {
  if (const TArtDevice* d = GetDevice(i)) return d->Name;
  return QStringLiteral("Invalid ArtNet-Id: ") + QString::number(i);
}

QString TArtNetControl::GetInfoById(int i) const {
  const TArtDevice* d = GetDevice(i);
  if (!d) return QStringLiteral("Invalid ArtnetInfo ID: ") + QString::number(i);
  return d->Name + QStringLiteral(" | ") + d->Ip + QStringLiteral(" | ") + QString::number(d->adr);
}

int TArtNetControl::GetAddress(int i) const {
  const TArtDevice* d = GetDevice(i);
  return d ? d->adr : -1;
}

bool TArtNetControl::IsActive(int i) const {
  const TArtDevice* d = GetDevice(i);
  return d && d->selected;
}

void TArtNetControl::Select(int i) {
  // An index outside the list leaves no device selected.
  for (size_t k = 0; k < ArtDevices.size(); ++k) ArtDevices[k].selected = int(k) == i;
}

}  // namespace net
