#pragma once
// TArtNetControl (with TArtDevice), Art-Net discovery: the poll this program broadcasts, the node reply it gives to a lighting
// console's poll, and the list of nodes that answered our polls.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace net {

inline constexpr std::uint16_t kOpPoll = 0x2000;
inline constexpr std::uint16_t kOpPollReply = 0x2100;
inline constexpr std::uint16_t kOpDmx = 0x5000;
inline constexpr int kArtPollSize = 14;
inline constexpr int kArtPollReplySize = 239;
// A node reply from an older node ends after the output universes and the style byte; anything
// shorter than this cannot carry a port list and is not a reply.
inline constexpr int kArtPollReplyMinSize = 207;

// This product has neither a registered Art-Net OEM code nor an ESTA manufacturer id of its own.
// It announces itself with the values the Art-Net standard and ESTA keep for that case: OEM
// "OemUnknown" 0x00FF, and ESTA manufacturer 0x7FF0 from the range ESTA reserves for prototypes and
// experimental products.
inline constexpr std::uint16_t kOemCode = 0x00FF;
inline constexpr std::uint16_t kEstaCode = 0x7FF0;

inline constexpr const char* kNodeName = "Auralon 25 96";
// Status code and text of our node report.
inline constexpr int kReportStatusOk = 1;
inline constexpr const char* kReportText = "Alles klar beim Auralon";

// One DMX output port of a node that answered a poll.
struct TArtDevice {
  QString Name;       // long name
  QString ShortName;
  QString Ip;         // dotted
  std::uint16_t adr = 0;  // 15-bit port-address: net bits 8..14, sub-net 4..7, universe 0..3
  bool selected = false;
};

class TArtNetControl {
 public:
  // The ArtPoll this program broadcasts: diagnostics by unicast, medium priority.
  static QByteArray GetPoll();
  // Our node reply. `myIp` is the local IPv4 address (host order) on which the poll arrived.
  QByteArray AnswerToPoll(std::uint32_t myIp, int myUni, const QString& text, int status, int net, int subNet);
  // The operation code of a packet; -1 for a packet shorter than 11 bytes or without the Art-Net id.
  static int GetCommand(const QByteArray& packet);
  // Takes the DMX output ports of a node reply into the list; answers how many entries it added or
  // updated. Replies too short to hold a port list change nothing.
  int CheckOpPollReply(const QByteArray& packet);
  // Adds a node port, or updates the names of the entry with that port-address.
  void AddDevice(const TArtDevice& device);

  int GetIdByAdr(int adr) const;  // -1 when not listed
  int GetNumDevices() const { return int(ArtDevices.size()); }
  const TArtDevice* GetDevice(int i) const;
  QString GetDeviceText(int i) const;  // "Invalid ARTNetdeviceId: " + i for an invalid index
  QString GetIpById(int i) const;      // empty for an invalid index
  QString GetNameById(int i) const;    // "Invalid ArtNet-Id: " + i for an invalid index
  QString GetInfoById(int i) const;    // name | IP | port-address; "Invalid ArtnetInfo ID: " + i
  int GetAddress(int i) const;         // -1 for an invalid index
  bool IsActive(int i) const;          // the entry is the one chosen
  void Select(int i);
  void ClearDeviceList() { ArtDevices.clear(); }
  int replyCounter() const { return ccl; }

  // The node report: "#" + status as four hex digits + " [" + counter (at least four digits) + "] "
  // + text, in ASCII, at most 63 bytes.
  static QByteArray NodeReport(int status, int counter, const QString& text);

 private:
  int ccl = 0;  // reply counter 0..9999
  std::vector<TArtDevice> ArtDevices;
};

}  // namespace net
