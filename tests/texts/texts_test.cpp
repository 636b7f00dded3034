/*
 * Tests the text-table lookup MainText and the process-wide language choice. Ids or languages
 * outside the table come back as readable error texts, sampled rows must match in both languages,
 * and every used row must hold text. The language tests change the shared current and print
 * languages, and set them back before they end.
 */
#include "texts/texts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

using texts::kEnglish;
using texts::kGerman;
using texts::MainText;

TEST(MainText, IdOutsideTableGivesVisibleErrorInTheLanguage) {
  // The first id after the table.
  const int past = texts::kTextCount;
  // One past the last row is the first invalid id. The error is worded in the language asked for
  // and names the id.
  EXPECT_EQ(MainText(past, kGerman), QStringLiteral("Ungültiger Textindex %1").arg(past));
  EXPECT_EQ(MainText(past, kEnglish), QStringLiteral("Invalid String ID: %1").arg(past));
  EXPECT_EQ(MainText(-1, kEnglish), QStringLiteral("Invalid String ID: -1"));
  EXPECT_EQ(MainText(-7, kGerman), QStringLiteral("Ungültiger Textindex -7"));
}

TEST(MainText, UnknownLanguageGivesVisibleError) {
  // Only the German and English ids are accepted; 0, 3 and -1 are rejected with an English
  // message.
  EXPECT_EQ(MainText(5, 3), QStringLiteral("Invalid Language: 3"));
  EXPECT_EQ(MainText(5, 0), QStringLiteral("Invalid Language: 0"));
  EXPECT_EQ(MainText(5, -1), QStringLiteral("Invalid Language: -1"));
  // A wrong language is named even when the id is wrong too: the id error would need a language.
  EXPECT_EQ(MainText(5000, 9), QStringLiteral("Invalid Language: 9"));
}

TEST(MainText, SpotChecksInBothLanguages) {
  struct Case {
    int id;
    const char* german;
    const char* english;
  };
  const Case cases[] = {
      {0, " linker Eingang", "Left Channel"},
      {15, "Mittlere Zugriffszeit:    ", "Average Access Time:    "},
      {51, "kann nicht geöffnet werden.", ""},
      {121, "(Raster)", "(Fixed)"},
      {122, "(Gleitend)", "(Moving)"},
      {138, "Δ RMS %s (SLOW)", "Δ RMS %s (SLOW)"},
      {225, "Messung starten", "Start Measurement"},
      {403, "Abbrechen", "Cancel"},
      {629, "Durchführung der Messung.", ""},
      {782, "Die Datei: %s ist bereits vorhanden.\r\n\r\nSoll sie überschrieben werden?",
       "The file %s already exists.\r\n\r\nDo you want to overwrite the file?"},
      {823, "der ganzen Messung", "of the whole measurement"},
      {1054, "OK", "Okay"},
      {1074, "Klasse 1", "Class 1"},
      {1141, "Das ASIO-Gerät %s fordert eine Abtastrate von %d kSamples/s an", "ASIO device %s prefers %d kSamples/s"},
      {1168, "Eingangspegel zu niedrig. Bitte überprüfen Sie den Signalfluss",
       "Input level too low. Please check audio chain"},
      {1216, "Dies ist Ihre letzte Gelegenheit, die Funktionsprüfung durchzuführen oder Hinweise zu dieser Messung einzugeben.",
       "This is your last chance to perform the function check or to enter hints for this measurement."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(MainText(c.id, kGerman), QString::fromUtf8(c.german));
    EXPECT_EQ(MainText(c.id, kEnglish), QString::fromUtf8(c.english));
  }
}

TEST(MainText, LineBreaksAreCrLf) {
  const QString text = MainText(82, kEnglish);
  EXPECT_TRUE(text.startsWith(QStringLiteral("The current audio-device settings are not valid.\r\nSelect")));
  // Two CRLF pairs and two line feeds in all prove that every line feed follows a carriage return.
  EXPECT_EQ(text.count(QStringLiteral("\r\n")), 2);
  EXPECT_EQ(text.count(QLatin1Char('\n')), 2);  // no lone line feeds
  EXPECT_FALSE(text.contains(QStringLiteral("\\r")));
}

TEST(MainText, EveryUsedIdHasTextInBothLanguagesAndUnusedIdsAreEmpty) {
  // Rows whose English wording is empty on purpose: the German sentence is continued by the caller.
  const std::set<int> englishEmpty = {51, 508, 629};
  // Rows the program has no use for.
  const std::set<int> unused = {95,  96,  97,  98,  99,  102, 185, 238, 239, 314, 315, 343,
                                344, 348, 349, 350, 365, 478, 486, 488};
  int used = 0;
  for (int id = 0; id < texts::kTextCount; ++id) {
    SCOPED_TRACE(id);
    const QString de = MainText(id, kGerman);
    const QString en = MainText(id, kEnglish);
    if (!texts::IsUsedTextId(id)) {
      EXPECT_TRUE(de.isEmpty());
      EXPECT_TRUE(en.isEmpty());
      continue;
    }
    ++used;
    EXPECT_FALSE(unused.count(id));
    EXPECT_FALSE(de.isEmpty());
    // English may be empty only for the listed rows, and must be empty for them.
    EXPECT_EQ(en.isEmpty(), englishEmpty.count(id) == 1);
    EXPECT_FALSE(de.startsWith(QStringLiteral("Ungültiger"))) << "row missing";
  }
  // The exact count of used rows catches a row added to or dropped from the table.
  EXPECT_EQ(used, 1308);
  for (int id : unused) EXPECT_FALSE(texts::IsUsedTextId(id)) << id;
}

TEST(LanguageChoice, CurrentLanguageSelectsTheTableAndIgnoresStrayValues) {
  const int before = texts::CurrentLangId();
  EXPECT_TRUE(before == kGerman || before == kEnglish);

  texts::SetCurrentLangId(kGerman);
  EXPECT_EQ(MainText(225), QStringLiteral("Messung starten"));
  texts::SetCurrentLangId(kEnglish);
  EXPECT_EQ(MainText(225), QStringLiteral("Start Measurement"));
  // A value that is neither language is ignored, leaving English, the last valid choice.
  texts::SetCurrentLangId(7);  // e.g. a damaged settings value
  EXPECT_EQ(texts::CurrentLangId(), kEnglish);

  // Expects the German default. The test sets the print language back to German at its end, so a
  // rerun sees the same start.
  EXPECT_EQ(texts::PrintLangId(), kGerman);  // printouts default to German
  texts::SetPrintLangId(kEnglish);
  EXPECT_EQ(texts::PrintLangId(), kEnglish);
  // 0 is ignored like 7 above, so the print language stays English.
  texts::SetPrintLangId(0);
  EXPECT_EQ(texts::PrintLangId(), kEnglish);
  texts::SetPrintLangId(kGerman);
  texts::SetCurrentLangId(before);
}

TEST(LanguageChoice, SwitchingWhileOtherThreadsLookUpTextsIsSafe) {
  const int before = texts::CurrentLangId();
  std::atomic<bool> stop{false};
  std::atomic<int> bad{0};
  std::vector<std::thread> readers;
  for (int t = 0; t < 3; ++t) {
    readers.emplace_back([&] {
      while (!stop.load()) {
        // Each lookup must give one of the two full wordings of row 225, never anything else,
        // while the main thread flips the language 20000 times.
        const QString s = MainText(225);
        if (s != QStringLiteral("Messung starten") && s != QStringLiteral("Start Measurement")) ++bad;
      }
    });
  }
  for (int i = 0; i < 20000; ++i) texts::SetCurrentLangId(i % 2 ? kGerman : kEnglish);
  stop = true;
  for (auto& r : readers) r.join();
  EXPECT_EQ(bad.load(), 0);
  texts::SetCurrentLangId(before);
}

}  // namespace
