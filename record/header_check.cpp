#include "record/header_check.h"

#include <cmath>
#include <cstddef>

#include "engine/date_range.h"

namespace record {

namespace {

// Walks the header's fields in their order; the first impossible one is the damage.
class HeaderCheck {
 public:
  HeaderCheck(bool currentLayout, bool repair) : current_(currentLayout), repair_(repair) {}

  // A time of the measurement itself: none (0 or -1) or a date up to the end of 9999.
  void time(double& t, std::size_t offset, const char* name) {
    if (!engine::dateTimeInRange(t)) bad(offset, name, [&] { t = 0.0; });
  }
  // A time whose Part rule clears it (and its value) when it is below 2 or not a number: only a date
  // beyond 9999 is left to refuse.
  void clearedTime(double& t, std::size_t offset, const char* name) {
    if (!std::isnan(t) && !(t < engine::kEndOfDates)) bad(offset, name, [&] { t = 0.0; });
  }
  // A level in dB, or a value in dB whose NaN the reading rules already turn into "none".
  void level(double& v, std::size_t offset, const char* name, double neutral, bool nanAllowed = false) {
    if (nanAllowed && std::isnan(v)) return;
    if (!(std::fabs(v) <= kMaxHeaderLevelDb)) bad(offset, name, [&] { v = neutral; });
  }
  void seconds(std::int32_t& v, std::size_t offset, const char* name, std::int64_t lo, std::int64_t hi,
               std::int32_t neutral) {
    if (v < lo || v > hi) bad(offset, name, [&] { v = neutral; });
  }

  void wholeDb(std::uint32_t& v, std::size_t offset, const char* name) {
    if (v > static_cast<std::uint32_t>(kMaxHeaderLevelDb)) bad(offset, name, [&] { v = 0; });
  }

  FileDamage damage() const { return damage_; }

 private:
  template <typename Repair>
  void bad(std::size_t offset, const char* name, Repair repair) {
    if (!damage_.damaged()) {
      damage_ = {FileDefect::ImpossibleValue, FilePart::Header, current_ ? static_cast<qint64>(offset) : -1};
      damage_.field = name;
    }
    if (repair_) repair();
  }

  bool current_, repair_;
  FileDamage damage_;
};

}  // namespace

// The header is packed: each field is checked on a copy and written back.
#define AURALON_CHECK(kind, f, ...)                                  \
  do {                                                               \
    auto v = d.f;                                                    \
    c.kind(v, offsetof(TSaveData13, f), #f __VA_OPT__(, ) __VA_ARGS__); \
    d.f = v;                                                         \
  } while (false)

FileDamage checkHeaderValues(TSaveData13& d, bool currentLayout, bool repair) {
  HeaderCheck c(currentLayout, repair);
  AURALON_CHECK(time, start);
  AURALON_CHECK(time, STOP);
  AURALON_CHECK(clearedTime, KALTIME);
  AURALON_CHECK(level, kalVal, 0.0, true);
  AURALON_CHECK(level, kalRefSpl, -1.0);
  AURALON_CHECK(level, offValNach, 0.0, true);
  AURALON_CHECK(level, offVRefSpl, -1.0);
  AURALON_CHECK(level, offValVor, 0.0, true);
  AURALON_CHECK(level, offNRefSpl, -1.0);
  AURALON_CHECK(time, korrTimeA);
  AURALON_CHECK(time, korrTimeC);
  AURALON_CHECK(time, korrTimeZ);
  AURALON_CHECK(clearedTime, offTimeVor);
  AURALON_CHECK(clearedTime, offTimeNach);
  AURALON_CHECK(time, korrEMess);
  // A correction that is not a number reads as "not determined".
  AURALON_CHECK(level, korrA, 0.0, true);
  AURALON_CHECK(level, korrC, 0.0, true);
  AURALON_CHECK(level, KORRF, 0.0, true);
  AURALON_CHECK(level, MAXVAL, 100.0);
  AURALON_CHECK(seconds, INTERVAL, 0, kMaxWindowSeconds, 60);
  AURALON_CHECK(level, LEQMaxVal, 0.0);
  AURALON_CHECK(time, LEQMaxTime);
  AURALON_CHECK(level, PEAKMaxVal, 0.0);
  AURALON_CHECK(time, PEAKMaxTime);
  AURALON_CHECK(level, LEQKMaxVal, 0.0);
  AURALON_CHECK(time, LEQKMaxTime);
  AURALON_CHECK(seconds, DAUERLEQ, -kMaxWindowSeconds, kMaxWindowSeconds, 1800);
  AURALON_CHECK(time, CalTimeVMic);
  AURALON_CHECK(level, CalValVMic, 0.0);
  AURALON_CHECK(level, LEQ120, 0.0);
  AURALON_CHECK(level, LEQFull, 0.0);
  AURALON_CHECK(wholeDb, leqKWarn);
  return c.damage();
}

#undef AURALON_CHECK

}  // namespace record
