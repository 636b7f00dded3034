#include "engine/offline_analysis.h"

#include <chrono>
#include <cstdio>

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
}

void OfflineMeter::collect() {
  for (const auto& m : sink_.take()) {
    switch (m.code) {
      case kCodeSaveClosed: {
        TSaveIT6 v = store_.GetSaveData(static_cast<std::int32_t>(m.arg));
        if (TWertCreate::Found(v)) result_.values.push_back(v);
        break;
      }
      case kCodeNewBlock:
        if (m.arg > 0) {
          TBlockDaten7 b = store_.GetBlockData();
          if (b.id > lastBlockId_) {
            lastBlockId_ = b.id;
            result_.blocks.push_back(b);
          }
        }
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
  calcer_.StopIt();
  calcer_.onTimer();
  collect();
  if (calcer_.isLeqBlock()) {
    TBlockDaten7 b = store_.GetBlockData();
    if (b.id > lastBlockId_) {
      lastBlockId_ = b.id;
      result_.blocks.push_back(b);
    }
  }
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
  return r;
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
  auto file = SoundFile::open(path, error);
  if (!file) return AnalysisOutcome::Unreadable;
  if (options.channel >= file->channels()) {
    error = "the file has " + std::to_string(file->channels()) + " channel(s); there is no right channel";
    return AnalysisOutcome::Unreadable;
  }
  const auto t0 = std::chrono::steady_clock::now();
  OfflineMeter meter(options);
  const bool two = options.settings.micConfig == 3 && !options.settings.useSecond;
  const int second = file->channels() > 1 ? 1 - options.channel : options.channel;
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
  result.processingSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return AnalysisOutcome::Done;
}

}  // namespace engine
