#pragma once
// The input-level check before a start: a measurement input that reads below −100 dBFS is almost
// certainly not connected, so the user is asked before measuring silence.

#include "engine/vuthread.h"
#include "record/questions.h"

namespace control {

// True when the RMS of the measurement input is above −100 dBFS, or when the user chooses to measure
// anyway.
bool IsLevelHighEnough(const engine::TVuThread& vu, record::Questions& questions, int langId);

}  // namespace control
