#pragma once
// Dates and times as the reader's language writes them, whatever the machine's locale says: German
// "20.06.2026 20:00:00", English the ISO form "2026-06-20 20:00:00", which no English-speaking reader
// takes for another day. Years always have four digits, so a printed protocol stays unambiguous.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace texts {

// The QDate format of a date in `langId`: "dd.MM.yyyy" or "yyyy-MM-dd".
QString dateFormat(int langId);
// "20.06.2026" / "2026-06-20".
QString dateText(const QDate& date, int langId);
// "20.06.2026 20:00:00" / "2026-06-20 20:00:00".
QString dateTimeText(const QDateTime& dateTime, int langId);
// "20.06.2026 20:00" / "2026-06-20 20:00".
QString dateHhMmText(const QDateTime& dateTime, int langId);
// "20:00:00" in both languages.
QString timeText(const QTime& time);
// A measured value with `decimals` places as the language writes it: "94,0" / "94.0" (no grouping).
QString numberText(double value, int decimals, int langId);

}  // namespace texts
