#pragma once
// The times of one record as the protocol, the viewer and the value list write them. A measurement
// that ran across a change of the UTC offset shows every time with its zone ("02:59:40 MESZ",
// "02:00:30 MEZ") and its durations as the time that passed; any other measurement shows its times
// exactly as they are stored.

#include <QString>
#include <cstdint>

#include "engine/level_records.h"
#include "record/zone_line.h"

namespace record {
class TDaten;
}

namespace report {

using engine::TDateTime;

class ZonedTimes {
 public:
  ZonedTimes(const record::TDaten& d, int langId);

  bool spansChange() const { return line_.spansChange(); }
  const record::ZoneLine& line() const { return line_; }
  std::int64_t startUtc() const { return startUtc_; }

  // " MESZ" for an instant; empty when the record spans no change.
  QString zone(std::int64_t utcMs) const { return line_.suffixAt(utcMs, lang_); }
  // Date and time of the start and of the end, with the zone when needed; `unset` when not set.
  QString start(const QString& unset) const;
  QString stop(const QString& unset) const;
  // A time that belongs to the measurement but to no list (a maximum): placed from the start on.
  QString dateTime(TDateTime t, const QString& unset) const;

  // Walks one list in time order (values, blocks, events).
  class Walk {
   public:
    explicit Walk(const ZonedTimes& z) : z_(z), cursor_(record::ZoneCursor::fromStart(z.line_, z.start_)) {}
    // Date and time / hh:mm:ss of the next time of the list, with the zone when needed.
    QString dateTime(TDateTime t, const QString& unset);
    QString hms(TDateTime t);
    // " MESZ" of the next time of the list.
    QString zone(TDateTime t) { return cursor_.suffix(t, z_.lang_); }

    struct Block {
      QString duration, start, end;  // "---" where a time is not set
    };
    Block block(const engine::TBlockDaten7& b);

   private:
    const ZonedTimes& z_;
    record::ZoneCursor cursor_;
  };
  Walk walk() const { return Walk(*this); }

 private:
  record::ZoneLine line_;
  int lang_;
  TDateTime start_, stop_;
  std::int64_t startUtc_ = 0;
};

}  // namespace report
