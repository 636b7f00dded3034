#include "engine/sound_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {

SoundFile::~SoundFile() {
  file_.reset();
  if (fd_ >= 0) ::close(fd_);
}

namespace {

std::uint32_t le32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::string secondsText(double s) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f s", s);
  return buf;
}

// Bytes of one sample of a plain PCM or float encoding; 0 for the others.
int sampleBytes(int subtype) {
  switch (subtype) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: return 1;
    case SF_FORMAT_PCM_16: return 2;
    case SF_FORMAT_PCM_24: return 3;
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT: return 4;
    case SF_FORMAT_DOUBLE: return 8;
    default: return 0;
  }
}

// The size a RIFF WAV's data chunk announces and where its bytes begin; false when the file has no
// such chunk within its first chunks (then the library's reading stands).
bool riffDataChunk(int fd, std::int64_t fileSize, std::uint32_t& announced, std::int64_t& at) {
  unsigned char head[12];
  if (::pread(fd, head, sizeof head, 0) != static_cast<ssize_t>(sizeof head)) return false;
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return false;
  std::int64_t pos = 12;
  for (int chunks = 0; chunks < 64 && pos + 8 <= fileSize; ++chunks) {
    unsigned char c[8];
    if (::pread(fd, c, sizeof c, pos) != static_cast<ssize_t>(sizeof c)) return false;
    const std::uint32_t size = le32(c + 4);
    if (std::memcmp(c, "data", 4) == 0) {
      announced = size;
      at = pos + 8;
      return true;
    }
    pos += 8 + static_cast<std::int64_t>(size) + (size & 1);
  }
  return false;
}

}  // namespace

std::unique_ptr<SoundFile> SoundFile::open(const std::string& path, std::string& error) {
  bool damaged = false;
  return open(path, error, damaged);
}

// A file cut short is refused by every reader alike, the way a cut FLAC fails: a WAV whose data chunk
// announces more bytes than follow, or a file whose last announced frame cannot be read.
std::string SoundFile::cutShort() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return {};
  const int major = info_.format & SF_FORMAT_TYPEMASK;
  if (major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX) {
    std::uint32_t announced = 0;
    std::int64_t at = 0;
    if (!riffDataChunk(fd_, st.st_size, announced, at)) return {};
    const std::int64_t there = st.st_size - at;
    // 0 and 0xFFFFFFFF: written by a recorder that did not know the end; the bytes give the length.
    if (announced == 0 || announced == 0xFFFFFFFFu) {
      lengthFromBytes_ = true;
      return {};
    }
    if (static_cast<std::int64_t>(announced) > there && there >= 0) {
      const int bytes = sampleBytes(info_.format & SF_FORMAT_SUBMASK);
      if (bytes == 0) return "damaged: its header announces more audio than its bytes hold (cut short)";
      const double perSecond = static_cast<double>(bytes) * info_.channels * info_.samplerate;
      return "damaged: its header announces " + secondsText(static_cast<double>(announced) / perSecond) +
             " of audio, its bytes hold only " + secondsText(static_cast<double>(there) / perSecond) + " (cut short)";
    }
    return {};
  }
  if (!lengthIsExact() || info_.frames <= 0 || !info_.seekable) return {};
  double last[64];
  const bool ok = info_.channels <= 64 && sf_seek(file_.get(), info_.frames - 1, SEEK_SET) == info_.frames - 1 &&
                  sf_readf_double(file_.get(), last, 1) == 1;
  sf_seek(file_.get(), 0, SEEK_SET);
  if (ok) return {};
  return "damaged: it ends before the " + secondsText(seconds()) + " of audio its header announces (cut short)";
}

std::unique_ptr<SoundFile> SoundFile::open(const std::string& path, std::string& error, bool& damaged) {
  damaged = false;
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
  if (std::string cut = f->cutShort(); !cut.empty()) {
    error = std::move(cut);
    damaged = true;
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
