#include "texts/dates.h"

#include "texts/texts.h"

namespace texts {

// QDate::toString with a format string writes digits only and ignores the locale, so the result is
// the same on every machine.
QString dateFormat(int langId) {
  return langId == kGerman ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("yyyy-MM-dd");
}

QString dateText(const QDate& date, int langId) { return date.toString(dateFormat(langId)); }

QString timeText(const QTime& time) { return time.toString(QStringLiteral("HH:mm:ss")); }

QString dateTimeText(const QDateTime& dateTime, int langId) {
  return dateText(dateTime.date(), langId) + QLatin1Char(' ') + timeText(dateTime.time());
}

QString dateHhMmText(const QDateTime& dateTime, int langId) {
  return dateText(dateTime.date(), langId) + QLatin1Char(' ') + dateTime.time().toString(QStringLiteral("HH:mm"));
}

QString numberText(double value, int decimals, int langId) {
  QString text = QString::number(value, 'f', decimals);
  if (langId == kGerman) text.replace(QLatin1Char('.'), QLatin1Char(','));
  return text;
}

}  // namespace texts
