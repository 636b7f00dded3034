/*
 * Reads and writes measurement bytes and files. ByteReader and FixedLayout pull typed values,
 * texts and 80-bit numbers out of memory; DamageLog decides whether a defect throws or is only
 * kept. On disk, reads stat the name first and refuse anything but a regular file, and never read
 * more than its size. Writes go to a temporary file in the target's folder, which is flushed and
 * then renamed or linked into place, and the folder is flushed after. PendingFile keeps that
 * temporary name between its constructor and commit(), so another writer can fill it. The settings
 * checks only stat the files that QSettings will open.
 */
#include "record/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "texts/labels.h"

namespace record::fileio {

QString ByteReader::streamText() {
  if (remaining() < 4) {
    // A record that ends inside the count has no more texts to give.
    if (remaining() > 0) throw DamagedFile{};
    return QString();
  }
  const auto count = get<std::int32_t>();
  // The count is read in host byte order, as appendStreamText writes it. An odd count is allowed:
  // a count of 5 gives 2 characters but steps over all 5 bytes.
  if (count < 2 || count > kMaxTextBytes) return QString();
  need(count);
  QString s(count / 2, Qt::Uninitialized);
  const char* p = b_.constData() + pos_;
  // Each unit is built from a low and a high byte, so the little-endian text decodes the same on
  // any host.
  for (int i = 0; i < count / 2; ++i)
    s[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(p[2 * i]) |
                                       (static_cast<unsigned char>(p[2 * i + 1]) << 8)));
  pos_ += count;
  return texts::trimControl(s);
}

void DamageLog::note(const FileDamage& damage) {
  // Only the first defect is kept; while salvaging, later notes change nothing and do not throw.
  if (!first_.damaged()) first_ = damage;
  if (!salvage_) throw DamagedFile{damage};
}

std::int64_t DamageLog::records(const ByteReader& r, std::int64_t count, qsizetype size) {
  if (count < 0) {
    note({FileDefect::NegativeCount, r.part(), r.pos(), count});
    return 0;
  }
  // Divides by size, so size must be a positive record length. Example: 100 bytes remaining,
  // records of 12 bytes, count 10 gives whole 8.
  const std::int64_t whole = r.remaining() / size;
  if (count <= whole) return count;
  // Offset is the end of the bytes, and expected is where the announced records would end (pos +
  // 120 in the example); salvaging returns the 8 whole records.
  note({FileDefect::CutShort, r.part(), r.size(), 0, r.pos() + count * size});
  return whole;
}

QString decodeCp1252(const char* data, qsizetype n) {
  // 0x80-0x9F differ from Latin-1; the rest maps one to one.
  static const char16_t k80[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                   0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
  QString s;
  s.reserve(n);
  for (qsizetype i = 0; i < n; ++i) {
    const auto c = static_cast<unsigned char>(data[i]);
    // Bytes below 0x80 and from 0xA0 up are taken as the code point of the same value.
    s.append(QChar(c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : static_cast<char16_t>(c)));
  }
  return s;
}

double extendedToDouble(const unsigned char* p) {
  std::uint64_t mantissa = 0;
  // The 64-bit mantissa is little-endian and holds an explicit integer bit, and the sign and
  // 15-bit exponent follow in bytes 8 and 9.
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | p[i];
  const int se = p[8] | (p[9] << 8);
  const bool negative = se & 0x8000;
  const int exponent = se & 0x7FFF;
  double v;
  if (exponent == 0x7FFF) {
    // Shifting left drops the integer bit, so only the fraction bits decide NaN against infinity.
    v = (mantissa << 1) ? std::nan("") : INFINITY;
  } else if (exponent == 0 && mantissa == 0) {
    v = 0.0;
  } else {
    // Bias 16383 plus 63 for the integer bit. Example: 1.0 is stored with mantissa 2^63 and
    // exponent 16383, giving 2^63 * 2^-63 = 1. Values outside double's range become 0 or infinity
    // through ldexp.
    v = std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
  }
  return negative ? -v : v;
}

QString FixedLayout::shortString(qsizetype off, int n) const {
  unsigned char len = 0;
  copy(&len, off, 1);
  QByteArray chars(n, '\0');
  // All n character bytes are copied, so a field that runs past the bytes throws even when its
  // length byte is small.
  copy(chars.data(), off + 1, n);
  // A length byte above n is clamped. Example: n 20 and length 30 give 20 characters.
  return decodeCp1252(chars.constData(), std::min<int>(len, n));
}

QString FixedLayout::lines(qsizetype off, int n, int count) const {
  QString text;
  for (int i = 0; i < count; ++i) {
    // Each entry takes n + 1 bytes, a length byte and n characters.
    const QString line = shortString(off + static_cast<qsizetype>(i) * (n + 1), n);
    if (i == 0) {
      text = line;
    } else if (!line.isEmpty() && !text.isEmpty()) {
      text += QStringLiteral("\r\n") + line;
    }
  }
  return text;
}

double FixedLayout::ext80(qsizetype off) const {
  unsigned char raw[10];
  copy(raw, off, 10);
  return extendedToDouble(raw);
}

void appendStreamText(QByteArray& out, const QString& text) {
  // Example: a 1300-unit text is cut to 1250 units (2500 bytes), or to 1249 when unit 1249 is a
  // high surrogate.
  qsizetype units = std::min<qsizetype>(text.size(), kMaxTextUnits);
  // Never split a surrogate pair at the cut.
  if (units < text.size() && units > 0 && text.at(units - 1).isHighSurrogate()) --units;
  // A single unit cannot be less than the reader's minimum of 2 bytes, so every non-empty text fits.
  const auto count = static_cast<std::int32_t>(units * 2);
  // An empty text writes a count of 0, which the reader takes back as empty.
  append(out, count);
  for (qsizetype i = 0; i < units; ++i) {
    const char16_t u = text.at(i).unicode();
    out.append(static_cast<char>(u & 0xFF));
    out.append(static_cast<char>(u >> 8));
  }
}

namespace {

// Loops because write may take only part of the bytes; on an error other than EINTR, errno is left
// for the caller.
bool writeAll(int fd, const char* p, qsizetype n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, static_cast<size_t>(n));
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= w;
  }
  return true;
}

// Closes the descriptor when it goes out of scope. release() hands it out so that the writers can
// check the result of close themselves.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
  int release() {
    const int f = fd;
    fd = -1;
    return f;
  }
};

QByteArray native(const QString& path) { return QFile::encodeName(path); }

QString quoted(const QString& path) { return QLatin1Char('\'') + path + QLatin1Char('\''); }

QString errnoText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// The kind of what `st` describes.
PathKind kindOfStat(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return PathKind::Regular;
  if (S_ISDIR(st.st_mode)) return PathKind::Folder;
  return PathKind::Special;
}

QString refusal(const QString& path, PathKind kind) {
  switch (kind) {
    case PathKind::Folder: return quoted(path) + QStringLiteral(" is a folder");
    case PathKind::Special:
      return quoted(path) + QStringLiteral(" is not a regular file (a device, FIFO or socket is never read or written)");
    case PathKind::DanglingLink: return quoted(path) + QStringLiteral(" is a link to a file that does not exist");
    default: return {};
  }
}

// A temporary file beside `target` (same folder, so that a rename puts it in place), created with
// the permissions a new file gets.
int makeTemp(const QString& target, QByteArray& tmpl) {
  tmpl = native(target) + ".tmp-XXXXXX";
  // mkostemp replaces the XXXXXX in tmpl with the name it made and creates the file with mode
  // 0600.
  const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) return fd;
  // The umask can only be read by setting it, so it is put back at once. With umask 022 the file
  // becomes 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  return fd;
}

void syncFolderOf(const QString& target) {
  Fd dfd;
  // Failures to open or flush the folder are ignored; the rename has already happened.
  dfd.fd = ::open(native(QFileInfo(target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd.fd >= 0) ::fsync(dfd.fd);
}

// Moves `tmp` under `target` without replacing anything there: EEXIST when the name is taken.
int linkNew(const QByteArray& tmp, const QByteArray& target) {
  // RENAME_NOREPLACE fails with EEXIST when the target name exists.
  if (::renameat2(AT_FDCWD, tmp.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system without the exclusive rename: a second name for the file, then the first removed.
  if (::link(tmp.constData(), target.constData()) != 0) return errno;
  ::unlink(tmp.constData());
  return 0;
}

// Opens a regular file for writing without waiting on a FIFO and without creating anything; -1 with
// errno (EINVAL for anything but a regular file).
int openRegularForWrite(const QString& fileName, int flags) {
  const PathKind kind = kindOf(fileName);
  // Checked before opening, so that a FIFO or device is never opened.
  if (kind != PathKind::Regular && kind != PathKind::Absent) {
    errno = EINVAL;
    return -1;
  }
  struct stat st {};
  // O_NONBLOCK keeps open from waiting if a FIFO took the name after the check, and fstat then
  // checks what was really opened.
  const int fd = ::open(native(fileName).constData(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return fd;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

ReadResult readBounded(const QString& fileName, QByteArray& out, qint64 maxBytes, bool refuseLarger) {
  out.clear();
  ReadResult r;
  struct stat st {};
  const QByteArray name = native(fileName);
  if (fileName.isEmpty()) return {ReadStatus::Missing};
  if (::stat(name.constData(), &st) != 0) {
    const int err = errno;
    if (err == ENOENT) {
      struct stat lst {};
      // stat fails with ENOENT but lstat finds the name: a link that leads nowhere.
      return {::lstat(name.constData(), &lst) == 0 ? ReadStatus::NotRegular : ReadStatus::Missing};
    }
    return {ReadStatus::Failed, 0, err};
  }
  // A device or FIFO is not even opened: opening one may wait or act.
  if (!S_ISREG(st.st_mode)) return {ReadStatus::NotRegular};
  if (refuseLarger && st.st_size > maxBytes) return {ReadStatus::TooLarge, st.st_size};
  Fd fd;
  fd.fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd.fd < 0) return {ReadStatus::Failed, st.st_size, errno};
  // Checked again on the opened descriptor, since the name may have changed after stat.
  if (::fstat(fd.fd, &st) != 0 || !S_ISREG(st.st_mode)) return {ReadStatus::NotRegular};
  r.size = st.st_size;
  if (refuseLarger && st.st_size > maxBytes) return {ReadStatus::TooLarge, st.st_size};
  // Only the size seen at opening is read, so a file that grows meanwhile adds nothing. Without
  // refuseLarger the read stops at maxBytes.
  const qint64 want = std::min<qint64>(st.st_size, maxBytes);
  try {
    out.resize(static_cast<qsizetype>(want));
  } catch (const std::bad_alloc&) {
    out.clear();
    // Memory that cannot be had for the file counts as too large.
    return {ReadStatus::TooLarge, st.st_size};
  }
  qint64 got = 0;
  while (got < want) {
    const ssize_t n = ::read(fd.fd, out.data() + got, static_cast<size_t>(want - got));
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      out.clear();
      return {ReadStatus::Failed, st.st_size, err};
    }
    if (n == 0) break;  // cut shorter while being read
    got += n;
  }
  out.truncate(static_cast<qsizetype>(got));
  return r;
}

}  // namespace

PathKind kindOf(const QString& path) {
  struct stat st {};
  const QByteArray name = native(path);
  if (!path.isEmpty() && ::stat(name.constData(), &st) == 0) return kindOfStat(st);
  // An empty path is always Absent.
  return !path.isEmpty() && ::lstat(name.constData(), &st) == 0 ? PathKind::DanglingLink : PathKind::Absent;
}

QString writeTarget(const QString& fileName, QString* why) {
  const auto refuse = [why](const QString& text) {
    if (why) *why = text;
    return QString();
  };
  if (fileName.isEmpty()) return refuse(QStringLiteral("no file named"));
  const PathKind kind = kindOf(fileName);
  if (kind != PathKind::Absent && kind != PathKind::Regular) return refuse(refusal(fileName, kind));
  const QFileInfo info(fileName);
  // Through links to the regular file itself: it is replaced in its own folder, the link stays.
  const QString target = kind == PathKind::Regular && info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath();
  if (target.isEmpty()) return refuse(quoted(fileName) + QStringLiteral(" cannot be followed to its file"));
  const QString folder = QFileInfo(target).absolutePath();
  if (kindOf(folder) != PathKind::Folder) return refuse(QStringLiteral("the folder ") + quoted(folder) + QStringLiteral(" does not exist"));
  if (why) why->clear();
  return target;
}

bool writeFileAtomically(const QString& fileName, const QByteArray& data, QString* error) {
  const QString target = writeTarget(fileName, error);
  if (target.isEmpty()) return false;
  QByteArray tmpl;
  Fd fd;
  fd.fd = makeTemp(target, tmpl);
  if (fd.fd < 0) {
    if (error) *error = errnoText(errno);
    return false;
  }
  // The order matters: data flushed, then close checked (it can report a write error), then
  // rename, so the target never names a partial file.
  bool ok = writeAll(fd.fd, data.constData(), data.size()) && ::fsync(fd.fd) == 0;
  if (ok) ok = ::close(fd.release()) == 0;
  if (ok) ok = ::rename(tmpl.constData(), native(target).constData()) == 0;
  if (!ok) {
    if (error) *error = errnoText(errno);
    ::unlink(tmpl.constData());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  syncFolderOf(target);
  return true;
}

NewFile writeNewFile(const QString& fileName, const QByteArray& data, QString* error) {
  // Checked early so no work is done for a name that is taken. A file that appears later is caught
  // by linkNew.
  if (kindOf(fileName) != PathKind::Absent) return NewFile::Taken;
  const QString target = writeTarget(fileName, error);
  if (target.isEmpty()) return NewFile::Failed;
  QByteArray tmpl;
  Fd fd;
  fd.fd = makeTemp(target, tmpl);
  if (fd.fd < 0) {
    if (error) *error = errnoText(errno);
    return NewFile::Failed;
  }
  bool ok = writeAll(fd.fd, data.constData(), data.size()) && ::fsync(fd.fd) == 0;
  if (ok) ok = ::close(fd.release()) == 0;
  // When writing failed, err is the errno of write, fsync or close.
  const int err = ok ? linkNew(tmpl, native(target)) : errno;
  ::unlink(tmpl.constData());
  if (err == EEXIST) return NewFile::Taken;
  if (err != 0) {
    if (error) *error = errnoText(err);
    return NewFile::Failed;
  }
  syncFolderOf(target);
  return NewFile::Written;
}

PendingFile::PendingFile(const QString& fileName, Mode mode) : mode_(mode) {
  if (mode_ == Mode::CreateNew && kindOf(fileName) != PathKind::Absent) {
    taken_ = true;
    error_ = quoted(fileName) + QStringLiteral(" exists");
    return;
  }
  target_ = writeTarget(fileName, &error_);
  if (target_.isEmpty()) return;
  QByteArray tmpl;
  // The file is created only to reserve the name, and the outside writer opens it by that name.
  const int fd = makeTemp(target_, tmpl);
  if (fd < 0) {
    error_ = errnoText(errno);
    return;
  }
  ::close(fd);
  temp_ = QFile::decodeName(tmpl);
}

PendingFile::~PendingFile() {
  // commit() clears temp_ on success, so only a file that was never put in place is removed.
  if (!temp_.isEmpty()) ::unlink(native(temp_).constData());
}

bool PendingFile::commit() {
  if (temp_.isEmpty()) return false;
  const QByteArray tmp = native(temp_);
  Fd fd;
  fd.fd = ::open(tmp.constData(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  // The writer must have left a regular file of its own there.
  bool ok = fd.fd >= 0 && ::fstat(fd.fd, &st) == 0 && S_ISREG(st.st_mode) && ::fsync(fd.fd) == 0;
  // Falls back to EIO when errno is 0, so a failure is never reported as success.
  int err = ok ? 0 : (errno ? errno : EIO);
  if (ok) {
    if (mode_ == Mode::Replace) {
      err = ::rename(tmp.constData(), native(target_).constData()) == 0 ? 0 : errno;
    } else {
      err = linkNew(tmp, native(target_));
      taken_ = err == EEXIST;
      ::unlink(tmp.constData());
    }
  }
  if (err != 0) {
    error_ = taken_ ? quoted(target_) + QStringLiteral(" exists") : errnoText(err);
    return false;
  }
  // Cleared only on success, so a failed Replace leaves the destructor to remove the temporary
  // file.
  temp_.clear();
  syncFolderOf(target_);
  return true;
}

bool appendAndSync(const QString& fileName, const QByteArray& data) {
  Fd fd;
  // O_CREAT makes a missing file with 0666 reduced by the umask.
  fd.fd = openRegularForWrite(fileName, O_WRONLY | O_APPEND | O_CREAT);
  if (fd.fd < 0) return false;
  if (!writeAll(fd.fd, data.constData(), data.size())) return false;
  return ::fsync(fd.fd) == 0;
}

bool overwriteStartAndSync(const QString& fileName, const QByteArray& data) {
  Fd fd;
  // Without O_CREAT a missing file makes open fail, and without O_TRUNC bytes past `data` stay as
  // they were.
  fd.fd = openRegularForWrite(fileName, O_WRONLY);
  if (fd.fd < 0) return false;
  if (!writeAll(fd.fd, data.constData(), data.size())) return false;
  return ::fsync(fd.fd) == 0;
}

QString ReadResult::why(const QString& fileName, qint64 limit) const {
  switch (status) {
    case ReadStatus::Read: return {};
    case ReadStatus::Missing: return quoted(fileName) + QStringLiteral(" does not exist");
    case ReadStatus::NotRegular: {
      // The name is looked at again; if it now reads as regular or absent, it is reported as
      // special.
      const PathKind kind = kindOf(fileName);
      return refusal(fileName, kind == PathKind::Regular || kind == PathKind::Absent ? PathKind::Special : kind);
    }
    case ReadStatus::TooLarge:
      return limit > 0 ? quoted(fileName) + QStringLiteral(" is too large (%1 bytes, at most %2 are read)").arg(size).arg(limit)
                       : quoted(fileName) + QStringLiteral(" is too large (%1 bytes)").arg(size);
    case ReadStatus::Failed: return quoted(fileName) + QStringLiteral(" cannot be read: ") + errnoText(error);
  }
  return {};
}

ReadResult readRegularFile(const QString& fileName, QByteArray& out, qint64 maxBytes) {
  return readBounded(fileName, out, maxBytes, true);
}

// refuseLarger false: a longer file is not refused but cut at count, and its whole size is in the
// result.
ReadResult readFileStart(const QString& fileName, qint64 count, QByteArray& out) {
  return readBounded(fileName, out, count, false);
}

bool readWholeFile(const QString& fileName, QByteArray& out) {
  return readRegularFile(fileName, out, kMaxMeasurementBytes).ok();
}

bool copyRegularFile(const QString& from, const QString& to, qint64 maxBytes, CopyTo mode) {
  QByteArray bytes;
  if (!readRegularFile(from, bytes, maxBytes).ok()) return false;
  // NewName uses writeNewFile, so a file that appears under `to` in the meantime is not replaced.
  if (mode == CopyTo::NewName) return writeNewFile(to, bytes) == NewFile::Written;
  return writeFileAtomically(to, bytes);
}

namespace {

StoreCheck checkOne(const QString& file, bool lock) {
  struct stat st {};
  const QByteArray name = native(file);
  if (::stat(name.constData(), &st) != 0) {
    // Nothing there; a link that leads nowhere would be followed by the writer.
    if (::lstat(name.constData(), &st) == 0) return {ReadStatus::NotRegular, file};
    return {};
  }
  if (!S_ISREG(st.st_mode)) return {ReadStatus::NotRegular, file};
  // A lock file is not size-checked, only required to be absent or regular.
  if (!lock && st.st_size > kMaxSettingsBytes) return {ReadStatus::TooLarge, file};
  return {};
}

}  // namespace

QString settingsStoreFile(const QString& organisation, const QString& application) {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + organisation +
         QLatin1Char('/') + application + QStringLiteral(".conf");
}

StoreCheck checkSettingsFile(const QString& fileName) {
  if (StoreCheck c = checkOne(fileName, false); !c.ok()) return c;
  // The lock file QSettings uses sits beside the store with the suffix ".lock".
  return checkOne(fileName + QStringLiteral(".lock"), true);
}

StoreCheck checkSettingsStore(const QString& organisation, const QString& application) {
  if (StoreCheck c = checkSettingsFile(settingsStoreFile(organisation, application)); !c.ok()) return c;
  // QSettings falls back to the organisation's store beside the folder.
  const QString shared = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
                         organisation + QStringLiteral(".conf");
  // The shared store is checked without its lock file.
  return checkOne(shared, false);
}

}  // namespace record::fileio
