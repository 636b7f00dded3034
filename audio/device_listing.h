#pragma once
// The driver kinds and their devices, written out: as JSON for programs and as lines for people.

#include <QJsonObject>
#include <QStringList>
#include <vector>

#include "audio/device_report.h"

namespace audio {

// {"drivers": [{"kind", "ioMode", "backend", "available", "reason" when not, "devices": [...]}, ...]}
QJsonObject devicesJson(const std::vector<DriverKindReport>& kinds);

// One line per driver kind, one per device below it, and its channel names.
QStringList devicesText(const std::vector<DriverKindReport>& kinds);

}  // namespace audio
