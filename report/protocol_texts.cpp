/*
 * Moves the documentation texts between a measurement record and a ProtocolTexts value, and serves
 * their import from another measurement file. fromRecord and applyTo pair the same record fields,
 * so reading a record and writing the result back leaves those texts as they were. importPreview
 * builds a short description while the user browses and never asks for a password. loadImportTexts
 * does the load that may prompt, and importFrom then takes over the chosen group of texts.
 */
#include "report/protocol_texts.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "record/daten.h"
#include "record/file_cipher.h"
#include "record/file_io.h"
#include "record/wall_clock.h"
#include "texts/dates.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace report {

// The field pairs match applyTo one for one; a field added to one side must be added to the other.
ProtocolTexts ProtocolTexts::fromRecord(const record::TDaten& d) {
  ProtocolTexts t;
  t.eventName = d.GetVeranstaltung();
  t.organizer = d.GetVeranstalter();
  t.locationText = d.GetLocationText();
  t.street = d.GetAdresse();
  t.postalCode = d.GetPLZ();
  t.city = d.GetORT();
  t.period = d.GetZeitraum();
  t.notes = d.GetHinweisText();
  t.measuringCompany = d.GetMessFirma();
  t.signatory = d.GetUnterzeichner();
  t.contact = d.GetPAKontakt();
  t.paTeam = d.GetPATeam();
  t.paText = d.GetPAText();
  return t;
}

void ProtocolTexts::applyTo(record::TDaten& d) const {
  d.SetVeranstaltung(eventName);
  d.SetVeranstalter(organizer);
  d.SetLocationText(locationText);
  d.SetAdresse(street);
  d.SetPLZ(postalCode);
  d.SetORT(city);
  d.SetZeitraum(period);
  d.SetHinweisText(notes);
  d.SetMessFirma(measuringCompany);
  d.SetUnterzeichner(signatory);
  d.SetPAKontakt(contact);
  d.SetPATeam(paTeam);
  d.SetPAText(paText);
}

// Clears exactly the fields that importFrom takes over for kImportEvent; clearPa matches
// kImportPa.
void ProtocolTexts::clearEvent() {
  eventName.clear(); organizer.clear(); locationText.clear(); street.clear();
  postalCode.clear(); city.clear(); period.clear(); notes.clear();
}

void ProtocolTexts::clearPa() {
  measuringCompany.clear(); signatory.clear(); contact.clear(); paTeam.clear(); paText.clear();
}

// kImportAll takes both groups; a kind other than the three constants changes nothing.
void ProtocolTexts::importFrom(const ProtocolTexts& o, int kind) {
  if (kind == kImportEvent || kind == kImportAll) {
    eventName = o.eventName; organizer = o.organizer; locationText = o.locationText; street = o.street;
    postalCode = o.postalCode; city = o.city; period = o.period; notes = o.notes;
  }
  if (kind == kImportPa || kind == kImportAll) {
    measuringCompany = o.measuringCompany; signatory = o.signatory; contact = o.contact;
    paTeam = o.paTeam; paText = o.paText;
  }
}

namespace {

bool IsEnciphered(const QString& path) {
  QByteArray head;
  // Files that cannot be read or are shorter than four bytes count as plain; the load below then
  // reports them as not readable.
  if (!record::fileio::readFileStart(path, 4, head).ok() || head.size() < 4) return false;
  quint32 marker = 0;
  // Copied rather than cast, so the start of the buffer needs no particular alignment; compared in
  // host byte order.
  std::memcpy(&marker, head.constData(), 4);
  return marker == record::kCipherMarker;
}

}  // namespace

ImportPreview importPreview(const QString& path, int kind) {
  ImportPreview p;
  const QFileInfo fi(path);
  // Only existing files with the suffix rvm, in any case, are previewed; anything else gets the
  // request to select a file and stays not importable.
  if (!fi.isFile() || fi.suffix().compare(QStringLiteral("rvm"), Qt::CaseInsensitive) != 0) {
    p.text = texts::MainText(texts::id::kPleaseSelectFile);
    return p;
  }
  p.text = fi.fileName() + QLatin1Char('\n');
  // A protected file says so instead of asking for its password while the user only browses.
  if (IsEnciphered(path)) {
    p.text += texts::MainText(texts::id::kFileProtected);
    // Counted importable although its texts were not read; the password is asked only when
    // loadImportTexts loads it.
    p.importable = true;
    return p;
  }
  record::TDaten d;
  // The silent header load is given no questions object.
  if (d.LoadFromFile(path, record::kLoadHeaderSilent) != record::kLoadOk) {
    p.text += texts::MainText(texts::id::kFileNotReadable);
    return p;
  }
  p.importable = true;
  const int lang = texts::CurrentLangId();
  p.text += d.GetVeranstaltung() + QLatin1Char('\n') + texts::MainText(texts::id::kImportStart) +
            texts::dateTimeText(record::wallClock(d.GetStartTime()), lang) + QStringLiteral("\n\n");
  if (kind == kImportEvent || kind == kImportAll) {
    p.text += d.GetLocationText() + QLatin1Char('\n');
    // An empty street is left out so the preview has no blank line; postal code and city share one
    // line.
    if (!d.GetAdresse().isEmpty()) p.text += d.GetAdresse() + QLatin1Char('\n');
    p.text += d.GetPLZ() + QLatin1Char(' ') + d.GetORT() + QStringLiteral("\n\n");
  }
  if (kind == kImportPa || kind == kImportAll) p.text += d.GetPAText();
  return p;
}

bool loadImportTexts(const QString& path, record::Questions* questions, ProtocolTexts& out) {
  record::TDaten d;
  // Failure or a cancelled prompt returns before `out` is assigned, so the caller's texts stay as
  // they were.
  if (d.LoadFromFile(path, record::kLoadHeaderPrompt, questions) != record::kLoadOk) return false;
  out = ProtocolTexts::fromRecord(d);
  return true;
}

}  // namespace report
