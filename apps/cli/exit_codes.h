#pragma once
// The exit status of auralon-cli, for scripts that run it.

namespace cli {

// What every command means by these.
inline constexpr int kExitDone = 0;
inline constexpr int kExitDamaged = 1;        // damaged or unreadable measurement file, or nothing written
inline constexpr int kExitBadInput = 2;       // wrong options or arguments
inline constexpr int kExitWrongPassword = 3;  // wrong or missing password
inline constexpr int kExitRefused = 4;        // a procedure refused to run

// Where commands still give their own values to failures that the ones above also describe.
// analyze: an audio file that is missing or cannot be read is bad input (info and protocol: damaged).
inline constexpr int kExitAudioUnreadable = kExitBadInput;
// demo, csv, convert: a file that cannot be written counts as damaged output.
inline constexpr int kExitNotWritten = kExitDamaged;
// protocol: the PDF cannot be written, or there is no graphical part to draw it with.
inline constexpr int kExitPdfNotWritten = 4;
// measure: another measurement runs (the same value as a wrong password).
inline constexpr int kExitBusy = 3;
// measure: the measurement did not start (limits above what can be measured, missing correction values).
inline constexpr int kExitNotStarted = kExitRefused;
// measure: the audio input does not run, or the file to replay is missing.
inline constexpr int kExitInputFailed = 5;
// measure: the measurement file could not be written.
inline constexpr int kExitSaveFailed = 6;
// restore: the measurement could not be rebuilt (the same value as measure's failed input).
inline constexpr int kExitRestoreFailed = 5;

}  // namespace cli
