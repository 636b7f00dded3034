#include "engine/sound_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

namespace engine {

SoundFile::~SoundFile() {
  file_.reset();
  if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<SoundFile> SoundFile::open(const std::string& path, std::string& error) {
  std::unique_ptr<SoundFile> f(new SoundFile);
  // Opened without waiting, so that a FIFO without a writer does not hold the open; only a regular
  // file goes on to the library.
  f->fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (f->fd_ < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(f->fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "not a regular file";
    return nullptr;
  }
  ::fcntl(f->fd_, F_SETFL, ::fcntl(f->fd_, F_GETFL) & ~O_NONBLOCK);
  SNDFILE* h = sf_open_fd(f->fd_, SFM_READ, &f->info_, SF_FALSE);
  if (!h) {
    error = sf_strerror(nullptr);
    return nullptr;
  }
  f->file_.reset(h);
  if (f->info_.samplerate != 48'000 && f->info_.samplerate != 96'000) {
    error = "sample rate " + std::to_string(f->info_.samplerate) + " Hz is not supported (48000 or 96000 Hz)";
    return nullptr;
  }
  if (f->info_.channels < 1) {
    error = "no audio channels";
    return nullptr;
  }
  if (f->frames48k() <= 0) {
    error = "no audio samples";
    return nullptr;
  }
  return f;
}

std::int64_t SoundFile::read48k(int channel, double* out, std::int64_t n) {
  return read48k(channel, out, channel, nullptr, n);
}

std::int64_t SoundFile::read48k(int channel1, double* out1, int channel2, double* out2, std::int64_t n) {
  const int ch = info_.channels;
  const int factor = info_.samplerate == 96'000 ? 2 : 1;
  const std::size_t need = static_cast<std::size_t>(n * factor * ch);
  if (buf_.size() < need) buf_.resize(need);
  const sf_count_t got = sf_readf_double(file_.get(), buf_.data(), n * factor);
  if (got <= 0) return 0;
  const std::int64_t frames = got / factor;
  std::int64_t nonFinite = 0;
  auto clean = [&nonFinite](double v) {
    if (std::isfinite(v)) return v;
    ++nonFinite;
    return 0.0;
  };
  for (std::int64_t i = 0; i < frames; ++i) {
    const double* f = buf_.data() + i * factor * ch;
    if (factor == 2) {
      // 96 kHz: average each pair of samples, as the capture paths do.
      out1[i] = (clean(f[channel1]) + clean(f[ch + channel1])) * 0.5;
      if (out2) out2[i] = (clean(f[channel2]) + clean(f[ch + channel2])) * 0.5;
    } else {
      out1[i] = clean(f[channel1]);
      if (out2) out2[i] = clean(f[channel2]);
    }
  }
  samplesRead_ += frames * factor * (out2 ? 2 : 1);
  nonFinite_ += nonFinite;
  return frames;
}

bool writeWav48k(const std::string& path, const std::vector<double>& interleaved, int channels, std::string& error) {
  SF_INFO info{};
  info.samplerate = 48'000;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_24;
  SNDFILE* h = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!h) {
    error = sf_strerror(nullptr);
    return false;
  }
  std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> f(h, sf_close);
  const sf_count_t frames = static_cast<sf_count_t>(interleaved.size() / static_cast<std::size_t>(channels));
  if (sf_writef_double(f.get(), interleaved.data(), frames) != frames) {
    error = sf_strerror(f.get());
    return false;
  }
  // The header is completed at the close: a failure there is a failed write too.
  if (sf_close(f.release()) != 0) {
    error = "the file could not be completed";
    return false;
  }
  return true;
}

}  // namespace engine
