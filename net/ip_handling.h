#pragma once
// TIpHandling (with TIPHelper, TnetInfo): the local IPv4 addresses and which of them the web display server listens on.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace net {

// One unicast IPv4 address of an adapter that is up, dormant or in an unknown state.
struct TnetInfo {
  QString ipV4;                 // dotted form
  QString info;                 // adapter friendly name + ": " + adapter description
  std::uint8_t enabled = 0;     // the web server listens on this address
  std::uint8_t wireless = 0;    // adapter type IEEE 802.11 (71)
  std::uint32_t adapterType = 0;  // interface type number as the operating system reports it (IANA ifType)
  std::uint64_t linkSpeed = 0;  // transmit link speed in Mbit/s, 0 when unknown
};

// An adapter's address as the operating system lists it, before filtering.
struct AdapterAddress {
  QString ipV4;
  QString friendlyName;
  QString description;
  std::uint32_t ifType = 1;      // IANA ifType: 6 Ethernet, 24 loopback, 71 IEEE 802.11, ...
  std::uint64_t speedMbit = 0;
  int operState = 1;             // 1 up, 2 down, 3 testing, 4 unknown, 5 dormant, 6 not present, 7 lower layer down
};

inline constexpr std::uint32_t kIfTypeWireless = 71;

// Reads the adapter list of this machine (IPv4 only).
class TIPHelper {
 public:
  static std::vector<AdapterAddress> ReadAdapters();
};

class TIpHandling {
 public:
  using Source = std::function<std::vector<AdapterAddress>()>;
  using StoreUseIps = std::function<void(std::uint32_t mask)>;

  // Fills the list from `source` (the machine's adapters when empty); the enable flags come from
  // the stored mask `useIps` (bit i = address i).
  explicit TIpHandling(std::uint32_t useIps = 0, Source source = {}, StoreUseIps store = {});

  // Rebuilds the list; answers whether at least one address exists. The enable flags start off.
  bool FillNetList();
  int GetNumIps() const { return int(netInfoList.size()); }
  QString GetIp(int i) const;        // empty for an invalid index
  QString GetInfo(int i) const;      // "Invalid Id: " + i for an invalid index
  const TnetInfo* Entry(int i) const;
  bool GetIpState(int i) const;
  void SetIpState(int i, bool on);
  int GetNumActive() const;
  bool IsUseIp() const { return GetNumActive() > 0; }
  // Bit i set when address i is enabled. Only the first 32 addresses can be kept in the stored mask.
  std::uint32_t GetUseState() const;
  // Takes the flags from the mask and stores the mask as the setting UseIps.
  void SetUseState(std::uint32_t mask);

  // Keeps only the addresses of adapters that are up (1), unknown (4) or dormant (5).
  static std::vector<TnetInfo> Filter(const std::vector<AdapterAddress>& adapters);

 private:
  void ApplyMask(std::uint32_t mask);

  std::vector<TnetInfo> netInfoList;
  Source source_;
  StoreUseIps store_;
};

}  // namespace net
