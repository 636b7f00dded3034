#pragma once
// The preset a measurement is started with: a copy of the one chosen in the selection dialog.

#include "record/preset.h"

namespace control {

using ActivePreset = record::TRVPreset;

}  // namespace control
