#pragma once
// A string as stored in binary files such as the calibration log: a 32-bit little-endian byte count
// followed by that many bytes of UTF-16LE characters, without terminator.

#include <QByteArray>
#include <QString>
#include <cstdint>

class QIODevice;

namespace texts {

// Stored strings longer than this (in bytes) or shorter than one character are not taken on reading.
inline constexpr int32_t kStreamStringMinBytes = 2;
inline constexpr int32_t kStreamStringMaxBytes = 2500;

// Writes `text`; returns the bytes written (byte count + 4), or -1 when the device refused the data.
qint64 writeStreamString(QIODevice& device, const QString& text);
// Appends `text` to `buffer`; returns the bytes appended (byte count + 4).
qint64 appendStreamString(QByteArray& buffer, const QString& text);

// Reads one string and trims it. A count outside kStreamStringMinBytes..kStreamStringMaxBytes gives an
// empty string; so does a record cut short. `ok` (optional) is false for those cases except the
// count 0 of a stored empty string. A refused count whose characters are present is stepped over,
// so that what follows it is still read in step.
QString readStreamString(QIODevice& device, bool* ok = nullptr);
// The same over a buffer, starting at `pos`; `pos` is advanced past what was read.
QString readStreamString(const QByteArray& buffer, qsizetype& pos, bool* ok = nullptr);

}  // namespace texts
