#include "engine/offline_analysis.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/date_range.h"
#include "engine/sound_file.h"

namespace engine {

OfflineMeter::OfflineMeter(const AnalysisOptions& options)
    : options_(options),
      clock_(dateTimeToMs(options.startLocal) - options.zoneOffsetMs,
             options.systemZone ? kSystemZone : options.zoneOffsetMs),
      store_(clock_),
      calcer_(ring_, store_, sink_, clock_) {
  calcer_.SetHost(&options_.settings);
  calcer_.ResetCalculation(0);
  calcer_.onTimer();
  collect();
}

void OfflineMeter::feed(const double* ch1, const double* ch2, std::int64_t n) {
  while (n > 0) {
    const std::int32_t take = static_cast<std::int32_t>(std::min<std::int64_t>(n, kTickSamples - pending_));
    ring_.write(ch1, ch2, take);
    ch1 += take;
    if (ch2) ch2 += take;
    n -= take;
    pending_ += take;
    if (pending_ == kTickSamples) tickOnce();
  }
}

void OfflineMeter::tickOnce() {
  clock_.addSamples(pending_);
  pending_ = 0;
  calcer_.onTimer();
  collect();
  noteReference();
}

// The live path publishes the reference microphone's short Leq and peak hold at every tick; their
// highest values are taken at the tick that reached them.
void OfflineMeter::noteReference() {
  if (!twoMicrophones(options_.settings)) return;
  const double leqKE = store_.GetCalLeqK2();
  double peak1, peak2;
  store_.GetPeak(peak1, peak2);
  if (leqKE > refMaxLeqKE_) {
    refMaxLeqKE_ = leqKE;
    refMaxLeqKTime_ = clock_.nowLocal();
  }
  if (peak2 > refMaxPeak_) {
    refMaxPeak_ = peak2;
    refMaxPeakTime_ = clock_.nowLocal();
  }
}

void OfflineMeter::collect() {
  for (const auto& m : sink_.take()) {
    switch (m.code) {
      case kCodeSaveClosed: {
        TSaveIT6 v = store_.GetSaveData(static_cast<std::int32_t>(m.arg));
        if (TWertCreate::Found(v)) {
          const TSaveIT6 e = store_.GetSaveEnergies(v.id);
          noteEnergies({e.leq, e.LeqK, e.Peak});
          samplesAtLastSave_ = clock_.samples();
          if (!(e.leq > 0)) v.leq = kNoLevel;
          if (!(e.LeqK > 0)) v.LeqK = kNoLevel;
          if (!(e.Peak > 0)) v.Peak = kNoLevel;
          result_.values.push_back(v);
        }
        break;
      }
      case kCodeNewBlock:
        if (m.arg > 0) takeBlock();
        break;
      case kCodeDurationElapsed:
      case kCodeLeqFirstOver:
      case kCodePeakState:
      case kCodeLeqKState:
      case kCodeLeqState:
        result_.events.push_back({clock_.nowLocal(), m.code, m.arg});
        break;
      default:
        break;
    }
  }
}

AnalysisResult OfflineMeter::finish() {
  if (pending_ > 0) {
    clock_.addSamples(pending_);
    pending_ = 0;
  }
  // The stop closes the save interval that runs; when the recording ended right on the close of one,
  // that interval holds no sample and is no interval of the recording.
  const bool emptyInterval = clock_.samples() == samplesAtLastSave_;
  const std::size_t valuesBefore = result_.values.size();
  calcer_.StopIt();
  calcer_.onTimer();
  collect();
  noteReference();
  if (emptyInterval && result_.values.size() > valuesBefore) result_.values.resize(valuesBefore);
  if (calcer_.isLeqBlock()) takeBlock();
  AnalysisResult r = result_;
  r.seconds = static_cast<double>(clock_.samples()) / 48'000.0;
  double factor;
  store_.GetLeq(r.leq, factor);
  r.leqFull = store_.GetLeqFull();
  r.leq120 = store_.GetLeq120();
  std::int32_t count;
  store_.GetLeqk(r.leqk, count);
  r.maxLeq = store_.GetMaxLeq();
  r.maxLeqTime = store_.GetMaxLeqTime();
  r.maxLeqK = store_.GetMaxLeqK();
  r.maxLeqKTime = store_.GetMaxLeqKTime();
  r.maxPeak = store_.GetMaxPeak();
  r.maxPeakTime = store_.GetMaxPeakTime();
  const TLevelShare s = store_.Snapshot();
  noteEnergies({s.leqE, s.leqFullE, s.leq120E, s.leqKE, s.maxLeqE, s.maxLeqKE, s.maxPeakE});
  r.overflow = overflow_;
  auto silent = [](double energy, double& level) {
    if (!(energy > 0)) level = kNoLevel;
  };
  silent(s.leqE, r.leq);
  silent(s.leqFullE, r.leqFull);
  silent(s.leq120E, r.leq120);
  silent(s.leqKCount > 0 ? s.leqKE : 0.0, r.leqk);
  silent(s.maxLeqE, r.maxLeq);
  silent(s.maxLeqKE, r.maxLeqK);
  silent(s.maxPeakE, r.maxPeak);
  if (twoMicrophones(options_.settings)) {
    auto& ref = r.reference;
    ref.measured = true;
    const double leqKE = store_.GetCalLeqK2();
    noteEnergies({leqKE, refMaxLeqKE_, refMaxPeak_});
    ref.leqk = leqKE > 0 ? TWertCreate::EnergyToDb(leqKE) : kNoLevel;
    ref.maxLeqK = refMaxLeqKE_ > 0 ? TWertCreate::EnergyToDb(refMaxLeqKE_) : kNoLevel;
    ref.maxLeqKTime = refMaxLeqKTime_;
    // The peak in dB as every level display converts it: with the peak offset.
    ref.maxPeak = refMaxPeak_ > 0 ? 20.0 * std::log10(refMaxPeak_) + store_.GetLevelKorr(2) : kNoLevel;
    ref.maxPeakTime = refMaxPeakTime_;
  }
  return r;
}

void OfflineMeter::noteEnergies(std::initializer_list<double> energies) {
  for (double e : energies)
    if (!std::isfinite(e)) overflow_ = true;
}

void OfflineMeter::takeBlock() {
  TBlockDaten7 b = store_.GetBlockData();
  if (b.id <= lastBlockId_) return;
  lastBlockId_ = b.id;
  const TBlockDaten7 e = store_.Snapshot().lastBlock;
  noteEnergies({e.leq, e.leqK, e.dBCMax});
  if (!(e.leq > 0)) b.leq = kNoLevel;
  if (!(e.leqK > 0)) b.leqK = kNoLevel;
  if (!(e.dBCMax > 0)) b.dBCMax = kNoLevel;
  result_.blocks.push_back(b);
}

namespace {

std::string secondsText(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f s", s);
  return buf;
}

}  // namespace

AnalysisOutcome analyzeFile(const std::string& path, const AnalysisOptions& options, AnalysisResult& result,
                            std::string& error) {
  bool damaged = false;
  auto file = SoundFile::open(path, error, damaged);
  if (!file) return damaged ? AnalysisOutcome::Damaged : AnalysisOutcome::Unreadable;
  const bool two = twoMicrophones(options.settings);
  if (two && file->channels() != 2) {
    error = "two microphones need a file of two channels (measurement and reference microphone); it has " +
            std::to_string(file->channels());
    return AnalysisOutcome::Unreadable;
  }
  if (options.channel >= file->channels()) {
    error = "the file has " + std::to_string(file->channels()) + " channel(s); there is no right channel";
    return AnalysisOutcome::Unreadable;
  }
  // Every time stamp of the result has to be a date: the recording has to end within the year 9999.
  if (!dateTimeInRange(options.startLocal) ||
      !(options.startLocal + file->seconds() / 86'400.0 + 1.0 / 86'400.0 < kEndOfDates)) {
    error = "from the start time given, the recording would run past the year 9999";
    return AnalysisOutcome::Unreadable;
  }
  const auto t0 = std::chrono::steady_clock::now();
  OfflineMeter meter(options);
  const int second = 1 - options.channel;  // the reference microphone's channel
  constexpr std::int64_t kChunk = 48'000;
  std::vector<double> a(kChunk), b(kChunk);
  const double total = static_cast<double>(file->frames48k());
  std::int64_t done = 0;
  for (;;) {
    const std::int64_t got = two ? file->read48k(options.channel, a.data(), second, b.data(), kChunk)
                                 : file->read48k(options.channel, a.data(), kChunk);
    if (got <= 0) break;
    meter.feed(a.data(), two ? b.data() : nullptr, got);
    done += got;
    if (options.progress) options.progress(done / total);
  }
  if (done == 0) {
    error = "no audio samples";
    return AnalysisOutcome::Unreadable;
  }
  // A recording cut short (a transfer that broke off) would otherwise be measured as a shorter one.
  if (file->lengthIsExact() && done < file->frames48k()) {
    error = "damaged: it ends after " + secondsText(static_cast<double>(done) / 48'000.0) + " although its header says " +
            secondsText(file->seconds());
    return AnalysisOutcome::Damaged;
  }
  // Samples that are no numbers are read as silence; a file of nothing else holds no sound at all, and
  // the silence it would read as is the 0.0 dB of full scale at offset 0.
  if (file->nonFiniteRead() == file->samplesRead()) {
    error = "damaged: none of its samples is a finite number";
    return AnalysisOutcome::Damaged;
  }
  result = meter.finish();
  result.lengthFromBytes = file->lengthFromBytes();
  // Samples so far beyond full scale that their energies overflow hold no level that can be named.
  if (result.overflow) {
    error = "damaged: its samples lie so far beyond full scale that no level can be formed from them";
    return AnalysisOutcome::Damaged;
  }
  result.processingSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return AnalysisOutcome::Done;
}

}  // namespace engine
