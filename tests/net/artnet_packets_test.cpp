// The traffic light's scenes, its Art-Net packets byte by byte, the node list from replies, the
// choice of scene from the level states, and the settings' round trip through the store.
#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

#include "control/dmx_settings.h"
#include "net/artnet_control.h"
#include "net/artnet_output.h"
#include "net/dmx_data.h"

namespace {

using net::TArtNetControl;
using net::TDMXData;

// QByteArray::operator[] yields a char, which may be signed; the cast keeps bytes above 127 in
// 0..255 so they compare with the hex values in the tables.
int byteAt(const QByteArray& p, int i) { return static_cast<unsigned char>(p[i]); }

// A node reply as a node sends it: names, IP, net and sub-net switches, and four ports.
QByteArray Reply(const char* shortName, const char* longName, std::array<int, 4> ip, int net, int sub,
                 std::array<int, 4> portTypes, std::array<int, 4> swOut, int size = net::kArtPollReplySize) {
  // The buffer starts zero-filled, so fields that are not set read 0 and each copied name is
  // followed by a zero that ends it.
  QByteArray p(size, '\0');
  // Eight bytes: the seven letters plus the literal's terminating zero.
  memcpy(p.data(), "Art-Net", 8);
  // The opcode is stored low byte first, so 0x2100 becomes 0x00 then 0x21.
  p[8] = 0x00;
  p[9] = 0x21;
  for (int i = 0; i < 4; ++i) p[10 + i] = char(ip[size_t(i)]);
  p[18] = char(net);
  p[19] = char(sub);
  memcpy(p.data() + 26, shortName, strlen(shortName));
  memcpy(p.data() + 44, longName, strlen(longName));
  p[173] = 4;
  // Port types start at 174 and the output switches at 190, one byte per port.
  for (int i = 0; i < 4; ++i) {
    p[174 + i] = char(portTypes[size_t(i)]);
    p[190 + i] = char(swOut[size_t(i)]);
  }
  return p;
}

// Byte 14 must be sub << 4 | universe and byte 15 the net masked to seven bits: 3, 2, 5 gives 0x25
// and 3, and 200 gives 200 & 0x7F = 72.
TEST(ArtDmx, HeaderCarriesAddressVersionAndLength) {
  struct Case {
    int net, sub, uni;
    int byte14, byte15;
  };
  const Case cases[] = {
      {3, 2, 5, 0x25, 3}, {0, 0, 0, 0x00, 0}, {127, 15, 15, 0xFF, 127},
      {200, 0, 0, 0x00, 200 & 0x7F},  // the net has seven bits
  };
  for (const Case& c : cases) {
    TDMXData d;
    d.SetNode(c.net);
    d.SetSubNode(c.sub);
    d.SetUniverse(c.uni);
    const net::ArtDmxPacket& p = d.GetSendData(net::kModeNormal);
    // Packs the case into one number for failure messages, e.g. 3, 2, 5 shows as 3205.
    SCOPED_TRACE(c.net * 1000 + c.sub * 100 + c.uni);
    EXPECT_EQ(0, memcmp(p.data(), "Art-Net\0", 8));
    EXPECT_EQ(p[8], 0x00);
    EXPECT_EQ(p[9], 0x50);
    EXPECT_EQ(p[10], 0);
    EXPECT_EQ(p[11], 14);
    EXPECT_EQ(p[13], 0);
    EXPECT_EQ(p[14], c.byte14);
    EXPECT_EQ(p[15], c.byte15);
    // Bytes 16 and 17 hold the data length high byte first: 0x0200 = 512 channels.
    EXPECT_EQ(p[16], 2);
    EXPECT_EQ(p[17], 0);
  }
  TDMXData d;
  // The packed address is 0x325; the getters must split it back into 3, 2 and 5, and the header
  // must follow it.
  d.SetAddress((3 << 8) | (2 << 4) | 5);
  EXPECT_EQ(d.GetNode(), 3);
  EXPECT_EQ(d.GetSubNode(), 2);
  EXPECT_EQ(d.GetSubUni(), 5);
  EXPECT_EQ(d.GetSendData(0)[14], 0x25);
}

// The sequence byte is 12. It is shared by all modes, which is why the send in mode 4 continues
// with 2.
TEST(ArtDmx, SequenceRunsFromOneTo255AndNeverShowsZero) {
  TDMXData d;
  EXPECT_EQ(d.GetSendData(0)[12], 1);
  for (int i = 2; i <= 255; ++i) ASSERT_EQ(d.GetSendData(0)[12], i);
  // After 255 the counter goes back to 1, skipping 0.
  EXPECT_EQ(d.GetSendData(0)[12], 1);
  EXPECT_EQ(d.GetSendData(4)[12], 2);
}

TEST(ArtDmx, ModeSelectsSceneAndPreviewFollowsEditing) {
  TDMXData d;
  // Each scene marks its first channel with 10 + s and its last with 100 + s, so the frame shows
  // which scene was sent.
  for (int s = 0; s < 4; ++s) {
    net::DmxScene scene{};
    scene[0] = std::uint8_t(10 + s);
    scene[511] = std::uint8_t(100 + s);
    d.SetScene(s, scene);
  }
  struct Case {
    int mode;
    int first, last;
  };
  // Modes 0, 1, 2 and 4 select scenes 0 to 3; adding 16 selects the same scenes; 3, 5, 254 and 255
  // send an all-zero frame.
  const Case cases[] = {{0, 10, 100},  {1, 11, 101},  {2, 12, 102},  {4, 13, 103},  {16, 10, 100}, {17, 11, 101},
                        {18, 12, 102}, {20, 13, 103}, {3, 0, 0},     {5, 0, 0},     {254, 0, 0},   {255, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    const net::ArtDmxPacket& p = d.GetSendData(c.mode);
    EXPECT_EQ(p[18], c.first);
    // Channel data starts at byte 18, so channel 511 sits at 18 + 511 = 529.
    EXPECT_EQ(p[529], c.last);
    EXPECT_EQ(d.GetData(-1)[0], c.first);  // a negative mode is the last send's
  }
  // Editing in preview: the next send carries the change although the mode did not change.
  d.GetSendData(17);
  d.UpdateVal(17, 5, 300);  // clamped
  d.UpdateVal(17, 512, 9);  // no such channel
  d.UpdateVal(1, 6, 9);     // only the editor's modes edit
  // 300 must arrive as 255; byte 18 + 5 is channel 5.
  EXPECT_EQ(d.GetSendData(17)[18 + 5], 255);
  // The scene itself is checked, not only the frame, to show that mode 1 changed nothing.
  EXPECT_EQ(d.live().scenes[1][6], 0);
  // Outside preview the scene is copied only when the mode changes; Reset forces it.
  d.GetSendData(1);
  d.UpdateVal(17, 7, 42);
  EXPECT_EQ(d.GetSendData(1)[18 + 7], 0);
  d.Reset();
  EXPECT_EQ(d.GetSendData(1)[18 + 7], 42);
}

TEST(DmxData, BackupsRestoreSettingsAndScenes) {
  TDMXData d;
  d.SetIp("10.1.2.3");
  // Mode 16 edits scene 0 without a preceding send.
  d.UpdateVal(16, 0, 77);
  d.BackItUp(0);
  d.UpdateVal(16, 0, 1);
  d.SetIp("10.9.9.9");
  d.SetNode(5);
  d.BackItUp(1);
  d.UpdateVal(16, 0, 2);
  d.RestoreBackUp(1);
  EXPECT_EQ(d.live().scenes[0][0], 1);
  d.RestoreBackUp(0);
  EXPECT_EQ(d.live().scenes[0][0], 77);
  EXPECT_EQ(d.GetIp(), "10.1.2.3");
  EXPECT_EQ(d.GetNode(), 0);
  // Net 5 before the restore, so byte 15 reading 0 shows the header was rebuilt from backup 0.
  EXPECT_EQ(d.GetSendData(0)[15], 0);  // the header follows the restored address
}

TEST(ArtPoll, BytesAsNodesExpectThem) {
  const QByteArray p = TArtNetControl::GetPoll();
  // Fourteen bytes: the ID, opcode 0x2000 low byte first, protocol version 0/14, then two more
  // bytes.
  ASSERT_EQ(p.size(), 14);
  EXPECT_EQ(p.left(8), QByteArray("Art-Net\0", 8));
  const int expected[] = {0x00, 0x20, 0, 14, 0x0C, 0x40};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(byteAt(p, 8 + i), expected[i]) << i;
  EXPECT_EQ(TArtNetControl::GetCommand(p), net::kOpPoll);
}

TEST(ArtPollReply, BytesAsTheTableSays) {
  TArtNetControl c;
  // A fresh control starts its reply counter at 0, hence "[0000]" in the report at byte 108.
  const QByteArray p = c.AnswerToPoll(0x0A4D0001, 0, "Alles klar beim Auralon", 1, 0, 0);  // 10.77.0.1
  ASSERT_EQ(p.size(), 239);
  const std::pair<int, int> bytes[] = {
      {8, 0x00},   {9, 0x21},   {10, 10},    {11, 77},    {12, 0},     {13, 1},     {14, 0x36},  {15, 0x19},
      {16, 25},    {17, 80},    {18, 0},     {19, 0},     {20, 0x00},  {21, 0xFF},  {22, 0},     {23, 0xC8},
      {24, 0xF0},  {25, 0x7F},  {172, 0},    {173, 1},    {174, 0x40}, {175, 0},    {178, 0x88}, {179, 8},
      {180, 8},    {181, 8},    {182, 0},    {186, 0},    {190, 0},    {200, 1},    {201, 0},    {207, 10},
      {208, 77},   {209, 0},    {210, 1},    {211, 0},    {212, 8},    {213, 0xC0}, {224, 8},    {225, 21},
      {226, 0},    {227, 32},   {238, 0}};
  // Each byte is compared on its own, so a failure names the offset.
  for (auto [at, v] : bytes) EXPECT_EQ(byteAt(p, at), v) << "byte " << at;
  // The names are read as zero-ended strings from their offsets; the long name keeps its trailing
  // spaces.
  EXPECT_EQ(QByteArray(p.constData() + 26), "Auralon 25 96");
  EXPECT_EQ(QByteArray(p.constData() + 44), "Auralon 25 96     ");
  EXPECT_EQ(QByteArray(p.constData() + 108), "#0001 [0000] Alles klar beim Auralon");
  // The counter advances with every reply.
  EXPECT_EQ(QByteArray(c.AnswerToPoll(1, 0, "x", 1, 0, 0).constData() + 108), "#0001 [0001] x");
}

TEST(ArtPollReply, NodeReportIsCutAndCounterWraps) {
  // The first number is printed as four hex digits, the second in decimal with at least four
  // digits, then the text.
  EXPECT_EQ(TArtNetControl::NodeReport(0x1A, 12345, "ok"), "#001A [12345] ok");
  // A report longer than the field is cut to 63 characters.
  EXPECT_EQ(TArtNetControl::NodeReport(1, 0, QString(100, 'x')).size(), 63);
  // A character outside ASCII becomes '?'.
  EXPECT_EQ(TArtNetControl::NodeReport(1, 0, QString::fromUtf8("Übung")), "#0001 [0000] ?bung");
  TArtNetControl c;
  // Ten thousand replies bring the counter back to 0.
  for (int i = 0; i < 10000; ++i) c.AnswerToPoll(1, 0, "x", 1, 0, 0);
  EXPECT_EQ(c.replyCounter(), 0);
}

TEST(NodeList, ReplyWithOutputsOnPortsOneAndThreeAddsTwoNodes) {
  TArtNetControl c;
  // Port types 0x80 and 0xC0 have the top bit set and 0x40 and 0x00 do not, so only ports 1 and 3
  // are taken as outputs.
  const QByteArray r = Reply("Dimmer", "Dimmer rack A", {10, 77, 0, 2}, 1, 2, {0x80, 0x40, 0xC0, 0x00}, {3, 4, 5, 6});
  EXPECT_EQ(c.CheckOpPollReply(r), 2);
  ASSERT_EQ(c.GetNumDevices(), 2);
  // Net << 8 | sub << 4 | switch: 1 << 8 | 2 << 4 | 3 = 0x123; port 3's switch 5 gives 0x125.
  EXPECT_EQ(c.GetAddress(0), 0x123);
  EXPECT_EQ(c.GetAddress(1), 0x125);
  EXPECT_EQ(c.GetIpById(1), "10.77.0.2");
  EXPECT_EQ(c.GetNameById(0), "Dimmer rack A");
  EXPECT_EQ(c.GetDevice(0)->ShortName, "Dimmer");
  // Long name, IP and the port-address in decimal: 0x123 = 291.
  EXPECT_EQ(c.GetInfoById(0), "Dimmer rack A | 10.77.0.2 | 291");
  EXPECT_EQ(c.GetIdByAdr(0x125), 1);
  // The same port-address again only updates the names.
  c.CheckOpPollReply(Reply("Dim", "Renamed", {10, 77, 0, 9}, 1, 2, {0x80, 0, 0, 0}, {3, 0, 0, 0}));
  ASSERT_EQ(c.GetNumDevices(), 2);
  EXPECT_EQ(c.GetNameById(0), "Renamed");
  EXPECT_EQ(c.GetIpById(0), "10.77.0.2");
  // Invalid indices answer with the texts the page shows.
  EXPECT_EQ(c.GetNameById(7), "Invalid ArtNet-Id: 7");
  EXPECT_EQ(c.GetDeviceText(-1), "Invalid ARTNetdeviceId: -1");
  EXPECT_EQ(c.GetInfoById(2), "Invalid ArtnetInfo ID: 2");
  // An invalid index yields an empty IP, not an error text.
  EXPECT_EQ(c.GetIpById(2), "");
}

TEST(NodeList, ShortAndGarbagePacketsAreIgnored) {
  const QByteArray good = Reply("N", "Node", {10, 0, 0, 5}, 0, 0, {0x80, 0, 0, 0}, {1, 0, 0, 0});
  QByteArray wrongId = good;
  wrongId[0] = 'X';
  QByteArray poll = TArtNetControl::GetPoll();
  // In order: empty, ID only, one byte below the minimum reply size, a wrong ID, a poll instead of
  // a reply, and 239 bytes of 0xFF.
  const QByteArray cases[] = {
      QByteArray(),
      QByteArray("Art-Net\0\0", 10),
      good.left(net::kArtPollReplyMinSize - 1),
      wrongId,
      poll,
      QByteArray(239, '\xFF'),
  };
  for (const QByteArray& p : cases) {
    TArtNetControl c;
    EXPECT_EQ(c.CheckOpPollReply(p), 0);
    EXPECT_EQ(c.GetNumDevices(), 0);
  }
  // A ten-byte packet with opcode 0 and a packet with a broken ID both give -1.
  EXPECT_EQ(TArtNetControl::GetCommand(QByteArray("Art-Net\0\x00", 10)), -1);
  EXPECT_EQ(TArtNetControl::GetCommand(wrongId), -1);
  // An old node's shorter reply still counts.
  TArtNetControl c;
  // Exactly the minimum size is accepted; only port 1 is an output, hence one node.
  EXPECT_EQ(c.CheckOpPollReply(good.left(net::kArtPollReplyMinSize)), 1);
}

TEST(SceneChoice, WorstChosenCriterionWhileMeasuring) {
  using net::LevelStates;
  struct Case {
    LevelStates s;
    std::uint32_t show;
    int preview;
    int mode;
  };
  // The second, third and fourth state fields are checked against the Leq, short-Leq and peak
  // bits. While measuring, the mode is the highest state among the chosen criteria. Without a
  // measurement it is the preview when one is set (not -1), else 4. The cases show that show = 7
  // asks for all three.
  const Case cases[] = {
      {{true, 0, 0, 0}, 7, -1, 0},
      {{true, 1, 0, 0}, 7, -1, 1},
      {{true, 0, 2, 1}, 7, -1, 2},
      {{true, 0, 0, 2}, 7, -1, 2},
      {{true, 0, 0, 2}, net::kShowLeq | net::kShowLeqK, -1, 0},  // the peak is not asked
      {{true, 2, 0, 0}, net::kShowPeak, -1, 0},                  // nor here the Leq
      // Leq cleared: the worst of peak and short Leq, not a dark stage throughout the measurement.
      {{true, 2, 1, 0}, net::kShowPeak | net::kShowLeqK, -1, 1},
      {{true, 0, 0, 2}, net::kShowPeak, -1, 2},
      {{true, 2, 2, 2}, 0, -1, 0},  // no criterion: the normal scene
      {{true, 1, 0, 0}, 7, 255, 1},  // a measurement outranks the preview
      {{false, 2, 2, 2}, 7, -1, 4},
      {{false, 0, 0, 0}, 7, 17, 17},
      {{false, 0, 0, 0}, 7, 255, 255},
  };
  for (const Case& c : cases) {
    // The index of the case in the table.
    SCOPED_TRACE(&c - cases);
    EXPECT_EQ(net::ChooseSceneMode(c.s, c.show, c.preview), c.mode);
  }
}

TEST(DmxSettings, RoundTripThroughTheStoreAndDefaults) {
  QTemporaryDir dir;
  {
    control::Settings s(std::make_unique<QSettings>(dir.filePath("a.ini"), QSettings::IniFormat));
    const net::DmxSettings d = control::LoadDmxSettings(s);
    EXPECT_EQ(d, net::DmxSettings{});
    EXPECT_FALSE(d.use);
    EXPECT_EQ(d.ip, "192.168.0.91");
    EXPECT_EQ(d.show, 7u);
    net::DmxSettings e;
    e.use = true;
    e.ip = "10.77.0.2";
    e.net = 3;
    e.subNode = 2;
    e.universe = 5;
    e.show = 5;
    // i * 7 is truncated to eight bits, so channel 100 stores 700 mod 256 = 188.
    for (int i = 0; i < 512; ++i) e.scenes[1][size_t(i)] = std::uint8_t(i * 7);
    e.scenes[3][511] = 255;
    control::SaveDmxSettings(s, e);
    s.sync();
  }
  control::Settings s(std::make_unique<QSettings>(dir.filePath("a.ini"), QSettings::IniFormat));
  net::DmxSettings e = control::LoadDmxSettings(s);
  EXPECT_TRUE(e.use);
  EXPECT_EQ(e.ip, "10.77.0.2");
  EXPECT_EQ(e.net, 3);
  EXPECT_EQ(e.subNode, 2);
  EXPECT_EQ(e.universe, 5);
  EXPECT_EQ(e.show, 5u);
  EXPECT_EQ(e.scenes[1][100], std::uint8_t(700));
  EXPECT_EQ(e.scenes[3][511], 255);
  // A scene of the wrong size is not taken; a net above 127 is masked.
  s.setBytes("DMX Warn", QByteArray(100, '\x01'));
  // 0x85 & 0x7F = 5.
  s.set(control::key::DMX_NODE, 0x85);
  e = control::LoadDmxSettings(s);
  EXPECT_EQ(e.scenes[1][0], 0);
  EXPECT_EQ(e.net, 5);
}

}  // namespace
