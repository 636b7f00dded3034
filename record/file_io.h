#pragma once
// Byte-level helpers shared by the measurement file reader, the converters of older layouts and the
// backups, and the one file layer every reader and writer of the program goes through: files are read
// and written only as regular files, reads never go past a file's real size, and a write leaves either
// the old file or the whole new one.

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

// --- Files on disk --------------------------------------------------------------------------------
//
// One rule for every writer: a name that is absent is created in its folder (which must be a real
// folder); a regular file is replaced; a link that leads to a regular file replaces that file, in the
// folder the file lies in (the link stays a link). Anything else is refused and left as it is: a
// folder, a device node, a FIFO or a socket, also behind a link, and a link that leads nowhere.

// What a name leads to, following links.
enum class PathKind {
  Absent,        // nothing of that name
  Regular,       // a regular file (or a link to one)
  Folder,        // a folder (or a link to one)
  Special,       // a device node, a FIFO or a socket (or a link to one)
  DanglingLink,  // a link that leads nowhere
};
PathKind kindOf(const QString& path);

// The file a write to `fileName` replaces or creates: the name itself, or the regular file its links
// lead to. Empty when the name may not be written; `why` then says why in one sentence that names
// the file (in English: the command line's messages).
QString writeTarget(const QString& fileName, QString* why = nullptr);

// Writes `data` to `fileName` so that the target is either the old file or the complete new one:
// a temporary file in the target's folder, flushed to disk, renamed over the target. On failure the
// old file stays and no temporary file is left.
bool writeFileAtomically(const QString& fileName, const QByteArray& data, QString* error = nullptr);

// Writes a file that must not replace anything: when the name is taken (also by a file that appeared
// while the data was prepared) nothing is written and Taken is returned.
enum class NewFile { Written, Taken, Failed };
NewFile writeNewFile(const QString& fileName, const QByteArray& data, QString* error = nullptr);

// A file written by someone else's writer (a PDF, a sound file) that goes under its name only when
// whole: the writer writes to tempName(), commit() puts it in place. Without commit() (and when it
// fails) the temporary file is removed and the old file under the name stays.
class PendingFile {
 public:
  enum class Mode { Replace, CreateNew };
  explicit PendingFile(const QString& fileName, Mode mode = Mode::Replace);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;
  // False when the name may not be written or no temporary file could be made; error() says why.
  bool ok() const { return !temp_.isEmpty(); }
  const QString& tempName() const { return temp_; }
  // Flushes the temporary file to disk and moves it under the name. In CreateNew mode a name that was
  // taken meanwhile gives false with taken() set.
  bool commit();
  bool taken() const { return taken_; }
  const QString& error() const { return error_; }

 private:
  QString target_;
  QString temp_;
  QString error_;
  Mode mode_;
  bool taken_ = false;
};

// Appends and flushes to disk. Creates the file when missing; only a regular file is appended to.
bool appendAndSync(const QString& fileName, const QByteArray& data);
// Writes `data` at the start of an existing regular file and flushes it; false when the file is
// missing or not a regular file.
bool overwriteStartAndSync(const QString& fileName, const QByteArray& data);

// How a read went.
enum class ReadStatus {
  Read,        // the bytes are in
  Missing,     // no file of that name
  NotRegular,  // a folder, device node, FIFO, socket or a link that leads nowhere: not opened at all
  TooLarge,    // larger than the reader takes: not read
  Failed,      // could not be opened or read
};
struct ReadResult {
  ReadStatus status = ReadStatus::Read;
  qint64 size = 0;  // the file's size where known
  int error = 0;    // errno of a failure
  bool ok() const { return status == ReadStatus::Read; }
  // One sentence that names the file (in English: the command line's messages); empty when read.
  QString why(const QString& fileName, qint64 limit = 0) const;
};

// Reads a regular file whole, through links. Anything else is refused at once, without waiting; a
// file larger than `maxBytes` is refused before a byte is read; never more than the file's size at
// the opening is read, however it grows.
ReadResult readRegularFile(const QString& fileName, QByteArray& out, qint64 maxBytes);
// The first `count` bytes of a regular file (fewer when it is shorter), with the same refusals; the
// file's whole size is in the result.
ReadResult readFileStart(const QString& fileName, qint64 count, QByteArray& out);
// Reads a whole regular file of at most kMaxMeasurementBytes; false when it cannot be read.
bool readWholeFile(const QString& fileName, QByteArray& out);
// Copies a regular file of at most `maxBytes` to `to`: under a new name only (false when `to` is
// taken), or replacing what is there by the rules of the writers.
enum class CopyTo { NewName, Replace };
bool copyRegularFile(const QString& from, const QString& to, qint64 maxBytes, CopyTo mode);

// --- The settings store ---------------------------------------------------------------------------
// QSettings opens, reads and replaces its files itself; before a store is opened its files are looked
// at here: the store in the user's config folder, its lock file and the organisation's shared store.

// Settings of this program are a few kilobytes; a file far beyond that is not taken for settings.
inline constexpr qint64 kMaxSettingsBytes = qint64{1} << 20;

struct StoreCheck {
  ReadStatus status = ReadStatus::Read;  // Read: every file is absent or a regular file of a sane size
  QString file;                          // the first file that is not
  bool ok() const { return status == ReadStatus::Read; }
};
// The store's file as QSettings names it for (organisation, application) in the user scope.
QString settingsStoreFile(const QString& organisation, const QString& application);
StoreCheck checkSettingsStore(const QString& organisation, const QString& application);
// The same for a store in a file of its own.
StoreCheck checkSettingsFile(const QString& fileName);

}  // namespace record::fileio
