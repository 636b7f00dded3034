#pragma once
// How the protocol writes numbers, dates and times. The text protocol and the printed protocol share
// these rules; numbers and dates follow the default locale (the system's unless a caller sets one).

#include <QLocale>
#include <QString>

#include "engine/clock.h"

namespace report {

using engine::TDateTime;

// A time stamp at or below this (days since 1899-12-30) is unset.
inline constexpr double kUnsetTime = 10.0;

// v with at most `precision` significant digits and exactly `decimals` decimals, grouped and with
// the locale's decimal separator: the coarser of the two roundings wins, like a fixed-point format
// with a precision.
QString fixedText(double v, int precision, int decimals, const QLocale& locale = QLocale());

// A level: NKS + 3 significant digits, NKS decimals, " dB".
QString levelText(double v, int nks, const QLocale& locale = QLocale());
// The same number without the unit.
QString levelNumber(double v, int nks, const QLocale& locale = QLocale());
// Signed deviation: "+0.3 dB", "-1.2 dB", and "±0.0 dB" for exactly zero.
QString signedText(double v, int precision, int decimals, const QLocale& locale = QLocale());
inline QString deviationText(double v, const QLocale& locale = QLocale()) { return signedText(v, 3, 1, locale); }
// Correction factor: "---" for -100 dB or less; printed form signed with 3 decimals, text form
// 2 decimals.
QString correctionText(double v, bool printed, const QLocale& locale = QLocale());
// Reference level "94.0 dB" (`blank` false: "94.0dB").
QString referenceText(double v, bool blank = true, const QLocale& locale = QLocale());
// Clipped samples as seconds at 48 kHz: "0.25 s".
QString clippingText(int clippedSamples, const QLocale& locale = QLocale());

// Short date, "---" when unset.
QString dateText(TDateTime t, int langId);
// Short date and long time (seconds, no zone); `unset` when the time is unset.
QString dateTimeText(TDateTime t, const QString& unset, int langId);
// Short date, a blank and hh:mm; "---" when the time is 0 or less.
QString dateHhMmText(TDateTime t, int langId);
// Time of day as hh:mm:ss, rounded to the nearest second, 24 h wrapping to 00.
QString hhmmss(TDateTime t);
// End minus start as hh:mm:ss, whole days dropped.
QString durationText(TDateTime start, TDateTime end);
// The end of an interval; "24:00:00" for an end on exactly midnight of a later day.
QString intervalEndText(TDateTime start, TDateTime end);

// Seconds of the day after rounding to the nearest second, and the day number it falls on.
struct DaySecond {
  long long day = 0;
  int second = 0;
};
DaySecond roundedDaySecond(TDateTime t);

}  // namespace report
