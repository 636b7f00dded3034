#pragma once
// The Art-Net output: one UDP socket on port 6454, the DMX send every 150 ms, the poll every 3 s,
// the delayed answer to a console's poll, and the list of nodes that answered our polls.
//
// Everything runs on the thread that owns the object (the program's main thread): Qt hands the
// datagrams over from its event loop, so receiving only updates the node list or arms the reply
// timer, and every send happens from a timer.

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>
#include <functional>
#include <memory>
#include <vector>

#include "net/artnet_control.h"
#include "net/dmx_data.h"

namespace net {

// The level states of a measurement as the controller reports them: 0 normal, 1 warning, 2 over.
struct LevelStates {
  bool measuring = false;
  int leq = 0, leqK = 0, peak = 0;
};

// The scene mode for one send. While measuring, the highest state among the criteria set in `show`
// (with none set, the normal scene); otherwise the editor's preview when one is set, else the
// no-measurement scene.
int ChooseSceneMode(const LevelStates& s, std::uint32_t show, int preview);

class ArtNetOutput : public QObject {
  Q_OBJECT
 public:
  static constexpr int kSendMs = 150;
  static constexpr int kPollMs = 3000;
  static constexpr int kReplyDelayMinMs = 50;
  static constexpr int kReplyDelayMaxMs = 849;
  // Consoles polling at once are answered together; more than this many pending is a flood.
  static constexpr int kMaxPendingReplies = 16;

  struct Hooks {
    std::function<LevelStates()> states;              // the measurement's states, read at every send
    std::function<void(const QString&)> status;       // the status line of the output
    std::function<void(const QString& why)> failed;   // sending failed: the output switched itself off
  };

  ArtNetOutput(TDMXData& data, Hooks hooks, QObject* parent = nullptr);
  ~ArtNetOutput() override;

  // Binds port 6454, broadcasts one poll, starts both timers. False (with `why`) when the port
  // cannot be bound; nothing runs then. `sendDmx` false only looks for nodes: no DMX is sent, not
  // even the dark frame at the stop.
  bool start(QString& why, bool sendDmx = true);
  // Stops the timers, sends one all-zero packet, closes the socket, forgets the nodes.
  void stop();
  bool isActive() const { return socket_ != nullptr; }

  // The scene editor's preview (16..20, 254, 255), or -1 for none.
  void setPreview(int mode) { preview_ = mode; }
  int preview() const { return preview_; }

  // What the timers do, callable directly.
  void sendDmx();
  void sendPoll();

  const TArtNetControl& nodes() const { return control_; }
  TArtNetControl& nodes() { return control_; }
  int packetsSent() const { return sent_; }

 signals:
  void nodesChanged();

 private:
  void readPending();
  void handleDatagram(const QByteArray& data, const QHostAddress& from, quint16 port,
                      const QHostAddress& to, int ifIndex);
  void sendReplies();
  bool send(const QByteArray& packet, const QHostAddress& to, bool fatal);
  void fail(const QString& why);

  struct PendingReply {
    QHostAddress to;
    quint16 port = 0;
    QHostAddress local;
  };

  TDMXData& data_;
  Hooks hooks_;
  TArtNetControl control_;
  std::unique_ptr<QUdpSocket> socket_;
  QTimer sendTimer_;
  QTimer pollTimer_;
  QTimer replyTimer_;
  std::vector<PendingReply> pending_;
  int preview_ = -1;
  bool sendsDmx_ = true;
  int sent_ = 0;
};

}  // namespace net
