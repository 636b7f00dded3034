#pragma once
// Time as the engine and the records see it.
//
// Nothing reads the wall clock directly: the level calculator, the controller and the records take time
// from a Clock. Live it is the system clock (the network-time offset is added by whoever owns it, the
// calculator keeps its own copy); an analysed file runs on a clock driven by the sample count; tests
// set the time by hand.
//
// Records and files keep TDateTime values: days since 1899-12-30 as a 64-bit float, in local time.

#include <atomic>
#include <cstdint>
#include <string>

namespace engine {

using TDateTime = double;

// Days between 1899-12-30 and the Unix epoch.
inline constexpr double kUnixEpochDays = 25569.0;
inline constexpr std::int64_t kMsPerDay = 86'400'000;

// Plain conversions between milliseconds since the Unix epoch and TDateTime (no zone involved).
TDateTime msToDateTime(std::int64_t ms);
std::int64_t dateTimeToMs(TDateTime t);  // rounded to the nearest millisecond

class Clock {
 public:
  virtual ~Clock() = default;
  // UTC now, milliseconds since the Unix epoch (no network-time offset).
  virtual std::int64_t nowUtcMs() const = 0;
  // Local time minus UTC in milliseconds at the given UTC instant (daylight saving included).
  virtual std::int64_t localOffsetMs(std::int64_t utcMs) const = 0;

  TDateTime utcToLocal(std::int64_t utcMs) const { return msToDateTime(utcMs + localOffsetMs(utcMs)); }
  TDateTime nowLocal() const { return utcToLocal(nowUtcMs()); }
  // Local TDateTime back to UTC ms, using the offset in force at that local time.
  std::int64_t localToUtcMs(TDateTime local) const;
};

// The machine's clock and time zone.
class SystemClock final : public Clock {
 public:
  std::int64_t nowUtcMs() const override;
  std::int64_t localOffsetMs(std::int64_t utcMs) const override;
  static const SystemClock& instance();
};

// Local offset of the machine's time zone at a UTC instant (what SystemClock uses).
std::int64_t systemLocalOffsetMs(std::int64_t utcMs);

// A clock whose time is set and advanced by hand; the zone is a fixed offset. Thread-safe reads.
class ManualClock : public Clock {
 public:
  explicit ManualClock(std::int64_t utcMs = 0, std::int64_t zoneOffsetMs = 0)
      : now_(utcMs), zone_(zoneOffsetMs) {}
  std::int64_t nowUtcMs() const override { return now_.load(std::memory_order_acquire); }
  std::int64_t localOffsetMs(std::int64_t) const override { return zone_.load(std::memory_order_relaxed); }
  void set(std::int64_t utcMs) { now_.store(utcMs, std::memory_order_release); }
  void advance(std::int64_t ms) { now_.fetch_add(ms, std::memory_order_acq_rel); }
  void setZoneOffset(std::int64_t ms) { zone_.store(ms, std::memory_order_relaxed); }

 private:
  std::atomic<std::int64_t> now_;
  std::atomic<std::int64_t> zone_;
};

// Clock of an analysed recording: the time is the start plus the samples consumed so far at 48 kHz.
class SampleClock final : public Clock {
 public:
  SampleClock(std::int64_t startUtcMs, std::int64_t zoneOffsetMs, int sampleRate = 48'000)
      : startUtcMs_(startUtcMs), zone_(zoneOffsetMs), rate_(sampleRate) {}
  std::int64_t nowUtcMs() const override {
    return startUtcMs_ + samples_.load(std::memory_order_acquire) * 1000 / rate_;
  }
  std::int64_t localOffsetMs(std::int64_t) const override { return zone_; }
  void addSamples(std::int64_t n) { samples_.fetch_add(n, std::memory_order_acq_rel); }
  std::int64_t samples() const { return samples_.load(std::memory_order_acquire); }

 private:
  std::int64_t startUtcMs_;
  std::int64_t zone_;
  int rate_;
  std::atomic<std::int64_t> samples_{0};
};

// "2026-01-01T12:00:00.000" for a TDateTime (no zone suffix; records hold local time).
std::string formatIsoMs(TDateTime t);
// Parses "YYYY-MM-DDTHH:MM:SS[.mmm]" into a TDateTime; false on malformed text.
bool parseIso(const std::string& text, TDateTime& out);

}  // namespace engine
