#include "record/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cmath>
#include <cstdlib>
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
  if (count < 2 || count > kMaxTextBytes) return QString();
  need(count);
  QString s(count / 2, Qt::Uninitialized);
  const char* p = b_.constData() + pos_;
  for (int i = 0; i < count / 2; ++i)
    s[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(p[2 * i]) |
                                       (static_cast<unsigned char>(p[2 * i + 1]) << 8)));
  pos_ += count;
  return texts::trimControl(s);
}

void DamageLog::note(const FileDamage& damage) {
  if (!first_.damaged()) first_ = damage;
  if (!salvage_) throw DamagedFile{damage};
}

std::int64_t DamageLog::records(const ByteReader& r, std::int64_t count, qsizetype size) {
  if (count < 0) {
    note({FileDefect::NegativeCount, r.part(), r.pos(), count});
    return 0;
  }
  const std::int64_t whole = r.remaining() / size;
  if (count <= whole) return count;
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
    s.append(QChar(c >= 0x80 && c < 0xA0 ? k80[c - 0x80] : static_cast<char16_t>(c)));
  }
  return s;
}

double extendedToDouble(const unsigned char* p) {
  std::uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i) mantissa = (mantissa << 8) | p[i];
  const int se = p[8] | (p[9] << 8);
  const bool negative = se & 0x8000;
  const int exponent = se & 0x7FFF;
  double v;
  if (exponent == 0x7FFF) {
    v = (mantissa << 1) ? std::nan("") : INFINITY;
  } else if (exponent == 0 && mantissa == 0) {
    v = 0.0;
  } else {
    v = std::ldexp(static_cast<double>(mantissa), exponent - 16383 - 63);
  }
  return negative ? -v : v;
}

QString FixedLayout::shortString(qsizetype off, int n) const {
  unsigned char len = 0;
  copy(&len, off, 1);
  QByteArray chars(n, '\0');
  copy(chars.data(), off + 1, n);
  return decodeCp1252(chars.constData(), std::min<int>(len, n));
}

QString FixedLayout::lines(qsizetype off, int n, int count) const {
  QString text;
  for (int i = 0; i < count; ++i) {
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
  qsizetype units = std::min<qsizetype>(text.size(), kMaxTextUnits);
  // Never split a surrogate pair at the cut.
  if (units < text.size() && units > 0 && text.at(units - 1).isHighSurrogate()) --units;
  // A single unit cannot be less than the reader's minimum of 2 bytes, so every non-empty text fits.
  const auto count = static_cast<std::int32_t>(units * 2);
  append(out, count);
  for (qsizetype i = 0; i < units; ++i) {
    const char16_t u = text.at(i).unicode();
    out.append(static_cast<char>(u & 0xFF));
    out.append(static_cast<char>(u >> 8));
  }
}

namespace {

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

}  // namespace

bool writeFileAtomically(const QString& fileName, const QByteArray& data, QString* error) {
  const QFileInfo info(fileName);
  const QByteArray dir = QFile::encodeName(info.absolutePath());
  QByteArray tmpl = QFile::encodeName(info.absoluteFilePath()) + ".tmp-XXXXXX";
  Fd fd;
  fd.fd = ::mkstemp(tmpl.data());
  if (fd.fd < 0) {
    if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
    return false;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd.fd, 0666 & ~mask);
  bool ok = writeAll(fd.fd, data.constData(), data.size()) && ::fsync(fd.fd) == 0;
  if (ok) ok = ::close(fd.release()) == 0;
  if (ok) ok = ::rename(tmpl.constData(), QFile::encodeName(info.absoluteFilePath()).constData()) == 0;
  if (!ok) {
    if (error) *error = QString::fromLocal8Bit(std::strerror(errno));
    ::unlink(tmpl.constData());
    return false;
  }
  // The rename itself reaches the disk with the folder.
  Fd dfd;
  dfd.fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY);
  if (dfd.fd >= 0) ::fsync(dfd.fd);
  return true;
}

bool appendAndSync(const QString& fileName, const QByteArray& data) {
  Fd fd;
  fd.fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd.fd < 0) return false;
  if (!writeAll(fd.fd, data.constData(), data.size())) return false;
  return ::fsync(fd.fd) == 0;
}

bool overwriteStartAndSync(const QString& fileName, const QByteArray& data) {
  Fd fd;
  fd.fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_CLOEXEC);
  if (fd.fd < 0) return false;
  if (!writeAll(fd.fd, data.constData(), data.size())) return false;
  return ::fsync(fd.fd) == 0;
}

bool readWholeFile(const QString& fileName, QByteArray& out) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  out = f.readAll();
  return f.error() == QFileDevice::NoError;
}

}  // namespace record::fileio
