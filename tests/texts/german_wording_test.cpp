// Every text the program uses has a German wording of its own; only names, units and codes read the
// same in both languages. Passes once the whole table has been worded in German.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "texts/texts.h"

namespace {

TEST(TextTable, EveryUsedRowHasAGermanWording) {
  // Texts that read the same in German and English.
  const QSet<QString> sameInBoth = {
      QStringLiteral("OK"),     QStringLiteral("ASIO"),    QStringLiteral("WASAPI"), QStringLiteral("DMX"),
      QStringLiteral("Art-Net"), QStringLiteral("IP"),     QStringLiteral("URL"),    QStringLiteral("dB"),
      QStringLiteral("dB(A)"),  QStringLiteral("dB(C)"),   QStringLiteral("LAeq"),   QStringLiteral("LCpeak"),
      QStringLiteral("LAeq10s"), QStringLiteral("Auralon"), QStringLiteral("Auralon 2026"), QStringLiteral("Start"),
      QStringLiteral("Info"),   QStringLiteral("Name"),    QStringLiteral("Status"), QStringLiteral("Version"),
      // Names of products, services, nodes and files.
      QStringLiteral("RVReport_"), QStringLiteral("(ASIO)"), QStringLiteral("ASIO-Audio:"),
      QStringLiteral("Windows Audio"), QStringLiteral("Windows Core Audio"), QStringLiteral("Art-Net IP"),
      QStringLiteral("Art-Net Sub-Node"), QStringLiteral("Art-Net Node"), QStringLiteral("Language / Sprache"),
      // Level names, time weightings and units as a German sound engineer writes them too.
      QStringLiteral("max:"), QStringLiteral("LEQ 120min"), QStringLiteral("RMS %s Fast"), QStringLiteral("RMS %s Slow"),
      QStringLiteral("Δ RMS %s (SLOW)"), QStringLiteral("Leq dB"), QStringLiteral("LEQ"), QStringLiteral("RIA"),
      QStringLiteral("RIC"), QStringLiteral("RIZ"), QStringLiteral("Fast (125 ms)"), QStringLiteral("Slow (1 s)"),
      QStringLiteral("1 Minute"), QStringLiteral("250 ms"), QStringLiteral("500 ms"), QStringLiteral("Samplerate"),
      // German words that English shares.
      QStringLiteral("Normal"), QStringLiteral("Tabulator"), QStringLiteral("Filter"),
      // A placeholder only.
      QStringLiteral("%s"),
  };
  // Numbers, units and placeholders only: nothing to word.
  static const QRegularExpression kNoWord(QStringLiteral(R"(^[^A-Za-zÄÖÜäöüß]*$)"));
  int copies = 0;
  for (int id = 0; id < texts::kTextCount; ++id) {
    if (!texts::IsUsedTextId(id)) continue;
    const QString de = texts::MainText(id, texts::kGerman);
    const QString en = texts::MainText(id, texts::kEnglish);
    if (de != en || en.isEmpty()) continue;
    const QString bare = en.trimmed();
    if (sameInBoth.contains(bare) || kNoWord.match(bare).hasMatch()) continue;
    ++copies;
    ADD_FAILURE() << id << " has no German wording: " << en.toStdString();
  }
  EXPECT_EQ(copies, 0);
}

}  // namespace
