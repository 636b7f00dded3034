/*
 * Turns a measurement record into two outputs: a JSON object holding every header field by name,
 * every text, value, block and event, and a list of labelled lines a person reads first. Both take
 * copies through the record's getters, never its fields directly. Header fields are located by the
 * byte offsets in kHeaderFields rather than by member names. In the summary every time goes
 * through a ZoneLine built from the record, so a measurement across a change of the UTC offset
 * shows each time's offset.
 */
#include "record/daten_summary.h"

#include <QJsonArray>
#include <cstring>

#include "record/daten.h"
#include "record/zone_line.h"
#include "record/file_io.h"
#include "texts/labels.h"
#include "texts/texts.h"

namespace record {

namespace {

// Copies the field out of the packed header at its offset with memcpy, so no unaligned member is
// read in place; an unlisted kind gives a null JSON value.
QJsonValue fieldValue(const TSaveData13& d, const HeaderField& f) {
  const char* p = reinterpret_cast<const char*>(&d) + f.offset;
  switch (f.kind) {
    case FieldKind::Int32: {
      std::int32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    case FieldKind::UInt32: {
      std::uint32_t v;
      std::memcpy(&v, p, 4);
      // Widened to qint64 because QJsonValue has no unsigned type: 4000000000 would otherwise come
      // out negative.
      return static_cast<qint64>(v);
    }
    case FieldKind::Int64: {
      std::int64_t v;
      std::memcpy(&v, p, 8);
      return static_cast<qint64>(v);
    }
    case FieldKind::Double:
    // A DateTime is the same 8-byte double, so it is written as the raw number, not as text.
    case FieldKind::DateTime: {
      double v;
      std::memcpy(&v, p, 8);
      return v;
    }
  }
  return {};
}

QJsonObject valueObject(const TSaveIT6& v) {
  return QJsonObject{{"id", +v.id},       {"valDif", +v.valDif}, {"TimeStamp", +v.TimeStamp}, {"clipCount", +v.clipCount},
                     {"Peak", +v.Peak},   {"LeqK", +v.LeqK},     {"leq", +v.leq}};
}

QJsonObject blockObject(const TBlockDaten7& b) {
  // The stored length is capped at 100 before the characters are decoded as Windows-1252.
  const int len = std::min<int>(b.remark.len, 100);
  return QJsonObject{{"id", +b.id},
                     {"valDif", +b.valDif},
                     {"dBCMax", +b.dBCMax},
                     {"currentCount", +b.currentCount},
                     {"PeakHighTime", +b.PeakHighTime},
                     {"leq", +b.leq},
                     {"leqK", +b.leqK},
                     {"start", +b.start},
                     {"ende", +b.ende},
                     {"next", +b.next},
                     {"LeqHighTime", +b.LeqHighTime},
                     {"LeqKHighTime", +b.LeqKHighTime},
                     {"clipCount", +b.clipCount},
                     {"remark", fileio::decodeCp1252(b.remark.chars, len)}};
}

}  // namespace

QJsonObject measurementJson(const TDaten& d) {
  const TsaveItHeader13 h = d.GetHeader();
  QJsonObject header;
  for (const auto& f : kHeaderFields) header.insert(QLatin1String(f.name), fieldValue(h.theData, f));
  QJsonObject textsObj;
  // The memory order puts KALOFF after KALTEXT, unlike the file order.
  for (const auto& t : kTextsInMemoryOrder) textsObj.insert(QLatin1String(t.name), h.*(t.member));
  QJsonArray values;
  for (const auto& v : d.GetWerte()) values.append(valueObject(v));
  QJsonArray blocks;
  for (const auto& b : d.GetBlocks()) blocks.append(blockObject(b));
  QJsonArray events;
  for (const auto& e : d.GetSmsList()) events.append(QJsonObject{{"zeitpunkt", e.zeitpunkt}, {"meldung", e.meldung}});
  return QJsonObject{{"header", header}, {"texts", textsObj}, {"values", values}, {"blocks", blocks}, {"events", events}};
}

QList<SummaryLine> measurementSummary(const TDaten& d, const QString& file) {
  const TsaveItHeader13 h = d.GetHeader();
  const auto& x = h.theData;
  const int lang = texts::CurrentLangId();
  QList<SummaryLine> lines;
  // Every value passes through texts::clean before it is listed.
  auto line = [&lines](const QString& label, const QString& value) { lines.append({label, texts::clean(value)}); };
  // A measurement across a change of the UTC offset gives each time its offset ("+02:00").
  const ZoneLine zones = ZoneLine::of(d);
  // The start's UTC time anchors the conversion of every later time that `time` converts.
  const std::int64_t startUtc = zones.toUtc(x.start);
  auto zoned = [&zones](double t, std::int64_t utc) {
    // Written as !(t > 0) so that zero, negative and NaN times all show "--:--".
    if (!(t > 0)) return QStringLiteral("--:--");
    const QString text = QString::fromStdString(engine::formatIsoMs(t));
    return zones.spansChange() ? text + isoOffsetText(zones.offsetAt(utc)) : text;
  };
  auto time = [&](double t) { return zoned(t, zones.toUtc(t, startUtc)); };
  line(QStringLiteral("file"), file);
  line(QStringLiteral("created by version"), VersionIdToText(x.RVVERSION));
  line(QStringLiteral("regulation"), h.Verordnung);
  line(QStringLiteral("event"), h.Veranstaltung);
  line(QStringLiteral("location"), h.LocationText);
  line(QStringLiteral("start"), zoned(x.start, startUtc));
  // Only the stop time asks for Pick::Latest; the other times use the default choice.
  line(QStringLiteral("stop"), zoned(d.GetStopTime(), zones.toUtc(d.GetStopTime(), startUtc, ZoneLine::Pick::Latest)));
  line(QStringLiteral("interval (s)"), QString::number(x.INTERVAL));
  line(d.GetLEQLabel(lang), QStringLiteral("warning %1 dB, limit %2 dB").arg(x.WARNLEQ).arg(x.LIMITLEQ));
  line(d.GetLEQKLabel(lang), QStringLiteral("warning %1 dB, limit %2 dB").arg(x.leqKWarn).arg(d.GetMaxLeqK()));
  line(d.GetPeakLabel(lang), QStringLiteral("warning %1 dB, limit %2 dB").arg(x.WARNPEAK).arg(x.LIMITPEAK));
  line(QStringLiteral("maximum Leq"), QStringLiteral("%1 dB at %2").arg(x.LEQMaxVal, 0, 'f', 1).arg(time(x.LEQMaxTime)));
  line(QStringLiteral("maximum short Leq"), QStringLiteral("%1 dB at %2").arg(x.LEQKMaxVal, 0, 'f', 1).arg(time(x.LEQKMaxTime)));
  line(QStringLiteral("maximum peak"), QStringLiteral("%1 dB at %2").arg(x.PEAKMaxVal, 0, 'f', 1).arg(time(x.PEAKMaxTime)));
  line(QStringLiteral("values"), QString::number(d.GetWerteAnzahl()));
  line(QStringLiteral("blocks"), QString::number(d.GetNumBlocks()));
  line(QStringLiteral("events"), QString::number(d.GetSmsCount()));
  // The cursor starts at the measurement's start and places each event in list order.
  ZoneCursor events = ZoneCursor::fromStart(zones, x.start);
  for (const auto& e : d.GetSmsList()) line(QStringLiteral("  ") + zoned(e.zeitpunkt, events.place(e.zeitpunkt)), e.meldung);
  return lines;
}

}  // namespace record
