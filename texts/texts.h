#pragma once
// The program's text table: every user-visible text by number, in German (language 1) and English
// (language 2), and the small label builders that sit beside it.

#include <QString>
#include <cstdint>

class QLocale;

namespace texts {

inline constexpr int kGerman = 1;
inline constexpr int kEnglish = 2;
inline constexpr int kTextCount = 2000;  // ids 0 .. 1999; rows without text are unused ids

// The text of `id` in language `langId`; an unknown id or language gives a visible error text instead.
QString MainText(int id, int langId);
// The text in the current interface language.
QString MainText(int id);
// Whether `id` is a row the program uses (unused rows give an empty text).
bool IsUsedTextId(int id);

// Language of the user interface and of printouts (1 German, 2 English). Thread-safe.
int CurrentLangId();
void SetCurrentLangId(int langId);
int PrintLangId();
void SetPrintLangId(int langId);

// The interface language a system with `locale` starts in: German for a German locale, else English.
// CurrentLangId starts with the value for QLocale::system().
int LangIdForLocale(const QLocale& locale);

}  // namespace texts

#include "texts/labels.h"  // IWYU pragma: export
