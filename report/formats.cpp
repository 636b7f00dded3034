/*
 * Turns levels, corrections, sample counts and time stamps into protocol text. Every number passes
 * through fixedText, which limits both the significant digits and the decimals before the locale
 * formats it; the level, signed, correction, reference and clipping forms only choose precision,
 * decimals and unit. Dates become a UTC QDateTime, so the stored wall time shows unchanged, and
 * every clock text takes its seconds from roundedDaySecond, so all of them round the same way.
 */
#include "report/formats.h"

#include <QDateTime>
#include <QTimeZone>
#include <cmath>
#include <cstdio>

#include "texts/dates.h"

namespace report {

namespace {

// TDateTime holds local wall time; it is shown as it stands, so it is read as if it were UTC.
QDateTime toQDateTime(TDateTime t, bool roundToSecond) {
  long long ms = engine::dateTimeToMs(t);
  // Rounds half up, negative values included: 1499 ms gives 1000, 1500 gives 2000.
  if (roundToSecond) ms = static_cast<long long>(std::floor((static_cast<double>(ms) + 500.0) / 1000.0)) * 1000;
  return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
}

bool usable(double v) { return std::isfinite(v); }

}  // namespace

QString fixedText(double v, int precision, int decimals, const QLocale& locale) {
  if (!usable(v)) return QStringLiteral("---");
  if (precision < 1) precision = 1;
  if (decimals < 0) decimals = 0;
  // Digits before the decimal point; zero or negative below 1, e.g. 0.05 gives floor(-1.30) + 1 =
  // -1.
  const int intDigits = v == 0.0 ? 1 : static_cast<int>(std::floor(std::log10(std::fabs(v)))) + 1;
  // When the significant digits run out before the decimals do, round to the digits first; the
  // remaining decimals are then zeros.
  if (precision - intDigits < decimals) v = QString::number(v, 'e', precision - 1).toDouble();
  return locale.toString(v, 'f', decimals);
}

QString levelNumber(double v, int nks, const QLocale& locale) {
  // nks is clamped to 0..3, so a level shows 3 to 6 significant digits; 95.43 with nks 1 gives
  // "95.4".
  nks = nks < 0 ? 0 : (nks > 3 ? 3 : nks);
  return fixedText(v, nks + 3, nks, locale);
}

QString levelText(double v, int nks, const QLocale& locale) {
  return levelNumber(v, nks, locale) + QStringLiteral(" dB");
}

QString signedText(double v, int precision, int decimals, const QLocale& locale) {
  if (!usable(v)) return QStringLiteral("---");
  QString prefix;
  if (v > 0) prefix = QStringLiteral("+");
  else if (v == 0.0) prefix = QStringLiteral("\u00B1");
  return prefix + fixedText(v, precision, decimals, locale) + QStringLiteral(" dB");
}

QString correctionText(double v, bool printed, const QLocale& locale) {
  // A correction of -100 dB or lower shows as no value.
  if (!usable(v) || v <= -100.0) return QStringLiteral("---");
  if (printed) return signedText(v, 5, 3, locale);
  return fixedText(v, 3, 2, locale) + QStringLiteral(" dB");
}

QString referenceText(double v, bool blank, const QLocale& locale) {
  return fixedText(v, 4, 1, locale) + (blank ? QStringLiteral(" dB") : QStringLiteral("dB"));
}

QString clippingText(int clippedSamples, const QLocale& locale) {
  // At 48000 samples a second, 12000 clipped samples give "0.25 s".
  return fixedText(clippedSamples / 48000.0, 5, 2, locale) + QStringLiteral(" s");
}

// The form of a date follows the reader's language, not the machine's locale (see texts/dates.h).
QString dateText(TDateTime t, int langId) {
  if (!usable(t) || t <= kUnsetTime) return QStringLiteral("---");
  // Unrounded, so 23:59:59.6 keeps its own day here.
  return texts::dateText(toQDateTime(t, false).date(), langId);
}

QString dateTimeText(TDateTime t, const QString& unset, int langId) {
  if (!usable(t) || t <= kUnsetTime) return unset;
  return texts::dateTimeText(toQDateTime(t, true), langId);
}

QString dateHhMmText(TDateTime t, int langId) {
  // Only 0 or less counts as unset here, not the kUnsetTime limit.
  if (!usable(t) || t <= 0) return QStringLiteral("---");
  return texts::dateHhMmText(toQDateTime(t, false), langId);
}

DaySecond roundedDaySecond(TDateTime t) {
  if (!usable(t)) return {};
  const double ms = static_cast<double>(engine::dateTimeToMs(t));
  const long long sec = static_cast<long long>(std::floor((ms + 500.0) / 1000.0));
  long long day = sec / 86400;
  // Division truncates toward zero, so a negative second needs the day moved back: sec -1 gives
  // day -1 and second 86399.
  if (sec % 86400 < 0) --day;
  return {day, static_cast<int>(sec - day * 86400)};
}

namespace {
QString clockText(int second) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", second / 3600, (second / 60) % 60, second % 60);
  return QString::fromLatin1(buf);
}
}  // namespace

QString hhmmss(TDateTime t) { return clockText(roundedDaySecond(t).second); }

QString durationText(TDateTime start, TDateTime end) {
  const double d = end - start;
  if (!usable(d) || d < 0) return QStringLiteral("---");
  // Whole days are dropped: 1.5 days is 129600 s, which leaves 43200 and shows "12:00:00".
  const long long sec = std::llround(d * 86400.0);
  return clockText(static_cast<int>(sec % 86400));
}

QString intervalEndText(TDateTime start, TDateTime end) {
  const DaySecond s = roundedDaySecond(start);
  const DaySecond e = roundedDaySecond(end);
  // An end at midnight after a start on an earlier day shows "24:00:00"; an end at midnight of the
  // start's own day shows "00:00:00".
  if (e.second == 0 && e.day != s.day) return QStringLiteral("24:00:00");
  return clockText(e.second);
}

}  // namespace report
