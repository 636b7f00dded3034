/*
 * Holds the three setting copies and builds the 530-byte ArtDmx packet. The setters mask net,
 * sub-net and universe to their bit widths and rebuild the 18-byte header, while GetSendData
 * copies the chosen scene's 512 channels behind that header and stamps a new sequence number. The
 * mode helpers turn a scene mode into one of four scene arrays or the all-zero scene. Changes that
 * replace scenes wholesale call Reset, so the next send recopies the channels even when the mode
 * is unchanged.
 */
#include "net/dmx_data.h"

#include <algorithm>
#include <cstring>

namespace net {

// Only the low four bits count, so preview mode 17 selects the same array as warning mode 1; dark
// mode 3 gives -1, the all-zero scene.
int SceneIndexOfMode(int mode) {
  switch (mode & 0x0F) {
    case kModeNormal: return 0;
    case kModeWarning: return 1;
    case kModeOver: return 2;
    case kModeNoMeasurement: return 3;
    default: return -1;
  }
}

namespace {

// The preview modes the scene editor edits: 16 normal, 17 warning, 18 over the limit, 20 no measurement.
int SceneIndexOfEditMode(int mode) {
  switch (mode) {
    case kModePreview | kModeNormal: return 0;
    case kModePreview | kModeWarning: return 1;
    case kModePreview | kModeOver: return 2;
    case kModePreview | kModeNoMeasurement: return 3;
    default: return -1;
  }
}

// Modes that select a scene: 0..2 and 4, with or without the preview bit; anything else is dark.
bool SelectsScene(int mode) {
  // Bounding to 0..31 before masking keeps a value like 36, whose low bits are 4, from selecting
  // the no-measurement scene; it gives the all-zero scene instead.
  if (mode < 0 || mode > (kModePreview | 0x0F)) return false;
  return SceneIndexOfMode(mode) >= 0;
}

}  // namespace

TDMXData::TDMXData() { BuildHeader(); }

void TDMXData::SetLive(const DmxSettings& s) {
  // The stored values are masked after the copy, so out-of-range net, sub-net, universe or show
  // bits from the store never reach the header.
  copies_[kLive] = s;
  copies_[kLive].net &= 0x7F;
  copies_[kLive].subNode &= 0x0F;
  copies_[kLive].universe &= 0x0F;
  copies_[kLive].show &= kShowAll;
  BuildHeader();
  Reset();
}

void TDMXData::SetNode(int net) {
  copies_[kLive].net = static_cast<std::uint8_t>(net & 0x7F);
  BuildHeader();
}

void TDMXData::SetSubNode(int subNet) {
  copies_[kLive].subNode = static_cast<std::uint16_t>(subNet & 0x0F);
  BuildHeader();
}

void TDMXData::SetUniverse(int universe) {
  copies_[kLive].universe = static_cast<std::uint8_t>(universe & 0x0F);
  BuildHeader();
}

// Example: port-address 0x123 gives net 1, sub-net 2 and universe 3; bits above 14 are dropped by
// the 7-bit net mask.
void TDMXData::SetAddress(int portAddress) {
  copies_[kLive].net = static_cast<std::uint8_t>((portAddress >> 8) & 0x7F);
  copies_[kLive].subNode = static_cast<std::uint16_t>((portAddress >> 4) & 0x0F);
  copies_[kLive].universe = static_cast<std::uint8_t>(portAddress & 0x0F);
  BuildHeader();
}

// The show bits only steer ChooseSceneMode and are not part of the packet, so the header is not
// rebuilt here.
void TDMXData::SetDMXShow(bool showPeak, bool showLeq, bool showLeqK) {
  copies_[kLive].show = (showPeak ? kShowPeak : 0) | (showLeq ? kShowLeq : 0) | (showLeqK ? kShowLeqK : 0);
}

DmxScene TDMXData::GetData(int mode) const {
  // runMode_ stays -1 until the first GetSendData, so a negative mode before any send yields the
  // all-zero scene.
  if (mode < 0) mode = runMode_;
  if (!SelectsScene(mode)) return DmxScene{};
  return live().scenes[static_cast<size_t>(SceneIndexOfMode(mode))];
}

void TDMXData::UpdateVal(int mode, int channel, int value) {
  const int scene = SceneIndexOfEditMode(mode);
  if (scene < 0 || channel < 0 || channel >= kDmxChannels) return;
  copies_[kLive].scenes[static_cast<size_t>(scene)][static_cast<size_t>(channel)] =
      static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

void TDMXData::SetScene(int index, const DmxScene& scene) {
  if (index < 0 || index > 3) return;
  copies_[kLive].scenes[static_cast<size_t>(index)] = scene;
  Reset();
}

const ArtDmxPacket& TDMXData::GetSendData(int mode) {
  // Any mode with bit 16 set, including 254 and 255, is recopied on every call, so channel edits
  // made through UpdateVal reach the node on the next send. For a normal mode, a changed scene is
  // picked up only after Reset sets oldMode_ to -1.
  if ((mode & kModePreview) || mode != oldMode_) {
    const DmxScene scene = GetData(mode);
    std::memcpy(artNetOut_.data() + kArtDmxHeaderSize, scene.data(), scene.size());
    oldMode_ = mode;
  }
  runMode_ = mode;
  // The sequence runs 1..255 and never shows 0: a receiver reads 0 as "no sequence kept".
  sequence_ = sequence_ >= 255 ? 1 : static_cast<std::uint8_t>(sequence_ + 1);
  // Byte 12 of the header holds the sequence; BuildHeader writes the current value too, so a
  // rebuild does not reset it.
  artNetOut_[12] = sequence_;
  return artNetOut_;
}

void TDMXData::BackItUp(int k) {
  // Index kLive is excluded so the live copy can never be overwritten by itself or restored from
  // itself.
  if (k < 0 || k >= kLive) return;
  copies_[static_cast<size_t>(k)] = copies_[kLive];
}

void TDMXData::RestoreBackUp(int k) {
  if (k < 0 || k >= kLive) return;
  copies_[kLive] = copies_[static_cast<size_t>(k)];
  BuildHeader();
  Reset();
}

void TDMXData::BuildHeader() {
  static constexpr char kId[8] = {'A', 'r', 't', '-', 'N', 'e', 't', 0};
  std::memcpy(artNetOut_.data(), kId, 8);
  artNetOut_[8] = 0x00;  // OpDmx 0x5000, low byte first
  artNetOut_[9] = 0x50;
  artNetOut_[10] = 0;  // protocol version 14, high byte first
  artNetOut_[11] = 14;
  artNetOut_[12] = sequence_;
  artNetOut_[13] = 0;  // physical input port
  // Byte 14 packs sub-net and universe: sub-net 3 with universe 5 gives 3*16+5 = 53 (0x35). Byte
  // 15 carries the 7-bit net.
  artNetOut_[14] = static_cast<std::uint8_t>((live().subNode & 0x0F) * 16 + (live().universe & 0x0F));
  artNetOut_[15] = static_cast<std::uint8_t>(live().net & 0x7F);
  artNetOut_[16] = kDmxChannels >> 8;  // data length, high byte first
  artNetOut_[17] = kDmxChannels & 0xFF;
}

}  // namespace net
