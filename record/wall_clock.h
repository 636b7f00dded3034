#pragma once
// TDateTime values in records are local wall-clock time. For formatting they become a QDateTime that
// shows exactly that wall-clock reading (no zone conversion on the way).

#include <QDateTime>
#include <QTimeZone>

#include "engine/clock.h"

namespace record {

inline QDateTime wallClock(engine::TDateTime t) {
  return QDateTime::fromMSecsSinceEpoch(engine::dateTimeToMs(t), QTimeZone::utc());
}

// A file time or another local QDateTime as a record time.
inline engine::TDateTime toDateTime(const QDateTime& local) {
  const QDateTime asUtc(local.date(), local.time(), QTimeZone::utc());
  return engine::msToDateTime(asUtc.toMSecsSinceEpoch());
}

}  // namespace record
