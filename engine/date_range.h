#pragma once
// The span of times a record, a log or an analysis can name: TDateTime counts days from 1899-12-30, and
// a date is written with four digits of the year.

namespace engine {

// The first moment no date can be written for any more: 10000-01-01 00:00.
inline constexpr double kEndOfDates = 2'958'466.0;
// A time a record or a log can hold: finite, from -1 (the mark of "never") to the end of 9999.
inline bool dateTimeInRange(double t) { return t >= -1.0 && t < kEndOfDates; }

}  // namespace engine
