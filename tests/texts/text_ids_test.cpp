// The named text ids are checked against the table they point into: a name with a mistyped number
// would show a wrong or empty text somewhere in a dialog or a printout, which no other test may reach.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <set>
#include <vector>

#include "texts/text_ids.h"
#include "texts/texts.h"

namespace {

using texts::kEnglish;
using texts::kGerman;
using texts::MainText;

struct NamedId {
  QString name;
  int id;
  QString comment;  // empty where the header gives none
};

std::vector<NamedId> ReadNamedIds(int* declarations) {
  QFile f(QStringLiteral(AURALON_TEXT_IDS_HEADER));
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << AURALON_TEXT_IDS_HEADER;
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  static const QRegularExpression kLine(QStringLiteral(R"(^inline constexpr int (k\w+) = (\d+);(?:  // (.*))?$)"));
  std::vector<NamedId> out;
  *declarations = 0;
  for (const QString& line : lines) {
    if (line.startsWith(QStringLiteral("inline constexpr"))) ++*declarations;
    const QRegularExpressionMatch m = kLine.match(line);
    if (m.hasMatch()) out.push_back({m.captured(1), m.captured(2).toInt(), m.captured(3)});
  }
  return out;
}

// One line, as the header's comments quote the rows: line breaks and runs of blanks become one blank.
QString OneLine(const QString& text) {
  QString s = text;
  s.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  return s.simplified();
}

TEST(TextIds, NamesAreOrderedUniqueAndPointAtRowsWithText) {
  int declarations = 0;
  const std::vector<NamedId> ids = ReadNamedIds(&declarations);
  ASSERT_GT(ids.size(), 300u);
  EXPECT_EQ(int(ids.size()), declarations) << "a declaration the check does not read";
  std::set<QString> names;
  int previous = -1;
  for (const NamedId& n : ids) {
    SCOPED_TRACE(n.name.toStdString());
    EXPECT_TRUE(names.insert(n.name).second) << "name given twice";
    EXPECT_GT(n.id, previous) << "ids out of order or named twice";
    previous = n.id;
    EXPECT_TRUE(texts::IsUsedTextId(n.id)) << n.id << " is an unused row";
    EXPECT_FALSE(MainText(n.id, kGerman).isEmpty() && MainText(n.id, kEnglish).isEmpty());
  }
}

TEST(TextIds, CommentsQuoteTheRowTheyName) {
  int declarations = 0;
  // The quoted wording, then optionally a remark in brackets or after a comma.
  static const QRegularExpression kQuote(QStringLiteral(R"re(^"(.*?)"(?: \(.*\)|, .*)?$)re"));
  int quoted = 0;
  for (const NamedId& n : ReadNamedIds(&declarations)) {
    if (n.comment.isEmpty()) continue;
    SCOPED_TRACE(n.name.toStdString());
    const QRegularExpressionMatch m = kQuote.match(n.comment);
    ASSERT_TRUE(m.hasMatch()) << n.comment.toStdString();
    ++quoted;
    QString words = m.captured(1);
    const bool shortened = words.endsWith(QStringLiteral("..."));
    if (shortened) words.chop(3);
    bool found = false;
    for (int lang : {kEnglish, kGerman}) {
      const QString row = OneLine(MainText(n.id, lang));
      found = found || (shortened ? row.startsWith(words) : row == words);
    }
    EXPECT_TRUE(found) << n.id << ": " << n.comment.toStdString();
  }
  EXPECT_GT(quoted, 100);
}

}  // namespace
