#include "report/finished_texts.h"

#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "record/daten.h"
#include "record/file_cipher.h"
#include "record/questions.h"
#include "texts/labels.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace report {

namespace {

// How often a wrong password is asked again before the change is given up.
constexpr int kPasswordTries = 3;

bool Enciphered(const QByteArray& bytes) {
  quint32 first = 0;
  if (bytes.size() < 4) return false;
  std::memcpy(&first, bytes.constData(), 4);
  return first == record::kCipherMarker;
}

// The plain file image and the password it was enciphered with (empty for a plain file). Amended
// stands for "ready to be changed"; anything else is why not.
AmendResult PlainImage(const QString& path, record::Questions* questions, QByteArray& image, QString& password) {
  const QFileInfo info(path);
  if (!info.isFile() || info.size() > (qint64{1} << 30)) return AmendResult::NotLoaded;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return AmendResult::NotLoaded;
  image = f.readAll();
  if (!Enciphered(image)) return AmendResult::Amended;
  for (int i = 0; i < kPasswordTries; ++i) {
    const std::optional<QString> pw =
        questions ? questions->password(texts::MainText(texts::id::kEncryptionTitle), info.fileName()) : std::nullopt;
    if (!pw) return AmendResult::Cancelled;
    bool ok = false;
    QByteArray plain = record::DecipherMeasurement(image, *pw, &ok);
    if (ok) {
      image = std::move(plain);
      password = *pw;
      return AmendResult::Amended;
    }
    if (questions) {
      record::MessageQuestion q;
      q.text = texts::MainText(texts::id::kWrongPassword).replace(QStringLiteral("%s"), info.fileName());
      q.title = texts::MainText(texts::id::kEncryptionTitle);
      q.right = texts::MainText(texts::id::kOk);
      questions->ask(q);
    }
  }
  return AmendResult::Cancelled;
}

// A file's mode bits. The "user" flags say what the running user may do (root may write anything);
// set back, they would grant the owner what the file did not allow.
QFileDevice::Permissions ModeBits(const QString& path) {
  return QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

}  // namespace

QStringList ChangedFields(const ProtocolTexts& a, const ProtocolTexts& b, int langId) {
  struct Field {
    QString ProtocolTexts::*member;
    int label;
  };
  static const Field kFields[] = {
      {&ProtocolTexts::eventName, texts::id::kEventName},
      {&ProtocolTexts::organizer, texts::id::kOrganizer},
      {&ProtocolTexts::locationText, texts::id::kVenue},
      {&ProtocolTexts::street, texts::id::kStreet},
      {&ProtocolTexts::postalCode, texts::id::kPostalCodeCity},
      {&ProtocolTexts::city, texts::id::kPostalCodeCity},
      {&ProtocolTexts::period, texts::id::kEventPeriod},
      {&ProtocolTexts::notes, texts::id::kEventDescription},
      {&ProtocolTexts::measuringCompany, texts::id::kMeasuringCompany},
      {&ProtocolTexts::signatory, texts::id::kSignatory},
      {&ProtocolTexts::contact, texts::id::kPhoneMail},
      {&ProtocolTexts::paTeam, texts::id::kPaOperators},
      {&ProtocolTexts::paText, texts::id::kPaDescription},
  };
  QStringList out;
  for (const Field& f : kFields) {
    if (a.*(f.member) == b.*(f.member)) continue;
    const QString label = texts::MainText(f.label, langId);
    if (!out.contains(label)) out << label;
  }
  return out;
}

AmendOutcome AmendFinishedTexts(const QString& path, const ProtocolTexts& wanted, record::Questions* questions,
                                const engine::Clock* clock) {
  AmendOutcome out;
  QByteArray image;
  QString password;
  out.result = PlainImage(path, questions, image, password);
  if (out.result != AmendResult::Amended) return out;

  // Only a file that reads whole is rewritten: no questions, no repair, no salvage.
  auto owned = std::make_unique<record::TDaten>(clock);
  record::TDaten& d = *owned;
  if (d.LoadFromBytes(image, path, record::kLoadFull, nullptr) != record::kLoadOk || d.GetLoadDamage().damaged() ||
      d.GetStatus() != record::kStatusComplete) {
    out.result = AmendResult::NotLoaded;
    return out;
  }
  const ProtocolTexts before = ProtocolTexts::fromRecord(d);
  out.changed = ChangedFields(before, wanted, texts::CurrentLangId());
  if (out.changed.isEmpty()) {
    out.result = AmendResult::Unchanged;
    return out;
  }
  wanted.applyTo(d);
  d.AddSms(texts::fillText(texts::MainText(texts::id::kProtocolDataAmended), {out.changed.join(QStringLiteral(", "))}));

  // Writing makes the record's own file writable (it may have moved: that one is another file); both
  // get their permissions back afterwards.
  const QFileDevice::Permissions mode = ModeBits(path);
  const QString ownName = d.GetSaveName();
  const bool otherOwn = !ownName.isEmpty() && QFileInfo(ownName).isFile() &&
                        QFileInfo(ownName).canonicalFilePath() != QFileInfo(path).canonicalFilePath();
  const QFileDevice::Permissions ownMode = otherOwn ? ModeBits(ownName) : QFileDevice::Permissions{};
  const bool written = d.SaveToFile(path, password);
  if (otherOwn) QFile::setPermissions(ownName, ownMode);
  QFile::setPermissions(path, mode);
  out.result = written ? AmendResult::Amended : AmendResult::NotWritten;
  if (written) out.record = std::move(owned);
  return out;
}

}  // namespace report
