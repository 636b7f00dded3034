// The stored level values as a character-separated text file for spreadsheets.

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringEncoder>

#include "record/daten.h"
#include "record/file_io.h"
#include "record/questions.h"
#include "record/wall_clock.h"
#include "record/zone_line.h"
#include "texts/text_ids.h"
#include "texts/dates.h"
#include "texts/texts.h"

namespace record {

namespace {

// A level with one decimal, first rounded to four significant digits as the export always did.
QString levelText(double v, QChar decimal) {
  if (!std::isfinite(v)) v = 0.0;
  const double significant = QString::number(v, 'g', 4).toDouble();
  QString s = QString::number(significant, 'f', 1);
  if (decimal != QLatin1Char('.')) s.replace(QLatin1Char('.'), decimal);
  return s;
}

}  // namespace

bool TDaten::SaveAsCSV(const QString& Datei, QChar Trenner, QChar DezimalPunkt, bool UseHeader, bool wLeq,
                       bool wLeqK, bool wPeak, Questions* questions) const {
  if (Datei.isEmpty()) return false;
  if (QFileInfo::exists(Datei)) {
    if (!questions) return false;
    MessageQuestion m;
    m.text = texts::MainText(texts::id::kFileExists).replace(QStringLiteral("%s"), Datei);
    m.title = texts::MainText(texts::id::kExportCsv);
    m.left = texts::MainText(texts::id::kReplace);
    m.right = texts::MainText(texts::id::kCancel);
    if (questions->ask(m) != kAnswerLeft) return false;
  }
  const std::vector<TSaveIT6> values = GetWerte();
  if (values.empty()) return false;
  // A comma cannot be both the field separator and the decimal separator.
  const QChar decimal = Trenner == QLatin1Char(',') ? QChar(QLatin1Char('.')) : DezimalPunkt;
  const QString sep(Trenner);
  const QString eol = QStringLiteral("\r\n");
  const int lang = texts::CurrentLangId();

  QString out;
  out.reserve(static_cast<qsizetype>(values.size()) * 48 + 128);
  if (UseHeader) {
    out += texts::MainText(texts::id::kDate, lang) + sep + texts::MainText(texts::id::kTime, lang) + sep;
    if (wPeak) out += GetPeakLabel(lang) + sep;
    if (wLeqK) out += GetLEQKLabel(lang) + sep;
    if (wLeq) out += GetLEQLabel(lang) + sep;
    out += texts::MainText(texts::id::kClipping, lang) + eol;
  }
  // Dates in the export's language, in a form spreadsheets take for a date: "13.12.2026" or "2026-12-13".
  // A measurement across a change of the UTC offset writes each time with its zone.
  const ZoneLine zones = ZoneLine::fromEvents(GetSmsList());
  ZoneCursor cursor = ZoneCursor::fromStart(zones, GetStartTime());
  for (const auto& v : values) {
    const QDateTime t = wallClock(v.TimeStamp);
    out += texts::dateText(t.date(), lang) + sep + texts::timeText(t.time()) + cursor.suffix(v.TimeStamp, lang) + sep;
    if (wPeak) out += levelText(v.Peak, decimal) + sep;
    if (wLeqK) out += levelText(v.LeqK, decimal) + sep;
    if (wLeq) out += levelText(v.leq, decimal) + sep;
    out += QString::number(v.clipCount) + eol;
  }
  // The system's own text encoding, so that spreadsheets on this machine read it as written.
  auto encode = QStringEncoder(QStringEncoder::System);
  const QByteArray bytes = encode(out);
  return fileio::writeFileAtomically(Datei, bytes);
}

}  // namespace record
