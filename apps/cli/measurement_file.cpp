/*
 * Loads a measurement file for a command and turns a failed or damaged load into a message on
 * stderr and an exit status. loadMeasurement checks that the path is a file, lets TDaten load it
 * with the command's password questions, then sorts the outcome: a cancelled load means a wrong or
 * missing password, a failed load is reported by its kind of damage, and a load that succeeded
 * despite damage gets a warning. damageText turns a FileDamage record into a short phrase built
 * from its defect, part, offsets and counts. salvageable decides whether the --salvage hint is
 * offered.
 */
#include "apps/cli/measurement_file.h"

#include <QFileInfo>
#include <cstdio>

#include "apps/cli/exit_codes.h"
#include "apps/cli/cli_questions.h"
#include "record/daten.h"

namespace cli {

namespace {

using record::FileDefect;
using record::FilePart;

// Gives each file part the word used inside damageText's phrases; Whole, and any value the switch
// does not list, fall through to "file".
QString partName(FilePart part) {
  switch (part) {
    case FilePart::Header: return QStringLiteral("header");
    case FilePart::Texts: return QStringLiteral("texts");
    case FilePart::Blocks: return QStringLiteral("blocks");
    case FilePart::Values: return QStringLiteral("values");
    case FilePart::Events: return QStringLiteral("events");
    case FilePart::EndMark: return QStringLiteral("end mark");
    case FilePart::Whole: break;
  }
  return QStringLiteral("file");
}

}  // namespace

// Each defect reads a different set of fields of d. For example, CutShort with part Values and
// offset 812 gives "it ends at byte 812 inside its values (cut short, ...)".
QString damageText(const record::FileDamage& d) {
  switch (d.defect) {
    case FileDefect::None: return QStringLiteral("nothing is wrong");
    case FileDefect::Unreadable: return QStringLiteral("it cannot be read");
    case FileDefect::TooLarge: return QStringLiteral("%1 bytes, larger than any measurement file").arg(d.found);
    case FileDefect::NoVersion: return QStringLiteral("%1 bytes, too short to be a measurement file").arg(d.found);
    case FileDefect::UnknownVersion:
      return QStringLiteral("layout version %1").arg(d.found);
    case FileDefect::VersionChanged:
      return QStringLiteral("its version field says %1, but its bytes have the layout of version %2 (the field was changed)")
          .arg(d.found)
          .arg(d.expected);
    case FileDefect::CutShort:
      if (d.part == FilePart::EndMark) return QStringLiteral("it ends at byte %1, before its end mark (cut short)").arg(d.offset);
      return QStringLiteral("it ends at byte %1 inside its %2 (cut short, or a count larger than the file)")
          .arg(d.offset)
          .arg(partName(d.part));
    case FileDefect::NegativeCount:
      return QStringLiteral("the count of its %1 is negative (%2)").arg(partName(d.part)).arg(d.found);
    case FileDefect::SizeMismatch:
      return QStringLiteral("its stored size %1 does not match its counts (%2 bytes)").arg(d.found).arg(d.expected);
    case FileDefect::NoEndMark:
      return QStringLiteral("no end mark at byte %1, where its counts and text lengths put it (one of them does not "
                            "match the bytes)")
          .arg(d.offset);
    case FileDefect::BytesAfterEnd: return QStringLiteral("%1 bytes follow its end mark").arg(d.found);
    case FileDefect::ImpossibleValue: {
      // A null field name is replaced by "a value". A negative offset means no byte position is
      // known, so the position is left out of the phrase.
      const QString field = QString::fromLatin1(d.field ? d.field : "a value");
      if (d.offset < 0) return QStringLiteral("its header field %1 holds a value no measurement can have").arg(field);
      return QStringLiteral("its header field %1 (byte %2) holds a value no measurement can have").arg(field).arg(d.offset);
    }
  }
  // Reached only for a defect value outside the cases listed above.
  return QString();
}

// Refuses where nothing of the file can be read or its layout is unknown. A file cut short inside
// its header is refused; a file cut short in any later part is not.
bool salvageable(const record::FileDamage& d) {
  switch (d.defect) {
    case FileDefect::None:
    case FileDefect::Unreadable:
    case FileDefect::TooLarge:
    case FileDefect::NoVersion:
    case FileDefect::UnknownVersion: return false;
    case FileDefect::CutShort: return d.part != FilePart::Header;
    default: return true;
  }
}

int loadMeasurement(record::TDaten& d, const QString& file, CommandQuestions& questions, const char* command,
                    record::OnDamage onDamage) {
  const QByteArray name = file.toLocal8Bit();
  if (!QFileInfo(file).isFile()) {
    std::fprintf(stderr, "auralon-cli %s: cannot open '%s'\n", command, name.constData());
    return kExitDamaged;
  }
  // The password is asked only once here, so there is no pause before asking again to sit out.
  d.setRetryWait([](int) {});
  const int result = d.LoadFromFile(file, record::kLoadFull, &questions, onDamage);
  if (result == record::kLoadCancelled) {
    // questions.used() separates a password that was given and refused ("wrong") from one that was
    // never given ("missing").
    std::fprintf(stderr, "auralon-cli %s: %s password for '%s'\n", command,
                 questions.used() ? "wrong" : "missing", name.constData());
    return kExitWrongPassword;
  }
  const record::FileDamage damage = d.GetLoadDamage();
  const QByteArray why = damageText(damage).toLocal8Bit();
  if (result != record::kLoadOk) {
    // A failed load with no recorded damage, or with only Unreadable, gets the generic message
    // without detail.
    if (!damage.damaged() || damage.defect == FileDefect::Unreadable) {
      std::fprintf(stderr, "auralon-cli %s: '%s' is damaged or not a measurement file this program reads\n",
                   command, name.constData());
    } else if (damage.defect == FileDefect::UnknownVersion || damage.defect == FileDefect::NoVersion) {
      std::fprintf(stderr, "auralon-cli %s: '%s' is not a measurement file this program reads: %s\n", command,
                   name.constData(), why.constData());
    } else {
      // The --salvage hint appears only when the caller refused damage and salvaging could still
      // read something.
      const bool hint = onDamage == record::OnDamage::Refuse && salvageable(damage);
      std::fprintf(stderr, "auralon-cli %s: '%s' is damaged: %s%s\n", command, name.constData(), why.constData(),
                   hint ? "; --salvage uses what can still be read" : "");
    }
    return kExitDamaged;
  }
  // Reached only with kLoadOk. Damage recorded here means the load went on under the caller's
  // onDamage, so the function only warns and still returns kExitDone.
  if (damage.damaged())
    std::fprintf(stderr, "auralon-cli %s: '%s' is damaged: %s; going on with what could still be read\n", command,
                 name.constData(), why.constData());
  return kExitDone;
}

}  // namespace cli
