/*
 * Runs the start-up steps that need no window. offerPreviousSettings moves the previous
 * generation's store into an empty one once the user agrees. detectInterruptedMeasurement moves
 * the backups of a measurement that did not end into a fresh folder named by nextBackupFolder and
 * resets `Messung`; newestBackupFolder finds the newest such folder by name.
 */
#include "control/startup.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "record/file_io.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace control {

const QStringList& backupFileNames() {
  static const QStringList names = {
      QStringLiteral("werteBackup1.rvb"), QStringLiteral("werteBackup2.rvb"),
      QStringLiteral("BlockBackup1.rvb"), QStringLiteral("BlockBackup2.rvb"),
      QStringLiteral("DatenBackup1.rvb"), QStringLiteral("DatenBackup2.rvb"),
      QStringLiteral("SBU1.rvb"),
      // What the value and block backups do not hold yet (kept beside them, in a file of its own).
      QStringLiteral("IntervallBackup.rvb")};
  return names;
}

bool offerPreviousSettings(QSettings& previous, Settings& settings, const Folders& folders,
                           record::Questions& questions) {
  // An existing store of ours is never overwritten: the question is asked only while ours is empty
  // and the old one holds keys.
  if (previous.allKeys().isEmpty() || !settings.isEmpty()) return false;
  record::MessageQuestion q;
  q.text = texts::MainText(texts::id::kImportOldSettings);
  q.title = texts::MainText(texts::id::kProgramName);
  q.left = texts::MainText(texts::id::kCancel);
  q.right = texts::MainText(texts::id::kApply);
  // Only the right button (Apply) continues; any other answer leaves both stores as they are.
  if (questions.ask(q) != record::kAnswerRight) return false;
  if (!takeOverPreviousSettings(previous, settings)) return false;
  const QString ours = folders.defaultRecordPath();
  const QString theirs = folders.previousBasisPfad() + '/' + QLatin1String(Folders::kDefaultRecord);
  // Copies only when ours is missing and the previous record exists, so an existing default record
  // is never replaced.
  if (!QFileInfo::exists(ours) && QFileInfo::exists(theirs)) {
    QDir().mkpath(folders.basisPfad);
    record::fileio::copyRegularFile(theirs, ours, record::fileio::kMaxMeasurementBytes, record::fileio::CopyTo::NewName);
  }
  return true;
}

QString nextBackupFolder(const QString& userPfad, engine::TDateTime localNow) {
  // The whole part of a TDateTime counts days from that epoch; floor drops the time of day, so any
  // hour of one day gives the same stem.
  const QDate day = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(localNow)));
  const QString stem = QStringLiteral("Backup_%1_%2_%3_")
                           .arg(day.year(), 4, 10, QChar('0'))
                           .arg(day.month(), 2, 10, QChar('0'))
                           .arg(day.day(), 2, 10, QChar('0'));
  // The first unused number wins, so a gap is filled first: with _0001 and _0003 present the
  // result ends in _0002. Empty once all 9999 exist.
  for (int n = 1; n <= 9999; ++n) {
    const QString path = userPfad + '/' + stem + QStringLiteral("%1").arg(n, 4, 10, QChar('0'));
    if (!QFileInfo::exists(path)) return path;
  }
  return {};
}

QString newestBackupFolder(const QString& userPfad) {
  // Zero-padded year, month, day and number make name order equal date-and-number order, so the
  // last sorted entry is the newest.
  const QStringList found =
      QDir(userPfad).entryList({QStringLiteral("Backup_*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  return found.isEmpty() ? QString() : userPfad + '/' + found.last();
}

InterruptedMeasurement detectInterruptedMeasurement(const Folders& folders, Settings& settings,
                                                    const engine::Clock& clock) {
  InterruptedMeasurement r;
  r.restorePfad = folders.userPfad;
  auto exists = [&](const char* name) { return QFileInfo::exists(folders.basisPfad + '/' + QLatin1String(name)); };
  const bool header = exists("DatenBackup1.rvb") || exists("DatenBackup2.rvb");
  const bool values = exists("werteBackup1.rvb") || exists("werteBackup2.rvb") || exists("IntervallBackup.rvb");
  // A missing `Messung` counts as not ended, as does any value above 0.
  const bool notEnded = !settings.contains(key::Messung) || settings.get(key::Messung, 0) > 0;
  if (!header || !values || !notEnded) return r;

  const QString folder = nextBackupFolder(folders.userPfad, clock.nowLocal());
  if (folder.isEmpty() || !QDir().mkpath(folder)) {
    // The backups stay in the data folder, where the next start finds them again; nothing is lost.
    r.error = QStringLiteral("cannot create a restore folder in ") + folders.userPfad;
    return r;
  }
  for (const QString& name : backupFileNames()) {
    const QString from = folders.basisPfad + '/' + name;
    if (!QFileInfo::exists(from)) continue;
    const QString to = folder + '/' + name;
    // rename fails across file systems; then copy and remove only after the copy succeeded.
    if (QFile::rename(from, to) ||
        (record::fileio::copyRegularFile(from, to, record::fileio::kMaxMeasurementBytes, record::fileio::CopyTo::NewName) &&
         QFile::remove(from))) {
      r.moved << name;
    } else if (r.error.isEmpty()) {
      r.error = QStringLiteral("cannot move ") + from + QStringLiteral(" to ") + folder;
    }
  }
  r.found = true;
  r.restorePfad = folder;
  // `Messung` is reset only when every file moved, so leftover backups are found again at the next
  // start.
  if (r.error.isEmpty()) settings.set(key::Messung, 0);
  settings.sync();
  return r;
}

}  // namespace control
