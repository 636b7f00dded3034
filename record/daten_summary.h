#pragma once
// A measurement written out: every part as JSON for programs, and the overview a person reads first
// (event, times, limits, maxima, counts and the event list).

#include <QJsonObject>
#include <QList>
#include <QString>

namespace record {

class TDaten;

// Header fields by name, the texts, every value, block and event.
QJsonObject measurementJson(const TDaten& d);

struct SummaryLine {
  QString label;
  QString value;
};

// The overview of the measurement stored in `file`, labelled in the current language.
QList<SummaryLine> measurementSummary(const TDaten& d, const QString& file);

}  // namespace record
