// texts [--lang de|en] [--json]: the whole text table, so that a translator or a reviewer can read it
// and find rows still waiting for a wording.

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "apps/cli/commands.h"
#include "apps/cli/exit_codes.h"
#include "texts/texts.h"

namespace cli {

namespace {

bool language(std::string_view v, std::string& why) {
  why = "--lang takes de or en";
  return v == "de" || v == "en";
}

const Option kOptions[] = {
    {"--lang", Kind::Value, "de|en", {}, "only the column of this language", language},
    {"--json", Kind::Flag, {}, {}, "one JSON object keyed by id, each with \"de\" and \"en\""},
};

// One row per line: the line breaks inside a text are written as \r and \n, tabs as \t, and a
// backslash doubled, so that every text stays readable and the columns stay apart.
QString oneLine(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    if (c == QLatin1Char('\\')) out += QStringLiteral("\\\\");
    else if (c == QLatin1Char('\r')) out += QStringLiteral("\\r");
    else if (c == QLatin1Char('\n')) out += QStringLiteral("\\n");
    else if (c == QLatin1Char('\t')) out += QStringLiteral("\\t");
    else out += c;
  }
  return out;
}

int runTexts(const Args& args) {
  const bool german = !args.has("--lang") || args.value("--lang") == "de";
  const bool english = !args.has("--lang") || args.value("--lang") == "en";
  if (args.has("--json")) {
    QJsonObject all;
    for (int id = 0; id < texts::kTextCount; ++id) {
      if (!texts::IsUsedTextId(id)) continue;
      QJsonObject row;
      if (german) row.insert(QStringLiteral("de"), texts::MainText(id, texts::kGerman));
      if (english) row.insert(QStringLiteral("en"), texts::MainText(id, texts::kEnglish));
      all.insert(QString::number(id), row);
    }
    const QByteArray out = QJsonDocument(all).toJson();
    std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
    return kExitDone;
  }
  for (int id = 0; id < texts::kTextCount; ++id) {
    if (!texts::IsUsedTextId(id)) continue;
    QString line = QString::number(id);
    if (german) line += QLatin1Char('\t') + oneLine(texts::MainText(id, texts::kGerman));
    if (english) line += QLatin1Char('\t') + oneLine(texts::MainText(id, texts::kEnglish));
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
  }
  return kExitDone;
}

void refuseTexts(const Command& command, const UsageFailure& f) { refuseWithUsage(command, f); }

}  // namespace

constinit const Command kTexts{
    .name = "texts",
    .summary = "texts [--lang de|en] [--json]   list the text table (id, German, English)",
    .synopsis = "usage: auralon-cli texts [--lang de|en] [--json]\n",
    .about = "Every text the program uses, one row per id: id, German, English, separated by tabs;\n"
             "line breaks inside a text are written as \\r and \\n.\n",
    .options = kOptions,
    .run = runTexts,
    .refuse = refuseTexts,
};

}  // namespace cli
