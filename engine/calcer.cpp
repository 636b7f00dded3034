#include "engine/calcer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/level_math.h"

namespace engine {

namespace {
constexpr std::int64_t kMinuteMs = 60'000;
constexpr std::int64_t kHourMs = 3'600'000;
// Blocks in 120 min: the divisor of the two-hour Leq.
constexpr double kBlocks120 = 57'600.0;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int stateOf(double value, double limit, double warn) {
  if (value > limit) return 2;
  if (value > warn) return 1;
  return 0;
}
}  // namespace

TCalcer::TCalcer(InputRing& ring, TWertCreate& store, MessageSink& sink, const Clock& clock)
    : ring_(ring), store_(store), sink_(sink), clock_(clock) {
  PeakArray1.assign(kPeakArray, 0.0);
  PeakArray2.assign(kPeakArray, 0.0);
  peakFaktorImpulse = std::exp(-1.0 / 12.0);
}

TCalcer::~TCalcer() = default;

std::int64_t TCalcer::nowUtc() const {
  return clock_.nowUtcMs() + runOffset_.load(std::memory_order_acquire);
}

TDateTime TCalcer::localOf(std::int64_t utcMs) const { return clock_.utcToLocal(utcMs); }

void TCalcer::postLive(int code, std::int64_t arg) {
  if (host_.load(std::memory_order_acquire)) sink_.post(code, arg);
}

void TCalcer::ResetCalculation(std::int32_t timeOffsetMs) {
  timeOffsetLatch.store(timeOffsetMs, std::memory_order_release);
  resetRequest.store(true, std::memory_order_release);
}

void TCalcer::ResetMax() {
  const TDateTime now = localOf(nowUtc());
  store_.Update([&](TLevelShare& s) {
    s.maxPeakE = s.maxLeqKE = s.maxLeqE = 0.0;
    s.maxPeakTime = s.maxLeqKTime = s.maxLeqTime = now;
  });
}

bool TCalcer::WaitStopped(int timeoutMs) {
  std::unique_lock lock(stopMutex_);
  const bool ok = stopCv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return stopSignalled_; });
  stopSignalled_ = false;  // auto-reset
  return ok;
}

TDateTime TCalcer::GetLeqHighTime() const {
  return store_.Update([this](TLevelShare&) { return Saveblock.LeqHighTime; });
}

bool TCalcer::onTimer() {
  try {
    if (resetRequest.load(std::memory_order_acquire)) {
      doReset();
      leqSamplesAktuell = 0;
      // Forget the last posted states so that the next states are posted.
      lastPeakState = lastLeqKState = lastLeqState = -1;
    } else if (validSetup_) {
      doTick();
    } else if (stopRec.load(std::memory_order_acquire)) {
      // Nothing to close, but whoever waits for the stop must not wait in vain.
      signalStopped();
    }
    return true;
  } catch (...) {
    sink_.post(kCodeCalcerError, 0);
    return false;
  }
}

void TCalcer::signalStopped() {
  stopRec.store(false, std::memory_order_release);
  std::lock_guard lock(stopMutex_);
  stopSignalled_ = true;
  stopCv_.notify_all();
}

// --- reset: the controller's setup is read once, every sum starts from nothing ---

void TCalcer::doReset() {
  resetRequest.store(false, std::memory_order_release);
  CalcerHost* host = host_.load(std::memory_order_acquire);
  if (!host) {
    validSetup_ = false;
    return;
  }

  validSetup_ = true;
  useSecond = host->UseSecondIn();
  doTwo = !useSecond && host->MicConfig() == 3;
  blockCount = 0;
  resetPeak(*host);
  for (int i = 0; i < 3; ++i) filterId[i] = host->GetFilter(i);
  resetRms();
  resetLeq(*host);

  runOffset_.store(timeOffsetLatch.load(std::memory_order_acquire), std::memory_order_release);
  const std::int64_t start = nowUtc();
  publishSetup();

  if (leqSamples == 0 || (leqSamples < 0 && std::abs(leqSamples) > maxLeqIndex)) {
    // No Leq window (or one longer than the block arrays hold): nothing can be measured.
    validSetup_ = false;
  } else {
    startFirstBlock(*host, start);
    saveCount = 0;
    leqSamplesAktuell = leqSamplesTotal = 0;
    if (!hDBFilter1) hDBFilter1 = std::make_unique<TdBFilter>();
    if (doTwo && !hDBFilter2) hDBFilter2 = std::make_unique<TdBFilter>();
    resetShortLeq(*host);
    setLimits(*host);
    leq120Latch = leqFullLatch = 0.0;
    leqFullSamples = 0;
    planFirstSave(*host, start);
    clearPublishedLevels();
    lastReadPos = ring_.writePos();  // samples captured before the reset are skipped
    isKorr = false;
  }

  store_.resetIt();
  ResetMax();
}

void TCalcer::resetPeak(CalcerHost& host) {
  std::fill(PeakArray1.begin(), PeakArray1.end(), 0.0);
  std::fill(PeakArray2.begin(), PeakArray2.end(), 0.0);
  oldPeakVal = 0.0;
  for (int i = 0; i < 3; ++i) levelKorr[i] = host.GetKorr(i);
  peakIndex = 0;
  peakWindow = host.GetPeakSamples();
  // A window longer than the peak array cannot be summed; it is as unusable as no window at all.
  if (peakWindow <= 0 || peakWindow > kPeakArray) validSetup_ = false;
  peakVal1 = peakVal2 = 0.0;
  peakRemove = peakWindow > 0 && peakWindow <= kPeakArray ? maxpeakIndex - peakWindow + 1 : 0;
  peakMax1 = peakMax2 = 0.0;
}

void TCalcer::resetRms() {
  rmsDaten.assign(kRmsArray, 0.0);
  rmsDatenV.assign(kRmsArray, 0.0);
  rmsDatenP.assign(kRmsArray, 0.0);
  rmsAdd = 0;
  rmsRemove = maxRMSDatenIndex - rmsOffset + 1;
  rmsSlow = rmsSlowV = rmsFast = rmsPFast = rmsPSlow = 0.0;
}

// The partial block of the previous run is dropped with it, so that no sample from before the reset
// reaches the first block of the new run.
void TCalcer::resetLeq(CalcerHost& host) {
  aLeq1.assign(kBlockArray, 0.0);
  aLeq2.assign(kBlockArray, 0.0);
  aLeqK.assign(kBlockArray, 0.0);
  leqIndex = 0;
  leqWrap = false;
  leq125Index = 0;
  leqLatch1 = leqLatch2 = leqKLatch1 = 0.0;
  leqLatch = leqKLatch = 0.0;
  leqSamples = host.GetLeqSamples();
  IsLeqFull = leqSamples == -2;
}

// The setup the store converts with (offsets, peak window, Leq window), the holds emptied.
void TCalcer::publishSetup() {
  store_.Update([&](TLevelShare& s) {
    for (int i = 0; i < 3; ++i) s.levelKorr[i] = levelKorr[i];
    s.peakWindow = peakWindow;
    s.peakHold1 = s.peakHold2 = 0.0;
    s.blockPeakE = 0.0;
    s.blockPeakTime = -1.0;
    s.rmsSlow1 = s.rmsSlow2 = s.rmsPSlow = s.rmsPFast = s.rmsFast1 = 0.0;
    s.leqWindow = std::abs(leqSamples);
    isK = false;
  });
}

// The current block starts empty in every mode; otherwise a second measurement on the same calculator
// would compare against the maxima of the first. Fixed blocks end on whole multiples of their length
// within the hour; a moving window ends only with the planned duration.
void TCalcer::startFirstBlock(CalcerHost& host, std::int64_t start) {
  const TDateTime startLocal = localOf(start);
  const bool newBlock = store_.Update([&](TLevelShare& s) {
    Saveblock.start = startLocal;
    Saveblock.id = 1;
    Saveblock.valDif = 0;
    Saveblock.dBCMax = 0.0;
    Saveblock.PeakHighTime = 0.0;
    Saveblock.leq = Saveblock.leqK = 0.0;
    Saveblock.LeqHighTime = Saveblock.LeqKHighTime = 0.0;
    Saveblock.clipCount = 0;
    Saveblock.currentCount = 0;
    Saveblock.ende = 0.0;
    Saveblock.remark.assign("");

    if (leqSamples < 0) {
      leqRemove = maxLeqIndex - std::abs(leqSamples) + 1;
      const double dauer = host.GetMessDauerMin();
      stopZeit = dauer > 0 ? start + static_cast<std::int64_t>(std::llround(dauer * kMinuteMs)) : 0;
      isLeqBlock_ = false;
      return false;
    }
    stopZeit = 0;
    leqRemove = leqKRemove = 0;
    // Blocks shorter than a minute cannot be placed on whole minutes; they run as one-minute blocks.
    blockStepMin = std::max<std::int32_t>(1, (leqSamples / 8) / 60);
    const std::int64_t minuteStart = floorDiv(start, kMinuteMs) * kMinuteMs;
    const std::int64_t hourStart = floorDiv(start, kHourMs) * kHourMs;
    const std::int64_t minuteOfHour = (minuteStart - hourStart) / kMinuteMs;
    nextBlockUTC = hourStart + (minuteOfHour / blockStepMin + 1) * blockStepMin * kMinuteMs;
    Saveblock.next = localOf(nextBlockUTC);
    s.nextBlockUTCms = nextBlockUTC;
    isLeqBlock_ = true;
    return true;
  });
  if (newBlock) postLive(kCodeNewBlock, 0);
}

void TCalcer::resetShortLeq(CalcerHost& host) {
  leqKLatch1 = leqKLatch2 = 0.0;
  leqKSamples = host.GetSamplesLeqKurz();
  if (leqKSamples <= 0 || leqKSamples > maxLeqIndex) validSetup_ = false;
  leqKRemove = maxLeqIndex - leqKSamples + 1;
  leqKSamplesAktuell = 0;
}

// Limits and warnings in the energy domain (the peak's as sums of N squared samples); a limit of 0 dB
// (not set) makes every level an alarm. Also the factors of the Leq offsets.
void TCalcer::setLimits(CalcerHost& host) {
  auto energyLimit = [](double db) { return db > 0 ? std::pow(10.0, db / kQ) : 0.0; };
  leqLimit = energyLimit(host.GetLimitCorrected(0));
  leqWarn = energyLimit(host.GetWarnCorrected(0));
  leqKLimit = energyLimit(host.GetLimitCorrected(1));
  leqKWarn = energyLimit(host.GetWarnCorrected(1));
  if (peakWindow < 1) {
    peakLimit = 0.9;
    peakWarn = 0.8;
  } else {
    const double K = levelKorr[2];
    const double L = host.GetLimitCorrected(2);
    const double W = host.GetWarnCorrected(2);
    peakLimit = L - K < 0 ? peakWindow * std::pow(10.0, (L - K) / 10.0) : 0.99;
    peakWarn = W - K < 0 ? peakWindow * std::pow(10.0, (W - K) / 10.0) : 0.8;
  }
  for (int i = 0; i < 2; ++i) korrFactor[i] = std::pow(10.0, levelKorr[i] / kQ);
}

// The first save interval ends on the next multiple of the interval — of the minute for intervals
// under 60 s, of the hour otherwise.
void TCalcer::planFirstSave(CalcerHost& host, std::int64_t start) {
  saveIntervalSec = std::max<std::int32_t>(1, host.GetSaveIntervalSec());
  const std::int64_t startS = floorDiv(start, 1000) * 1000;
  if (saveIntervalSec < 60) {
    const std::int64_t minuteStart = floorDiv(startS, kMinuteMs) * kMinuteMs;
    const std::int64_t sec = (startS - minuteStart) / 1000;
    nextSaveTime = minuteStart + (sec / saveIntervalSec + 1) * saveIntervalSec * 1000;
  } else {
    const std::int64_t stepMin = saveIntervalSec / 60;
    const std::int64_t minuteStart = floorDiv(startS, kMinuteMs) * kMinuteMs;
    const std::int64_t hourStart = floorDiv(startS, kHourMs) * kHourMs;
    const std::int64_t minuteOfHour = (minuteStart - hourStart) / kMinuteMs;
    nextSaveTime = hourStart + (minuteOfHour / stepMin + 1) * stepMin * kMinuteMs;
  }
}

void TCalcer::clearPublishedLevels() {
  store_.Update([&](TLevelShare& s) {
    s.leqE = s.leqFactor = 0.0;
    s.leqKE = s.leqKE2 = 0.0;
    s.leq120E = s.leqFullE = 0.0;
    s.leqKCount = s.leqCount = 0;
    saveData.clipCount = 0;
    saveData.Peak = saveData.LeqK = saveData.leq = 0.0;
    s.lastSave = TSaveIT6{};
    s.openSave = TSaveIT6{};
    s.openSave.id = -1;
    s.openBlock = TBlockDaten7{};
    s.openBlock.id = -1;
  });
}

// --- tick: the new samples, weighted, through every running sum, then published ---

void TCalcer::doTick() {
  const std::int32_t wp = ring_.writePos();
  const std::int32_t n = InputRing::available(wp, lastReadPos);
  const bool stopping = stopRec.load(std::memory_order_acquire);
  // A stop is handled even when the capture has stalled, so that the last interval and block are
  // still closed and handed over.
  if (n <= 0 && !stopping) return;

  blockClosedThisTick_ = false;
  if (n > 0) {
    takeSamples(wp, n);
    feedRecordingRing(n);
    weightSamples(n);
  }
  accumulate(n);

  TickNews news;
  publish(news);
  if (stopping) signalStopped();
  postTickNews(news);
}

// Copies the samples since the last visit out of the input ring (the second input as well with two
// microphones); the buffers only grow, so a steady stream allocates nothing.
void TCalcer::takeSamples(std::int32_t writePos, std::int32_t n) {
  const std::size_t un = static_cast<std::size_t>(n);
  if (raw1_.size() < un) {
    raw1_.resize(un);
    a1_.resize(un);
    c1_.resize(un);
  }
  if (doTwo && raw2_.size() < un) {
    raw2_.resize(un);
    a2_.resize(un);
    c2_.resize(un);
  }
  auto copyFrom = [&](const std::vector<double>& ringBuf, double* dst) {
    const std::int32_t first = std::min(n, InputRing::kSize - lastReadPos);
    std::memcpy(dst, ringBuf.data() + lastReadPos, static_cast<std::size_t>(first) * sizeof(double));
    if (first < n) std::memcpy(dst + first, ringBuf.data(), static_cast<std::size_t>(n - first) * sizeof(double));
  };
  copyFrom(useSecond ? ring_.inRing2 : ring_.inRing1, raw1_.data());
  if (doTwo) copyFrom(ring_.inRing2, raw2_.data());
  lastReadPos = writePos;
}

// The recording ring for the exceedance recorder: the unweighted samples of channel 1.
void TCalcer::feedRecordingRing(std::int32_t n) {
  RecordingRing* rec = recRing_.load(std::memory_order_acquire);
  if (!rec || !rec->allocated() || n >= RecordingRing::kSize) return;
  try {
    std::int32_t pos = rec->recWritePos.load(std::memory_order_relaxed);
    const std::int32_t first = std::min(n, RecordingRing::kSize - pos);
    std::memcpy(rec->recRing.data() + pos, raw1_.data(), static_cast<std::size_t>(first) * sizeof(double));
    if (first < n)
      std::memcpy(rec->recRing.data(), raw1_.data() + first, static_cast<std::size_t>(n - first) * sizeof(double));
    rec->recWritePos.store((pos + n) % RecordingRing::kSize, std::memory_order_release);
  } catch (...) {
    sink_.post(kCodeCalcerError, 1);
  }
}

// A and C weighting of channel 1 in one pass; channel 2 through its own filters.
void TCalcer::weightSamples(std::int32_t n) {
  const std::size_t un = static_cast<std::size_t>(n);
  std::memcpy(a1_.data(), raw1_.data(), un * sizeof(double));
  hDBFilter1->DoACFilterNew(a1_.data(), c1_.data(), n);
  if (doTwo) {
    std::memcpy(a2_.data(), raw2_.data(), un * sizeof(double));
    hDBFilter2->DoAFilterDouble(a2_.data(), n);
    std::memcpy(c2_.data(), raw2_.data(), un * sizeof(double));
    hDBFilter2->DoCFilterDouble(c2_.data(), n);
  }
}

// The sample loop is instantiated for each combination of its switches, so that the common case (one
// input, no correction run) carries no tests per sample.
void TCalcer::accumulate(std::int32_t n) {
  auto source1 = [&](std::int32_t id) -> const double* {
    return id == 1 ? a1_.data() : id == 2 ? c1_.data() : raw1_.data();
  };
  auto source2 = [&](std::int32_t id) -> const double* {
    return id == 1 ? a2_.data() : id == 2 ? c2_.data() : raw2_.data();
  };
  SampleSources src;
  src.peak1 = source1(filterId[2]);
  src.leq1 = source1(filterId[0]);
  src.k1 = source1(filterId[1]);
  src.peak2 = doTwo ? source2(filterId[2]) : nullptr;
  src.leq2 = doTwo ? source2(filterId[0]) : nullptr;
  src.leqFactorK = korrFactor[0] / kBlockSamples;
  src.kFactorK = korrFactor[1] / kBlockSamples;

  peakMax1 = peakMax2 = 0.0;
  // The short Leq often uses the same signal and offset as the Leq: one power serves both.
  const bool sameK = src.leq1 == src.k1 && korrFactor[0] == korrFactor[1];
  const int variant = (doTwo ? 4 : 0) | (isKorr ? 2 : 0) | (sameK ? 1 : 0);
  switch (variant) {
    case 0: accumulateSamples<false, false, false>(n, src); break;
    case 1: accumulateSamples<false, false, true>(n, src); break;
    case 2: accumulateSamples<false, true, false>(n, src); break;
    case 3: accumulateSamples<false, true, true>(n, src); break;
    case 4: accumulateSamples<true, false, false>(n, src); break;
    case 5: accumulateSamples<true, false, true>(n, src); break;
    case 6: accumulateSamples<true, true, false>(n, src); break;
    default: accumulateSamples<true, true, true>(n, src); break;
  }
}

template <bool kTwo, bool kKorr, bool kSameK>
void TCalcer::accumulateSamples(std::int32_t n, const SampleSources& src) {
  const EnergyPow& epow = EnergyPow::instance();
  const double* const peakSrc1 = src.peak1;
  const double* const leqSrc1 = src.leq1;
  const double* const kSrc1 = src.k1;
  const double* const peakSrc2 = src.peak2;
  const double* const leqSrc2 = src.leq2;
  const double leqFactorK = src.leqFactorK;
  const double kFactorK = src.kFactorK;
  double* const pa1 = PeakArray1.data();
  double* const pa2 = PeakArray2.data();
  double* const rd = rmsDaten.data();
  double* const rdv = rmsDatenV.data();
  double* const rdp = rmsDatenP.data();
  for (std::int32_t i = 0; i < n; ++i) {
    if constexpr (kKorr) {
      korrLA += a1_[i] * a1_[i];
      korrLC += c1_[i] * c1_[i];
      korrLZ += raw1_[i] * raw1_[i];
      if constexpr (kTwo) {
        korrLVA += a2_[i] * a2_[i];
        korrLVC += c2_[i] * c2_[i];
        korrLVZ += raw2_[i] * raw2_[i];
      }
      ++korrCount;
    }
    // Peak: moving sum of the last N squared samples.
    const double t = peakSrc1[i] * peakSrc1[i];
    peakVal1 += t - pa1[peakRemove];
    pa1[peakIndex] = t;
    double u = 0.0;
    if constexpr (kTwo) {
      const double t2 = peakSrc2[i] * peakSrc2[i];
      peakVal2 += t2 - pa2[peakRemove];
      pa2[peakIndex] = t2;
      peakMax2 = std::max(peakMax2, peakVal2);
      u = leqSrc2[i] * leqSrc2[i];
    }
    rmsPSlow += t - rdp[rmsAdd];
    rmsPFast += t - rdp[rmsRemove];
    rdp[rmsAdd] = t;
    if (++peakIndex > maxpeakIndex) peakIndex = 0;
    if (++peakRemove > maxpeakIndex) peakRemove = 0;
    peakMax1 = std::max(peakMax1, peakVal1);

    // Leq.
    const double m = leqSrc1[i] * leqSrc1[i];
    double pm = 0.0;
    if (m > 0) {
      pm = epow(m);
      leqLatch1 += pm * leqFactorK;
    }
    rmsSlow += m - rd[rmsAdd];
    rmsFast += m - rd[rmsRemove];
    rmsSlowV += u - rdv[rmsAdd];
    rd[rmsAdd] = m;
    rdv[rmsAdd] = u;
    if (++rmsAdd > maxRMSDatenIndex) rmsAdd = 0;
    if (++rmsRemove > maxRMSDatenIndex) rmsRemove = 0;
    if constexpr (kTwo) {
      if (leqSrc2[i] != 0.0) leqLatch2 += epow(u) * leqFactorK;
    }

    // Short Leq.
    if constexpr (kSameK) {
      if (m > 0) leqKLatch1 += pm * kFactorK;
    } else {
      const double k = kSrc1[i] * kSrc1[i];
      if (k > 0) leqKLatch1 += epow(k) * kFactorK;
    }

    if (++leq125Index == kBlockSamples) closeBlock125();
  }
}

void TCalcer::postTickNews(const TickNews& news) {
  if (news.newBlockBegan) postLive(kCodeNewBlock, Saveblock.currentCount);
  if (news.saveClosed) postLive(kCodeSaveClosed, saveCount);
  if (blockClosedThisTick_) {
    if (news.maxLeqRose) postLive(kCodeNewMaxLeq, 0);
    postLive(kCodeBlocksClosed, 15);
  }
}

void TCalcer::closeBlock125() {
  const double b = leqLatch1;
  aLeq1[leqIndex] = b;
  if (leqSamples < 0) {
    leqLatch += b - aLeq1[leqRemove];
    if (++leqRemove > maxLeqIndex) leqRemove = 0;
  } else {
    leqLatch += b;
  }
  if (leqSamplesAktuell < std::abs(leqSamples)) ++leqSamplesAktuell;
  ++leqSamplesTotal;
  if (doTwo) aLeq2[leqIndex] = leqLatch2;
  aLeqK[leqIndex] = leqKLatch1;
  leqKLatch += aLeqK[leqIndex] - aLeqK[leqKRemove];
  // Channel 2's short Leq is built from its Leq-filter blocks.
  if (doTwo) leqKLatch2 += leqLatch2 - aLeq2[leqKRemove];
  if (leqKSamplesAktuell < leqKSamples) ++leqKSamplesAktuell;
  if (++leqKRemove > maxLeqIndex) leqKRemove = 0;
  if (++leqIndex > maxLeqIndex) {
    leqIndex = 0;
    leqWrap = true;
  }
  leq120Latch += b;
  if (leqFullSamples == 0) {
    leqFullLatch = b;
  } else {
    const double nb = leqFullSamples;
    leqFullLatch = leqFullLatch * nb / (nb + 1.0) + b / (nb + 1.0);
  }
  ++leqFullSamples;
  leqLatch1 = leqLatch2 = leqKLatch1 = 0.0;
  leq125Index = 0;
  blockClosedThisTick_ = true;
}

void TCalcer::setState(int& last, int state, int code) {
  if (state != last) {
    last = state;
    sink_.post(code, state);
  }
}

// --- publishing: everything the tick changed, under the values lock, then the codes ---

void TCalcer::publish(TickNews& news) {
  const std::int64_t utcNow = nowUtc();
  const TDateTime now = localOf(utcNow);
  const bool stopping = stopRec.load(std::memory_order_acquire);
  store_.Update([&](TLevelShare& s) {
    takeCorrectionSnapshot();
    publishRms(s);
    publishPeakHold(s);
    publishLeq(s);
    noteMaxima(s, now, news);
    noteCurrentBlock(s, now, news);
    noteStates(s, news);
    if (isLeqBlock_ && (utcNow > nextBlockUTC || stopping)) closeMeasurementBlock(s, now, stopping, news);
    noteSaveInterval(s, utcNow, stopping, news);
    publishOpenRecords(s, now);
  });
  if (news.saveClosed) store_.AddValue(store_.Update([](TLevelShare& s) { return s.lastSave; }));
  postPublished(news);
}

// A correction run starts with the next tick's samples; while it runs its sums are handed over.
void TCalcer::takeCorrectionSnapshot() {
  if (isK && !isKorr) {
    korrLA = korrLC = korrLZ = korrLVA = korrLVC = korrLVZ = 0.0;
    korrCount = 0;
  }
  isKorr = isK;
  if (isKorr) {
    kLA = korrLA;
    kLC = korrLC;
    kLZ = korrLZ;
    kLVA = korrLVA;
    kLVC = korrLVC;
    kLVZ = korrLVZ;
    kCount = korrCount;
  }
}

void TCalcer::publishRms(TLevelShare& s) {
  auto root = [](double sum, double div) { return sum > 0 ? std::sqrt(sum / div) : 0.0; };
  s.rmsSlow2 = root(rmsSlowV, kRmsArray);
  s.rmsSlow1 = root(rmsSlow, kRmsArray);
  s.rmsPeak = std::max(s.rmsPeak, s.rmsSlow1);
  s.rmsFast1 = root(rmsFast, rmsOffset);
  s.rmsPFast = root(rmsPFast, rmsOffset);
  s.rmsPSlow = root(rmsPSlow, kRmsArray);
  s.rmsPeakP = std::max(s.rmsPeakP, s.rmsPSlow);
}

// The holds rise with the tick's peaks; the driver ends them where the 125 ms blocks close.
void TCalcer::publishPeakHold(TLevelShare& s) {
  s.peakHold1 = std::max(s.peakHold1, peakMax1);
  s.peakHold2 = std::max(s.peakHold2, peakMax2);
  // Peak and impulse: the displayed hold falls by 10·log10(e)/12 ≈ 0.362 dB per tick.
  if (peakWindow == kPeakWindowPeakSamples || peakWindow == kPeakWindowImpulseSamples) {
    oldPeakVal *= peakFaktorImpulse;
    if (oldPeakVal > s.peakHold1)
      s.peakHold1 = oldPeakVal;
    else
      oldPeakVal = s.peakHold1;
  }
}

void TCalcer::publishLeq(TLevelShare& s) {
  // The divisor is the whole window, so the value rises from silence while the window fills.
  s.leqKE = leqKSamples >= 1 ? leqKLatch / leqKSamples : 0.0;
  s.leqKE2 = leqKSamples >= 1 ? leqKLatch2 / leqKSamples : 0.0;
  s.leqKCount = leqKSamplesAktuell;
  s.leq120E = leq120Latch / kBlocks120;
  if (leqFullSamples >= 1) s.leqFullE = leqFullLatch;
  if (IsLeqFull) {
    s.leqE = s.leqFullE;
    s.leqFactor = 1.0;
  } else {
    const std::int32_t w = std::abs(leqSamples);
    s.leqE = w >= 1 ? leqLatch / w : 0.0;
    s.leqFactor = w >= 1 ? std::fabs(static_cast<double>(leqSamplesAktuell) / leqSamples) : 0.0;
  }
  s.leqCount = leqSamplesAktuell;
}

void TCalcer::noteMaxima(TLevelShare& s, TDateTime now, TickNews& news) {
  if (s.peakHold1 > s.maxPeakE) {
    s.maxPeakE = s.peakHold1;
    s.maxPeakTime = now;
    news.maxPeakRose = true;
  }
  if (s.leqKE > s.maxLeqKE) {
    s.maxLeqKE = s.leqKE;
    s.maxLeqKTime = now;
  }
  if (s.leqE > s.maxLeqE) {
    s.maxLeqE = s.leqE;
    s.maxLeqTime = now;
    news.maxLeqRose = true;
  }
}

void TCalcer::noteCurrentBlock(TLevelShare& s, TDateTime now, TickNews& news) {
  if (s.leqE > Saveblock.leq) {
    Saveblock.leq = s.leqE;
    if (Saveblock.LeqHighTime < 10 && s.leqE > leqLimit) {
      Saveblock.LeqHighTime = now;
      news.leqFirstOver = true;
    }
  }
  if (s.leqKE > Saveblock.leqK) {
    Saveblock.leqK = s.leqKE;
    Saveblock.LeqKHighTime = now;
  }
  if (peakMax1 > Saveblock.dBCMax) {
    Saveblock.dBCMax = peakMax1;
    Saveblock.PeakHighTime = now;
    s.blockPeakE = peakMax1;
    s.blockPeakTime = now;
  }
}

void TCalcer::noteStates(const TLevelShare& s, TickNews& news) const {
  news.peakState = stateOf(s.peakHold1, peakLimit, peakWarn);
  news.leqKState = stateOf(s.leqKE, leqKLimit, leqKWarn);
  news.leqState = stateOf(s.leqE, leqLimit, leqWarn);
}

// The block is handed over with the count of 125 ms blocks it should have had; unless the measurement
// stops, the next block begins now and the Leq starts again from nothing.
void TCalcer::closeMeasurementBlock(TLevelShare& s, TDateTime now, bool stopping, TickNews& news) {
  ++blockCount;
  TBlockDaten7 lb = Saveblock;
  lb.ende = now;
  lb.clipCount = 0;
  BlockCountSoll = static_cast<std::int32_t>(std::llround((lb.ende - lb.start) * kMsPerDay / 125.0));
  lb.valDif = BlockCountSoll - leqSamplesAktuell;
  lb.id = blockCount;
  const double rel = BlockCountSoll > 0 ? static_cast<double>(lb.valDif) / BlockCountSoll : 0.0;
  if (BlockCountSoll <= 0 || std::fabs(rel) <= 0.025) {
    lb.remark.assign("---");
  } else {
    char buf[64];
    std::snprintf(buf, sizeof buf, "Delta: %.1f%%", 100.0 * rel);
    lb.remark.assign(buf);
  }
  s.lastBlock = lb;
  if (stopping) return;
  Saveblock.currentCount += 1;
  Saveblock.start = now;
  Saveblock.dBCMax = 1e-9;
  Saveblock.leqK = Saveblock.leq = 0.0;
  Saveblock.LeqHighTime = Saveblock.LeqKHighTime = 0.0;
  nextBlockUTC += blockStepMin * kMinuteMs;
  // The planned end of the block that begins now.
  Saveblock.next = localOf(nextBlockUTC);
  s.nextBlockUTCms = nextBlockUTC;
  leqSamplesAktuell = 0;
  s.leqFactor = s.leqE = 0.0;
  leqLatch = 0.0;
  s.blockPeakE = 0.0;
  s.blockPeakTime = -1.0;
  news.newBlockBegan = true;
}

void TCalcer::noteSaveInterval(TLevelShare& s, std::int64_t utcNow, bool stopping, TickNews& news) {
  // The record is packed: compare copies, never bind references to its fields.
  auto larger = [](double a, double b) { return a > b ? a : b; };
  saveData.LeqK = larger(saveData.LeqK, s.leqKE);
  saveData.leq = larger(saveData.leq, s.leqE);
  saveData.Peak = larger(saveData.Peak, peakMax1);
  if (utcNow < nextSaveTime && !stopping) return;
  s.lastSave = saveData;
  s.lastSave.TimeStamp = localOf(nextSaveTime);
  nextSaveTime = floorDiv(nextSaveTime + saveIntervalSec * 1000LL, 1000) * 1000;
  saveData.Peak = saveData.LeqK = saveData.leq = 0.0;
  ++saveCount;
  s.lastSave.id = saveCount;
  news.saveClosed = true;
  if (stopZeit > 0 && utcNow >= stopZeit) news.durationElapsed = true;
}

// The save interval and the block still open, as far as they go at this tick.
void TCalcer::publishOpenRecords(TLevelShare& s, TDateTime now) {
  s.openSave = saveData;
  s.openSave.id = saveCount + 1;
  s.openSave.TimeStamp = now;
  s.openBlock = Saveblock;
  s.openBlock.id = blockCount + 1;
  s.openBlock.ende = now;
}

void TCalcer::postPublished(const TickNews& news) {
  if (news.maxPeakRose) postLive(kCodeNewMaxPeak, 0);
  if (news.leqFirstOver) sink_.post(kCodeLeqFirstOver, 2);
  setState(lastLeqState, news.leqState, kCodeLeqState);
  setState(lastLeqKState, news.leqKState, kCodeLeqKState);
  setState(lastPeakState, news.peakState, kCodePeakState);
  if (news.durationElapsed) sink_.post(kCodeDurationElapsed, kStopEndTime);
}

void TCalcer::StartGetKorr() {
  store_.Update([this](TLevelShare&) { isK = true; });
}

bool TCalcer::GetKorrVal(double& valA, double& valC, double& valZ) const {
  store_.Update([&](TLevelShare&) {
    if (kCount < 1) {
      valA = valC = valZ = 0.0;
    } else {
      valA = std::sqrt(kLA / kCount);
      valC = std::sqrt(kLC / kCount);
      valZ = std::sqrt(kLZ / kCount);
    }
  });
  return valA > 0 && valC > 0 && valZ > 0;
}

void TCalcer::StopGetKorr(double& valA, double& valC, double& valF) {
  store_.Update([&](TLevelShare&) {
    isK = false;
    if (kCount <= 0) {
      valA = valC = valF = 0.0;
    } else {
      valA = std::sqrt(kLA / kCount);
      valC = std::sqrt(kLC / kCount);
      valF = std::sqrt(kLZ / kCount);
    }
  });
}

void TCalcer::GetKorrVgl(double& valA, double& valC, double& valF) const {
  store_.Update([&](TLevelShare&) {
    if (kCount <= 0) {
      valA = valC = valF = 0.0;
    } else {
      valA = std::sqrt(kLVA / kCount);
      valC = std::sqrt(kLVC / kCount);
      valF = std::sqrt(kLVZ / kCount);
    }
  });
}

CalcerThread::CalcerThread(TCalcer& calcer, const Clock& clock) : calcer_(calcer), clock_(clock) {
  thread_ = std::thread([this] { run(); });
}

CalcerThread::~CalcerThread() {
  {
    std::lock_guard lock(m_);
    terminate_ = true;
  }
  cv_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void CalcerThread::run() {
  using namespace std::chrono;
  constexpr auto kPeriod = milliseconds(25);
  // First expiry at the next whole second of local time, then every 25 ms.
  const std::int64_t localMs = dateTimeToMs(clock_.nowLocal());
  auto next = steady_clock::now() + milliseconds(1000 - ((localMs % 1000) + 1000) % 1000);
  std::unique_lock lock(m_);
  while (!terminate_) {
    if (cv_.wait_until(lock, next, [this] { return terminate_.load(); })) break;
    lock.unlock();
    const bool ok = calcer_.onTimer();
    lock.lock();
    if (!ok) break;
    next += kPeriod;
    // A periodic timer does not queue missed expiries: after a stall it simply goes on.
    const auto now = steady_clock::now();
    if (next < now) next = now + kPeriod;
  }
  running_ = false;
}

}  // namespace engine
