/*
 * Parses the command lines of the measure and restore commands and hands the work on. measure
 * fills HeadlessOptions and runs the headless measurement with line printers for stdout and
 * stderr. restore picks a backup folder and rebuilds the measurement file from it. Both make sure
 * a QCoreApplication exists, then set the interface language and the folders from the settings
 * before doing any work. Each returns a process exit code, and usage errors are answered before
 * the settings are read.
 */
#include "control/cli_measure.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <memory>

#include "control/folders.h"
#include "control/headless.h"
#include "control/settings.h"
#include "control/startup.h"
#include "record/questions.h"
#include "record/restore_backup.h"
#include "texts/texts.h"

namespace control {
namespace {

// Each line is converted to the local 8-bit encoding, ended with a newline and flushed at once, so
// a reader at the other end of a pipe sees every line as soon as it is written.
void out(const QString& line) {
  std::fputs(line.toLocal8Bit().constData(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}
void err(const QString& line) {
  std::fputs(line.toLocal8Bit().constData(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

const char kMeasureUsage[] =
    "usage: auralon-cli measure [--preset din|PATH] [--out FILE.rvm] [--duration MIN] [--interval S]\n"
    "                           [--input FILE.wav [--fast] | --io wave|asio|was --device NAME]\n"
    "                           [--cal DB] [--korr A,C,Z]\n"
    "                           [--record-exceedances] [--password P]\n"
    "Runs one measurement headless: a line for every value, block and event, backups while it runs,\n"
    "the file written at the end. Ctrl-C or SIGTERM stops at once and writes the file.";

const char kRestoreUsage[] =
    "usage: auralon-cli restore [FOLDER] [--out FILE.rvm]\n"
    "Rebuilds a measurement from its backups (default: the newest Backup_ folder).";

// Answers null when an application object already exists, leaving that one alone; otherwise the
// caller owns the new one. The count and the array are static because QCoreApplication keeps
// references to them for its whole life; only the program name is passed on.
std::unique_ptr<QCoreApplication> ensureApp(int argc, char** argv) {
  if (QCoreApplication::instance()) return nullptr;
  static int n = 1;
  static char* args[] = {argv && argc > 0 ? argv[0] : const_cast<char*>("auralon-cli"), nullptr};
  return std::make_unique<QCoreApplication>(n, args);
}

// Accepts only text that parses to a finite number; on failure v may still have been overwritten.
bool toDouble(const char* s, double& v) {
  bool ok = false;
  v = QString::fromLocal8Bit(s).toDouble(&ok);
  return ok && std::isfinite(v);
}

}  // namespace

int cliMeasure(int argc, char** argv) {
  auto app = ensureApp(argc, argv);
  HeadlessOptions o;
  // Options are read from left to right; a repeated option overwrites the value of the earlier
  // one.
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    // Consumes the next argument as the option's value. At the end of argv it answers false, which
    // sends the option to the error branch as incomplete.
    auto value = [&](const char*& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    const char* v = nullptr;
    double d = 0;
    if (a == "--help" || a == "-h") {
      out(QString::fromLatin1(kMeasureUsage));
      return kExitOk;
    } else if (a == "--fast") {
      o.fast = true;
    } else if (a == "--record-exceedances") {
      o.recordExceedances = true;
    } else if (a == "--preset" && value(v)) {
      o.preset = QString::fromLocal8Bit(v);
    } else if (a == "--out" && value(v)) {
      o.out = QString::fromLocal8Bit(v);
    } else if (a == "--input" && value(v)) {
      o.input = QString::fromLocal8Bit(v);
    } else if (a == "--password" && value(v)) {
      o.password = QString::fromLocal8Bit(v);
    } else if (a == "--duration" && value(v) && toDouble(v, d) && d > 0) {
      o.durationMin = d;
    } else if (a == "--interval" && value(v) && toDouble(v, d) && d >= 1 && d <= 86400) {
      o.interval = static_cast<int>(d);
    } else if (a == "--cal" && value(v) && toDouble(v, d)) {
      o.cal = d;
    } else if (a == "--korr" && value(v)) {
      // Exactly three comma-separated finite numbers in the order A, C, Z: "3,1.5,0" is accepted,
      // "3,1.5" is refused.
      const QStringList parts = QString::fromLocal8Bit(v).split(',');
      std::array<double, 3> k{};
      bool ok = parts.size() == 3;
      for (int p = 0; ok && p < 3; ++p) {
        k[static_cast<size_t>(p)] = parts[p].trimmed().toDouble(&ok);
        ok = ok && std::isfinite(k[static_cast<size_t>(p)]);
      }
      if (!ok) {
        err(QStringLiteral("measure: --korr needs three numbers A,C,Z"));
        return kExitUsage;
      }
      o.korr = k;
    } else if (a == "--io" && value(v)) {
      const QString io = QString::fromLocal8Bit(v).toLower();
      // An unknown name leaves -2 only for the check just below, which refuses it.
      o.ioMode = io == "wave" ? 0 : io == "asio" ? 1 : io == "was" ? 2 : -2;
      if (o.ioMode < 0) {
        err(QStringLiteral("measure: --io takes wave, asio or was"));
        return kExitUsage;
      }
    } else if (a == "--device" && value(v)) {
      o.device = QString::fromLocal8Bit(v);
    } else {
      err(QStringLiteral("measure: bad or incomplete option: ") + a);
      err(QString::fromLatin1(kMeasureUsage));
      return kExitUsage;
    }
  }
  // The store is opened only after parsing, so --help and usage errors return without reading it.
  Settings settings;
  texts::SetCurrentLangId(settings.langAtEntry());
  const Folders folders = Folders::standard(settings.get(key::useMyDocuments));
  return runHeadlessMeasurement(o, settings, folders, out, err);
}

int cliRestore(int argc, char** argv) {
  auto app = ensureApp(argc, argv);
  QString folder, target;
  // The first argument that does not start with -- is taken as the folder; a second such argument
  // is an error.
  for (int i = 1; i < argc; ++i) {
    const QString a = QString::fromLocal8Bit(argv[i]);
    if (a == "--help" || a == "-h") {
      out(QString::fromLatin1(kRestoreUsage));
      return 0;
    } else if (a == "--out" && i + 1 < argc) {
      target = QString::fromLocal8Bit(argv[++i]);
    } else if (!a.startsWith("--") && folder.isEmpty()) {
      folder = a;
    } else {
      err(QStringLiteral("restore: bad option: ") + a);
      err(QString::fromLatin1(kRestoreUsage));
      return 2;
    }
  }
  Settings settings;
  texts::SetCurrentLangId(settings.langAtEntry());
  const Folders folders = Folders::standard(settings.get(key::useMyDocuments));
  if (folder.isEmpty()) {
    // The newest restore folder of the user folder (the names sort by date and number).
    const QStringList found =
        QDir(folders.userPfad).entryList({QStringLiteral("Backup_*")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    if (found.isEmpty()) {
      err(QStringLiteral("restore: no Backup_ folder in ") + folders.userPfad);
      return 4;
    }
    // With the sort by name, the last entry is the newest folder.
    folder = folders.userPfad + '/' + found.last();
  }
  // A named folder that does not exist, or is a file, is a usage error with code 2.
  if (!QFileInfo(folder).isDir()) {
    err(QStringLiteral("restore: not a folder: ") + folder);
    return 2;
  }
  // Without --out the file is named after the backup folder and placed in the user folder: a
  // folder Backup_X gives Backup_X.rvm there.
  if (target.isEmpty()) target = folders.userPfad + '/' + QFileInfo(folder).fileName() + QStringLiteral(".rvm");
  record::TRestoreBackup restore;
  // The evaluation's description is printed whether or not a restore can follow. The exit codes
  // are 2 for usage, 4 when nothing can be restored and 5 when the rebuild fails.
  const record::RestoreInfo info = restore.Evaluate(folder, texts::CurrentLangId());
  if (!info.info.isEmpty()) out(info.info);
  if (!info.canRestore) {
    err(QStringLiteral("restore: no value backup in ") + folder);
    return 4;
  }
  if (!restore.Restore(folder, target)) {
    err(QStringLiteral("restore: failed: ") + restore.lastError());
    return 5;
  }
  out(QStringLiteral("restored ") + restore.GetRestoreFile());
  return 0;
}

}  // namespace control
