// Replays the fuzzing seeds, every finding kept in tests/data/record/fuzz and the damaged fixtures
// through each reader.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>

#include "fuzz_entry.h"
#include "test_util.h"

TEST(FuzzCorpus, EverySeedThroughEveryReader) {
  QStringList files;
  for (const QString& dir : {fixture(""), fixture("fuzz"), fixture("damaged")}) {
    QDirIterator it(dir, QDir::Files);
    while (it.hasNext()) files << it.next();
  }
  ASSERT_GT(files.size(), 5);
  for (const QString& f : files) {
    if (f.endsWith(".py")) continue;
    const QByteArray bytes = readAll(f);
    for (char selector = 0; selector < 5; ++selector) {
      QByteArray input = QByteArray(1, selector) + bytes;
      record_fuzz::runOne(reinterpret_cast<const std::uint8_t*>(input.constData()), static_cast<size_t>(input.size()));
    }
  }
}
