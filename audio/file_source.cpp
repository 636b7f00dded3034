/*
 * Replays a sound file as capture input: open picks one or two of the file's channels, and
 * writeBlock reads them at 48 kHz into the input ring. pump feeds as much as asked at once, while
 * startRealTime runs a thread that feeds one block per block period and posts a failure message
 * with kArgFileEnded to the sink when the file ends. The destructor calls stop, so the thread is
 * joined before the object goes away.
 */
#include "audio/file_source.h"

#include <chrono>

#include "audio/audio_host.h"
#include "engine/input_ring.h"
#include "engine/message_sink.h"
#include "engine/sound_file.h"

namespace audio {

FileSource::FileSource(engine::InputRing& ring, engine::MessageSink& sink) : ring_(ring), sink_(sink) {}

FileSource::~FileSource() { stop(); }

bool FileSource::open(const QString& path, int channel1, int channel2, QString& error) {
  stop();
  std::string why;
  auto f = engine::SoundFile::open(path.toStdString(), why);
  if (!f) {
    error = path + ": " + QString::fromStdString(why);
    return false;
  }
  // channel2 may be negative for a one-channel replay, so only its upper bound is checked; the
  // error names the first offending channel counted from 1.
  if (channel1 < 0 || channel1 >= f->channels() || channel2 >= f->channels()) {
    error = QString("%1: has %2 channel(s), channel %3 was chosen")
                .arg(path)
                .arg(f->channels())
                .arg((channel1 < 0 || channel1 >= f->channels() ? channel1 : channel2) + 1);
    return false;
  }
  file_ = std::move(f);
  channel1_ = channel1;
  channel2_ = channel2;
  // These buffers bound a single read to a hundred blocks; writeBlock cuts larger requests to that
  // size.
  buf1_.assign(kBlockFrames * 100, 0.0);
  buf2_.assign(kBlockFrames * 100, 0.0);
  done_.store(0);
  finished_.store(false);
  return true;
}

double FileSource::seconds() const { return file_ ? file_->seconds() : 0.0; }

std::int64_t FileSource::writeBlock(std::int64_t frames) {
  if (!file_ || finished_.load()) return 0;
  frames = std::min<std::int64_t>(frames, static_cast<std::int64_t>(buf1_.size()));
  std::int64_t got;
  if (channel2_ >= 0)
    got = file_->read48k(channel1_, buf1_.data(), channel2_, buf2_.data(), frames);
  else
    got = file_->read48k(channel1_, buf1_.data(), frames);
  // A zero or negative read marks the file finished, so later calls return 0 at once without
  // reading.
  if (got <= 0) {
    finished_.store(true);
    return 0;
  }
  ring_.write(buf1_.data(), channel2_ >= 0 ? buf2_.data() : nullptr, static_cast<std::int32_t>(got));
  done_.fetch_add(got);
  return got;
}

std::int64_t FileSource::pump(std::int64_t maxFrames) {
  std::int64_t total = 0;
  while (total < maxFrames) {
    const std::int64_t n = writeBlock(maxFrames - total);
    // A zero block ends the loop: the file is exhausted or none is open.
    if (n == 0) break;
    total += n;
  }
  return total;
}

bool FileSource::startRealTime() {
  if (!file_ || thread_.joinable()) return false;
  stop_.store(false);
  thread_ = std::thread([this] {
    // paced by the steady clock from the start, so that the replay does not drift with scheduling
    const auto start = std::chrono::steady_clock::now();
    std::int64_t blocks = 0;
    while (!stop_.load()) {
      if (writeBlock(kBlockFrames) == 0) {
        sink_.post(engine::kCodeAudioFailed, kArgFileEnded);
        return;
      }
      ++blocks;
      // Each wake-up is scheduled from the start time, not from the previous wake-up, so late
      // wake-ups do not add up; with 480-frame blocks, block 10 would be due 100 ms after start.
      std::this_thread::sleep_until(start + std::chrono::microseconds(blocks * kBlockFrames * 1'000'000 / 48'000));
    }
  });
  return true;
}

void FileSource::stop() {
  // Setting the flag before join lets the thread see it at its next loop test; with no thread
  // running, only the flag changes.
  stop_.store(true);
  if (thread_.joinable()) thread_.join();
}

}  // namespace audio
