#pragma once
// The folders the program works in. The data folder keeps Default.rvm and the backups of the running
// measurement; the user folder keeps measurement files, emergency copies ("Notstop...") and the
// restore folders ("Backup_..."). Paths always use '/'.

#include <QString>

namespace control {

struct Folders {
  QString basisPfad;         // data folder: <application data>/Auralon_2026
  QString userPfad;          // user folder: <documents>/Auralon_2026
  QString userPresetPfad;    // user folder + /RV_PRESETS (*.lup)
  QString programPresetPfad; // the program's shipped data + /Presets (*.rvl)
  QString treeBasePath;      // root of the folder trees in file dialogs: the user folder, or the
                             // documents folder with the option "documents folder only"

  // The standard locations of this user (QStandardPaths); the program folder is where the running
  // executable lies. `useMyDocuments` roots the file dialogs in the documents folder.
  static Folders standard(bool useMyDocuments = false);
  // Every folder below one root; for tests and portable setups. The folder trees show the user folder.
  static Folders under(const QString& root);

  // Creates the data, user and user preset folders; false when one of them cannot be made.
  bool create() const;

  static constexpr const char* kFolderName = "Auralon_2026";
  static constexpr const char* kPreviousFolderName = "Auralon_2025";
  static constexpr const char* kDefaultRecord = "Default.rvm";

  QString defaultRecordPath() const { return basisPfad + QStringLiteral("/") + QLatin1String(kDefaultRecord); }
  // The data folder of the previous program generation (for taking over Default.rvm).
  QString previousBasisPfad() const;
};

}  // namespace control
