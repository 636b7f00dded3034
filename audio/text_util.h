#pragma once
// Small helpers for the audio layer's user texts.

#include <QString>

#include "texts/texts.h"

namespace audio {

inline QString tx(int id) { return texts::MainText(id); }

// Fills the placeholders of a table text in order: %s with text, %d with a number. Some wordings
// write the placeholders as &s and &d; they are filled the same way.
inline QString fillText(QString text, const QString& s) {
  for (const char* ph : {"%s", "&s"}) {
    const int at = text.indexOf(QLatin1String(ph));
    if (at >= 0) return text.replace(at, 2, s);
  }
  return text;
}
inline QString fillNumber(QString text, long long n) {
  for (const char* ph : {"%d", "&d"}) {
    const int at = text.indexOf(QLatin1String(ph));
    if (at >= 0) return text.replace(at, 2, QString::number(n));
  }
  return text;
}

}  // namespace audio
