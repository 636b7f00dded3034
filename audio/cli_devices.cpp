/*
 * Implements the devices subcommand: parses its options, gathers the report from every backend and
 * writes it to stdout either as one JSON document or as indented text. The text form has a header
 * line per driver kind, a line per device below it and, under a device, its input and output
 * channel names.
 */
#include "audio/cli_devices.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <cstring>

#include "audio/device_report.h"

namespace audio {

namespace {

// Fields that are zero or empty are omitted, so a reader must treat a missing channels, sampleRate
// or bufferSize as unknown; formats and default are always written.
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

void printText(const std::vector<DriverKindReport>& kinds) {
  for (const auto& k : kinds) {
    std::printf("%s (I/O mode %d, %s): %s\n", qPrintable(k.kind), k.ioMode, qPrintable(k.backend),
                k.available ? "available" : qPrintable("unavailable: " + k.reason));
    for (const auto& d : k.devices) {
      // "in " is padded to the width of "out" so device names line up, e.g. "  in  default
      // [default], 2 ch, S16_LE/S32_LE".
      QString line = QString("  %1 %2%3").arg(d.capture ? "in " : "out", d.name, d.isDefault ? " [default]" : "");
      // The description is skipped when it merely repeats the name.
      if (d.description != d.name && !d.description.isEmpty()) line += " - " + d.description;
      if (d.channels > 0) line += QString(", %1 ch").arg(d.channels);
      if (!d.formats.isEmpty()) line += ", " + d.formats.join("/");
      if (d.sampleRate > 0) line += QString(", %1 Hz").arg(d.sampleRate);
      if (d.bufferSize > 0) line += QString(", %1 frames").arg(d.bufferSize);
      if (!d.error.isEmpty()) line += " (cannot open: " + d.error + ")";
      std::printf("%s\n", qPrintable(line));
      if (!d.inputs.isEmpty()) std::printf("      inputs: %s\n", qPrintable(d.inputs.join(", ")));
      if (!d.outputs.isEmpty()) std::printf("      outputs: %s\n", qPrintable(d.outputs.join(", ")));
    }
  }
}

}  // namespace

int cliDevices(int argc, char** argv) {
  bool json = false;
  // Parsing starts at index 1, so argv[0] is never taken as an option.
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--json")) {
      json = true;
    } else if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::printf("usage: auralon-cli devices [--json]\n");
      return 0;
    } else {
      // An unrecognised option exits with status 2 before any backend is probed; --help exits with
      // 0 and also probes nothing.
      std::fprintf(stderr, "devices: unknown option '%s'\n", argv[i]);
      return 2;
    }
  }
  const auto kinds = reportDevices();
  if (json) {
    QJsonArray arr;
    for (const auto& k : kinds) {
      QJsonObject o;
      o["kind"] = k.kind;
      o["ioMode"] = k.ioMode;
      o["backend"] = k.backend;
      o["available"] = k.available;
      // reason is written only for unavailable kinds.
      if (!k.available) o["reason"] = k.reason;
      QJsonArray devs;
      for (const auto& d : k.devices) devs.append(toJson(d));
      o["devices"] = devs;
      arr.append(o);
    }
    QJsonObject root;
    root["drivers"] = arr;
    std::fwrite(QJsonDocument(root).toJson().constData(), 1, static_cast<size_t>(QJsonDocument(root).toJson().size()),
                stdout);
  } else {
    printText(kinds);
  }
  return 0;
}

}  // namespace audio
