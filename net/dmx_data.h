#pragma once
// TDMXData: the DMX traffic light's settings and scenes, and the Art-Net DMX packet that carries the chosen
// scene to the node.
//
// Every setting is held three times: copy 2 is the live value, copies 0 and 1 are backups the
// options dialog and the scene editor take before editing, so that Cancel can put them back.

#include <QString>
#include <array>
#include <cstdint>

namespace net {

inline constexpr int kDmxChannels = 512;
inline constexpr int kArtDmxSize = 530;
inline constexpr int kArtDmxHeaderSize = 18;
inline constexpr std::uint16_t kArtNetPort = 6454;

// Scene modes. The low four bits choose the scene; the preview bit marks a scene shown from the
// scene editor, which is copied into the packet on every send so that the node follows the editing.
inline constexpr int kModeNormal = 0;
inline constexpr int kModeWarning = 1;
inline constexpr int kModeOver = 2;
inline constexpr int kModeDark = 3;  // every channel 0
inline constexpr int kModeNoMeasurement = 4;
inline constexpr int kModePreview = 16;
inline constexpr int kPreviewDarkOnce = 254;  // all channels 0 once, then the preview ends
inline constexpr int kPreviewDark = 255;      // all channels 0 while the options are open

// Criteria that drive the output (bits of the DMX_SHOW setting).
inline constexpr std::uint32_t kShowPeak = 1;
inline constexpr std::uint32_t kShowLeq = 2;
inline constexpr std::uint32_t kShowLeqK = 4;
inline constexpr std::uint32_t kShowAll = kShowPeak | kShowLeq | kShowLeqK;

inline constexpr const char* kDefaultDmxIp = "192.168.0.91";

using DmxScene = std::array<std::uint8_t, kDmxChannels>;
using ArtDmxPacket = std::array<std::uint8_t, kArtDmxSize>;

// One copy of everything the user sets for the traffic light.
struct DmxSettings {
  // normal, warning, over the limit, no measurement
  std::array<DmxScene, 4> scenes{};
  std::uint16_t subNode = 0;  // Art-Net sub-net 0..15
  QString ip = QString::fromLatin1(kDefaultDmxIp);
  std::uint8_t universe = 0;  // 0..15 within the sub-net
  std::uint8_t net = 0;       // Art-Net net 0..127
  bool use = false;
  std::uint32_t show = kShowAll;
  bool operator==(const DmxSettings&) const = default;
};

// Which scene array a mode selects: 0..3 for normal, warning, over, no measurement; -1 for the
// all-zero scene.
int SceneIndexOfMode(int mode);

class TDMXData {
 public:
  static constexpr int kLive = 2;

  TDMXData();

  const DmxSettings& live() const { return copies_[kLive]; }
  // Replaces the live settings (read from the store); rebuilds the packet header.
  void SetLive(const DmxSettings& s);

  bool GetUseIt() const { return live().use; }
  void SetUseIt(bool on) { copies_[kLive].use = on; }
  QString GetIp() const { return live().ip; }
  void SetIp(const QString& ip) { copies_[kLive].ip = ip.trimmed(); }
  int GetNode() const { return live().net; }
  void SetNode(int net);  // masked to 7 bits
  int GetSubNode() const { return live().subNode; }
  void SetSubNode(int subNet);  // masked to 4 bits
  int GetSubUni() const { return live().universe; }
  void SetUniverse(int universe);  // masked to 4 bits
  // Net, sub-net and universe from a 15-bit port-address.
  void SetAddress(int portAddress);
  int GetAddress() const { return (GetNode() << 8) | (GetSubNode() << 4) | GetSubUni(); }
  std::uint32_t GetDMXShow() const { return live().show; }
  void SetDMXShow(bool showPeak, bool showLeq, bool showLeqK);
  void SetDMXShowMask(std::uint32_t mask) { copies_[kLive].show = mask & kShowAll; }

  // A copy of the scene of `mode`; a negative mode means the mode of the last send.
  DmxScene GetData(int mode) const;
  // Sets one channel (0..511) of the scene edited in preview mode 16, 17, 18 or 20; other modes and
  // channels are ignored. The value is clamped to 0..255.
  void UpdateVal(int mode, int channel, int value);
  // Replaces a whole scene (index 0..3).
  void SetScene(int index, const DmxScene& scene);
  // The packet to send for `mode`: the scene is copied in when the mode differs from the last one
  // or is a preview; every call advances the sequence.
  const ArtDmxPacket& GetSendData(int mode);
  const ArtDmxPacket& packet() const { return artNetOut_; }
  // The next send copies its scene whatever the mode.
  void Reset() { oldMode_ = -1; }
  int runMode() const { return runMode_; }

  // k 0..1 (2 is the live copy itself): copy the live settings into backup k, or back.
  void BackItUp(int k);
  void RestoreBackUp(int k);
  const DmxSettings& backup(int k) const { return copies_[k < 0 || k > 2 ? kLive : k]; }

 private:
  void BuildHeader();

  std::array<DmxSettings, 3> copies_{};
  ArtDmxPacket artNetOut_{};
  std::uint8_t sequence_ = 0;
  int runMode_ = -1;
  int oldMode_ = -1;
};

}  // namespace net
