// restore [FOLDER] [--out FILE.rvm]: rebuilds an interrupted measurement from its backups.

#include <QFileInfo>
#include <cstdio>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "apps/cli/output_path.h"
#include "apps/cli/qt_app.h"
#include "control/folders.h"
#include "control/setting_keys.h"
#include "control/settings.h"
#include "control/startup.h"
#include "record/restore_backup.h"
#include "texts/texts.h"

namespace cli {

namespace {

void out(const QString& line) { printLine(stdout, line); }
void err(const QString& line) { printLine(stderr, line); }

// Neither option has a help text, so the usage text lists neither; --force only lets an existing
// output file be replaced.
const Option kOptions[] = {
    {"--out", Kind::Value, "FILE.rvm"},
    {"--force", Kind::Flag},
};

// The backup files of `folder`: what a restore reads, so never what it writes.
QStringList backupsIn(const QString& folder) {
  QStringList files;
  // Gives one path per name that control::backupFileNames returns, so outputProblem refuses a
  // target that is one of these files, however its path is spelt.
  for (const QString& name : control::backupFileNames()) files << folder + '/' + name;
  return files;
}

int runRestore(const Args& args) {
  // Only a core application is started, and it stays alive in app until runRestore returns.
  const auto app = startQt(QtNeed::Core);
  QString folder = args.argument(0);
  QString target = args.text("--out");
  control::Settings settings;
  // The language is set first because Evaluate below is given the current language for its info
  // text.
  texts::SetCurrentLangId(settings.langAtEntry());
  // A problem with the settings store is only reported, and the restore goes on with what Settings
  // returns.
  if (const QString problem = settings.storeProblem(); !problem.isEmpty())
    printLine(stderr, QStringLiteral("restore: ") + problem);
  const control::Folders folders =
      control::Folders::standard(settings.get(control::key::useMyDocuments));
  // Without a FOLDER argument, the newest backup folder in userPfad is taken. Finding none there
  // is a refusal (kExitRefused), not bad input.
  if (folder.isEmpty()) {
    folder = control::newestBackupFolder(folders.userPfad);
    if (folder.isEmpty()) {
      err(QStringLiteral("restore: no Backup_ folder in ") + folders.userPfad);
      return kExitRefused;
    }
  }
  if (!QFileInfo(folder).isDir()) {
    err(QStringLiteral("restore: not a folder: ") + folder);
    return kExitBadInput;
  }
  // The default target is named after the folder, in userPfad. For example, the folder "Backup_x"
  // gives userPfad + "/Backup_x.rvm".
  if (target.isEmpty()) target = folders.userPfad + '/' + QFileInfo(folder).fileName() + QStringLiteral(".rvm");
  // The output is checked before any backup is read, so a refused target leaves nothing read or
  // written.
  if (const std::string why = outputProblem(target, backupsIn(folder), args.has("--force")); !why.empty()) {
    err(QStringLiteral("restore: ") + QString::fromLocal8Bit(why.c_str()));
    return kExitBadInput;
  }
  record::TRestoreBackup restore;
  const record::RestoreInfo info = restore.Evaluate(folder, texts::CurrentLangId());
  if (!info.info.isEmpty()) out(info.info);
  if (info.damaged) {
    // Nothing is rebuilt from what no measurement can have written.
    err(QStringLiteral("restore: damaged backup in ") + folder + QStringLiteral(": ") + info.problem);
    return kExitDamaged;
  }
  // Checks for value backups directly on disk, apart from Evaluate's result, to tell a missing
  // header from an empty folder.
  const bool anyValues = QFileInfo::exists(folder + QStringLiteral("/werteBackup1.rvb")) ||
                         QFileInfo::exists(folder + QStringLiteral("/werteBackup2.rvb"));
  // The refusals below run in order (values without a header, an older version, nothing to
  // restore), and the first that holds decides the exit status.
  if (!info.headerFound && anyValues) {
    err(QStringLiteral("restore: no header backup in ") + folder);
    return kExitRefused;
  }
  if (info.headerFound && !info.currentVersion) {
    err(QStringLiteral("restore: the backups in ") + folder + QStringLiteral(" were written by an older version"));
    return kExitRefused;
  }
  if (!info.canRestore) {
    err(QStringLiteral("restore: no value backup in ") + folder);
    return kExitRefused;
  }
  if (!restore.Restore(folder, target)) {
    err(QStringLiteral("restore: failed: ") + restore.lastError());
    // kExitRestoreFailed and kExitDamaged are both 1, as exit_codes.h defines them, so this choice
    // only names the case.
    return restore.damaged() ? kExitDamaged : kExitRestoreFailed;
  }
  out(QStringLiteral("restored ") + restore.GetRestoreFile());
  return kExitDone;
}

void refuseRestore(const Command& c, const UsageFailure& f) {
  // Prints "restore: " with the reason and then the whole usage, both on stderr; run then exits
  // with kExitBadInput.
  err(QStringLiteral("restore: ") + QString::fromLocal8Bit(reason(f).c_str()));
  std::fputs(usageText(c).c_str(), stderr);
  std::fflush(stderr);
}

}  // namespace

// DoubleDash means only arguments starting with "--" are options, so a folder named "-x" is taken
// as FOLDER. At most one argument is accepted.
constinit const Command kRestore{
    .name = "restore",
    .summary = "restore [FOLDER] [--out FILE.rvm] [--force]   rebuild a measurement from its backups",
    .synopsis = "usage: auralon-cli restore [FOLDER] [--out FILE.rvm] [--force]\n",
    .about = "Rebuilds a measurement from its backups (default: the newest Backup_ folder).\n",
    .options = kOptions,
    .maxArguments = 1,
    .run = runRestore,
    .refuse = refuseRestore,
    .look = OptionLook::DoubleDash,
};

}  // namespace cli
