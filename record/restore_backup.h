#pragma once
// TRestoreBackup: rebuilds a measurement from the backup files of a recording that did not end
// normally. This is the logic of the restore dialog; the dialog itself only shows the folder tree,
// the information text and the buttons.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "engine/clock.h"

namespace record {

class Questions;

struct RestoreInfo {
  bool headerFound = false;     // a header backup exists
  bool currentVersion = false;  // and it was written by this layout
  bool canRestore = false;      // a value backup exists and is sound: OK may be offered
  bool damaged = false;         // the backups hold what no measurement writes (problem says what)
  QString problem;
  QString info;                 // the information text of the dialog
  QDateTime lastValueWrite;     // the wall-clock time of the last value the backups hold (invalid when none)
  QDateTime blockWrite1, blockWrite2;  // last-write times of the block backups (when INTERVAL > 0)
};

class TRestoreBackup {
 public:
  explicit TRestoreBackup(Questions* questions = nullptr, const engine::Clock* clock = nullptr);

  // The seven files a recording writes into its backup folder.
  static QStringList BackupFileNames();

  // What the dialog shows for a chosen folder.
  RestoreInfo Evaluate(const QString& folder, int langId) const;
  // OK: asks for the target file, rebuilds and saves; false when cancelled or failed.
  bool RestoreWithDialog(const QString& folder);
  // Rebuilds the measurement of `folder` and saves it as `target` (no password); confirms through
  // the questions when there are any.
  bool Restore(const QString& folder, const QString& target);
  // Cancel: asks whether to delete the backups for good and deletes them; true when deleted.
  bool AskAndClear(const QString& folder);
  // Deletes the seven backup files of `folder`.
  static void ClearBackups(const QString& folder);

  QString GetRestoreFile() const { return restoreFile_; }
  QString lastError() const { return error_; }
  // The last Restore failed because the backups are damaged (lastError says where and how).
  bool damaged() const { return damaged_; }

 private:
  Questions* questions_;
  const engine::Clock* clock_;
  QString restoreFile_;
  QString error_;
  bool damaged_ = false;
};

}  // namespace record
