#pragma once
// Where the programs find what they ship with them (the web display's page files, the preset files of
// the program): beside the program in the build tree, under <prefix>/share/auralon once installed
// (/usr/share/auralon from the packages). Found from the program's own folder, so an installation
// unpacked under another root works as well.

#include <QString>

namespace control {

// The shipped data of a program in `programFolder`: that folder itself when the page folder lies
// beside the program (the build tree), else ../share/auralon when it exists (installed), else the
// program folder.
QString ProgramDataFolder(const QString& programFolder);
// The same for the running program.
QString ProgramDataFolder();

inline constexpr const char* kWebFolderName = "htmlDocs";
inline constexpr const char* kPresetFolderName = "Presets";

}  // namespace control
