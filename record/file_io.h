#pragma once
// Byte-level helpers shared by the measurement file reader, the converters of older layouts and the
// backups. Internal to the record library.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace record::fileio {

// Thrown by the readers when the bytes end before what the file claims to hold.
struct DamagedFile {};

// Texts in the file hold at most this many UTF-16 code units (2 bytes each).
inline constexpr int kMaxTextUnits = 1250;
inline constexpr int kMaxTextBytes = 2 * kMaxTextUnits;

// A bounds-checked cursor over bytes in memory. Nothing is read past the end: every read that does
// not fit throws DamagedFile.
class ByteReader {
 public:
  explicit ByteReader(const QByteArray& bytes, qsizetype pos = 0) : b_(bytes), pos_(pos) {}
  qsizetype pos() const { return pos_; }
  qsizetype remaining() const { return b_.size() - pos_; }
  bool atEnd() const { return pos_ >= b_.size(); }
  void need(qsizetype n) const {
    if (n < 0 || n > remaining()) throw DamagedFile{};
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
  // Throws unless `count` records of `size` bytes each fit into what is left.
  void needRecords(std::int64_t count, qsizetype size) const {
    if (count < 0 || count > remaining() / size) throw DamagedFile{};
  }

 private:
  const QByteArray& b_;
  qsizetype pos_;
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
    if (off < 0 || n < 0 || base_ + off + n > b_.size()) throw DamagedFile{};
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
