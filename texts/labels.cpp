/*
 * Builds the short texts shown beside measured values: the name, unit and letter of a weighting
 * from a filter id, labels of Leq windows and time-weighted levels, and the instrument class.
 * Helpers join, clean and fill texts. Words that depend on the language come from MainText and
 * numberText with the given langId, and everything else is fixed. The functions keep no state.
 * leqLabel starts from weightingName, and clean starts from trimControl.
 */
#include "texts/labels.h"

#include <QLocale>
#include <cstdlib>

#include "texts/dates.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace texts {

QString weightingName(int filter) {
  switch (filter) {
    case kFilterA: return QStringLiteral("LAeq");
    case kFilterC: return QStringLiteral("LCeq");
    default: return QStringLiteral("Leq");
  }
}

QString unitText(int filter) {
  switch (filter) {
    case kFilterA: return QStringLiteral(" dB(A)");
    case kFilterC: return QStringLiteral(" dB(C)");
    default: return QStringLiteral(" dB");
  }
}

QString weightingLetter(int filter) {
  switch (filter) {
    case kFilterA: return QStringLiteral("A");
    case kFilterC: return QStringLiteral("C");
    default: return QStringLiteral("Z");
  }
}

// Worked labels without mode: 1800 gives "LAeq30min" and -900 gives "LAeq15min". 90 is truncated
// to "1min", and 60 stays "60s" because only values above 60 switch to minutes.
QString leqLabel(int filter, int seconds, bool withMode, int langId) {
  QString label = weightingName(filter);
  // Widen before taking the magnitude so that the most negative int cannot overflow.
  const long long magnitude = std::llabs(static_cast<long long>(seconds));
  if (seconds == kWholeMeasurementSeconds) {
    label += QLatin1Char(' ') + MainText(id::kWholeMeasurement, langId);
  } else if (magnitude > 60) {
    label += QString::number(magnitude / 60) + QStringLiteral("min");
  } else {
    label += QString::number(magnitude) + QStringLiteral("s");
  }
  if (withMode) {
    // Only positive seconds count as fixed, so zero and kWholeMeasurementSeconds get the
    // moving-window text here.
    label += QLatin1Char(' ') + MainText(seconds > 0 ? id::kFixedWindow : id::kMovingWindow, langId);
  }
  return label;
}

QString levelLabel(int filter, int timeConstSamples, int langId) {
  QString label;
  switch (filter) {
    case kFilterA: label = QStringLiteral("LA"); break;
    case kFilterC: label = QStringLiteral("LC"); break;
    default: label = QStringLiteral("L"); break;
  }
  // An unknown time constant adds nothing, which leaves just "LA", "LC" or "L".
  switch (timeConstSamples) {
    case kTimeConstPeakSamples: label += QStringLiteral("peak"); break;
    case kTimeConstImpulseSamples:
      label += langId == kGerman ? QStringLiteral("impuls") : QStringLiteral("impulse");
      break;
    case kTimeConstFastSamples: label += QStringLiteral("fast"); break;
    case kTimeConstSlowSamples: label += QStringLiteral("slow"); break;
    default: break;
  }
  return label;
}

QString instrumentClassText(int instrumentClass, int langId) {
  switch (instrumentClass) {
    // Class 2 writes its tolerance through numberText, so German shows "1,5" where English shows
    // "1.5".
    case 1: return MainText(id::kClass1, langId) + QStringLiteral(" (\u00B11 dB)");
    case 2:
      return MainText(id::kClass2, langId) + QStringLiteral(" (\u00B1 ") + numberText(1.5, 1, langId) +
             QStringLiteral(" dB)");
    default: return MainText(id::kClassUnknown, langId);
  }
}

QString join(const QString& a, const QString& b) {
  if (a.isEmpty()) return b;
  if (b.isEmpty()) return a;
  return a + kSeparator + b;
}

// next counts every placeholder, even past the end of args, so each placeholder uses its own
// argument or nothing. A lone % before any other character, or at the very end, is copied as is.
// Example: "%d of %s %%" with {"3"} gives "3 of  %".
QString fillText(const QString& pattern, const QStringList& args) {
  QString out;
  out.reserve(pattern.size() + 16);
  qsizetype next = 0;
  for (qsizetype i = 0; i < pattern.size(); ++i) {
    const QChar c = pattern.at(i);
    if (c == QLatin1Char('%') && i + 1 < pattern.size()) {
      const QChar kind = pattern.at(i + 1);
      if (kind == QLatin1Char('s') || kind == QLatin1Char('d')) {
        if (next < args.size()) out += args.at(next);
        ++next;
        ++i;
        continue;
      }
      if (kind == QLatin1Char('%')) {
        out += QLatin1Char('%');
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

QString trimControl(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text.at(begin).unicode() <= 32) ++begin;
  while (end > begin && text.at(end - 1).unicode() <= 32) --end;
  // An all-blank text leaves begin equal to end, so the result is an empty string.
  return text.mid(begin, end - begin);
}

QString clean(const QString& text) {
  QString s = trimControl(text);
  // CR LF is folded first, so it becomes one blank rather than two.
  s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s;
}

}  // namespace texts
