#pragma once
// Reading recordings (WAV, FLAC, anything libsndfile reads) as the capture paths would deliver them:
// 48 kHz as it is, 96 kHz halved by averaging sample pairs, any other rate refused.

#include <sndfile.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SoundFile {
 public:
  // Opens the file; on failure returns null and sets `error` to the reason (without the file name).
  // Only regular files are opened: a FIFO or a device would block or never end.
  static std::unique_ptr<SoundFile> open(const std::string& path, std::string& error);
  // The same; `damaged` tells whether the file was refused because it is not whole (cut short: its
  // header announces more audio than its bytes hold), rather than unreadable.
  static std::unique_ptr<SoundFile> open(const std::string& path, std::string& error, bool& damaged);
  ~SoundFile();

  int sampleRate() const { return info_.samplerate; }  // of the file
  int channels() const { return info_.channels; }
  // Length in frames at 48 kHz (after halving).
  std::int64_t frames48k() const { return info_.samplerate == 96'000 ? info_.frames / 2 : info_.frames; }
  double seconds() const { return static_cast<double>(frames48k()) / 48'000.0; }
  // Whether the header gives the exact length: a compressed stream without an index only estimates
  // it, and a stream written without knowing its end gives none.
  bool lengthIsExact() const {
    return (info_.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_MPEG && info_.frames != SF_COUNT_MAX;
  }
  // A WAV whose header leaves its length open (written without knowing its end): the length is that
  // of the bytes that are there.
  bool lengthFromBytes() const { return lengthFromBytes_; }
  // Samples read so far of the chosen channels, and how many of them were no finite numbers.
  std::int64_t samplesRead() const { return samplesRead_; }
  std::int64_t nonFiniteRead() const { return nonFinite_; }

  // Reads up to n frames at 48 kHz of the given channel (0-based) into out; returns the frames read
  // (0 at the end). Samples that are not finite numbers are read as silence.
  std::int64_t read48k(int channel, double* out, std::int64_t n);
  // The same for two channels at once (second may be the same as the first).
  std::int64_t read48k(int channel1, double* out1, int channel2, double* out2, std::int64_t n);

 private:
  struct Closer {
    void operator()(SNDFILE* f) const { sf_close(f); }
  };
  SoundFile() = default;
  int fd_ = -1;  // closed after the library's handle, which reads through it
  std::unique_ptr<SNDFILE, Closer> file_;
  SF_INFO info_{};
  std::vector<double> buf_;
  std::int64_t samplesRead_ = 0;
  std::int64_t nonFinite_ = 0;
  bool lengthFromBytes_ = false;

  std::string cutShort();
};

// Writes a 48 kHz WAV file (24-bit PCM) from interleaved samples; false with `error` on failure.
bool writeWav48k(const std::string& path, const std::vector<double>& interleaved, int channels, std::string& error);

}  // namespace engine
