#pragma once
// Local times that a reader can place.
//
// Records keep local wall-clock times. A measurement that runs across a change of the UTC offset (the
// end of summer time, say) has an hour of local times that occur twice, and one that runs across the
// start of summer time skips an hour. The measurement notes the change as an event whose text carries
// both offsets ("Zeitumstellung: MESZ (UTC+02:00) → MEZ (UTC+01:00)"); from that event a reader tells
// the two 02:30s apart, shows every time with its zone and takes durations as the time that passed. A
// record without such an event shows its times exactly as they are stored.

#include <QString>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/clock.h"
#include "record/daten_types.h"

namespace record {

class TDaten;

struct ZoneChange {
  std::int64_t utcMs = 0;  // the moment of the change (whole minutes)
  std::int64_t fromOffsetMs = 0;
  std::int64_t toOffsetMs = 0;
  QString fromName, toName;  // abbreviations as stored ("MESZ", "CEST"); empty when there was none
};

// "UTC+02:00", "UTC-03:30".
QString utcOffsetText(std::int64_t offsetMs);
// "+02:00" for ISO times.
QString isoOffsetText(std::int64_t offsetMs);
// The machine zone's abbreviation at `utcMs` in the language ("MESZ" / "CEST"), when the machine's
// offset there is `offsetMs`; empty when it is not or the zone has no name.
QString systemZoneName(std::int64_t utcMs, std::int64_t offsetMs, int langId);
// The event text of a change of the UTC offset at `utcMs`, in the language.
QString zoneChangeText(std::int64_t utcMs, std::int64_t fromOffsetMs, std::int64_t toOffsetMs, int langId);

class ZoneLine {
 public:
  static constexpr std::int64_t kNoBound = std::numeric_limits<std::int64_t>::min();
  enum class Pick { Earliest, Latest };

  ZoneLine() = default;
  // The changes noted in an event list (events of other kinds are passed over).
  static ZoneLine fromEvents(const std::vector<TSMS>& events);
  static ZoneLine of(const TDaten& d);

  bool spansChange() const { return !changes_.empty(); }
  const std::vector<ZoneChange>& changes() const { return changes_; }
  // The offset in force at an instant of the measurement.
  std::int64_t offsetAt(std::int64_t utcMs) const;
  // The instant of a stored local time: among the instants that read so on the measurement's clock,
  // the earliest (or latest) at or after `notBeforeUtc`; when none lies there, the latest one.
  std::int64_t toUtc(engine::TDateTime local, std::int64_t notBeforeUtc = kNoBound, Pick pick = Pick::Earliest) const;
  // The zone at an instant as the language names it ("MESZ" / "CEST"), else its offset ("UTC+02:00").
  QString zoneName(std::int64_t utcMs, int langId) const;
  // " MESZ" for a record that spans a change, empty otherwise.
  QString suffixAt(std::int64_t utcMs, int langId) const;
  // " MESZ" for a local time placed on its own (the earliest reading at or after `notBeforeUtc`).
  QString suffix(engine::TDateTime local, int langId, std::int64_t notBeforeUtc = kNoBound) const;
  // The time between two stored local times, in days: the time that passed, the change included.
  double elapsedDays(engine::TDateTime start, engine::TDateTime end) const;

 private:
  std::vector<ZoneChange> changes_;
};

// Places the times of a list that is in time order (values, blocks, events): each time at or after
// the one before, so that the hour that occurs twice is read in the order it was lived.
class ZoneCursor {
 public:
  ZoneCursor(const ZoneLine& line, std::int64_t fromUtc = ZoneLine::kNoBound) : line_(line), last_(fromUtc) {}
  // A list of a record that started at `start`: the list begins shortly before it (the time server's
  // stamp is taken while the record opens).
  static ZoneCursor fromStart(const ZoneLine& line, engine::TDateTime start) {
    return ZoneCursor(line, line.spansChange() ? line.toUtc(start) - kBeforeStartMs : ZoneLine::kNoBound);
  }
  static constexpr std::int64_t kBeforeStartMs = 60'000;
  std::int64_t place(engine::TDateTime local);
  // " MESZ" for the next time of the list (empty when the record spans no change).
  QString suffix(engine::TDateTime local, int langId);
  std::int64_t last() const { return last_; }

 private:
  const ZoneLine& line_;
  std::int64_t last_;
};

}  // namespace record
