/*
 * Decides whether a command may write to an output path, and makes free file names. outputProblem
 * checks in this order: an empty name or '-'; an existing path that is a folder, a non-regular
 * file, or the same file as one of the inputs; an existing file when replace is false; a dangling
 * link; and a parent folder that is missing or cannot be written. freeName appends time stamps to
 * the stem until no path, a link included, has that name.
 */
#include "apps/cli/output_path.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

std::string quoted(const QString& path) { return "'" + path.toLocal8Bit().toStdString() + "'"; }

// stat follows links, so a link to a file is judged by its target.
bool statOf(const QString& path, struct stat& st) { return ::stat(QFile::encodeName(path).constData(), &st) == 0; }

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// A name that is taken, also by a link that leads nowhere.
bool taken(const QString& path) {
  struct stat st {};
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

}  // namespace

bool existingFile(const QString& out) {
  struct stat st {};
  return !out.isEmpty() && statOf(out, st) && S_ISREG(st.st_mode);
}

std::string outputProblem(const QString& out, const QStringList& inputs, bool replace) {
  if (out.isEmpty()) return "no output file named";
  // No command writes its result to standard output: "-" would become a file of that name.
  if (out == QLatin1String("-")) return "'-' is no file name here (the result is written to a file only)";
  struct stat st {};
  if (statOf(out, st)) {
    if (S_ISDIR(st.st_mode)) return quoted(out) + " is a folder";
    if (!S_ISREG(st.st_mode)) return quoted(out) + " is not a regular file (a device, FIFO or socket is never written)";
    for (const QString& in : inputs) {
      struct stat is {};
      // Files are compared by device and inode, so any spelling of an input (a link, "..", a
      // second name) matches it.
      if (!in.isEmpty() && statOf(in, is) && sameFile(is, st)) return quoted(out) + " is the input " + quoted(in);
    }
    if (!replace) return quoted(out) + " exists (give --force to replace it)";
    return {};
  }
  // stat failed but lstat found the name, so the name is a link whose target does not exist.
  if (taken(out)) return quoted(out) + " is a link to a file that does not exist";
  const QString folder = QFileInfo(out).absolutePath();
  struct stat fs {};
  if (!statOf(folder, fs) || !S_ISDIR(fs.st_mode)) return "the folder " + quoted(folder) + " does not exist";
  // W_OK is needed to create the entry and X_OK to reach into the folder.
  if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
    return "the folder " + quoted(folder) + " cannot be written";
  return {};
}

QString freeName(const QString& out, engine::TDateTime localNow) {
  // The local time is formatted as if it were UTC, so Qt adds no zone shift to the stamp.
  const QString stamp = QDateTime::fromMSecsSinceEpoch(engine::dateTimeToMs(localNow), Qt::UTC)
                            .toString(QStringLiteral("yyyy-MM-dd_hh-mm-ss"));
  const QString suffix = QFileInfo(out).suffix();
  const QString extension = suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix;
  QString stem = out.left(out.size() - extension.size());
  do {
    // Each pass appends one more stamp: "m.rvm" becomes "m_S.rvm", and then "m_S_S.rvm" if that
    // name is taken too.
    stem += QLatin1Char('_') + stamp;
  } while (taken(stem + extension));
  return stem + extension;
}

}  // namespace cli
