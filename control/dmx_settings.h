#pragma once
// The traffic light's settings in the settings store: address, criteria, switch, and the four
// scenes as binary values of 512 bytes.

#include "control/settings.h"
#include "net/dmx_data.h"

namespace control {

// Names of the four scenes' binary values: normal, warning, over the limit, no measurement.
inline constexpr const char* kDmxSceneNames[4] = {"DMX Normal", "DMX Warn", "DMX Over", "DMX No Measurement"};

// Reads what is stored; a missing value keeps its default, a scene of another size is ignored.
net::DmxSettings LoadDmxSettings(const Settings& settings);
void SaveDmxSettings(Settings& settings, const net::DmxSettings& dmx);

}  // namespace control
