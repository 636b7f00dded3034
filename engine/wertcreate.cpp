/*
 * Holds the published level state share_ and a ring of closed save-interval records aPegel, both
 * guarded by valuesLock_. The calculator writes through Update and AddValue, and readers copy out
 * under the same lock. Stored values are energies and peak sums. The getters convert them to dB:
 * EnergyToDb as kQ·log10, and PeakToDb as 20·log10 of the root of sum/peakWindow plus the peak
 * offset levelKorr[2]. Both give 0 for no energy, so a missing record is marked by id −1 rather
 * than by a level.
 */
#include "engine/wertcreate.h"

#include <algorithm>
#include <cmath>

namespace engine {

TWertCreate::TWertCreate(const Clock& clock) : clock_(clock) { resetIt(); }

// Zero or negative energy gives 0 rather than the logarithm of zero.
double TWertCreate::EnergyToDb(double e) { return e > 0 ? kQ * std::log10(e) : 0.0; }

double TWertCreate::PeakToDb(double peakSum, std::int32_t n, double korr) {
  // Example: peakSum 0.25 with n 1 gives 20·log10(√0.25) = 20·log10(0.5) ≈ −6.02 dB, then korr is
  // added.
  if (peakSum > 0 && n > 0) return 20.0 * std::log10(std::sqrt(peakSum / n)) + korr;
  return 0.0;
}

void TWertCreate::resetIt() {
  std::lock_guard lock(valuesLock_);
  for (auto& p : aPegel) {
    p = TSaveIT6{};
    // id −1 marks an empty slot; lookups by id only match ids ≥ 0, so an empty slot is never
    // found.
    p.id = -1;
  }
  // After a reset readId names slot 0 although it is empty, so GetSaveData(−1) reports not found
  // until the first AddValue.
  readId.store(0, std::memory_order_release);
}

void TWertCreate::AddValue(const TSaveIT6& lastSave) {
  std::lock_guard lock(valuesLock_);
  std::int32_t next = readId.load(std::memory_order_relaxed) + 1;
  // The first record after a reset goes to slot 1, and after slot 19 (aMax) the index wraps to 0.
  // So 20 records are kept and the 21st overwrites the oldest.
  if (next > aMax) next = 0;
  aPegel[next] = lastSave;
  readId.exchange(next, std::memory_order_acq_rel);
}

TSaveIT6 TWertCreate::GetSaveData(std::int32_t id) const {
  TSaveIT6 found;
  found.id = -1;
  std::int32_t n = 0;
  double korr = 0.0;
  bool hit = false;
  {
    // The lock costs nothing here and keeps a record that is being overwritten from being read torn.
    std::lock_guard lock(valuesLock_);
    // The dB conversion uses the peak window and offset current at this call, read together with
    // the record.
    n = share_.peakWindow;
    korr = share_.levelKorr[2];
    if (id < 0) {
      found = aPegel[readId.load(std::memory_order_acquire)];
      hit = found.id >= 0;
    } else {
      // No early exit: if two slots share an id, the later one in array order wins.
      for (const auto& p : aPegel)
        if (p.id == id) {
          found = p;
          hit = true;
        }
    }
  }
  TSaveIT6 out;
  if (!hit) {
    out.id = -1;
    out.LeqK = out.leq = -1.0;
    return out;
  }
  out.id = found.id;
  out.valDif = found.valDif;
  out.TimeStamp = found.TimeStamp;
  // The clip count is not carried into the dB form; GetSaveEnergies returns it as stored.
  out.clipCount = 0;
  out.Peak = PeakToDb(found.Peak, n, korr);
  out.LeqK = EnergyToDb(found.LeqK);
  out.leq = EnergyToDb(found.leq);
  return out;
}

TSaveIT6 TWertCreate::GetSaveEnergies(std::int32_t id) const {
  std::lock_guard lock(valuesLock_);
  for (const auto& p : aPegel)
    if (p.id == id && id >= 0) return p;
  TSaveIT6 none;
  none.id = -1;
  return none;
}

void TWertCreate::GetLeq(double& leqValue, double& leqFactor, bool) const {
  std::lock_guard lock(valuesLock_);
  leqValue = EnergyToDb(share_.leqE);
  leqFactor = share_.leqFactor;
}

double TWertCreate::GetErwartungLeq() const {
  std::lock_guard lock(valuesLock_);
  // Below these small thresholds the ratio is not taken and 0 is returned.
  if (share_.leqE > 1e-6 && share_.leqFactor > 1e-10) return kQ * std::log10(share_.leqE / share_.leqFactor);
  return 0.0;
}

double TWertCreate::GetErwartungLeqK() const {
  std::lock_guard lock(valuesLock_);
  const auto& s = share_;
  if (s.leqE > 0 && s.leqCount > 0 && s.leqKE > 0 && s.leqWindow > 0)
    return kQ * std::log10(s.leqE + s.leqKE * static_cast<double>(s.leqWindow - s.leqCount) / s.leqWindow);
  return 0.0;
}

void TWertCreate::GetLeqk(double& leqk, std::int32_t& leqkCount) const {
  std::lock_guard lock(valuesLock_);
  leqk = share_.leqKCount > 0 && share_.leqKE > 0 ? EnergyToDb(share_.leqKE) : 0.0;
  leqkCount = share_.leqKCount;
}

double TWertCreate::GetCalLeqK1() const {
  std::lock_guard lock(valuesLock_);
  return share_.leqKE;
}

double TWertCreate::GetCalLeqK2() const {
  std::lock_guard lock(valuesLock_);
  // Returns 0 until a short Leq has been counted.
  return share_.leqKCount > 0 ? share_.leqKE2 : 0.0;
}

double TWertCreate::GetLeq120() const {
  std::lock_guard lock(valuesLock_);
  return EnergyToDb(share_.leq120E);
}

double TWertCreate::GetLeqFull() const {
  std::lock_guard lock(valuesLock_);
  return EnergyToDb(share_.leqFullE);
}

// The held peaks as linear values; called under the values lock.
void TWertCreate::readPeaks(double& peak1, double& peak2) const {
  const std::int32_t n = share_.peakWindow;
  if (n <= 0) {
    peak1 = peak2 = 0.0;
  } else {
    // Same scaling as PeakToDb (sum over peakWindow, then the root), but linear and without the
    // offset.
    peak1 = std::sqrt(share_.peakHold1 / n);
    peak2 = std::sqrt(share_.peakHold2 / n);
  }
}

void TWertCreate::GetPeak(double& peak1, double& peak2) const {
  std::lock_guard lock(valuesLock_);
  readPeaks(peak1, peak2);
}

void TWertCreate::ClosePeakHold(double& peak1, double& peak2) {
  std::lock_guard lock(valuesLock_);
  readPeaks(peak1, peak2);
  share_.peakHold1 = share_.peakHold2 = 0.0;
}

double TWertCreate::GetPeakHoldDb() const {
  std::lock_guard lock(valuesLock_);
  return PeakToDb(share_.peakHold1, share_.peakWindow, share_.levelKorr[2]);
}

double TWertCreate::GetLevelKorr(int index) const {
  std::lock_guard lock(valuesLock_);
  // Any other index gives 0.
  return index >= 0 && index < 3 ? share_.levelKorr[index] : 0.0;
}

TLevelShare TWertCreate::Snapshot() const {
  std::lock_guard lock(valuesLock_);
  return share_;
}

double TWertCreate::GetMaxPeak() const {
  std::lock_guard lock(valuesLock_);
  return PeakToDb(share_.maxPeakE, share_.peakWindow, share_.levelKorr[2]);
}
TDateTime TWertCreate::GetMaxPeakTime() const {
  std::lock_guard lock(valuesLock_);
  return share_.maxPeakTime;
}
double TWertCreate::GetMaxLeq() const {
  std::lock_guard lock(valuesLock_);
  return EnergyToDb(share_.maxLeqE);
}
TDateTime TWertCreate::GetMaxLeqTime() const {
  std::lock_guard lock(valuesLock_);
  return share_.maxLeqTime;
}
double TWertCreate::GetMaxLeqK() const {
  std::lock_guard lock(valuesLock_);
  return EnergyToDb(share_.maxLeqKE);
}
TDateTime TWertCreate::GetMaxLeqKTime() const {
  std::lock_guard lock(valuesLock_);
  return share_.maxLeqKTime;
}
double TWertCreate::GetCurrentBlockPeak() const {
  std::lock_guard lock(valuesLock_);
  return PeakToDb(share_.blockPeakE, share_.peakWindow, share_.levelKorr[2]);
}
TDateTime TWertCreate::GetCurrentBlockPeakTime() const {
  std::lock_guard lock(valuesLock_);
  return share_.blockPeakTime;
}

// A block record as the calculator keeps it (energies) in dB; called under the values lock.
TBlockDaten7 TWertCreate::blockInDb(TBlockDaten7 b) const {
  b.dBCMax = PeakToDb(b.dBCMax, share_.peakWindow, share_.levelKorr[2]);
  b.leq = EnergyToDb(b.leq);
  b.leqK = EnergyToDb(b.leqK);
  return b;
}

TBlockDaten7 TWertCreate::GetBlockData() const {
  std::lock_guard lock(valuesLock_);
  return blockInDb(share_.lastBlock);
}

TSaveIT6 TWertCreate::GetOpenSaveData() const {
  std::lock_guard lock(valuesLock_);
  TSaveIT6 v = share_.openSave;
  // An id of 0 also counts as no open interval; a blank record with id −1 is returned.
  if (v.id <= 0) {
    v = TSaveIT6{};
    v.id = -1;
    return v;
  }
  v.Peak = PeakToDb(v.Peak, share_.peakWindow, share_.levelKorr[2]);
  v.LeqK = EnergyToDb(v.LeqK);
  v.leq = EnergyToDb(v.leq);
  return v;
}

TBlockDaten7 TWertCreate::GetOpenBlockData() const {
  std::lock_guard lock(valuesLock_);
  if (share_.openBlock.id <= 0) {
    TBlockDaten7 none;
    none.id = -1;
    return none;
  }
  return blockInDb(share_.openBlock);
}

TDateTime TWertCreate::GetBlockStart() const {
  std::lock_guard lock(valuesLock_);
  return share_.lastBlock.start;
}

TDateTime TWertCreate::GetNextBlockTimeUTC() const {
  std::lock_guard lock(valuesLock_);
  return msToDateTime(share_.nextBlockUTCms);
}

TDateTime TWertCreate::GetNextBlockTimeLocal() const {
  std::int64_t utc;
  {
    std::lock_guard lock(valuesLock_);
    utc = share_.nextBlockUTCms;
  }
  // Only the raw milliseconds need the lock; the clock conversion runs after it is released.
  return clock_.utcToLocal(utc);
}

void TWertCreate::GetRMS(double& rmsS, double& rmsF) const {
  std::lock_guard lock(valuesLock_);
  rmsS = share_.rmsSlow1;
  rmsF = share_.rmsFast1;
}

void TWertCreate::GetRMSP(double& rmsS, double& rmsF) const {
  std::lock_guard lock(valuesLock_);
  rmsS = share_.rmsPSlow;
  rmsF = share_.rmsPFast;
}

double TWertCreate::GetRmsSlow(bool isSecondChannel) const {
  std::lock_guard lock(valuesLock_);
  return isSecondChannel ? share_.rmsSlow2 : share_.rmsSlow1;
}

double TWertCreate::GetRMSPeak() const {
  std::lock_guard lock(valuesLock_);
  return share_.rmsPeak;
}
void TWertCreate::ResetRMSPeak() {
  std::lock_guard lock(valuesLock_);
  share_.rmsPeak = 0.0;
}
double TWertCreate::GetRMSPeakP() const {
  std::lock_guard lock(valuesLock_);
  return share_.rmsPeakP;
}
void TWertCreate::ResetRMSPeakP() {
  std::lock_guard lock(valuesLock_);
  share_.rmsPeakP = 0.0;
}

}  // namespace engine
