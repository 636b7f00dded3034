/*
 * Records a mono WAV around a limit exceedance from the shared recording ring. Begin copies the
 * pre-run that ends at the ring's write position. Each Tick appends what arrived since the last
 * visit and counts down both the run-on (refilled by ReTrigger) and the maximum length. Finish
 * builds the 16-bit WAV image, writes it and posts the done or failed code. Live, run drives this
 * sequence on its own thread every 250 ms, and StopRec wakes its wait early.
 */
#include "engine/record_it.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// Little-endian, as RIFF requires: 0x12345678 is stored as 78 56 34 12.
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void putTag(std::vector<std::uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
// Overwrites a size field written earlier as 0, once the chunk's length is known.
void patch32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

TRecordIt::TRecordIt(RecordingRing& ring, MessageSink& sink) : ring_(ring), sink_(sink) {}

TRecordIt::~TRecordIt() {
  StopRec();
  Join();
}

void TRecordIt::Init(const std::string& FN, std::int32_t preRunSamples, std::int32_t runTimeS,
                     std::int32_t TrackId, std::int32_t maxTime) {
  fnl = FN;
  prl = preRunSamples < 0 ? 0 : preRunSamples;
  // Seconds become 250 ms visits, four per second: a 3 s run-on gives 12, so Ticks one to twelve
  // continue and the thirteenth ends the recording.
  rtl = runTimeS * 4;
  tidl = TrackId;
  mzl = maxTime * 4;
}

void TRecordIt::StopRec() {
  {
    std::lock_guard lock(m_);
    // Set under the mutex so the waiter in run cannot test the predicate and then sleep through
    // the notify.
    stopIt.store(true, std::memory_order_release);
  }
  cv_.notify_all();
}

std::int16_t TRecordIt::ToPcm16(double sample) {
  if (!std::isfinite(sample)) return 0;
  // Rounds before clamping: 1.00002 × 32767 rounds to 32768 and is held at 32767.
  const double v = std::round(sample * 32767.0);
  if (v > 32767.0) return 32767;
  if (v < -32768.0) return -32768;
  return static_cast<std::int16_t>(v);
}

void TRecordIt::appendRange(std::int32_t from, std::int32_t to) {
  // from .. to (exclusive) in ring positions; wraps once at most.
  const std::int32_t size = RecordingRing::kSize;
  auto copy = [&](std::int32_t a, std::int32_t b) {
    for (std::int32_t i = a; i < b; ++i) samples_.push_back(ToPcm16(ring_.recRing[static_cast<std::size_t>(i)]));
  };
  // Equal positions copy nothing, so a visit with no new samples adds none.
  if (to >= from) {
    copy(from, to);
  } else {
    copy(from, size);
    copy(0, to);
  }
}

bool TRecordIt::Begin() {
  running_.store(true, std::memory_order_release);
  if (!ring_.allocated()) {
    failed_ = true;
    return false;
  }
  const std::int32_t size = RecordingRing::kSize;
  // At most size − 1: a full ring's worth would make start equal wp and copy nothing.
  const std::int32_t pre = prl >= size ? size - 1 : prl;
  const std::int32_t wp = ring_.recWritePos.load(std::memory_order_acquire);
  std::int32_t start = wp - pre;
  if (start < 0) start += size;
  // The pre-run plus mzl + 2 visits of 12 000 samples each (48 000 × 250 / 1000).
  samples_.reserve(static_cast<std::size_t>(pre) +
                   static_cast<std::size_t>(mzl + 2) * (kSampleRate * kTickMs / 1000));
  appendRange(start, wp);
  readPos_ = wp;
  ReTrigger();
  return true;
}

bool TRecordIt::Tick() {
  if (failed_) return false;
  const std::int32_t wp = ring_.recWritePos.load(std::memory_order_acquire);
  appendRange(readPos_, wp);
  readPos_ = wp;
  // fetch_sub returns the old value, so left is the count remaining after this visit.
  const std::int32_t left = cdc.fetch_sub(1, std::memory_order_acq_rel) - 1;
  --mzl;
  return !(left < 0 || mzl < 0 || stopIt.load(std::memory_order_acquire));
}

std::vector<std::uint8_t> TRecordIt::BuildWav(const std::vector<std::int16_t>& samples, const std::string& title,
                                              std::int32_t track) {
  std::vector<std::uint8_t> b;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  b.reserve(dataBytes + 128);
  putTag(b, "RIFF");
  // Placeholder, later patched to the whole image length minus 8.
  put32(b, 0);
  putTag(b, "WAVE");
  putTag(b, "fmt ");
  put32(b, 16);
  put16(b, 1);  // PCM
  put16(b, 1);  // mono
  put32(b, kSampleRate);
  // Byte rate is 48 000 frames × 2 bytes; block align 2 and 16 bits follow.
  put32(b, kSampleRate * 2);
  put16(b, 2);
  put16(b, 16);
  putTag(b, "data");
  put32(b, dataBytes);
  for (std::int16_t s : samples) put16(b, static_cast<std::uint16_t>(s));
  putTag(b, "LIST");
  const std::size_t listSizeAt = b.size();
  put32(b, 0);
  putTag(b, "INFO");
  if (!title.empty()) {
    putTag(b, "INAM");
    put32(b, static_cast<std::uint32_t>(title.size() + 1));
    b.insert(b.end(), title.begin(), title.end());
    b.push_back(0);
  }
  // The track number as decimal text in a fixed 5-byte field, padded with zero bytes; characters
  // past the fifth are dropped.
  putTag(b, "ITRK");
  put32(b, 5);
  char digits[16];
  std::snprintf(digits, sizeof digits, "%d", track);
  for (int i = 0; i < 5; ++i) b.push_back(static_cast<std::uint8_t>(i < static_cast<int>(std::strlen(digits)) ? digits[i] : 0));
  putTag(b, "IART");
  put32(b, 12);
  b.insert(b.end(), kArtist, kArtist + 11);
  b.push_back(0);
  patch32(b, listSizeAt, static_cast<std::uint32_t>(b.size() - listSizeAt - 4));
  patch32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
  return b;
}

void TRecordIt::Finish() {
  bool ok = !failed_;
  if (ok) {
    const std::vector<std::uint8_t> image = BuildWav(samples_, title_, tidl);
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(fnl.c_str(), "wb"));
    ok = f && std::fwrite(image.data(), 1, image.size(), f.get()) == image.size();
    // fclose flushes, so its failure also fails the write; release stops the closer from closing
    // the file twice.
    if (f) ok = (std::fclose(f.release()) == 0) && ok;
  }
  sink_.post(ok ? kCodeRecordDone : kCodeRecordFailed, ok ? tidl : kRecordFailedArg);
  running_.store(false, std::memory_order_release);
}

void TRecordIt::run() {
  if (Begin()) {
    auto next = std::chrono::steady_clock::now();
    for (;;) {
      next += std::chrono::milliseconds(kTickMs);
      {
        std::unique_lock lock(m_);
        // next advances by kTickMs on every pass, so visits keep a fixed schedule and a late
        // wake-up does not push back later ones; the predicate returns at once after StopRec.
        cv_.wait_until(lock, next, [this] { return stopIt.load(std::memory_order_acquire); });
      }
      if (!Tick()) break;
    }
  }
  // Runs even when Begin found no ring, so the failure code is still posted.
  Finish();
}

void TRecordIt::Start() {
  running_.store(true, std::memory_order_release);
  thread_ = std::thread([this] { run(); });
}

void TRecordIt::Join() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace engine
