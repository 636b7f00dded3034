/*
 * Builds the program's folder set, either from the user's standard locations or below one given
 * root. It creates the folders that must exist and derives the previous generation's data folder
 * as a sibling of the current one. Each base path is put into '/' form before the folder names are
 * appended.
 */
#include "control/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "control/program_data.h"

namespace control {
namespace {

QString programFolder() {
  // Without a QCoreApplication instance, or when it gives no path, the current working directory
  // is used instead.
  const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
  return dir.isEmpty() ? QDir::currentPath() : dir;
}

QString orProgramFolder(QStandardPaths::StandardLocation where) {
  const QString p = QStandardPaths::writableLocation(where);
  // An empty writable location falls back to the program folder, so a path is never just '/'
  // followed by the folder name.
  return p.isEmpty() ? programFolder() : p;
}

}  // namespace

Folders Folders::standard(bool useMyDocuments) {
  Folders f;
  const QString name = QLatin1String(kFolderName);
  f.basisPfad = QDir::fromNativeSeparators(orProgramFolder(QStandardPaths::GenericDataLocation)) + '/' + name;
  const QString docs = QDir::fromNativeSeparators(orProgramFolder(QStandardPaths::DocumentsLocation));
  f.userPfad = docs + '/' + name;
  f.userPresetPfad = f.userPfad + QStringLiteral("/RV_PRESETS");
  f.programPresetPfad = QDir::fromNativeSeparators(ProgramDataFolder(programFolder())) + '/' + QLatin1String(kPresetFolderName);
  // The folder trees show the program's own folder (measurements, restore folders), or with the
  // option the whole documents folder; never the file system root with other users' folders.
  f.treeBasePath = useMyDocuments ? docs : f.userPfad;
  return f;
}

Folders Folders::under(const QString& root) {
  Folders f;
  const QString r = QDir::fromNativeSeparators(root);
  f.basisPfad = r + QStringLiteral("/data/") + QLatin1String(kFolderName);
  f.userPfad = r + QStringLiteral("/documents/") + QLatin1String(kFolderName);
  f.userPresetPfad = f.userPfad + QStringLiteral("/RV_PRESETS");
  f.programPresetPfad = r + QStringLiteral("/program/Presets");
  f.treeBasePath = f.userPfad;
  return f;
}

bool Folders::create() const {
  QDir d;
  // Stops at the first folder that cannot be made; programPresetPfad and treeBasePath are not
  // created here.
  return d.mkpath(basisPfad) && d.mkpath(userPfad) && d.mkpath(userPresetPfad);
}

QString Folders::previousBasisPfad() const {
  // QFileInfo::path drops the last component, so <data>/Auralon_2026 becomes <data>/Auralon_2025.
  return QFileInfo(basisPfad).path() + '/' + QLatin1String(kPreviousFolderName);
}

}  // namespace control
