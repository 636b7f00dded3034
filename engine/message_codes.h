#pragma once
// Every code posted through the message sink (engine/message_sink.h), program-wide. Workers, drivers
// and windows post (code, arg); the main window's loop (or the headless driver's) runs them. The
// numbers are one shared space, so they are kept together here: a new code is chosen against all of
// them, and a number that carries two names does so on purpose, as stated beside it.

namespace engine {

// --- main window -----------------------------------------------------------------------------------
inline constexpr int kCodeRedrawGraph = 2;      // controller: new values for the graph; arg 0
inline constexpr int kCodeAutoPopup = 4;        // controller: a binding level came close to its limit, the
                                                // window comes forward as the pop-up mode says; arg 0
inline constexpr int kCodeClipped = 5;          // main window: the input level meter saw clipping; arg 1
inline constexpr int kCodeRefreshMaxima = 11;   // controller: the maxima lines are written anew; arg 0
inline constexpr int kCodeCalibrationChanged = 15;  // the calibration values changed; arg 0
inline constexpr int kCodeCheckAfterMeasurement = 296;  // end-of-measurement window: run the function check
                                                        // after the measurement; arg 0
inline constexpr int kCodeRemarkEditorClosed = 297;     // the remark editor of a new log entry closed, the
                                                        // calibration command goes on; arg 1 calibration,
                                                        // 2 check before, 3 check after the measurement
inline constexpr int kCodeBackup = 258;         // controller: the running measurement's backup is due; arg 0
inline constexpr int kCodeInfoClose = 321;      // info window: closed; arg: what follows (0 nothing, 3 the
                                                // display chooser for the slot shown, others the window's)
inline constexpr int kCodeDisplayChosen = 322;  // display chooser: arg slot x 65536 + type, -1 cancelled
inline constexpr int kCodeClockTick = 1001;     // clock thread: a full second began; arg its UTC ms

// --- level calculator ------------------------------------------------------------------------------
inline constexpr int kCodeBlocksClosed = 45;    // at least one 125 ms block closed in this tick; arg 15
inline constexpr int kCodeNewMaxPeak = 46;      // the peak maximum rose; arg 0
inline constexpr int kCodeSaveClosed = 47;      // a save interval closed; arg its save number
inline constexpr int kCodeNewMaxLeq = 48;       // the Leq maximum rose; arg 0
inline constexpr int kCodeNewBlock = 49;        // arg: number of the block now running (0 right after a reset)
inline constexpr int kCodeLeqFirstOver = 54;    // the Leq went over its limit for the first time in the
                                                // block; arg 2
inline constexpr int kCodePeakState = 55;       // the peak's limit state changed; arg the new state
inline constexpr int kCodeLeqKState = 56;       // the short Leq's limit state changed; arg the new state
inline constexpr int kCodeLeqState = 57;        // the Leq's limit state changed; arg the new state

// How a measurement stops: by the user (who is asked first), forced (the program or the system ends),
// or at the planned end time.
enum StopMode : int { kStopUser = 1, kStopForced = 2, kStopEndTime = 3 };

// Controller: the measurement stops; arg the stop mode.
inline constexpr int kCodeStop = 52;
// The calculator: the planned measurement duration has elapsed; arg kStopEndTime. It asks for a stop at
// the end time, so it is the stop code itself.
inline constexpr int kCodeDurationElapsed = kCodeStop;
static_assert(kCodeDurationElapsed == kCodeStop, "the elapsed duration is a stop at the end time");

// --- diagnostics and exceedance recording -----------------------------------------------------------
// A diagnostic line in the event list; arg 0 the calculator's thread ended on an error (it is restarted),
// 1 the recording-ring copy failed, 2 an exceedance recording failed, others a counter whose growth is
// listed.
inline constexpr int kCodeDiagnostic = 72;
// The calculator's errors (arg 0 or 1) are diagnostics.
inline constexpr int kCodeCalcerError = kCodeDiagnostic;
// An exceedance recording could not be written (arg 2): a diagnostic as well.
inline constexpr int kCodeRecordFailed = kCodeDiagnostic;
static_assert(kCodeCalcerError == kCodeDiagnostic && kCodeRecordFailed == kCodeDiagnostic,
              "calculator and recorder failures share the diagnostic code, told apart by the argument");
inline constexpr int kCodeRecordDone = 74;      // exceedance recorder: the file is written; arg its track number

// --- level meter and test noise --------------------------------------------------------------------
// The level meter has new levels; arg 2.
inline constexpr int kCodeVuLevels = 16;
// Audio layer: the test noise's level or state changed; arg 0. The level bars and the noise panel are
// drawn together, so the noise shares the level meter's refresh code.
inline constexpr int kCodeNoiseChanged = kCodeVuLevels;
static_assert(kCodeNoiseChanged == kCodeVuLevels, "test noise and level meter share one refresh");
inline constexpr int kCodeNoiseSwitch = 18;     // main window to the audio layer: noise on (arg 1) or off
inline constexpr int kCodeNoiseLevel = 19;      // main window and noise ramp to the audio layer: set the level to arg dB

// --- audio layer -----------------------------------------------------------------------------------
inline constexpr int kCodeSampleRateChanged = 3;  // the driver switched to another sample rate; arg in Hz
inline constexpr int kCodeAudioFailed = 17;       // the capture failed; arg 2 the device, 3 the replayed file ended
inline constexpr int kCodeAudioOpened = 27;       // the audio input was opened; arg 0
inline constexpr int kCodeInputInfo = 31;         // the input information changed; arg 0
inline constexpr int kCodeSessionEvent = 259;     // audio-session event; arg 1 volume, 2 channel volume,
                                                  // 3 state, 4 endpoints came or went
// After an audio start the displays are refreshed as after closed blocks; arg 5 tells it apart from the
// calculator's 15.
inline constexpr int kCodeDisplayRefresh = kCodeBlocksClosed;
static_assert(kCodeDisplayRefresh == kCodeBlocksClosed, "an audio start refreshes the displays like closed blocks");
// A driver reset asked for by the driver's thread, answered on the main loop; arg the driver's reset code.
inline constexpr int kCodeDriverReset = -1000;

}  // namespace engine
