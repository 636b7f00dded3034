// The local address list and its enable flags.
#include <gtest/gtest.h>

#include "net/ip_handling.h"

namespace {

std::vector<net::AdapterAddress> Adapters() {
  return {
      {"192.168.1.20", "eth0", "Ethernet", 6, 1000, 1},
      {"10.0.0.7", "wlan0", "Wireless LAN", 71, 300, 5},      // dormant counts
      {"192.168.99.1", "eth1", "Ethernet", 6, 0, 2},          // down: left out
      {"127.0.0.1", "lo", "Loopback", 24, 0, 4},              // unknown counts
      {"fe80::1", "eth0", "Ethernet", 6, 1000, 1},            // not IPv4: left out
  };
}

// Three of the five fake entries survive, in input order. GetInfo joins name and description with
// ": ". An index outside 0..2, of either sign, gives an empty address and "Invalid Id: n" as info,
// and it reads as disabled.
TEST(IpHandling, ListsAddressesOfUsableAdapters) {
  net::TIpHandling ips(0, Adapters);
  ASSERT_EQ(ips.GetNumIps(), 3);
  EXPECT_EQ(ips.GetIp(0), "192.168.1.20");
  EXPECT_EQ(ips.GetIp(1), "10.0.0.7");
  EXPECT_EQ(ips.GetIp(2), "127.0.0.1");
  EXPECT_EQ(ips.GetInfo(1), "wlan0: Wireless LAN");
  // Of these entries, only wlan0, with adapter type 71, carries the wireless mark.
  EXPECT_EQ(ips.Entry(1)->wireless, 1);
  EXPECT_EQ(ips.Entry(0)->wireless, 0);
  EXPECT_EQ(ips.Entry(0)->linkSpeed, 1000u);
  EXPECT_EQ(ips.Entry(2)->adapterType, 24u);
  // Invalid indices.
  EXPECT_EQ(ips.GetIp(3), "");
  EXPECT_EQ(ips.GetIp(-1), "");
  EXPECT_EQ(ips.GetInfo(3), "Invalid Id: 3");
  EXPECT_EQ(ips.GetInfo(-2), "Invalid Id: -2");
  EXPECT_FALSE(ips.GetIpState(9));
  ips.SetIpState(9, true);  // ignored
  // The out-of-range SetIpState above left every flag off, so nothing counts as active.
  EXPECT_EQ(ips.GetNumActive(), 0);
  EXPECT_FALSE(ips.IsUseIp());
}

// Enable flags are bits of a mask at their list index. Enabling entries 1 and 2 gives 2 + 4 = 6.
TEST(IpHandling, EnableFlagsAndTheStoredMask) {
  std::vector<std::uint32_t> stored;
  net::TIpHandling ips(0, Adapters, [&](std::uint32_t m) { stored.push_back(m); });
  ips.SetIpState(1, true);
  ips.SetIpState(2, true);
  EXPECT_EQ(ips.GetUseState(), 6u);
  EXPECT_EQ(ips.GetNumActive(), 2);
  EXPECT_TRUE(ips.IsUseIp());
  // SetUseState hands the mask to the store callback. Plain SetIpState calls did not, so the
  // callback saw exactly one value.
  ips.SetUseState(ips.GetUseState());
  EXPECT_EQ(stored, std::vector<std::uint32_t>{6u});

  // At start-up the flags come from the stored value; bits beyond the list are ignored.
  net::TIpHandling again(5u | 0x100u, Adapters);
  // The stored 5 | 0x100 sets bits 0, 2 and 8. With three entries, bit 8 has no address and is
  // dropped, so the mask reads back as 5.
  EXPECT_TRUE(again.GetIpState(0));
  EXPECT_FALSE(again.GetIpState(1));
  EXPECT_TRUE(again.GetIpState(2));
  EXPECT_EQ(again.GetUseState(), 5u);
}

TEST(IpHandling, NoAdaptersNoAddresses) {
  // Even an all-ones stored mask reduces to 0 when no entry exists to hold a bit. FillNetList
  // reports false for the empty list.
  net::TIpHandling ips(0xFFFFFFFFu, [] { return std::vector<net::AdapterAddress>{}; });
  EXPECT_FALSE(ips.FillNetList());
  EXPECT_EQ(ips.GetNumIps(), 0);
  EXPECT_EQ(ips.GetUseState(), 0u);
}

TEST(IpHandling, ThisMachineHasItsLoopbackAddress) {
  // Default construction reads this machine's real adapters. Only the loopback address is assumed
  // to be present.
  net::TIpHandling ips;
  bool loopback = false;
  for (int i = 0; i < ips.GetNumIps(); ++i) loopback |= ips.GetIp(i) == "127.0.0.1";
  EXPECT_TRUE(loopback);
}

}  // namespace
