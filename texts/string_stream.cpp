/*
 * Converts strings to and from length-prefixed UTF-16LE records. encode builds the record that
 * both writers emit. Both readers check the count, read the characters and hand them to decode,
 * which trims them. The optional ok flag goes through setOk, so callers may pass null.
 */
#include "texts/string_stream.h"

#include <QIODevice>
#include <QtEndian>

#include "texts/labels.h"

namespace texts {

namespace {

QByteArray encode(const QString& text) {
  // Two bytes per QChar, so "abc" gives count 6 and a record of 10 bytes.
  const qsizetype bytes = text.size() * 2;
  QByteArray out(4 + bytes, Qt::Uninitialized);
  qToLittleEndian<int32_t>(static_cast<int32_t>(bytes), out.data());
  char* p = out.data() + 4;
  for (QChar c : text) {
    qToLittleEndian<uint16_t>(c.unicode(), p);
    p += 2;
  }
  return out;
}

QString decode(const char* data, qsizetype bytes) {
  // An odd count loses its last byte: 5 bytes give two characters.
  QString s(bytes / 2, Qt::Uninitialized);
  for (qsizetype i = 0; i < s.size(); ++i) s[i] = QChar(qFromLittleEndian<uint16_t>(data + 2 * i));
  return trimControl(s);
}

bool countAccepted(int32_t count) { return count >= kStreamStringMinBytes && count <= kStreamStringMaxBytes; }

void setOk(bool* ok, bool value) {
  if (ok) *ok = value;
}

}  // namespace

qint64 writeStreamString(QIODevice& device, const QString& text) {
  const QByteArray record = encode(text);
  return device.write(record) == record.size() ? record.size() : -1;
}

qint64 appendStreamString(QByteArray& buffer, const QString& text) {
  const QByteArray record = encode(text);
  buffer.append(record);
  return record.size();
}

QString readStreamString(QIODevice& device, bool* ok) {
  char head[4];
  if (device.read(head, 4) != 4) {
    setOk(ok, false);
    return {};
  }
  const int32_t count = qFromLittleEndian<int32_t>(head);
  if (!countAccepted(count)) {
    // Count 0 is a stored empty string and reads as ok. A count of 1, a negative count or a count
    // above the maximum reads as failed.
    setOk(ok, count == 0);
    // Step over an over-long string when it is really there, so the next field is read in step;
    // a count that runs past the end is garbage and is not followed.
    if (count > kStreamStringMaxBytes && !device.isSequential() && count <= device.bytesAvailable()) {
      device.seek(device.pos() + count);
    }
    return {};
  }
  const QByteArray chars = device.read(count);
  if (chars.size() != count) {
    setOk(ok, false);
    return {};
  }
  setOk(ok, true);
  return decode(chars.constData(), chars.size());
}

QString readStreamString(const QByteArray& buffer, qsizetype& pos, bool* ok) {
  // When the header itself does not fit, pos is left unchanged.
  if (pos < 0 || buffer.size() - pos < 4) {
    setOk(ok, false);
    return {};
  }
  const int32_t count = qFromLittleEndian<int32_t>(buffer.constData() + pos);
  pos += 4;
  if (!countAccepted(count)) {
    setOk(ok, count == 0);
    // The skip reaches no further than what the buffer holds after the header.
    if (count > kStreamStringMaxBytes && count <= buffer.size() - pos) pos += count;
    return {};
  }
  if (buffer.size() - pos < count) {
    setOk(ok, false);
    return {};
  }
  const QString s = decode(buffer.constData() + pos, count);
  pos += count;
  setOk(ok, true);
  return s;
}

}  // namespace texts
