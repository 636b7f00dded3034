#pragma once
// TWertCreate, the level value store: the one place where the rest of the program reads the running levels. It
// keeps the last 20 closed save intervals and converts the published energies to dB.

#include <atomic>
#include <cstdint>
#include <mutex>

#include "engine/clock.h"
#include "engine/level_share.h"

namespace engine {

class TCalcer;

class TWertCreate {
 public:
  explicit TWertCreate(const Clock& clock = SystemClock::instance());
  TWertCreate(const TWertCreate&) = delete;
  TWertCreate& operator=(const TWertCreate&) = delete;

  static constexpr std::int32_t aMax = 19;  // last index of aPegel

  void resetIt();
  // Calculator only, under the values lock: stores the closed interval.
  void AddValue(const TSaveIT6& lastSave);

  // The record with that id (id < 0: the newest) in dB; not found: id = −1, LeqK = leq = −1.0.
  TSaveIT6 GetSaveData(std::int32_t id) const;
  // The same record as stored: energies and the peak sum, where 0 means that no signal reached it (the
  // dB form reads 0 then too). Not found: id = −1.
  TSaveIT6 GetSaveEnergies(std::int32_t id) const;
  // Whether GetSaveData found its interval. Only the id tells: the −1.0 of a missing record is also a
  // real level in dB of full scale, so a level never decides whether a record is there.
  static bool Found(const TSaveIT6& v) { return v.id >= 0; }
  void GetLeq(double& leqValue, double& leqFactor, bool resetIt = false) const;
  double GetErwartungLeq() const;
  double GetErwartungLeqK() const;
  void GetLeqk(double& leqk, std::int32_t& leqkCount) const;
  double GetCalLeqK1() const;
  double GetCalLeqK2() const;
  double GetLeq120() const;
  double GetLeqFull() const;
  // Linear peaks held since the last closed hold (full scale 1.0, no offset); reading leaves them.
  void GetPeak(double& peak1, double& peak2) const;
  // Where the 125 ms blocks close, the driver ends the hold: it gets the linear peaks of the ending hold
  // and the next hold starts from nothing, in one step under the values lock so that no tick's peak
  // falls between reading and clearing.
  void ClosePeakHold(double& peak1, double& peak2);
  // The held peak of the measurement input in dB with the peak offset (0 without a signal).
  double GetPeakHoldDb() const;
  // The level offset (dB) of Leq (0), short Leq (1) or peak (2) in effect since the calculator's reset.
  double GetLevelKorr(int index) const;
  double GetMaxPeak() const;
  TDateTime GetMaxPeakTime() const;
  double GetMaxLeq() const;
  TDateTime GetMaxLeqTime() const;
  double GetMaxLeqK() const;
  TDateTime GetMaxLeqKTime() const;
  double GetCurrentBlockPeak() const;
  TDateTime GetCurrentBlockPeakTime() const;
  TBlockDaten7 GetBlockData() const;
  // The save interval and the measurement block still open, in dB, as far as they go at the last
  // tick (times: that tick); id −1 before the first tick of a measurement.
  TSaveIT6 GetOpenSaveData() const;
  TBlockDaten7 GetOpenBlockData() const;
  TDateTime GetBlockStart() const;
  TDateTime GetNextBlockTimeUTC() const;
  TDateTime GetNextBlockTimeLocal() const;
  void GetRMS(double& rmsS, double& rmsF) const;
  void GetRMSP(double& rmsS, double& rmsF) const;
  double GetRmsSlow(bool isSecondChannel) const;
  double GetRMSPeak() const;
  void ResetRMSPeak();
  double GetRMSPeakP() const;
  void ResetRMSPeakP();

  // Energy → dB (0 for no energy) and peak sum → dB with the peak offset.
  static double EnergyToDb(double e);
  static double PeakToDb(double peakSum, std::int32_t n, double korr);

  // Runs fn(share) under the values lock and returns what it returns: how the calculator publishes, and
  // how it keeps what the values lock guards on its side (the correction sums) in step with the share.
  template <typename Fn>
  decltype(auto) Update(Fn&& fn) {
    std::lock_guard lock(valuesLock_);
    return fn(share_);
  }
  // A copy of everything published, taken under the values lock.
  TLevelShare Snapshot() const;

 private:
  void readPeaks(double& peak1, double& peak2) const;
  TBlockDaten7 blockInDb(TBlockDaten7 b) const;
  mutable std::mutex valuesLock_;
  TLevelShare share_;
  const Clock& clock_;
  TSaveIT6 aPegel[aMax + 1];
  std::atomic<std::int32_t> readId{0};
};

}  // namespace engine
