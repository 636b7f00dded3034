/*
 * Checks how texts are stored as records: a 4-byte little-endian byte count, then that many bytes
 * of UTF-16LE. Records are written to a byte array or an I/O device and read back from either.
 * Writers return the bytes they wrote. Readers report through an optional ok flag whether a record
 * was taken, and refuse counts that are odd, negative or above 2500.
 */
#include "texts/string_stream.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace {

// Builds a bare record header with any count, so tests can feed counts that no writer would
// produce.
QByteArray countBytes(int32_t count) {
  QByteArray b(4, '\0');
  qToLittleEndian<int32_t>(count, b.data());
  return b;
}

TEST(StringStream, LayoutIsByteCountThenUtf16Le) {
  QByteArray buffer;
  // Two characters give a count of 4 and 8 bytes in all, and the device writer must produce the
  // same bytes.
  EXPECT_EQ(texts::appendStreamString(buffer, QStringLiteral("Aü")), 8);
  EXPECT_EQ(buffer, QByteArray("\x04\x00\x00\x00\x41\x00\xfc\x00", 8));

  QBuffer device;
  device.open(QIODevice::WriteOnly);
  EXPECT_EQ(texts::writeStreamString(device, QStringLiteral("Aü")), 8);
  EXPECT_EQ(device.data(), buffer);

  QByteArray empty;
  EXPECT_EQ(texts::appendStreamString(empty, QString()), 4);
  EXPECT_EQ(empty, countBytes(0));
}

TEST(StringStream, RoundTripThroughAFileKeepsOrderAndTrims) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("strings.bin"));
  const QString longest(1250, QLatin1Char('x'));  // 2500 bytes, the most that is taken back
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(texts::writeStreamString(f, QStringLiteral("B&K 4231 • Kalibrator")), 4 + 2 * 21);
    EXPECT_EQ(texts::writeStreamString(f, QStringLiteral("  padded\r\n")), 4 + 2 * 10);
    EXPECT_EQ(texts::writeStreamString(f, QString()), 4);
    EXPECT_EQ(texts::writeStreamString(f, longest), 2504);
    EXPECT_EQ(texts::writeStreamString(f, QStringLiteral("Δ end")), 4 + 2 * 5);
  }
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  bool ok = false;
  EXPECT_EQ(texts::readStreamString(f, &ok), QStringLiteral("B&K 4231 • Kalibrator"));
  EXPECT_TRUE(ok);
  // Leading and trailing blanks and the line break are trimmed on reading, though they were
  // written.
  EXPECT_EQ(texts::readStreamString(f, &ok), QStringLiteral("padded"));
  EXPECT_TRUE(ok);
  EXPECT_EQ(texts::readStreamString(f, &ok), QString());
  EXPECT_TRUE(ok);  // a stored empty string is not an error
  EXPECT_EQ(texts::readStreamString(f, &ok), longest);
  EXPECT_EQ(texts::readStreamString(f, &ok), QStringLiteral("Δ end"));
  EXPECT_TRUE(f.atEnd());
  // Reading past the last record gives an empty text and clears ok, unlike the stored empty string
  // read before.
  EXPECT_EQ(texts::readStreamString(f, &ok), QString());
  EXPECT_FALSE(ok);  // nothing left
}

TEST(StringStream, RefusedCountsGiveEmptyText) {
  struct Case {
    int32_t count;
    bool ok;
  };
  const Case cases[] = {{1, false}, {2501, false}, {-2, false}, {INT32_MIN, false}, {0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const QByteArray data = countBytes(c.count) + QByteArray(8, 'a');
    qsizetype pos = 0;
    // ok starts at the opposite of the expected value, so each case proves that the reader sets it
    // either way.
    bool ok = !c.ok;
    EXPECT_EQ(texts::readStreamString(data, pos, &ok), QString());
    EXPECT_EQ(ok, c.ok);

    QBuffer device;
    device.setData(data);
    device.open(QIODevice::ReadOnly);
    ok = !c.ok;
    EXPECT_EQ(texts::readStreamString(device, &ok), QString());
    EXPECT_EQ(ok, c.ok);
  }
}

TEST(StringStream, OverlongStringIsSteppedOverSoTheNextOneStillReads) {
  QByteArray data;
  texts::appendStreamString(data, QString(1251, QLatin1Char('y')));  // 2502 bytes: refused
  texts::appendStreamString(data, QStringLiteral("next"));
  qsizetype pos = 0;
  // The refused record's payload is still skipped, so pos lands on the next header and both
  // records are consumed.
  EXPECT_EQ(texts::readStreamString(data, pos), QString());
  EXPECT_EQ(texts::readStreamString(data, pos), QStringLiteral("next"));
  EXPECT_EQ(pos, data.size());

  QBuffer device;
  device.setData(data);
  device.open(QIODevice::ReadOnly);
  EXPECT_EQ(texts::readStreamString(device), QString());
  EXPECT_EQ(texts::readStreamString(device), QStringLiteral("next"));
}

TEST(StringStream, CutShortRecordGivesEmptyText) {
  // The count promises 10 bytes but only 4 follow. The second buffer is too short even for the
  // header.
  const QByteArray data = countBytes(10) + QByteArray("a\0b\0", 4);
  qsizetype pos = 0;
  bool ok = true;
  EXPECT_EQ(texts::readStreamString(data, pos, &ok), QString());
  EXPECT_FALSE(ok);
  qsizetype shortPos = 0;
  EXPECT_EQ(texts::readStreamString(QByteArray("\x02\x00", 2), shortPos, &ok), QString());
  EXPECT_FALSE(ok);

  QBuffer device;
  device.setData(data);
  device.open(QIODevice::ReadOnly);
  EXPECT_EQ(texts::readStreamString(device, &ok), QString());
  EXPECT_FALSE(ok);
}

}  // namespace
