#pragma once
// Small text builders beside the text table: names and units of the measured quantities, the
// instrument class, and the placeholder and separator used wherever texts are put together.

#include <QString>
#include <QStringList>

namespace texts {

// Filter ids as the engine uses them: 1 = A weighting, 2 = C weighting, anything else unweighted.
inline constexpr int kFilterA = 1;
inline constexpr int kFilterC = 2;
inline constexpr int kFilterZ = 4;

// Averaging times of the peak/level display, in samples at 48 kHz.
inline constexpr int kTimeConstPeakSamples = 2;
inline constexpr int kTimeConstImpulseSamples = 1680;  // 35 ms
inline constexpr int kTimeConstFastSamples = 6000;     // 125 ms
inline constexpr int kTimeConstSlowSamples = 48000;    // 1 s

// Window length that stands for "the whole measurement" instead of a number of seconds.
inline constexpr int kWholeMeasurementSeconds = -2;

// Shown for a missing value.
inline const QString kPlaceholder = QStringLiteral("---");
// Put between parts of a one-line description.
inline const QString kSeparator = QStringLiteral(" \u2022 ");

// "LAeq", "LCeq" or "Leq".
QString weightingName(int filter);
// " dB(A)", " dB(C)" or " dB".
QString unitText(int filter);
// "A", "C" or "Z".
QString weightingLetter(int filter);

// Label of an equivalent level over a window of `seconds` (positive: fixed blocks, zero or negative:
// moving window, kWholeMeasurementSeconds: whole measurement), e.g. "LAeq30min (Fixed)". With
// `withMode` the kind of window follows in brackets.
QString leqLabel(int filter, int seconds, bool withMode, int langId);

// Label of a time-weighted level, e.g. "LAfast", "LCpeak"; the time constant is in samples at 48 kHz.
QString levelLabel(int filter, int timeConstSamples, int langId);

// Accuracy class of the sound level meter: 1 and 2 with their tolerance, anything else "not specified".
// The tolerance of class 2 is written with the decimal sign of `langId`.
QString instrumentClassText(int instrumentClass, int langId);

// a and b joined by the separator; an empty part is left out.
QString join(const QString& a, const QString& b);

// One line from a multi-line text: control characters and blanks trimmed at both ends, every line
// break (CR LF, lone CR or lone LF) turned into one blank.
QString clean(const QString& text);

// Fills the %s and %d placeholders of a table text in order with `args` (numbers already written as
// text); "%%" gives "%". A placeholder without an argument is left out, surplus arguments are ignored,
// so a translation that names fewer values than its English twin still reads well.
QString fillText(const QString& pattern, const QStringList& args);

// Leading and trailing characters up to code 32 removed (blanks and control characters).
QString trimControl(const QString& text);

}  // namespace texts
