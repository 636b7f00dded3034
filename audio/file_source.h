#pragma once
// The program's own "audio file" source: a WAV or FLAC recording replayed as if it were captured.
// Live (desktop program, headless measuring with an input file) it runs in real time on its own
// thread; for analysis the caller pumps it as fast as it can consume.

#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace engine {
class InputRing;
class MessageSink;
class SoundFile;
}  // namespace engine

namespace audio {

// Posted with kCodeAudioFailed when the replayed file has ended (the failing-device code uses 2).
inline constexpr std::int64_t kArgFileEnded = 3;

class FileSource {
 public:
  static constexpr int kBlockFrames = 480;  // 10 ms

  FileSource(engine::InputRing& ring, engine::MessageSink& sink);
  ~FileSource();
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  // Opens the file. `channel1` feeds the measurement input, `channel2` the reference input (-1 none);
  // a channel the file does not have is an error. 96 kHz files are halved, other rates refused.
  bool open(const QString& path, int channel1, int channel2, QString& error);
  double seconds() const;
  std::int64_t framesDone() const { return done_.load(); }
  bool finished() const { return finished_.load(); }

  // Real-time replay on a thread; at the end of the file the end code is posted and the thread ends.
  bool startRealTime();
  void stop();
  bool running() const { return thread_.joinable() && !finished_.load(); }

  // As fast as possible: writes up to maxFrames into the ring and returns how many (0 at the end).
  std::int64_t pump(std::int64_t maxFrames);

 private:
  std::int64_t writeBlock(std::int64_t frames);

  engine::InputRing& ring_;
  engine::MessageSink& sink_;
  std::unique_ptr<engine::SoundFile> file_;
  int channel1_ = 0;
  int channel2_ = -1;
  std::vector<double> buf1_, buf2_;
  std::atomic<std::int64_t> done_{0};
  std::atomic<bool> finished_{false};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace audio
