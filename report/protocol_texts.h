#pragma once
// The documentation texts of a measurement that the protocol entry edits: event, organiser, place,
// measuring company, signatory and the PA system. Kept as one value so that the entry window, the
// import from an earlier measurement and the tests handle the twelve texts the same way.

#include <QString>

namespace record {
class Questions;
class TDaten;
}

namespace report {

// What an import takes over from another measurement file.
enum ImportKind : int { kImportPa = 0, kImportEvent = 1, kImportAll = 2 };

struct ProtocolTexts {
  // Event page.
  QString eventName, organizer, locationText, street, postalCode, city, period, notes;
  // PA page.
  QString measuringCompany, signatory, contact, paTeam, paText;

  static ProtocolTexts fromRecord(const record::TDaten& d);
  // Writes all twelve texts into the record (nothing else of it changes).
  void applyTo(record::TDaten& d) const;
  // Takes the texts of `kind` from `other`; the others stay as they are.
  void importFrom(const ProtocolTexts& other, int kind);
  void clearEvent();
  void clearPa();
  bool operator==(const ProtocolTexts&) const = default;
};

// The preview of a measurement file offered for import, in the interface language: the file name,
// then (unless the file is protected) the event and its start, the place for the event kinds and
// the PA text for the PA kinds.
struct ImportPreview {
  bool importable = false;  // a measurement file whose texts could be read
  QString text;
};
ImportPreview importPreview(const QString& path, int kind);

// Loads the texts of a measurement file for import (asking for the password of a protected one
// through `questions`); false when it cannot be read or the prompt was cancelled.
bool loadImportTexts(const QString& path, record::Questions* questions, ProtocolTexts& out);
}  // namespace report
