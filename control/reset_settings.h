#pragma once
// "Reset all settings": the values a user may have set up wrongly (devices, inputs, volumes, the
// graph's look, the run mode, the basic setup) go back to their defaults. Measurements, presets, the
// display slots and the network outputs are kept.

#include <QString>
#include <QStringList>

namespace control {

class Settings;

// The names of the values that a reset returns to their defaults.
QStringList ResetValueNames();
// Removes those values, so that each reads its default again, and writes the store. False when the
// store could not be written.
bool ResetAllSettings(Settings& settings);
// The measurement-location store of the data folder, emptied with the reset.
QString LocationStorePath(const QString& dataFolder);

}  // namespace control
