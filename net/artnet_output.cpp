#include "net/artnet_output.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <algorithm>

namespace net {

int ChooseSceneMode(const LevelStates& s, std::uint32_t show, int preview) {
  if (s.measuring) {
    // The light follows the worst of the criteria the user chose. With none chosen there is nothing
    // to judge by: the normal scene shows that a measurement runs.
    int mode = kModeNormal;
    if (show & kShowLeq) mode = std::max(mode, s.leq);
    if (show & kShowLeqK) mode = std::max(mode, s.leqK);
    if (show & kShowPeak) mode = std::max(mode, s.peak);
    return std::clamp(mode, kModeNormal, kModeOver);
  }
  if (preview >= 0) return preview;
  return kModeNoMeasurement;
}

namespace {

bool isLocalAddress(const QHostAddress& a) {
  for (const QHostAddress& own : QNetworkInterface::allAddresses())
    if (own.isEqual(a, QHostAddress::ConvertV4MappedToIPv4)) return true;
  return false;
}

// The IPv4 address of ours that shares a network with `from`, preferring the interface the
// datagram arrived on. Null when the sender is on none of our networks.
QHostAddress localAddressFor(const QHostAddress& from, int ifIndex) {
  auto search = [&](const QNetworkInterface& itf) -> QHostAddress {
    for (const QNetworkAddressEntry& e : itf.addressEntries())
      if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && from.isInSubnet(e.ip(), e.prefixLength()))
        return e.ip();
    return {};
  };
  if (ifIndex > 0) {
    const QHostAddress a = search(QNetworkInterface::interfaceFromIndex(ifIndex));
    if (!a.isNull()) return a;
  }
  for (const QNetworkInterface& itf : QNetworkInterface::allInterfaces()) {
    if (!(itf.flags() & QNetworkInterface::IsUp)) continue;
    const QHostAddress a = search(itf);
    if (!a.isNull()) return a;
  }
  return {};
}

}  // namespace

ArtNetOutput::ArtNetOutput(TDMXData& data, Hooks hooks, QObject* parent)
    : QObject(parent), data_(data), hooks_(std::move(hooks)) {
  sendTimer_.setInterval(kSendMs);
  pollTimer_.setInterval(kPollMs);
  replyTimer_.setSingleShot(true);
  connect(&sendTimer_, &QTimer::timeout, this, &ArtNetOutput::sendDmx);
  connect(&pollTimer_, &QTimer::timeout, this, &ArtNetOutput::sendPoll);
  connect(&replyTimer_, &QTimer::timeout, this, &ArtNetOutput::sendReplies);
}

ArtNetOutput::~ArtNetOutput() { stop(); }

bool ArtNetOutput::start(QString& why, bool sendDmx) {
  stop();
  sendsDmx_ = sendDmx;
  auto socket = std::make_unique<QUdpSocket>();
  // One socket on every local IPv4 address: a console's poll arrives as a broadcast, which only a
  // socket on the wildcard address receives.
  if (!socket->bind(QHostAddress::AnyIPv4, kArtNetPort, QAbstractSocket::ShareAddress)) {
    why = socket->errorString();
    return false;
  }
  connect(socket.get(), &QUdpSocket::readyRead, this, &ArtNetOutput::readPending);
  socket_ = std::move(socket);
  if (hooks_.status) hooks_.status(QStringLiteral("Art-Net: ") + data_.GetIp());
  data_.Reset();
  sendPoll();
  if (sendsDmx_) sendTimer_.start();
  pollTimer_.start();
  return true;
}

void ArtNetOutput::stop() {
  sendTimer_.stop();
  pollTimer_.stop();
  replyTimer_.stop();
  pending_.clear();
  if (socket_ && sendsDmx_) {
    // The lights go dark: the node holds the last frame it got, so leaving it lit would show a state
    // that no longer exists.
    const ArtDmxPacket& p = data_.GetSendData(kModeDark);
    const QHostAddress node(data_.GetIp());
    if (node.protocol() == QAbstractSocket::IPv4Protocol)
      send(QByteArray(reinterpret_cast<const char*>(p.data()), kArtDmxSize), node, false);
  }
  if (socket_) {
    socket_->close();
    socket_.reset();
  }
  control_.ClearDeviceList();
  emit nodesChanged();
}

void ArtNetOutput::sendDmx() {
  if (!socket_ || !sendsDmx_) return;
  const LevelStates states = hooks_.states ? hooks_.states() : LevelStates{};
  const int mode = ChooseSceneMode(states, data_.GetDMXShow(), preview_);
  if (!states.measuring && preview_ == kPreviewDarkOnce) preview_ = -1;
  const QHostAddress node(data_.GetIp());
  if (node.protocol() != QAbstractSocket::IPv4Protocol) {
    fail(QStringLiteral("no valid IPv4 address for the Art-Net node: ") + data_.GetIp());
    return;
  }
  const ArtDmxPacket& p = data_.GetSendData(mode);
  send(QByteArray(reinterpret_cast<const char*>(p.data()), kArtDmxSize), node, true);
}

void ArtNetOutput::sendPoll() {
  if (!socket_) return;
  const QByteArray poll = TArtNetControl::GetPoll();
  if (send(poll, QHostAddress::Broadcast, false)) return;
  // Without a default route the limited broadcast has no way out; each network's own broadcast
  // address still reaches the nodes on it.
  for (const QNetworkInterface& itf : QNetworkInterface::allInterfaces()) {
    if (!(itf.flags() & QNetworkInterface::IsUp) || (itf.flags() & QNetworkInterface::IsLoopBack)) continue;
    for (const QNetworkAddressEntry& e : itf.addressEntries())
      if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.broadcast().isNull())
        send(poll, e.broadcast(), false);
  }
}

bool ArtNetOutput::send(const QByteArray& packet, const QHostAddress& to, bool fatal) {
  if (!socket_) return false;
  if (socket_->writeDatagram(packet, to, kArtNetPort) == packet.size()) {
    ++sent_;
    return true;
  }
  // A full send queue passes; the next frame follows 150 ms later.
  if (socket_->error() == QAbstractSocket::TemporaryError) return false;
  if (fatal) fail(socket_->errorString());
  return false;
}

void ArtNetOutput::fail(const QString& why) {
  // The user has to switch the output on again: a light that silently stops following the level
  // would be worse than one that says it stopped.
  data_.SetUseIt(false);
  sendTimer_.stop();
  pollTimer_.stop();
  replyTimer_.stop();
  pending_.clear();
  if (socket_) {
    socket_->close();
    socket_.reset();
  }
  control_.ClearDeviceList();
  emit nodesChanged();
  if (hooks_.failed) hooks_.failed(why);
}

void ArtNetOutput::readPending() {
  while (socket_ && socket_->hasPendingDatagrams()) {
    const QNetworkDatagram d = socket_->receiveDatagram(2048);
    if (!d.isValid()) continue;
    handleDatagram(d.data(), d.senderAddress(), quint16(d.senderPort()), d.destinationAddress(), int(d.interfaceIndex()));
  }
}

void ArtNetOutput::handleDatagram(const QByteArray& data, const QHostAddress& from, quint16 port,
                                  const QHostAddress& /*to*/, int ifIndex) {
  const int op = TArtNetControl::GetCommand(data);
  if (op < 0) return;
  // Our own broadcasts come back to us.
  if (port == kArtNetPort && isLocalAddress(from)) return;
  if (op == kOpPoll) {
    // Only consoles on one of our own networks get an answer: a node reply is far larger than a
    // poll, and answering anyone who asks would make us an amplifier for forged senders.
    const QHostAddress local = localAddressFor(from, ifIndex);
    if (local.isNull() || port == 0) return;
    const bool known = std::any_of(pending_.begin(), pending_.end(),
                                   [&](const PendingReply& r) { return r.to == from && r.port == port; });
    if (!known && int(pending_.size()) < kMaxPendingReplies) pending_.push_back({from, port, local});
    if (!replyTimer_.isActive())
      replyTimer_.start(kReplyDelayMinMs + int(QRandomGenerator::global()->bounded(kReplyDelayMaxMs - kReplyDelayMinMs + 1)));
  } else if (op == kOpPollReply) {
    if (control_.CheckOpPollReply(data) > 0) emit nodesChanged();
  }
}

void ArtNetOutput::sendReplies() {
  std::vector<PendingReply> replies;
  replies.swap(pending_);
  for (const PendingReply& r : replies) {
    if (!socket_) return;
    const QByteArray reply =
        control_.AnswerToPoll(r.local.toIPv4Address(), 0, QString::fromLatin1(kReportText), kReportStatusOk, 0, 0);
    socket_->writeDatagram(reply, r.to, r.port);
  }
}

}  // namespace net
