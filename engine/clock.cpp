/*
 * Converts between Unix milliseconds and TDateTime day counts, maps local wall time back to UTC
 * through a clock's zone offset, and formats and parses ISO-style timestamps with integer
 * civil-date arithmetic. SystemClock reads the system wall clock, the steady clock and the
 * machine's time zone. MeasureClock, guarded by its mutex, can freeze a UTC base together with a
 * monotonic base, so that while held its time advances only with the steady clock and ignores
 * wall-clock steps. formatIsoMs and parseIso both pass through dateTimeToMs or msToDateTime, so
 * they work in whole milliseconds.
 */
#include "engine/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {

TDateTime msToDateTime(std::int64_t ms) {
  // Example: ms = 86 400 000, one day after the epoch, gives 25570.0.
  return kUnixEpochDays + static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

std::int64_t dateTimeToMs(TDateTime t) {
  // llround rounds to the nearest millisecond, so the float error of a day fraction cannot drop a
  // millisecond the way truncation would.
  return static_cast<std::int64_t>(std::llround((t - kUnixEpochDays) * static_cast<double>(kMsPerDay)));
}

std::int64_t Clock::localToUtcMs(TDateTime local) const {
  const std::int64_t asIfUtc = dateTimeToMs(local);
  // The offset at the local instant is found by one correction step; around a daylight-saving switch
  // the earlier of the two candidate instants wins, as a wall clock would read it.
  const std::int64_t guess = asIfUtc - localOffsetMs(asIfUtc);
  // Example with a fixed +1 h zone: local 12:00 read as UTC gives a guess of 11:00 UTC, and the
  // offset at that instant yields 11:00 UTC.
  return asIfUtc - localOffsetMs(guess);
}

std::int64_t SystemClock::nowUtcMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::monotonicMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::int64_t systemLocalOffsetMs(std::int64_t utcMs) {
  // Integer division truncates toward zero, so a negative utcMs with a fraction of a second lands
  // on the later second.
  std::time_t secs = static_cast<std::time_t>(utcMs / 1000);
  std::tm local{};
  // If localtime_r fails, the offset falls back to 0 and the time is treated as UTC.
  if (!localtime_r(&secs, &local)) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

std::int64_t SystemClock::localOffsetMs(std::int64_t utcMs) const { return systemLocalOffsetMs(utcMs); }

const SystemClock& SystemClock::instance() {
  static const SystemClock clock;
  return clock;
}

std::int64_t MeasureClock::nowUtcMs() const {
  std::lock_guard lock(m_);
  if (!held_) return source_.nowUtcMs();
  // While held, UTC is the base taken by hold plus the steady time elapsed since then, so
  // wall-clock steps stay hidden until release.
  return baseUtc_ + (source_.monotonicMs() - baseMono_);
}

void MeasureClock::hold() {
  std::lock_guard lock(m_);
  // Both bases are read under the same lock, so nowUtcMs and sourceDriftMs extrapolate from a
  // consistent pair.
  baseUtc_ = source_.nowUtcMs();
  baseMono_ = source_.monotonicMs();
  held_ = true;
}

void MeasureClock::release() {
  std::lock_guard lock(m_);
  held_ = false;
}

bool MeasureClock::held() const {
  std::lock_guard lock(m_);
  return held_;
}

std::int64_t MeasureClock::sourceDriftMs() const {
  std::lock_guard lock(m_);
  if (!held_) return 0;
  // Positive when the source's wall clock has run ahead of the held extrapolation; 0 when the
  // clock is not held.
  return source_.nowUtcMs() - (baseUtc_ + (source_.monotonicMs() - baseMono_));
}

namespace {
// Civil date from days since 1970-01-01 (proleptic Gregorian).
void civilFromDays(std::int64_t z, int& y, unsigned& m, unsigned& d) {
  z += 719468;
  // Floor division into 400-year eras of 146 097 days, so negative day counts land in the right
  // era.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

std::int64_t daysFromCivil(int y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}
}  // namespace

std::string formatIsoMs(TDateTime t) {
  std::int64_t ms = dateTimeToMs(t);
  // Floor division: ms = -1 gives days = -1 and rest = 86 399 999, printed as
  // 1969-12-31T23:59:59.999.
  std::int64_t days = ms >= 0 ? ms / kMsPerDay : -((-ms + kMsPerDay - 1) / kMsPerDay);
  std::int64_t rest = ms - days * kMsPerDay;
  int y;
  unsigned mo, d;
  civilFromDays(days, y, mo, d);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03d", y, mo, d, static_cast<int>(rest / 3'600'000),
                static_cast<int>(rest / 60'000 % 60), static_cast<int>(rest / 1000 % 60), static_cast<int>(rest % 1000));
  return buf;
}

bool parseIso(const std::string& text, TDateTime& out) {
  int y, mo, d, h, mi, s, ms = 0, consumed = 0;
  // %n records how many characters the six fields used and is not counted in the return value, so
  // exactly 6 means every field matched.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6) return false;
  std::string rest = text.substr(static_cast<size_t>(consumed));
  if (!rest.empty()) {
    if (rest[0] != '.' || rest.size() < 2 || rest.size() > 4) return false;
    for (size_t i = 1; i < rest.size(); ++i)
      if (rest[i] < '0' || rest[i] > '9') return false;
    ms = std::stoi(rest.substr(1));
    // Pads the fraction to three digits: ".5" gives 5, which is multiplied by 10 twice to make 500
    // ms.
    for (size_t i = rest.size(); i < 4; ++i) ms *= 10;
  }
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return false;
  const std::int64_t days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  // 60LL widens the arithmetic to 64 bits before the day count is added.
  out = msToDateTime(days * kMsPerDay + ((h * 60LL + mi) * 60 + s) * 1000 + ms);
  return true;
}

}  // namespace engine
