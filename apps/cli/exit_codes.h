#pragma once
// The exit status of auralon-cli, for scripts that run it. Every command means the same by each.

namespace cli {

inline constexpr int kExitDone = 0;
inline constexpr int kExitDamaged = 1;        // damaged or unreadable measurement file, or nothing written
inline constexpr int kExitBadInput = 2;       // wrong options or arguments, an output that may not be written
inline constexpr int kExitWrongPassword = 3;  // wrong or missing password
inline constexpr int kExitRefused = 4;        // a procedure refused to run

// The cases of single commands, each under the value above that describes it.
// analyze: an audio file that is missing or cannot be read is bad input (info and protocol: damaged).
inline constexpr int kExitAudioUnreadable = kExitBadInput;
// A file that cannot be written: nothing written.
inline constexpr int kExitNotWritten = kExitDamaged;
// protocol: the PDF cannot be written.
inline constexpr int kExitPdfNotWritten = kExitNotWritten;
// measure: another measurement runs, or the measurement did not start (limits above what can be
// measured, missing correction values, the audio input does not run).
inline constexpr int kExitBusy = kExitRefused;
inline constexpr int kExitNotStarted = kExitRefused;
// measure: the measurement file could not be written; its backups stay for a restore.
inline constexpr int kExitSaveFailed = kExitNotWritten;
// restore: the measurement could not be rebuilt or written.
inline constexpr int kExitRestoreFailed = kExitNotWritten;

}  // namespace cli
