#pragma once
// What the audio layer needs from the program around it (the main window and its measurement
// controller). The audio layer never calls into windows: everything that may happen on a driver or
// capture thread is posted, and the few main-thread calls are named as such.

#include <QString>
#include <cstdint>

namespace audio {

// Audio status flags.
inline constexpr int kFlagInputRunning = 1;
inline constexpr int kFlagOutputRunning = 2;
inline constexpr int kFlagSecondInputRunning = 4;

// Posted codes of the audio layer (through engine::MessageSink).
inline constexpr int kCodeSampleRateChanged = 3;   // the driver switched to another sample rate
inline constexpr int kCodeNoiseChanged = 16;       // noise level or state changed (also: levels refresh)
inline constexpr int kCodeAudioFailed = 17;        // with kArgDeviceFailed: the capture device failed
inline constexpr std::int64_t kArgDeviceFailed = 2;
inline constexpr int kCodeNoiseSwitch = 18;        // noise on (arg 1) or off
inline constexpr int kCodeNoiseLevel = 19;         // set the noise level to arg dB
inline constexpr int kCodeAudioOpened = 27;        // the audio input was opened
inline constexpr int kCodeBlocksClosed = 45;       // display refresh (arg 5 after an audio start)
inline constexpr int kCodeInputInfo = 31;          // the input information changed
inline constexpr int kCodeSessionEvent = 259;      // audio-session event, arg 1 volume, 2 channel volume, 3 state,
                                                   // kArgEndpointsChanged: endpoints came or went
inline constexpr std::int64_t kArgEndpointsChanged = 4;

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
  virtual int measurementState() const = 0;     // 1 idle, 4 noise for a level check, ...
  virtual void setMeasurementState(int state) = 0;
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
