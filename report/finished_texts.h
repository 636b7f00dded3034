#pragma once
// Completing or correcting the documentation texts of a measurement that has ended and been written:
// the organiser, place, measuring company or signatory are often known only afterwards. Only those
// texts change; the measured values, the settings and the calibration stay as the file holds them.
// The event list records the change with its time, an enciphered file is written enciphered with its
// password again, and the file keeps its permissions (a read-only file is read-only again).

#include <QString>
#include <QStringList>
#include <memory>

#include "record/daten.h"
#include "report/protocol_texts.h"

namespace record {
class Questions;
}

namespace report {

enum class AmendResult {
  Amended,     // written with the new texts
  Unchanged,   // the texts were already those: nothing written
  Cancelled,   // the password prompt was cancelled
  NotLoaded,   // missing, damaged or not a measurement file: nothing written
  NotWritten,  // the new file could not be written; the old one stays
};

struct AmendOutcome {
  AmendResult result = AmendResult::NotLoaded;
  QStringList changed;  // labels of the fields that changed, in the interface language
  std::unique_ptr<record::TDaten> record;  // the measurement as written (Amended only)
};

// The labels of the fields in which `before` and `after` differ, in the entry dialog's order.
QStringList ChangedFields(const ProtocolTexts& before, const ProtocolTexts& after, int langId);

// Writes `texts` into the measurement file `path`. The password of an enciphered file is asked through
// `questions` (none: it counts as cancelled). The event is stamped by `clock`.
AmendOutcome AmendFinishedTexts(const QString& path, const ProtocolTexts& texts, record::Questions* questions,
                                const engine::Clock* clock);

}  // namespace report
