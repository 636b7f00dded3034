#pragma once
// The non-visual steps of start-up: taking over the previous generation's settings and default record,
// and finding a measurement that did not end normally.

#include <QString>
#include <QStringList>

#include "control/folders.h"
#include "control/settings.h"
#include "engine/clock.h"
#include "record/questions.h"

namespace control {

// The seven backup files of a running measurement, as they lie in the data folder.
const QStringList& backupFileNames();

// When the previous generation's store exists and ours does not: asks (text 793, Cancel / "Apply") and
// on Apply moves the old values over and copies Default.rvm from the previous data folder when ours
// has none. Answers whether the settings were taken over.
bool offerPreviousSettings(QSettings& previous, Settings& settings, const Folders& folders,
                           record::Questions& questions);

struct InterruptedMeasurement {
  bool found = false;
  QString restorePfad;   // the new "Backup_" folder, or the user folder when nothing was found
  QStringList moved;     // the backup files now in restorePfad
  QString error;         // non-empty when the backups could not be moved (they stay where they are)
};

// The last measurement did not end normally when a header backup and a value backup lie in the data
// folder and `Messung` is missing or above 0. Then the backups are moved into a new folder of the user
// folder, "Backup_YYYY_MM_DD_NNNN" with the first free number from 0001, and `Messung` := 0.
InterruptedMeasurement detectInterruptedMeasurement(const Folders& folders, Settings& settings,
                                                    const engine::Clock& clock);

// "Backup_YYYY_MM_DD_NNNN": the first free name of the day in `userPfad` (empty when all are taken).
QString nextBackupFolder(const QString& userPfad, engine::TDateTime localNow);

// The newest restore folder in `userPfad` (the names sort by date and number); empty when there is none.
QString newestBackupFolder(const QString& userPfad);

}  // namespace control
