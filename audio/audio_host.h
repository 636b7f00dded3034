#pragma once
// What the audio layer needs from the program around it (the main window and its measurement
// controller). The audio layer never calls into windows: everything that may happen on a driver or
// capture thread is posted, and the few main-thread calls are named as such.

#include <QString>
#include <cstdint>

#include "engine/measure_state.h"
#include "engine/message_codes.h"

namespace audio {

// Audio status flags.
inline constexpr int kFlagInputRunning = 1;
inline constexpr int kFlagOutputRunning = 2;
inline constexpr int kFlagSecondInputRunning = 4;

// Arguments of the audio layer's posted codes (engine/message_codes.h).
inline constexpr std::int64_t kArgDeviceFailed = 2;      // with kCodeAudioFailed: the capture device failed
inline constexpr std::int64_t kArgEndpointsChanged = 4;  // with kCodeSessionEvent: endpoints came or went

// Driver reset requests (low-latency driver); the program hands them back to AudioIO::ResetASIODriver
// on the main thread.
inline constexpr int kResetRequest = 3;
inline constexpr int kResetBufferSizeChange = 4;
inline constexpr int kResetResync = 5;
inline constexpr int kResetLatenciesChanged = 6;
inline constexpr int kResetSameRate = 16;

class AudioHost {
 public:
  virtual ~AudioHost() = default;

  // State of the measurement controller (read from any thread).
  virtual bool measurementRunning() const = 0;
  virtual int micConfig() const = 0;            // 1 = one microphone, 3 = measurement + reference
  virtual engine::MeasureState measurementState() const = 0;
  virtual void setMeasurementState(engine::MeasureState state) = 0;
  virtual bool correctionRunning() const = 0;   // the correction-value wizard is measuring

  // Information or error for the user. Any thread; must not block (queued to the main thread).
  virtual void inform(const QString& text, const QString& caption, bool isError) = 0;
  // An entry in the running measurement's event list (main thread).
  virtual void addEvent(const QString& text) = 0;
  // A driver asks for a reset (any thread; must only post). The program answers on its main thread
  // with AudioIO::ResetASIODriver(code).
  virtual void requestDriverReset(int code) = 0;
  // The audio status flags changed (any thread; must only post).
  virtual void audioFlagsChanged(int flags) = 0;

  // Called on the main thread at the end of an audio start while no measurement runs.
  virtual void resetCalculation() = 0;     // level calculator
  virtual void resetLevelMeter() = 0;      // level-meter thread
  virtual void resetJitterStatistics() = 0;
  // The persistent "audio start in progress" marker (a true value found at program start means the
  // last opening crashed).
  virtual void setIOStartFlag(bool inProgress) = 0;
};

}  // namespace audio
