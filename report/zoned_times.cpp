/*
 * Writes a record's start, stop and other times as date text and appends a zone suffix taken from
 * the record's ZoneLine. ZonedTimes converts the start to UTC once, and later readings are
 * resolved relative to that instant. A Walk carries a ZoneCursor that is placed on each time in
 * turn, so a list's times go to it in time order. A time not after kUnsetTime gets the caller's
 * placeholder text and no suffix.
 */
#include "report/zoned_times.h"

#include "record/daten.h"
#include "report/formats.h"

namespace report {

ZonedTimes::ZonedTimes(const record::TDaten& d, int langId)
    : line_(record::ZoneLine::of(d)), lang_(langId), start_(d.GetStartTime()), stop_(d.GetStopTime()) {
  startUtc_ = line_.toUtc(start_);
}

QString ZonedTimes::start(const QString& unset) const {
  const QString text = dateTimeText(start_, unset, lang_);
  return start_ > kUnsetTime ? text + zone(startUtc_) : text;
}

QString ZonedTimes::stop(const QString& unset) const {
  const QString text = dateTimeText(stop_, unset, lang_);
  if (!(stop_ > kUnsetTime)) return text;
  // The end is the last instant of the measurement: of two readings the later one.
  return text + zone(line_.toUtc(stop_, startUtc_, record::ZoneLine::Pick::Latest));
}

QString ZonedTimes::dateTime(TDateTime t, const QString& unset) const {
  const QString text = dateTimeText(t, unset, lang_);
  return t > kUnsetTime ? text + line_.suffix(t, lang_, startUtc_) : text;
}

QString ZonedTimes::Walk::dateTime(TDateTime t, const QString& unset) {
  const QString text = dateTimeText(t, unset, z_.lang_);
  return t > kUnsetTime ? text + zone(t) : text;
}

QString ZonedTimes::Walk::hms(TDateTime t) { return hhmmss(t) + zone(t); }

ZonedTimes::Walk::Block ZonedTimes::Walk::block(const engine::TBlockDaten7& b) {
  const QString dash = QStringLiteral("---");
  const bool set = b.start > kUnsetTime && b.ende > kUnsetTime;
  Block r;
  // Without an offset change, times print as stored and the cursor is never moved.
  if (!z_.spansChange()) {
    r.duration = set ? durationText(b.start, b.ende) : dash;
    r.start = b.start > kUnsetTime ? hhmmss(b.start) : dash;
    r.end = set ? intervalEndText(b.start, b.ende) : dash;
    return r;
  }
  // An unset start leaves the cursor untouched and puts dashes in every field.
  if (!(b.start > kUnsetTime)) {
    r.duration = r.start = r.end = dash;
    return r;
  }
  // The start is placed before the end, so the cursor only moves forward.
  const std::int64_t s = cursor_.place(b.start);
  r.start = hhmmss(b.start) + z_.zone(s);
  if (!set) {
    r.duration = r.end = dash;
    return r;
  }
  const std::int64_t e = cursor_.place(b.ende);
  // The time that passed, whatever the wall clock read at either end.
  r.duration = durationText(engine::msToDateTime(s), engine::msToDateTime(e));
  r.end = intervalEndText(b.start, b.ende) + z_.zone(e);
  return r;
}

}  // namespace report
