/*
 * Turns the device report into two presentations: a JSON object for programs and a list of text
 * lines for people. Both walk the driver kinds in order and the devices of each kind; the JSON
 * leaves out fields that carry no value, and each text line adds only the details that are known.
 */
#include "audio/device_listing.h"

#include <QJsonArray>

namespace audio {

namespace {

// Zero counts, rates and buffer sizes and empty lists or errors are left out, so a missing key
// means unknown; formats and default are always present.
QJsonObject toJson(const DeviceEntry& d) {
  QJsonObject o;
  o["name"] = d.name;
  o["description"] = d.description;
  o["direction"] = d.capture ? "capture" : "playback";
  o["default"] = d.isDefault;
  if (d.channels > 0) o["channels"] = d.channels;
  o["formats"] = QJsonArray::fromStringList(d.formats);
  if (d.sampleRate > 0) o["sampleRate"] = d.sampleRate;
  if (d.bufferSize > 0) o["bufferSize"] = d.bufferSize;
  if (!d.inputs.isEmpty()) o["inputs"] = QJsonArray::fromStringList(d.inputs);
  if (!d.outputs.isEmpty()) o["outputs"] = QJsonArray::fromStringList(d.outputs);
  if (!d.error.isEmpty()) o["error"] = d.error;
  return o;
}

}  // namespace

QJsonObject devicesJson(const std::vector<DriverKindReport>& kinds) {
  QJsonArray arr;
  for (const auto& k : kinds) {
    QJsonObject o;
    o["kind"] = k.kind;
    o["ioMode"] = k.ioMode;
    o["backend"] = k.backend;
    o["available"] = k.available;
    // reason is written only for unavailable kinds, so its presence matches available being false.
    if (!k.available) o["reason"] = k.reason;
    QJsonArray devs;
    for (const auto& d : k.devices) devs.append(toJson(d));
    o["devices"] = devs;
    arr.append(o);
  }
  QJsonObject root;
  root["drivers"] = arr;
  return root;
}

QStringList devicesText(const std::vector<DriverKindReport>& kinds) {
  QStringList lines;
  for (const auto& k : kinds) {
    lines << k.kind + QStringLiteral(" (I/O mode ") + QString::number(k.ioMode) + QStringLiteral(", ") + k.backend +
                 QStringLiteral("): ") + (k.available ? QStringLiteral("available") : "unavailable: " + k.reason);
    for (const auto& d : k.devices) {
      // "in " carries a trailing space to match the width of "out", giving e.g. "  in  hw:0
      // [default], 2 ch, S16_LE/S32_LE".
      QString line = QString("  %1 %2%3").arg(d.capture ? "in " : "out", d.name, d.isDefault ? " [default]" : "");
      if (d.description != d.name && !d.description.isEmpty()) line += " - " + d.description;
      if (d.channels > 0) line += QString(", %1 ch").arg(d.channels);
      if (!d.formats.isEmpty()) line += ", " + d.formats.join("/");
      if (d.sampleRate > 0) line += QString(", %1 Hz").arg(d.sampleRate);
      if (d.bufferSize > 0) line += QString(", %1 frames").arg(d.bufferSize);
      if (!d.error.isEmpty()) line += " (cannot open: " + d.error + ")";
      lines << line;
      // Channel names go on separate, deeper-indented lines after the device line.
      if (!d.inputs.isEmpty()) lines << QStringLiteral("      inputs: ") + d.inputs.join(", ");
      if (!d.outputs.isEmpty()) lines << QStringLiteral("      outputs: ") + d.outputs.join(", ");
    }
  }
  return lines;
}

}  // namespace audio
