#pragma once
// TCalcer, the level calculator: every 25 ms it takes the samples the capture path has written into the input
// ring since its last visit, weights them, and keeps every running level of the measurement — Leq over
// a moving window, fixed blocks or the whole measurement, short Leq, peak, RMS values, maxima, one
// record per save interval and one per measurement block, limit states and the sums of a correction
// run. It publishes through the level value store and posts codes to the message sink.
//
// Tick and reset are plain methods (onTimer); CalcerThread drives them live every 25 ms, tests and
// the offline analysis call them directly.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/clock.h"
#include "engine/dbfilter.h"
#include "engine/input_ring.h"
#include "engine/level_share.h"
#include "engine/message_codes.h"
#include "engine/message_sink.h"
#include "engine/peak_window.h"
#include "engine/wertcreate.h"

namespace engine {

// What the calculator asks of the measurement controller at every reset.
class CalcerHost {
 public:
  virtual ~CalcerHost() = default;
  virtual std::int32_t GetLeqSamples() = 0;      // Leq window in blocks: s × 8; <0 moving, −2 whole
  virtual std::int32_t GetSamplesLeqKurz() = 0;  // short-Leq window in blocks
  virtual std::int32_t GetPeakSamples() = 0;     // N, one of the peak windows (engine/peak_window.h)
  virtual std::int32_t GetFilter(int index) = 0;         // 0 Leq, 1 short Leq, 2 peak: 1 A, 2 C, else Z
  virtual double GetKorr(int index) = 0;                 // level offsets in dB
  virtual double GetLimitCorrected(int index) = 0;       // limits in dB
  virtual double GetWarnCorrected(int index) = 0;        // warning thresholds in dB
  virtual std::int32_t GetSaveIntervalSec() = 0;
  virtual double GetMessDauerMin() = 0;                  // planned duration in minutes; 0 = open
  virtual bool UseSecondIn() = 0;
  virtual std::int32_t MicConfig() = 0;                  // 1 one microphone, 3 measurement + reference
};

// Plain values for a host; handy for tests and the offline analysis.
struct CalcerSettings : CalcerHost {
  std::int32_t leqSamples = -14'400;
  std::int32_t leqKSamples = 80;
  std::int32_t peakSamples = kPeakWindowPeakSamples;
  std::int32_t filter[3] = {1, 1, 2};
  double korr[3] = {0, 0, 0};
  double limit[3] = {99, 99, 135};
  double warn[3] = {95, 95, 130};
  std::int32_t saveIntervalSec = 10;
  double messDauerMin = 0;
  bool useSecond = false;
  std::int32_t micConfig = 1;

  std::int32_t GetLeqSamples() override { return leqSamples; }
  std::int32_t GetSamplesLeqKurz() override { return leqKSamples; }
  std::int32_t GetPeakSamples() override { return peakSamples; }
  std::int32_t GetFilter(int i) override { return filter[i]; }
  double GetKorr(int i) override { return korr[i]; }
  double GetLimitCorrected(int i) override { return limit[i]; }
  double GetWarnCorrected(int i) override { return warn[i]; }
  std::int32_t GetSaveIntervalSec() override { return saveIntervalSec; }
  double GetMessDauerMin() override { return messDauerMin; }
  bool UseSecondIn() override { return useSecond; }
  std::int32_t MicConfig() override { return micConfig; }
};

class TCalcer {
 public:
  static constexpr std::int32_t kBlockSamples = 6'000;      // 125 ms at 48 kHz
  static constexpr std::int32_t kBlockArray = 30'001;       // block arrays (62.5 min of blocks)
  static constexpr std::int32_t maxLeqIndex = 30'000;
  static constexpr std::int32_t kPeakArray = 262'144;
  static constexpr std::int32_t maxpeakIndex = kPeakArray - 1;
  static constexpr std::int32_t kRmsArray = 48'000;         // 1 s
  static constexpr std::int32_t maxRMSDatenIndex = kRmsArray - 1;
  static constexpr std::int32_t rmsOffset = 6'000;          // fast RMS window

  TCalcer(InputRing& ring, TWertCreate& store, MessageSink& sink, const Clock& clock);
  ~TCalcer();
  TCalcer(const TCalcer&) = delete;
  TCalcer& operator=(const TCalcer&) = delete;

  // The controller that answers the calculator's questions; null means there is none (the calculator
  // idles and posts only its unconditional codes). Set before the thread runs or between ticks.
  void SetHost(CalcerHost* host) { host_.store(host, std::memory_order_release); }
  // The recording ring (may stay null: nothing is recorded).
  void SetRecordingRing(RecordingRing* rec) { recRing_.store(rec, std::memory_order_release); }

  // What the timer does at each expiry: a pending reset, else one tick. False when the calculator hit
  // an error (code 72/0 posted); the live thread ends then.
  bool onTimer();

  // Operations other threads call; each only sets what the next tick reads.
  void ResetCalculation(std::int32_t timeOffsetMs);
  // A new network-time offset. It moves the calculator's time at the next reset: within one run the
  // time only ever runs on, so a correction by the time server cannot put values out of order.
  void NewOffset(std::int32_t timeOffsetMs) { timeOffsetLatch.store(timeOffsetMs, std::memory_order_release); }
  void ResetMax();
  void StopIt() { stopRec.store(true, std::memory_order_release); }
  bool IsStopping() const { return stopRec.load(std::memory_order_acquire); }
  // Waits for the tick that handled the stop; false after the timeout.
  bool WaitStopped(int timeoutMs);
  TDateTime GetLeqHighTime() const;

  // Correction runs (all under the values lock).
  void StartGetKorr();
  bool GetKorrVal(double& valA, double& valC, double& valZ) const;
  void StopGetKorr(double& valA, double& valC, double& valF);
  void GetKorrVgl(double& valA, double& valC, double& valF) const;

  bool validSetup() const { return validSetup_; }
  bool isLeqBlock() const { return isLeqBlock_; }

 private:
  // What one tick's publishing found; posted once the values lock is released.
  struct TickNews {
    bool newBlockBegan = false;
    bool saveClosed = false;
    bool maxLeqRose = false;
    bool maxPeakRose = false;
    bool leqFirstOver = false;
    bool durationElapsed = false;
    int peakState = 0, leqKState = 0, leqState = 0;
  };
  // The signals the sample loop reads in one tick, chosen by the filter ids, and its block factors.
  struct SampleSources {
    const double* peak1 = nullptr;
    const double* leq1 = nullptr;
    const double* k1 = nullptr;
    const double* peak2 = nullptr;
    const double* leq2 = nullptr;
    double leqFactorK = 0.0;
    double kFactorK = 0.0;
  };

  void doReset();
  void resetPeak(CalcerHost& host);
  void resetRms();
  void resetLeq(CalcerHost& host);
  void publishSetup();
  void startFirstBlock(CalcerHost& host, std::int64_t start);
  void resetShortLeq(CalcerHost& host);
  void setLimits(CalcerHost& host);
  void planFirstSave(CalcerHost& host, std::int64_t start);
  void clearPublishedLevels();

  void doTick();
  void takeSamples(std::int32_t writePos, std::int32_t n);
  void feedRecordingRing(std::int32_t n);
  void weightSamples(std::int32_t n);
  void accumulate(std::int32_t n);
  template <bool kTwo, bool kKorr, bool kSameK>
  void accumulateSamples(std::int32_t n, const SampleSources& src);
  void closeBlock125();
  void signalStopped();
  void postTickNews(const TickNews& news);

  void publish(TickNews& news);
  void takeCorrectionSnapshot();
  void publishRms(TLevelShare& s);
  void publishPeakHold(TLevelShare& s);
  void publishLeq(TLevelShare& s);
  void noteMaxima(TLevelShare& s, TDateTime now, TickNews& news);
  void noteCurrentBlock(TLevelShare& s, TDateTime now, TickNews& news);
  void noteStates(const TLevelShare& s, TickNews& news) const;
  void closeMeasurementBlock(TLevelShare& s, TDateTime now, bool stopping, TickNews& news);
  void noteSaveInterval(TLevelShare& s, std::int64_t utcNow, bool stopping, TickNews& news);
  void publishOpenRecords(TLevelShare& s, TDateTime now);
  void postPublished(const TickNews& news);

  void postLive(int code, std::int64_t arg);
  std::int64_t nowUtc() const;
  TDateTime localOf(std::int64_t utcMs) const;
  void setState(int& last, int state, int code);
  double energyOf(double m, double korrFactor) const;

  InputRing& ring_;
  TWertCreate& store_;
  MessageSink& sink_;
  const Clock& clock_;
  std::atomic<CalcerHost*> host_{nullptr};
  std::atomic<RecordingRing*> recRing_{nullptr};

  // Requests from other threads.
  std::atomic<bool> resetRequest{true};
  std::atomic<bool> stopRec{false};
  std::atomic<std::int32_t> timeOffsetLatch{0};
  std::atomic<std::int32_t> runOffset_{0};  // the offset the current run took at its reset

  // Stop event (auto-reset).
  std::mutex stopMutex_;
  std::condition_variable stopCv_;
  bool stopSignalled_ = false;

  // Setup.
  bool validSetup_ = false;
  bool IsLeqFull = false;
  bool useSecond = false;
  bool doTwo = false;
  bool isLeqBlock_ = false;
  std::int32_t filterId[3] = {1, 1, 2};
  std::int32_t peakWindow = 0;
  std::int32_t leqSamples = 0;
  std::int32_t leqKSamples = 0;
  double levelKorr[3] = {0, 0, 0};
  double korrFactor[2] = {1.0, 1.0};  // 10^(levelKorr[i]/q) for Leq and short Leq
  std::unique_ptr<TdBFilter> hDBFilter1, hDBFilter2;

  // Peak.
  std::vector<double> PeakArray1, PeakArray2;
  std::int32_t peakIndex = 0, peakRemove = 0;
  double peakVal1 = 0, peakVal2 = 0, peakMax1 = 0, peakMax2 = 0;
  double oldPeakVal = 0;
  double peakFaktorImpulse = 0;

  // RMS.
  std::vector<double> rmsDaten, rmsDatenV, rmsDatenP;
  std::int32_t rmsAdd = 0, rmsRemove = 0;
  double rmsSlow = 0, rmsSlowV = 0, rmsFast = 0, rmsPFast = 0, rmsPSlow = 0;

  // Leq.
  std::vector<double> aLeq1, aLeq2, aLeqK;
  std::int32_t leqIndex = 0, leqRemove = 0, leqKRemove = 0;
  bool leqWrap = false;
  std::int32_t leq125Index = 0;
  double leqLatch1 = 0, leqLatch2 = 0, leqKLatch1 = 0, leqKLatch2 = 0;
  double leqLatch = 0, leqKLatch = 0;
  std::int32_t leqSamplesAktuell = 0, leqSamplesTotal = 0, leqKSamplesAktuell = 0;
  double leq120Latch = 0, leqFullLatch = 0;
  std::int32_t leqFullSamples = 0;
  bool blockClosedThisTick_ = false;

  // Limits in the energy domain.
  double leqLimit = 0, leqWarn = 0, leqKLimit = 0, leqKWarn = 0, peakLimit = 0, peakWarn = 0;
  int lastPeakState = -1, lastLeqKState = -1, lastLeqState = -1;

  // Blocks and save intervals (times as UTC ms since the epoch).
  std::int32_t blockStepMin = 0;
  std::int64_t nextBlockUTC = 0;
  std::int64_t stopZeit = 0;
  std::int32_t blockCount = 0, BlockCountSoll = 0;
  TBlockDaten7 Saveblock;
  std::int32_t saveIntervalSec = 10;
  std::int64_t nextSaveTime = 0;
  TSaveIT6 saveData;
  std::int32_t saveCount = 0;

  // Correction run.
  double korrLA = 0, korrLC = 0, korrLZ = 0, korrLVA = 0, korrLVC = 0, korrLVZ = 0;
  std::int64_t korrCount = 0;
  bool isKorr = false;
  bool isK = false;  // guarded by the values lock
  double kLA = 0, kLC = 0, kLZ = 0, kLVA = 0, kLVC = 0, kLVZ = 0;
  std::int64_t kCount = 0;

  std::int32_t lastReadPos = 0;

  // Per-tick buffers, kept between ticks so a steady stream allocates nothing.
  std::vector<double> raw1_, raw2_, a1_, c1_, a2_, c2_;
};

// Drives a calculator live: a periodic 25 ms timer whose first expiry is the next whole second of
// local time. Ends on destruction or when the calculator reports an error.
class CalcerThread {
 public:
  CalcerThread(TCalcer& calcer, const Clock& clock);
  ~CalcerThread();
  CalcerThread(const CalcerThread&) = delete;
  CalcerThread& operator=(const CalcerThread&) = delete;
  bool running() const { return running_.load(); }

 private:
  void run();
  TCalcer& calcer_;
  const Clock& clock_;
  std::atomic<bool> terminate_{false};
  std::atomic<bool> running_{true};
  std::mutex m_;
  std::condition_variable cv_;
  std::thread thread_;
};

}  // namespace engine
