/*
 * Copies the traffic light's settings between the settings store and net::DmxSettings. Loading
 * cuts each number to the width of its field, and saving widens it back to int. Each of the four
 * scenes is kept under its name from kDmxSceneNames as a binary value of net::kDmxChannels bytes.
 */
#include "control/dmx_settings.h"

#include <cstring>

namespace control {

net::DmxSettings LoadDmxSettings(const Settings& settings) {
  net::DmxSettings d;
  d.use = settings.get(key::DMX_USE);
  d.ip = settings.get(key::DMX_IP).trimmed();
  // Masking before the narrowing cast keeps only the low bits: seven bits here, so a stored 200
  // becomes 72. Sub-node and universe keep four bits, so a stored 20 becomes 4.
  d.net = static_cast<std::uint8_t>(settings.get(key::DMX_NODE) & 0x7F);
  d.subNode = static_cast<std::uint16_t>(settings.get(key::DMX_SUBNODE) & 0x0F);
  d.universe = static_cast<std::uint8_t>(settings.get(key::DMX_UNI) & 0x0F);
  // Bits outside net::kShowAll are dropped.
  d.show = static_cast<std::uint32_t>(settings.get(key::DMX_SHOW)) & net::kShowAll;
  for (int i = 0; i < 4; ++i) {
    const QByteArray b = settings.getBytes(QLatin1String(kDmxSceneNames[i]));
    // A damaged value would put a wrong scene on stage; the dark default is the safer light.
    if (b.size() == net::kDmxChannels) std::memcpy(d.scenes[size_t(i)].data(), b.constData(), net::kDmxChannels);
  }
  return d;
}

void SaveDmxSettings(Settings& settings, const net::DmxSettings& d) {
  settings.set(key::DMX_USE, d.use);
  settings.set(key::DMX_IP, d.ip);
  settings.set(key::DMX_NODE, int(d.net));
  settings.set(key::DMX_SUBNODE, int(d.subNode));
  settings.set(key::DMX_UNI, int(d.universe));
  settings.set(key::DMX_SHOW, int(d.show));
  for (int i = 0; i < 4; ++i)
    settings.setBytes(QLatin1String(kDmxSceneNames[i]),
                      QByteArray(reinterpret_cast<const char*>(d.scenes[size_t(i)].data()), net::kDmxChannels));
}

}  // namespace control
