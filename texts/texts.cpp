#include "texts/texts.h"

#include <QLocale>
#include <atomic>

#include "texts/qt_translation.h"
#include "texts/text_table.h"

namespace texts {
namespace {

int systemLangId() { return LangIdForLocale(QLocale::system()); }

std::atomic<int>& currentLang() {
  static std::atomic<int> lang{systemLangId()};
  return lang;
}

std::atomic<int> gPrintLang{kGerman};

bool isValidLang(int langId) { return langId == kGerman || langId == kEnglish; }

}  // namespace

int LangIdForLocale(const QLocale& locale) {
  // Only a German system starts in German; everything else, including the "C" locale of a system
  // whose language cannot be determined, starts in English.
  return locale.language() == QLocale::German ? kGerman : kEnglish;
}

QString MainText(int id, int langId) {
  if (!isValidLang(langId)) return QStringLiteral("Invalid Language: ") + QString::number(langId);
  if (id < 0 || id >= kTextCount) {
    return (langId == kGerman ? QStringLiteral("Ungültiger Textindex ") : QStringLiteral("Invalid String ID: ")) +
           QString::number(id);
  }
  const detail::TextRow& row = detail::kTextRows[id];
  const char* text = langId == kGerman ? row.german : row.english;
  return text ? QString::fromUtf8(text) : QString();
}

QString MainText(int id) { return MainText(id, CurrentLangId()); }

int CurrentLangId() { return currentLang().load(std::memory_order_relaxed); }

void SetCurrentLangId(int langId) {
  // A stray value (e.g. from a damaged settings file) keeps the language that is in use.
  if (!isValidLang(langId)) return;
  currentLang().store(langId, std::memory_order_relaxed);
  // Qt's own dialogs follow the interface language.
  UseQtTranslation(langId);
}

int PrintLangId() { return gPrintLang.load(std::memory_order_relaxed); }

void SetPrintLangId(int langId) {
  if (isValidLang(langId)) gPrintLang.store(langId, std::memory_order_relaxed);
}

bool IsUsedTextId(int id) { return id >= 0 && id < kTextCount && detail::kTextRows[id].german != nullptr; }

}  // namespace texts
