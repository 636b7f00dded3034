// The mechanical rules of good wording, checked over every row of the text table in both languages:
// one spelling of standards and names, no shouting, units set apart, the language's own decimal sign,
// questions that end with a question mark, and placeholders that both languages fill alike.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <functional>

#include "texts/texts.h"

namespace {

// One non-empty wording of a used row with its language, so a failure can name both.
struct Row {
  int id;
  int lang;
  QString text;
};

// Collects every used row in both languages. Empty wordings, such as rows with no English text,
// are left out, so the rules never see them.
std::vector<Row> AllRows() {
  std::vector<Row> rows;
  for (int id = 0; id < texts::kTextCount; ++id) {
    if (!texts::IsUsedTextId(id)) continue;
    for (int lang : {texts::kGerman, texts::kEnglish}) {
      const QString t = texts::MainText(id, lang);
      if (!t.isEmpty()) rows.push_back({id, lang, t});
    }
  }
  return rows;
}

// Ignores Qt's escaped ampersand; a lone one would become a mnemonic in a menu or on a button.
bool HasLoneAmpersand(const QString& t) {
  // Any text containing '<' is skipped whole, so no ampersand in such a text is ever reported.
  if (t.contains(QLatin1Char('<'))) return false;  // HTML for the browser
  QString rest = t;
  // Removing each && first leaves only single ampersands, and any that remains counts as lone.
  rest.remove(QStringLiteral("&&"));
  return rest.contains(QLatin1Char('&'));
}

TEST(TextTypography, EveryRowFollowsTheWordingRules) {
  // A digit, %d or %s glued to a unit breaks the rule: "5ms" matches and "5 ms" does not. The word
  // boundary lets "5sec" pass.
  static const QRegularExpression kUnitGlued(QStringLiteral(R"((\d|%d|%s)(dB|ms|s|Hz|kHz|Bit|bit|µs)\b)"));
  // A digit or placeholder directly before a percent sign, as in "50%", breaks the German rule.
  static const QRegularExpression kGermanPercentGlued(QStringLiteral(R"((\d|%d|%s|%1)%)"));
  static const QRegularExpression kDecimalPoint(QStringLiteral(R"(\d\.\d)"));
  static const QRegularExpression kDecimalComma(QStringLiteral(R"(\d,\d)"));
  // Finds a colon directly followed by a letter. The rule below excuses the whole text when it
  // holds a time pattern such as h:m or m:s.
  static const QRegularExpression kColonGlued(QStringLiteral(R"(:(?=[A-Za-zÄÖÜäöü]))"));
  static const QRegularExpression kTimeFormat(QStringLiteral(R"([hHmM]:[mMsS])"));
  // Finds runs of two or more capitals standing as a word. Only those listed in kShouted count as
  // faults, so abbreviations such as DMX pass.
  static const QRegularExpression kCapsWord(QStringLiteral(R"(\b[A-ZÄÖÜ]{2,}\b)"));
  // Small words written in capitals only shout; names of buttons and menus may stand in capitals.
  static const QSet<QString> kShouted = {
      QStringLiteral("UND"),  QStringLiteral("ODER"), QStringLiteral("NICHT"), QStringLiteral("KEINE"),
      QStringLiteral("KEIN"), QStringLiteral("NACH"), QStringLiteral("VOR"),   QStringLiteral("ERST"),
      QStringLiteral("NOCH"), QStringLiteral("NUR"),  QStringLiteral("AUS"),   QStringLiteral("EIN"),
      QStringLiteral("JEDE"), QStringLiteral("AND"),  QStringLiteral("OR"),    QStringLiteral("NOT"),
      QStringLiteral("AFTER"), QStringLiteral("BEFORE"), QStringLiteral("ONLY"), QStringLiteral("ANY"),
      QStringLiteral("DO")};

  // A named check, the language it applies to, and a predicate that returns true when a text
  // breaks it.
  struct Rule {
    const char* what;
    int lang;  // 0: both languages
    std::function<bool(const QString&)> broken;
  };
  const Rule rules[] = {
      {"the standard is written \"DIN 15905-5\"", 0, [](const QString& t) { return t.contains(QStringLiteral("DIN15905")); }},
      {"the product is \"Auralon 2026\" or \"Auralon\"", 0, [](const QString& t) { return t.contains(QRegularExpression(QStringLiteral(R"(Auralon Pro\b)"))); }},
      {"one spelling of Art-Net", 0,
       [](const QString& t) { return t.contains(QStringLiteral("ArtNet")) || t.contains(QStringLiteral("Art Net")); }},
      {"no doubled or leading exclamation marks", 0,
       [](const QString& t) { return t.contains(QStringLiteral("!!")) || t.startsWith(QLatin1Char('!')); }},
      {"no small words in capitals for emphasis", 0,
       [](const QString& t) {
         for (auto it = kCapsWord.globalMatch(t); it.hasNext();)
           if (kShouted.contains(it.next().captured(0))) return true;
         return false;
       }},
      {"a blank between number and unit", 0, [](const QString& t) { return kUnitGlued.match(t).hasMatch(); }},
      {"a blank after a colon", 0,
       [](const QString& t) { return kColonGlued.match(t).hasMatch() && !kTimeFormat.match(t).hasMatch(); }},
      {"no underscore or lone ampersand that a widget would show or take as a mnemonic", 0,
       [](const QString& t) {
         // An underscore is allowed only as the last character, as in a file-name prefix.
         return HasLoneAmpersand(t) || (t.contains(QLatin1Char('_')) && !t.endsWith(QLatin1Char('_')));
       }},
      {"German writes the decimal comma", texts::kGerman, [](const QString& t) { return kDecimalPoint.match(t).hasMatch(); }},
      {"German sets a blank before the percent sign", texts::kGerman,
       [](const QString& t) { return kGermanPercentGlued.match(t).hasMatch(); }},
      {"English writes the decimal point", texts::kEnglish, [](const QString& t) { return kDecimalComma.match(t).hasMatch(); }},
      {"a button reads \"Abbrechen\"", texts::kGerman,
       [](const QString& t) { return t.contains(QStringLiteral("Abbruch"), Qt::CaseInsensitive); }},
      {"a limit is a \"Grenzwert\"", texts::kGerman, [](const QString& t) { return t.contains(QStringLiteral("Oberes Limit")); }},
      {"the check after the measurement is a Funktionsprüfung", texts::kGerman,
       [](const QString& t) { return t.contains(QStringLiteral("Kalibrierung nach")); }},
      {"hyphenated compounds", texts::kGerman,
       [](const QString& t) {
         return t.contains(QStringLiteral("CSV Textdatei")) || t.contains(QStringLiteral("DMX Einstellung")) ||
                t.contains(QStringLiteral("ASIO Treiber")) || t.contains(QStringLiteral("ASIO Gerät")) ||
                t.contains(QStringLiteral("I/O Treiber"));
       }},
      {"a limit is not a benchmark", texts::kEnglish, [](const QString& t) { return t.contains(QStringLiteral("Benchmark")); }},
  };

  int faults = 0;
  for (const Row& r : AllRows()) {
    for (const Rule& rule : rules) {
      // Language 0 applies the rule to both languages; otherwise only rows of the matching
      // language are checked.
      if (rule.lang != 0 && rule.lang != r.lang) continue;
      if (!rule.broken(r.text)) continue;
      ++faults;
      // Every broken rule in every row is reported, not only the first. The text is cut to 160
      // characters to keep the output short.
      ADD_FAILURE() << r.id << (r.lang == texts::kGerman ? " de" : " en") << ": " << rule.what << ": "
                    << r.text.left(160).toStdString();
    }
  }
  // Counting the faults as well gives one summary line with the total.
  EXPECT_EQ(faults, 0);
}

TEST(TextTypography, QuestionsEndWithAQuestionMarkInBothLanguages) {
  // A German sentence that opens with one of these words asks something.
  static const QRegularExpression kGermanQuestion(
      QStringLiteral(R"(^(Soll|Sollen|Wollen|Möchten|Welche|Welches|Welcher|Warum|Wie|Was)\b)"));
  // Sentences are split after a ., ! or ? followed by blanks, and at each CRLF.
  static const QRegularExpression kSentenceEnd(QStringLiteral(R"((?<=[.!?])\s+|\r\n)"));
  for (int id = 0; id < texts::kTextCount; ++id) {
    if (!texts::IsUsedTextId(id)) continue;
    const QString de = texts::MainText(id, texts::kGerman).trimmed();
    const QString en = texts::MainText(id, texts::kEnglish).trimmed();
    // Takes the last sentence. When the split gives no parts, value() at index -1 yields an empty
    // string, which matches no question word.
    const QString last = de.split(kSentenceEnd, Qt::SkipEmptyParts).value(de.split(kSentenceEnd, Qt::SkipEmptyParts).size() - 1);
    // Only German is judged by its opening word. English is held to the same ending through the
    // comparison below.
    if (kGermanQuestion.match(last).hasMatch())
      EXPECT_TRUE(last.endsWith(QLatin1Char('?'))) << id << ": " << de.toStdString();
    // Where one language asks, the other asks too.
    if (!de.isEmpty() && !en.isEmpty())
      EXPECT_EQ(de.endsWith(QLatin1Char('?')), en.endsWith(QLatin1Char('?')))
          << id << ": " << de.toStdString() << " | " << en.toStdString();
  }
}

TEST(TextTypography, BothLanguagesFillTheSamePlaceholdersInTheSameOrder) {
  // A row's values are filled in order: a language that names fewer or other values than its twin
  // would put a date where a time belongs.
  static const QRegularExpression kPlaceholder(QStringLiteral(R"(%[sd1-9])"));
  // Literal %% is removed first, so an escaped percent followed by s or a digit is not taken for a
  // placeholder.
  auto placeholders = [](const QString& t) {
    QStringList out;
    for (auto it = kPlaceholder.globalMatch(QString(t).remove(QStringLiteral("%%"))); it.hasNext();)
      out << it.next().captured(0);
    return out;
  };
  for (int id = 0; id < texts::kTextCount; ++id) {
    if (!texts::IsUsedTextId(id)) continue;
    const QString de = texts::MainText(id, texts::kGerman);
    const QString en = texts::MainText(id, texts::kEnglish);
    if (de.isEmpty() || en.isEmpty()) continue;
    // The placeholders are compared as ordered lists, so "%s ... %d" against "%d ... %s" fails
    // just as a missing value would.
    EXPECT_EQ(placeholders(de), placeholders(en)) << id << ": " << de.toStdString() << " | " << en.toStdString();
  }
}

}  // namespace
