/*
 * Turns the clock-change events of a record into a list of UTC offset changes, and uses that list
 * to place stored local wall-clock times on UTC and to name their zones. fromEvents matches the
 * change text in either language with one pattern, reads both offsets and the optional names,
 * rounds each change to a whole minute and keeps the list sorted by instant. offsetAt, zoneName
 * and toUtc all walk that sorted list, and ZoneCursor feeds each placed instant back into toUtc as
 * the lower bound for the next one. zoneChangeText writes the same form that fromEvents parses.
 */
#include "record/zone_line.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <ctime>

#include "record/daten.h"
#include "texts/text_ids.h"
#include "texts/texts.h"

namespace record {

namespace {

// One minute in ms. It scales the offsets read from event texts and sets the grid that change
// instants are rounded to.
constexpr std::int64_t kMinuteMs = 60'000;

// The zone names the text table holds in both languages.
constexpr int kZoneIds[] = {texts::id::kZoneCet, texts::id::kZoneCest, texts::id::kZoneEet,
                            texts::id::kZoneEest, texts::id::kZoneWet, texts::id::kZoneWest};

// A stored zone name in the language of the reader ("MESZ" read in English is "CEST").
QString nameIn(const QString& name, int langId) {
  // Every zone id is checked against both languages. A name that is not in the table comes back
  // exactly as stored.
  for (int id : kZoneIds)
    if (name == texts::MainText(id, texts::kGerman) || name == texts::MainText(id, texts::kEnglish))
      return texts::MainText(id, langId);
  return name;
}

// Only 1 to 6 letters pass. A name with digits or signs, such as "+03", fails, and the caller then
// shows the offset text instead.
bool isZoneName(const QString& name) {
  if (name.isEmpty() || name.size() > 6) return false;
  return std::all_of(name.begin(), name.end(), [](QChar c) { return c.isLetter(); });
}

// The sign applies to the whole offset: "-", "03", "30" gives -(3·60+30)·60000 = -12,600,000 ms.
std::int64_t parseOffset(const QString& sign, const QString& hours, const QString& minutes) {
  const std::int64_t ms = (hours.toLongLong() * 60 + minutes.toLongLong()) * kMinuteMs;
  return sign == QLatin1String("-") ? -ms : ms;
}

// Without a name only "(UTC+02:00)" is written. The pattern in fromEvents accepts both forms
// because its name groups are optional.
QString zonePart(const QString& name, std::int64_t offsetMs) {
  const QString offset = QLatin1Char('(') + utcOffsetText(offsetMs) + QLatin1Char(')');
  return name.isEmpty() ? offset : name + QLatin1Char(' ') + offset;
}

}  // namespace

QString utcOffsetText(std::int64_t offsetMs) { return QStringLiteral("UTC") + isoOffsetText(offsetMs); }

// The minutes come from the absolute value, so the sign is written only once: -12,600,000 gives
// 210 minutes and "-03:30", and 0 gives "+00:00".
QString isoOffsetText(std::int64_t offsetMs) {
  const std::int64_t minutes = std::llabs(offsetMs) / kMinuteMs;
  return QStringLiteral("%1%2:%3")
      .arg(offsetMs < 0 ? QLatin1Char('-') : QLatin1Char('+'))
      .arg(minutes / 60, 2, 10, QLatin1Char('0'))
      .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// Negative ms are rounded toward minus infinity, so -1 ms becomes second -1 and not 0. A name is
// returned only when localtime_r succeeds and the machine's offset there equals `offsetMs`, so the
// machine zone cannot name an offset it did not have.
QString systemZoneName(std::int64_t utcMs, std::int64_t offsetMs, int langId) {
  const std::time_t secs = static_cast<std::time_t>(utcMs >= 0 ? utcMs / 1000 : -((-utcMs + 999) / 1000));
  std::tm local{};
  if (!localtime_r(&secs, &local) || static_cast<std::int64_t>(local.tm_gmtoff) * 1000 != offsetMs || !local.tm_zone)
    return {};
  const QString name = QString::fromLatin1(local.tm_zone);
  return isZoneName(name) ? nameIn(name, langId) : QString();
}

// The "from" name is looked up 1 ms before the change and the "to" name at the change itself, so
// each side is read in its own zone.
QString zoneChangeText(std::int64_t utcMs, std::int64_t fromOffsetMs, std::int64_t toOffsetMs, int langId) {
  return texts::MainText(texts::id::kClockChange, langId) + QStringLiteral(": ") +
         zonePart(systemZoneName(utcMs - 1, fromOffsetMs, langId), fromOffsetMs) + QStringLiteral(" → ") +
         zonePart(systemZoneName(utcMs, toOffsetMs, langId), toOffsetMs);
}

ZoneLine ZoneLine::fromEvents(const std::vector<TSMS>& events) {
  // Both languages write the change the same way; only the offsets and names are read.
  static const QRegularExpression change(QStringLiteral(
      "(?:(\\p{L}+)\\s+)?\\(UTC([+-])(\\d{2}):(\\d{2})\\)\\s*→\\s*(?:(\\p{L}+)\\s+)?\\(UTC([+-])(\\d{2}):(\\d{2})\\)"));
  ZoneLine line;
  for (const TSMS& e : events) {
    // `!(x > 1.0)` also rejects NaN, and the isfinite check rejects infinities.
    if (!(e.zeitpunkt > 1.0) || !std::isfinite(e.zeitpunkt)) continue;
    // The prefix check in both languages keeps other events away from the pattern.
    const bool ours = e.meldung.startsWith(texts::MainText(texts::id::kClockChange, texts::kGerman)) ||
                      e.meldung.startsWith(texts::MainText(texts::id::kClockChange, texts::kEnglish));
    if (!ours) continue;
    const QRegularExpressionMatch m = change.match(e.meldung);
    if (!m.hasMatch()) continue;
    ZoneChange c;
    c.fromName = m.captured(1);
    c.fromOffsetMs = parseOffset(m.captured(2), m.captured(3), m.captured(4));
    c.toName = m.captured(5);
    c.toOffsetMs = parseOffset(m.captured(6), m.captured(7), m.captured(8));
    // A change whose two offsets are equal moves no clock and is dropped.
    if (c.fromOffsetMs == c.toOffsetMs) continue;
    // The event is stamped just after the change, on the clock that already reads the new zone;
    // changes happen on whole minutes.
    const std::int64_t utc = engine::dateTimeToMs(e.zeitpunkt) - c.toOffsetMs;
    // Example: the clock goes from +02:00 to +01:00, and the event reads 02:00:05 on the new
    // clock. 02:00:05 - 1 h gives 01:00:05 UTC, which rounds to 01:00:00. llround moves the
    // instant to the nearest minute.
    c.utcMs = static_cast<std::int64_t>(std::llround(static_cast<double>(utc) / kMinuteMs)) * kMinuteMs;
    line.changes_.push_back(c);
  }
  // stable_sort keeps changes with equal instants in event order.
  std::stable_sort(line.changes_.begin(), line.changes_.end(),
                   [](const ZoneChange& a, const ZoneChange& b) { return a.utcMs < b.utcMs; });
  return line;
}

ZoneLine ZoneLine::of(const TDaten& d) {
  return fromEvents(d.GetSmsList());
}

// Without changes the offset is 0, so stored times pass through as UTC. Before the first change
// the first "from" offset applies. A change counts from its own instant onward, because only
// `utcMs < c.utcMs` stops the walk.
std::int64_t ZoneLine::offsetAt(std::int64_t utcMs) const {
  if (changes_.empty()) return 0;
  std::int64_t offset = changes_.front().fromOffsetMs;
  for (const ZoneChange& c : changes_) {
    if (utcMs < c.utcMs) break;
    offset = c.toOffsetMs;
  }
  return offset;
}

// Each offset that occurs is tried, and a candidate is kept only when offsetAt confirms it.
// Example: +2 → +1 at 01:00 UTC and local 02:30. +2 gives 00:30 UTC, which fits, and +1 gives
// 01:30 UTC, which also fits, so there are two readings.
std::int64_t ZoneLine::toUtc(engine::TDateTime local, std::int64_t notBeforeUtc, Pick pick) const {
  const std::int64_t wall = engine::dateTimeToMs(local);
  if (changes_.empty()) return wall;
  std::vector<std::int64_t> fits;
  auto tryOffset = [&](std::int64_t offset) {
    const std::int64_t utc = wall - offset;
    // Several changes can bring the same offset back, which would give the same instant twice, so
    // duplicates are not added.
    if (offsetAt(utc) == offset && std::find(fits.begin(), fits.end(), utc) == fits.end()) fits.push_back(utc);
  };
  tryOffset(changes_.front().fromOffsetMs);
  for (const ZoneChange& c : changes_) tryOffset(c.toOffsetMs);
  // A reading the clock never showed (the skipped hour in spring) is taken on the zone before.
  if (fits.empty()) return wall - offsetAt(wall - changes_.front().fromOffsetMs);
  std::sort(fits.begin(), fits.end());
  std::vector<std::int64_t> after;
  for (std::int64_t u : fits)
    if (u >= notBeforeUtc) after.push_back(u);
  // When no reading lies at or after the bound, the time is not pushed forward; the latest reading
  // is returned even though it lies before the bound.
  if (after.empty()) return fits.back();
  return pick == Pick::Earliest ? after.front() : after.back();
}

// Names are walked exactly like offsets in offsetAt. A stored name that is empty or not letters
// falls back to "UTC±hh:mm".
QString ZoneLine::zoneName(std::int64_t utcMs, int langId) const {
  const std::int64_t offset = offsetAt(utcMs);
  QString name;
  if (!changes_.empty()) {
    name = changes_.front().fromName;
    for (const ZoneChange& c : changes_) {
      if (utcMs < c.utcMs) break;
      name = c.toName;
    }
  }
  return isZoneName(name) ? nameIn(name, langId) : utcOffsetText(offset);
}

QString ZoneLine::suffixAt(std::int64_t utcMs, int langId) const {
  return changes_.empty() ? QString() : QLatin1Char(' ') + zoneName(utcMs, langId);
}

QString ZoneLine::suffix(engine::TDateTime local, int langId, std::int64_t notBeforeUtc) const {
  return changes_.empty() ? QString() : suffixAt(toUtc(local, notBeforeUtc), langId);
}

// With a change, the end takes its earliest reading at or after the start. Example: +1 → +2 at
// 01:00 UTC. Start 01:30 is 00:30 UTC and end 03:30 is 01:30 UTC, so the result is 1/24 day, not
// the stored 2 hours.
double ZoneLine::elapsedDays(engine::TDateTime start, engine::TDateTime end) const {
  if (changes_.empty()) return end - start;
  const std::int64_t s = toUtc(start);
  const std::int64_t e = toUtc(end, s);
  return static_cast<double>(e - s) / static_cast<double>(engine::kMsPerDay);
}

std::int64_t ZoneCursor::place(engine::TDateTime local) {
  // std::max keeps the bound from moving back when toUtc falls back to a reading before it.
  // Without a change the bound never moves.
  const std::int64_t utc = line_.toUtc(local, last_);
  if (line_.spansChange()) last_ = std::max(last_, utc);
  return utc;
}

QString ZoneCursor::suffix(engine::TDateTime local, int langId) {
  // A record without a change gets no suffix, and the cursor is not advanced.
  if (!line_.spansChange()) return {};
  return line_.suffixAt(place(local), langId);
}

}  // namespace record
