#include "engine/wertcreate.h"

#include <algorithm>
#include <cmath>

namespace engine {

TWertCreate::TWertCreate(const Clock& clock) : clock_(clock) { resetIt(); }

double TWertCreate::EnergyToDb(double e) { return e > 0 ? kQ * std::log10(e) : 0.0; }

double TWertCreate::PeakToDb(double peakSum, std::int32_t n, double korr) {
  if (peakSum > 0 && n > 0) return 20.0 * std::log10(std::sqrt(peakSum / n)) + korr;
  return 0.0;
}

void TWertCreate::resetIt() {
  std::lock_guard lock(valuesLock);
  for (auto& p : aPegel) {
    p = TSaveIT6{};
    p.id = -1;
  }
  readId.store(0, std::memory_order_release);
}

void TWertCreate::AddValue(const TSaveIT6& lastSave) {
  std::lock_guard lock(valuesLock);
  std::int32_t next = readId.load(std::memory_order_relaxed) + 1;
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
    std::lock_guard lock(valuesLock);
    n = share.peakWindow;
    korr = share.levelKorr[2];
    if (id < 0) {
      found = aPegel[readId.load(std::memory_order_acquire)];
      hit = found.id >= 0;
    } else {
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
  out.clipCount = 0;
  out.Peak = PeakToDb(found.Peak, n, korr);
  out.LeqK = EnergyToDb(found.LeqK);
  out.leq = EnergyToDb(found.leq);
  return out;
}

TSaveIT6 TWertCreate::GetSaveEnergies(std::int32_t id) const {
  std::lock_guard lock(valuesLock);
  for (const auto& p : aPegel)
    if (p.id == id && id >= 0) return p;
  TSaveIT6 none;
  none.id = -1;
  return none;
}

void TWertCreate::GetLeq(double& leqValue, double& leqFactor, bool) const {
  std::lock_guard lock(valuesLock);
  leqValue = EnergyToDb(share.leqE);
  leqFactor = share.leqFactor;
}

double TWertCreate::GetErwartungLeq() const {
  std::lock_guard lock(valuesLock);
  if (share.leqE > 1e-6 && share.leqFactor > 1e-10) return kQ * std::log10(share.leqE / share.leqFactor);
  return 0.0;
}

double TWertCreate::GetErwartungLeqK() const {
  std::lock_guard lock(valuesLock);
  const auto& s = share;
  if (s.leqE > 0 && s.leqCount > 0 && s.leqKE > 0 && s.leqWindow > 0)
    return kQ * std::log10(s.leqE + s.leqKE * static_cast<double>(s.leqWindow - s.leqCount) / s.leqWindow);
  return 0.0;
}

void TWertCreate::GetLeqk(double& leqk, std::int32_t& leqkCount) const {
  std::lock_guard lock(valuesLock);
  leqk = share.leqKCount > 0 && share.leqKE > 0 ? EnergyToDb(share.leqKE) : 0.0;
  leqkCount = share.leqKCount;
}

double TWertCreate::GetCalLeqK1() const {
  std::lock_guard lock(valuesLock);
  return share.leqKE;
}

double TWertCreate::GetCalLeqK2() const {
  std::lock_guard lock(valuesLock);
  return share.leqKCount > 0 ? share.leqKE2 : 0.0;
}

double TWertCreate::GetLeq120() const {
  std::lock_guard lock(valuesLock);
  return EnergyToDb(share.leq120E);
}

double TWertCreate::GetLeqFull() const {
  std::lock_guard lock(valuesLock);
  return EnergyToDb(share.leqFullE);
}

void TWertCreate::GetPeak(double& peak1, double& peak2) {
  std::lock_guard lock(valuesLock);
  const std::int32_t n = share.peakWindow;
  if (n <= 0) {
    peak1 = peak2 = 0.0;
  } else {
    peak1 = std::sqrt(share.peakHold1 / n);
    peak2 = std::sqrt(share.peakHold2 / n);
  }
  share.peakHold1 = share.peakHold2 = 0.0;
}

double TWertCreate::GetMaxPeak() const {
  std::lock_guard lock(valuesLock);
  return PeakToDb(share.maxPeakE, share.peakWindow, share.levelKorr[2]);
}
TDateTime TWertCreate::GetMaxPeakTime() const {
  std::lock_guard lock(valuesLock);
  return share.maxPeakTime;
}
double TWertCreate::GetMaxLeq() const {
  std::lock_guard lock(valuesLock);
  return EnergyToDb(share.maxLeqE);
}
TDateTime TWertCreate::GetMaxLeqTime() const {
  std::lock_guard lock(valuesLock);
  return share.maxLeqTime;
}
double TWertCreate::GetMaxLeqK() const {
  std::lock_guard lock(valuesLock);
  return EnergyToDb(share.maxLeqKE);
}
TDateTime TWertCreate::GetMaxLeqKTime() const {
  std::lock_guard lock(valuesLock);
  return share.maxLeqKTime;
}
double TWertCreate::GetCurrentBlockPeak() const {
  std::lock_guard lock(valuesLock);
  return PeakToDb(share.blockPeakE, share.peakWindow, share.levelKorr[2]);
}
TDateTime TWertCreate::GetCurrentBlockPeakTime() const {
  std::lock_guard lock(valuesLock);
  return share.blockPeakTime;
}

// A block record as the calculator keeps it (energies) in dB; called under the values lock.
TBlockDaten7 TWertCreate::blockInDb(TBlockDaten7 b) const {
  b.dBCMax = PeakToDb(b.dBCMax, share.peakWindow, share.levelKorr[2]);
  b.leq = EnergyToDb(b.leq);
  b.leqK = EnergyToDb(b.leqK);
  return b;
}

TBlockDaten7 TWertCreate::GetBlockData() const {
  std::lock_guard lock(valuesLock);
  return blockInDb(share.lastBlock);
}

TSaveIT6 TWertCreate::GetOpenSaveData() const {
  std::lock_guard lock(valuesLock);
  TSaveIT6 v = share.openSave;
  if (v.id <= 0) {
    v = TSaveIT6{};
    v.id = -1;
    return v;
  }
  v.Peak = PeakToDb(v.Peak, share.peakWindow, share.levelKorr[2]);
  v.LeqK = EnergyToDb(v.LeqK);
  v.leq = EnergyToDb(v.leq);
  return v;
}

TBlockDaten7 TWertCreate::GetOpenBlockData() const {
  std::lock_guard lock(valuesLock);
  if (share.openBlock.id <= 0) {
    TBlockDaten7 none;
    none.id = -1;
    return none;
  }
  return blockInDb(share.openBlock);
}

TDateTime TWertCreate::GetBlockStart() const {
  std::lock_guard lock(valuesLock);
  return share.lastBlock.start;
}

TDateTime TWertCreate::GetNextBlockTimeUTC() const {
  std::lock_guard lock(valuesLock);
  return msToDateTime(share.nextBlockUTCms);
}

TDateTime TWertCreate::GetNextBlockTimeLocal() const {
  std::int64_t utc;
  {
    std::lock_guard lock(valuesLock);
    utc = share.nextBlockUTCms;
  }
  return clock_.utcToLocal(utc);
}

void TWertCreate::GetRMS(double& rmsS, double& rmsF) const {
  std::lock_guard lock(valuesLock);
  rmsS = share.rmsSlow1;
  rmsF = share.rmsFast1;
}

void TWertCreate::GetRMSP(double& rmsS, double& rmsF) const {
  std::lock_guard lock(valuesLock);
  rmsS = share.rmsPSlow;
  rmsF = share.rmsPFast;
}

double TWertCreate::GetRmsSlow(bool isSecondChannel) const {
  std::lock_guard lock(valuesLock);
  return isSecondChannel ? share.rmsSlow2 : share.rmsSlow1;
}

double TWertCreate::GetRMSPeak() const {
  std::lock_guard lock(valuesLock);
  return share.rmsPeak;
}
void TWertCreate::ResetRMSPeak() {
  std::lock_guard lock(valuesLock);
  share.rmsPeak = 0.0;
}
double TWertCreate::GetRMSPeakP() const {
  std::lock_guard lock(valuesLock);
  return share.rmsPeakP;
}
void TWertCreate::ResetRMSPeakP() {
  std::lock_guard lock(valuesLock);
  share.rmsPeakP = 0.0;
}

}  // namespace engine
