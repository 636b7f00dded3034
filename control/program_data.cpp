/*
 * Picks the folder with the shipped data by testing for the page folder beside the program, then
 * for ../share/auralon, and otherwise falls back to the program folder.
 */
#include "control/program_data.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace control {

QString ProgramDataFolder(const QString& programFolder) {
  const QDir program(programFolder);
  if (QFileInfo(program.filePath(QLatin1String(kWebFolderName))).isDir()) return programFolder;
  const QString installed = QDir::cleanPath(program.filePath(QStringLiteral("../share/auralon")));
  if (QFileInfo(installed).isDir()) return installed;
  return programFolder;
}

QString ProgramDataFolder() {
  // Without an application object, the current directory is used instead.
  const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
  return ProgramDataFolder(dir.isEmpty() ? QDir::currentPath() : dir);
}

}  // namespace control
