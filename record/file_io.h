#pragma once
// Byte-level helpers shared by the measurement file reader, the converters of older layouts and the
// backups. Internal to the record library.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "record/file_damage.h"

namespace record::fileio {

// A measurement file (and each backup file) is never larger than this: a day of one-second values is
// a few megabytes, so anything near this size is not a measurement and is refused before reading.
inline constexpr qint64 kMaxMeasurementBytes = qint64{1} << 30;

// Thrown by the readers when the bytes do not hold what the file claims to hold.
struct DamagedFile {
  FileDamage damage;
};

// Texts in the file hold at most this many UTF-16 code units (2 bytes each).
inline constexpr int kMaxTextUnits = 1250;
inline constexpr int kMaxTextBytes = 2 * kMaxTextUnits;

// A bounds-checked cursor over bytes in memory. Nothing is read past the end: every read that does
// not fit throws DamagedFile.
class ByteReader {
 public:
  explicit ByteReader(const QByteArray& bytes, qsizetype pos = 0) : b_(bytes), pos_(pos) {}
  qsizetype pos() const { return pos_; }
  qsizetype size() const { return b_.size(); }
  qsizetype remaining() const { return b_.size() - pos_; }
  bool atEnd() const { return pos_ >= b_.size(); }
  // The part of the file read from here on, named when the bytes end inside it.
  void enter(FilePart part) { part_ = part; }
  FilePart part() const { return part_; }
  void need(qsizetype n) const {
    if (n < 0 || n > remaining()) throw DamagedFile{{FileDefect::CutShort, part_, b_.size()}};
  }
  void read(void* dst, qsizetype n) {
    need(n);
    std::memcpy(dst, b_.constData() + pos_, static_cast<size_t>(n));
    pos_ += n;
  }
  template <typename T>
  T get() {
    static_assert(std::is_trivially_copyable_v<T>);
    T v;
    read(&v, sizeof v);
    return v;
  }
  void skip(qsizetype n) {
    need(n);
    pos_ += n;
  }
  // A stored text: at the end of the bytes it is empty; a count of 2 to 2500 bytes is read and
  // trimmed; any other count yields an empty text (and its bytes are not stepped over).
  QString streamText();
  // A text inside a file that goes on after it: the bytes that end where its count should be are
  // cut short, not an empty text.
  QString fileText() {
    need(4);
    return streamText();
  }

 private:
  const QByteArray& b_;
  qsizetype pos_;
  FilePart part_ = FilePart::Whole;
};

// The reader's account of what is wrong with the bytes. Refusing, the first defect ends the reading
// (DamagedFile is thrown); salvaging, the first defect is kept and the reader goes on with what is
// still whole.
class DamageLog {
 public:
  explicit DamageLog(OnDamage onDamage = OnDamage::Refuse) : salvage_(onDamage == OnDamage::Salvage) {}
  bool salvaging() const { return salvage_; }
  // Keeps the first defect; throws it unless salvaging.
  void note(const FileDamage& damage);
  // How many of `count` records of `size` bytes to read from where `r` stands: all of them when they
  // are there; otherwise the defect (a negative count, bytes that end early) is noted and only the
  // whole records that are there are read. Nothing after a list that was not read whole can be
  // found again: a reader stops there.
  std::int64_t records(const ByteReader& r, std::int64_t count, qsizetype size);
  const FileDamage& first() const { return first_; }

 private:
  bool salvage_;
  FileDamage first_;
};

// Reading of a fixed layout at absolute offsets (the old headers); offsets outside throw.
class FixedLayout {
 public:
  explicit FixedLayout(const QByteArray& bytes, qsizetype base = 0) : b_(bytes), base_(base) {}
  template <typename T>
  T get(qsizetype off) const {
    T v;
    copy(&v, off, sizeof v);
    return v;
  }
  // A length byte followed by up to n characters in the old 8-bit code page.
  QString shortString(qsizetype off, int n) const;
  // `lines` strings of n characters one after the other, joined by line breaks (empty ones skipped).
  QString lines(qsizetype off, int n, int lines) const;
  // An 80-bit extended-precision number.
  double ext80(qsizetype off) const;
  void copy(void* dst, qsizetype off, qsizetype n) const {
    if (off < 0 || n < 0 || base_ + off + n > b_.size())
      throw DamagedFile{{FileDefect::CutShort, FilePart::Header, b_.size()}};
    std::memcpy(dst, b_.constData() + base_ + off, static_cast<size_t>(n));
  }

 private:
  const QByteArray& b_;
  qsizetype base_;
};

// Decoding of the old 8-bit texts (Western European Windows code page).
QString decodeCp1252(const char* data, qsizetype n);
// An 80-bit extended-precision number as double.
double extendedToDouble(const unsigned char* p);

// Appends a stored text (count + UTF-16LE). Longer texts are cut to what a reader takes back, at a
// character boundary.
void appendStreamText(QByteArray& out, const QString& text);

template <typename T>
void append(QByteArray& out, const T& v) {
  static_assert(std::is_trivially_copyable_v<T>);
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Writes `data` to `fileName` so that the target is either the old file or the complete new one:
// a temporary file in the same folder, flushed to disk, renamed over the target.
bool writeFileAtomically(const QString& fileName, const QByteArray& data, QString* error = nullptr);
// Appends and flushes to disk. Creates the file when missing.
bool appendAndSync(const QString& fileName, const QByteArray& data);
// Writes `data` at the start of an existing file and flushes it; false when the file is missing.
bool overwriteStartAndSync(const QString& fileName, const QByteArray& data);
// Reads a whole file; false when it cannot be opened.
bool readWholeFile(const QString& fileName, QByteArray& out);

}  // namespace record::fileio
