#pragma once
// TSaveIT6, TBlockDaten7 (and TTMPData), the two level records the measurement record stores: one save interval and one measurement block.
// Their byte layout is the layout of the measurement file, so it is fixed here and checked.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/clock.h"

namespace engine {

#pragma pack(push, 1)

// One save interval. Inside the engine Peak is a peak sum (N squared samples) and LeqK, leq are
// energies; the level value store hands them out in dB.
struct TSaveIT6 {
  std::int32_t id = 0;         // running number since the measurement reset; -1 = no record
  std::int32_t valDif = 0;     // always 0 from the engine
  TDateTime TimeStamp = 0.0;   // local time of the end of the interval
  std::int32_t clipCount = 0;  // filled in by the measurement controller
  double Peak = 0.0;           // highest peak of the interval
  double LeqK = 0.0;           // highest short Leq of the interval
  double leq = 0.0;            // highest Leq of the interval
};

// Pascal-style short string: a length byte and up to 100 characters.
struct ShortString100 {
  std::uint8_t len = 0;
  char chars[100] = {};

  std::string str() const { return std::string(chars, len > 100 ? 100 : len); }
  void assign(const std::string& s) {
    len = static_cast<std::uint8_t>(s.size() > 100 ? 100 : s.size());
    std::memset(chars, 0, sizeof chars);
    std::memcpy(chars, s.data(), len);
  }
};

// One fixed measurement block (e.g. 30 min).
struct TBlockDaten7 {
  std::int32_t id = 0;            // ordinal of the closed block (1, 2, ...)
  std::int32_t valDif = 0;        // expected minus counted 125 ms blocks
  double dBCMax = 0.0;            // highest peak of the block
  std::int32_t currentCount = 0;  // index of the block within the measurement (0 for the first)
  TDateTime PeakHighTime = 0.0;   // local time of dBCMax
  double leq = 0.0;               // highest Leq of the block
  double leqK = 0.0;              // highest short Leq of the block
  TDateTime start = 0.0;          // local start time
  TDateTime ende = 0.0;           // local end time
  TDateTime next = 0.0;           // local end time planned at the block's start
  TDateTime LeqHighTime = 0.0;    // first time the Leq exceeded its limit in the block (0 = never)
  TDateTime LeqKHighTime = 0.0;   // local time of leqK
  std::int32_t clipCount = 0;     // filled in by the measurement controller
  ShortString100 remark;          // "---" or "Delta: x.x%"
  std::uint8_t padding[3] = {};
};

#pragma pack(pop)

static_assert(sizeof(TSaveIT6) == 44);
static_assert(offsetof(TSaveIT6, id) == 0);
static_assert(offsetof(TSaveIT6, valDif) == 4);
static_assert(offsetof(TSaveIT6, TimeStamp) == 8);
static_assert(offsetof(TSaveIT6, clipCount) == 16);
static_assert(offsetof(TSaveIT6, Peak) == 20);
static_assert(offsetof(TSaveIT6, LeqK) == 28);
static_assert(offsetof(TSaveIT6, leq) == 36);

static_assert(sizeof(TBlockDaten7) == 192);
static_assert(offsetof(TBlockDaten7, id) == 0);
static_assert(offsetof(TBlockDaten7, valDif) == 4);
static_assert(offsetof(TBlockDaten7, dBCMax) == 8);
static_assert(offsetof(TBlockDaten7, currentCount) == 16);
static_assert(offsetof(TBlockDaten7, PeakHighTime) == 20);
static_assert(offsetof(TBlockDaten7, leq) == 28);
static_assert(offsetof(TBlockDaten7, leqK) == 36);
static_assert(offsetof(TBlockDaten7, start) == 44);
static_assert(offsetof(TBlockDaten7, ende) == 52);
static_assert(offsetof(TBlockDaten7, next) == 60);
static_assert(offsetof(TBlockDaten7, LeqHighTime) == 68);
static_assert(offsetof(TBlockDaten7, LeqKHighTime) == 76);
static_assert(offsetof(TBlockDaten7, clipCount) == 84);
static_assert(offsetof(TBlockDaten7, remark) == 88);

// A value with its time.
struct TTMPData {
  double val = 0.0;
  TDateTime time = 0.0;
};
static_assert(sizeof(TTMPData) == 16);

}  // namespace engine
