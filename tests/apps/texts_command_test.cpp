// auralon-cli texts, run in-process with its output captured.

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "apps/cli/commands.h"
#include "texts/texts.h"

namespace {

// Standard output arrives as bytes read back from a file; standard error arrives as text captured
// by gtest.
struct Outcome {
  int status;
  QByteArray out;
  std::string err;
};

// Runs texts in this process with file descriptor 1 pointed at a file in a temporary folder.
// stdout is flushed before the swap so earlier buffered output does not land in the file, and
// again after the run so the command's output reaches the file before the descriptor is restored.
// argv has no trailing null pointer and starts with 'texts' rather than the program's name.
Outcome runTexts(std::vector<std::string> args) {
  QTemporaryDir dir;
  args.insert(args.begin(), "texts");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  const QString outFile = dir.filePath("stdout.txt");
  std::fflush(stdout);
  const int savedOut = ::dup(STDOUT_FILENO);
  const int fd = ::open(outFile.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(fd, STDOUT_FILENO);
  testing::internal::CaptureStderr();
  // cli::run takes a single command directly, without the program-level dispatch.
  const int status = cli::run(cli::kTexts, static_cast<int>(argv.size()), argv.data());
  const std::string err = testing::internal::GetCapturedStderr();
  std::fflush(stdout);
  ::dup2(savedOut, STDOUT_FILENO);
  ::close(fd);
  ::close(savedOut);
  QFile f(outFile);
  // If the file cannot be opened the output counts as empty. The folder is removed when dir goes
  // out of scope, after the file has been read.
  if (!f.open(QIODevice::ReadOnly)) return {status, {}, err};
  return {status, f.readAll(), err};
}

// How many rows the table should print: the ids below kTextCount that IsUsedTextId accepts.
int usedRows() {
  int n = 0;
  for (int id = 0; id < texts::kTextCount; ++id) n += texts::IsUsedTextId(id) ? 1 : 0;
  return n;
}

// The table as printed: id -> the columns after it.
std::map<int, QStringList> rowsOf(const QByteArray& out) {
  // Splits the output on newlines, skipping empty lines, and each line on tabs. The first column
  // is the id; an id seen twice fails the test and keeps its first row.
  std::map<int, QStringList> rows;
  for (const QString& line : QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    QStringList cols = line.split(QLatin1Char('\t'));
    const int id = cols.takeFirst().toInt();
    EXPECT_TRUE(rows.emplace(id, cols).second) << "id listed twice: " << id;
  }
  return rows;
}

TEST(TextsCommand, ListsEveryUsedRowOnceWithBothColumnsOnOneLine) {
  const Outcome r = runTexts({});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_FALSE(r.out.contains('\r'));
  const auto rows = rowsOf(r.out);
  EXPECT_EQ(static_cast<int>(rows.size()), usedRows());
  EXPECT_FALSE(rows.count(95)) << "an unused row is listed";
  ASSERT_TRUE(rows.count(225));
  EXPECT_EQ(rows.at(225), (QStringList{QStringLiteral("Messung starten"), QStringLiteral("Start Measurement")}));
  // Line breaks inside a text are written out, so the row stays on one line and can be read back.
  ASSERT_TRUE(rows.count(82));
  ASSERT_EQ(rows.at(82).size(), 2);
  QString english = rows.at(82).at(1);
  // The command writes carriage returns and newlines as two-character escapes; undoing them must
  // give back the table's own text.
  english.replace(QStringLiteral("\\r"), QStringLiteral("\r")).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
  EXPECT_EQ(english, texts::MainText(82, texts::kEnglish));
  // A row whose English is empty on purpose keeps its empty column.
  ASSERT_TRUE(rows.count(51));
  EXPECT_EQ(rows.at(51).size(), 2);
  EXPECT_EQ(rows.at(51).at(1), QString());
}

TEST(TextsCommand, OneLanguageGivesOnlyItsColumn) {
  struct Case {
    const char* lang;
    int langId;
  };
  // With --lang each row has exactly one column, holding the chosen language's text.
  for (const Case& c : {Case{"de", texts::kGerman}, Case{"en", texts::kEnglish}}) {
    SCOPED_TRACE(c.lang);
    const Outcome r = runTexts({"--lang", c.lang});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto rows = rowsOf(r.out);
    EXPECT_EQ(static_cast<int>(rows.size()), usedRows());
    for (int id : {0, 225, 403, 1221}) {
      ASSERT_TRUE(rows.count(id)) << id;
      EXPECT_EQ(rows.at(id), QStringList{texts::MainText(id, c.langId)}) << id;
    }
  }
}

// --json prints one object keyed by the ids as strings, each holding de and en; with --lang only
// the chosen key remains.
TEST(TextsCommand, JsonIsAnObjectKeyedById) {
  const Outcome all = runTexts({"--json"});
  ASSERT_EQ(all.status, 0) << all.err;
  QJsonParseError error;
  const QJsonObject table = QJsonDocument::fromJson(all.out, &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
  EXPECT_EQ(table.size(), usedRows());
  EXPECT_FALSE(table.contains(QStringLiteral("95")));
  for (int id = 0; id < texts::kTextCount; ++id) {
    if (!texts::IsUsedTextId(id)) continue;
    const QJsonObject row = table.value(QString::number(id)).toObject();
    ASSERT_EQ(row.size(), 2) << id;
    EXPECT_EQ(row.value(QStringLiteral("de")).toString(), texts::MainText(id, texts::kGerman)) << id;
    EXPECT_EQ(row.value(QStringLiteral("en")).toString(), texts::MainText(id, texts::kEnglish)) << id;
  }

  const Outcome german = runTexts({"--json", "--lang", "de"});
  ASSERT_EQ(german.status, 0) << german.err;
  const QJsonObject row = QJsonDocument::fromJson(german.out).object().value(QStringLiteral("225")).toObject();
  EXPECT_EQ(row.keys(), QStringList{QStringLiteral("de")});
  EXPECT_EQ(row.value(QStringLiteral("de")).toString(), QStringLiteral("Messung starten"));
}

TEST(TextsCommand, RefusesAnUnknownLanguageOrArgument) {
  struct Case {
    std::vector<std::string> args;
    std::string errStart;
  };
  const Case cases[] = {
      {{"--lang", "fr"}, "auralon-cli texts: --lang takes de or en\nusage: auralon-cli texts"},
      {{"--lang"}, "auralon-cli texts: --lang needs a value\nusage: auralon-cli texts"},
      {{"table.txt"}, "auralon-cli texts: one argument too many: 'table.txt'\nusage: auralon-cli texts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    const Outcome r = runTexts(c.args);
    // Every refusal exits with 2 and writes nothing to standard output.
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.out.isEmpty());
    // rfind at position 0 is a prefix test: only the start of the message and the start of the
    // usage are fixed.
    EXPECT_EQ(r.err.rfind(c.errStart, 0), 0u) << r.err;
  }
}

}  // namespace
