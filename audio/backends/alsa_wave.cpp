/*
 * Implements the wave driver interface over ALSA PCM devices. AlsaWaveSystem lists PCM names from
 * the configuration's hints and creates an AlsaWaveIn or AlsaWaveOut for a chosen name. Each
 * device opens its PCM through openPcm in non-blocking mode and keeps the caller's WaveHeader
 * buffers in an eight-slot ring under a mutex, shared with one worker thread. The worker reads
 * into or writes from the front buffer, marks it done and hands it to the client callback. Headers
 * must be prepared before they are queued; capture starts its worker in start() and playback in
 * open(), and stop, reset and close join the worker before dropping or closing the PCM.
 */
#include "audio/backends/alsa_wave.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <cerrno>
#include <array>
#include <mutex>
#include <thread>

namespace audio {

namespace {

// Deleter for PcmPtr, so the handle is closed on every early return in openPcm and probe, and when
// a stream resets pcm_.
struct PcmCloser {
  void operator()(snd_pcm_t* p) const { snd_pcm_close(p); }
};
using PcmPtr = std::unique_ptr<snd_pcm_t, PcmCloser>;

// The hardware parameter block is scratch space from snd_pcm_hw_params_malloc; this deleter
// releases it on every path.
struct HwParamsFree {
  void operator()(snd_pcm_hw_params_t* p) const { snd_pcm_hw_params_free(p); }
};

// Releases the whole null-terminated hint array from snd_device_name_hint; the strings taken out
// of it are released separately through CStr.
struct HintFree {
  void operator()(void** h) const { snd_device_name_free_hint(h); }
};

// snd_device_name_get_hint returns malloc'd strings, so they are released with free and not
// delete.
struct StrFree {
  void operator()(char* s) const { free(s); }
};
using CStr = std::unique_ptr<char, StrFree>;

// Silences alsa-lib's own messages on stderr while probing devices that may be busy or absent.
void quietErrors(const char*, int, const char*, int, const char*, ...) {}

// Opens `name` in the given direction and sets 48 kHz, two channels, the depth of the format and
// `periods` periods of `periodFrames` frames. Non-blocking, so that a thread can wait with a timeout.
int openPcm(const QString& name, bool capture, const WaveFormat& format, snd_pcm_uframes_t periodFrames,
            PcmPtr& out) {
  snd_pcm_t* raw = nullptr;
  int err = snd_pcm_open(&raw, name.toUtf8().constData(), capture ? SND_PCM_STREAM_CAPTURE : SND_PCM_STREAM_PLAYBACK,
                         SND_PCM_NONBLOCK);
  // Failures return the negative ALSA code, which callers map with toWaveResult; `out` is assigned
  // only on full success, so a failed open leaves it unchanged.
  if (err < 0) return err;
  PcmPtr pcm(raw);
  snd_pcm_hw_params_t* hwRaw = nullptr;
  if ((err = snd_pcm_hw_params_malloc(&hwRaw)) < 0) return err;
  std::unique_ptr<snd_pcm_hw_params_t, HwParamsFree> hw(hwRaw);
  // Starts from the device's full configuration space; each set call below narrows it and returns
  // a negative code when the device cannot take the value.
  if ((err = snd_pcm_hw_params_any(pcm.get(), hw.get())) < 0) return err;
  if ((err = snd_pcm_hw_params_set_access(pcm.get(), hw.get(), SND_PCM_ACCESS_RW_INTERLEAVED)) < 0) return err;
  // Only a depth of 32 selects S32_LE; every other depth, 24 included, is opened as S16_LE.
  const snd_pcm_format_t fmt = format.bits == 32 ? SND_PCM_FORMAT_S32_LE : SND_PCM_FORMAT_S16_LE;
  if ((err = snd_pcm_hw_params_set_format(pcm.get(), hw.get(), fmt)) < 0) return err;
  if ((err = snd_pcm_hw_params_set_channels(pcm.get(), hw.get(), static_cast<unsigned>(format.channels))) < 0)
    return err;
  // The last argument 0 asks for the rate exactly, not a neighbouring one.
  if ((err = snd_pcm_hw_params_set_rate(pcm.get(), hw.get(), static_cast<unsigned>(format.sampleRate), 0)) < 0)
    return err;
  snd_pcm_uframes_t period = periodFrames;
  int dir = 0;
  // The period is a request the device may round; the value written back into `period` is not read
  // again.
  if ((err = snd_pcm_hw_params_set_period_size_near(pcm.get(), hw.get(), &period, &dir)) < 0) return err;
  // a little more than two periods of buffer where the device allows it, so that one late wake-up
  // of the thread does not lose samples
  snd_pcm_uframes_t buffer = periodFrames * 4;
  // Example: capture asks for 2048-frame periods, so 8192 frames of buffer; playback asks for
  // 4096, so 16384. The device may round both.
  if ((err = snd_pcm_hw_params_set_buffer_size_near(pcm.get(), hw.get(), &buffer)) < 0) return err;
  if ((err = snd_pcm_hw_params(pcm.get(), hw.get())) < 0) return err;
  out = std::move(pcm);
  return 0;
}

// ALSA reports negative errno values, so the switch negates them: -EBUSY becomes kWaveAllocated,
// -ENOENT becomes kWaveBadDeviceId, and any code not listed becomes kWaveError.
int toWaveResult(int alsaErr) {
  switch (-alsaErr) {
    case 0: return kWaveOk;
    case ENOENT: case ENODEV: case ENXIO: return kWaveBadDeviceId;
    case EBUSY: return kWaveAllocated;
    case EINVAL: return kWaveBadFormat;
    default: return kWaveError;
  }
}

// What a capture and a playback device share: the PCM, the queue of buffers and the thread.
class AlsaStream {
 protected:
  explicit AlsaStream(QString name) : name_(std::move(name)) {}
  // The derived destructors call close() first, which joins the worker while their members still
  // exist; this call then finds nothing to join.
  ~AlsaStream() { stopThread(); }

  // Clears the flag the worker tests on each pass, then waits for it to return; a worker blocked
  // in snd_pcm_wait sees the flag within its 100 ms timeout.
  void stopThread() {
    run_.store(false);
    if (thread_.joinable()) thread_.join();
  }
  // The buffers in circulation live in a fixed ring, so that handing one back never allocates.
  WaveHeader* front() {
    std::lock_guard lock(m_);
    // The oldest header stays in the ring while it is being filled or played; it is popped only
    // once it is complete.
    return count_ == 0 ? nullptr : queue_[head_];
  }
  void popFront() {
    std::lock_guard lock(m_);
    if (count_ == 0) return;
    // Wraps modulo the ring size of 8, so head 7 becomes 0.
    head_ = (head_ + 1) % queue_.size();
    --count_;
  }
  bool push(WaveHeader* h) {
    std::lock_guard lock(m_);
    // A ninth buffer is refused, and addBuffer or write then report kWaveError; nothing is
    // overwritten.
    if (count_ == queue_.size()) return false;
    h->done = false;
    // Slot (head_ + count_) % 8 is the first free one behind the newest entry.
    queue_[(head_ + count_) % queue_.size()] = h;
    ++count_;
    return true;
  }
  void handBackAll() {
    std::lock_guard lock(m_);
    // Marks every queued header done without setting a byte count, then empties the ring; both
    // reset paths call this only after the worker has been joined.
    for (size_t i = 0; i < count_; ++i) queue_[(head_ + i) % queue_.size()]->done = true;
    head_ = count_ = 0;
  }
  // Handles an error of a read or write: overruns and suspends recover, anything else is fatal.
  bool recover(int err) {
    // -EAGAIN only means no frames are ready yet.
    if (err == -EAGAIN) return true;
    // -EPIPE is an xrun and -ESTRPIPE a suspend; snd_pcm_recover with silent=1 re-prepares or
    // resumes the PCM, and the caller retries on its next pass.
    if (err == -EPIPE || err == -ESTRPIPE || err == -EINTR) return snd_pcm_recover(pcm_.get(), err, 1) >= 0;
    return false;
  }

  QString name_;
  WaveFormat format_;
  PcmPtr pcm_;
  std::mutex m_;  // guards the queue only
  std::array<WaveHeader*, 8> queue_{};
  size_t head_ = 0, count_ = 0;
  // Set before a worker starts and cleared by stopThread; the worker reads it without taking m_.
  std::atomic<bool> run_{false};
  std::thread thread_;
};

// Capture device: the client prepares headers and queues them with addBuffer, then start()
// launches the worker, which fills them in order and returns each through waveInData.
class AlsaWaveIn final : public WaveIn, private AlsaStream {
 public:
  explicit AlsaWaveIn(QString name) : AlsaStream(std::move(name)) {}
  ~AlsaWaveIn() override { close(); }

  int open(const WaveFormat& format, WaveInClient* client) override {
    format_ = format;
    client_ = client;
    // Capture asks for 2048-frame periods; on failure the ALSA message is kept for errorText().
    const int err = openPcm(name_, true, format, 2048, pcm_);
    if (err < 0) error_ = QString::fromUtf8(snd_strerror(err));
    return toWaveResult(err);
  }
  QString errorText() const override { return error_; }
  int prepareHeader(WaveHeader* h) override {
    // Preparing only sets the flag that addBuffer checks; nothing is allocated or locked.
    h->prepared = true;
    return kWaveOk;
  }
  int addBuffer(WaveHeader* h) override {
    if (!h->prepared) return kWaveUnprepared;
    return push(h) ? kWaveOk : kWaveError;
  }
  int start() override {
    if (!pcm_) return kWaveError;
    int err = snd_pcm_start(pcm_.get());
    // -EBADFD, the PCM not being in the state snd_pcm_start needs, is not treated as a failure;
    // the worker is started either way.
    if (err < 0 && err != -EBADFD) {
      error_ = QString::fromUtf8(snd_strerror(err));
      return toWaveResult(err);
    }
    run_.store(true);
    thread_ = std::thread([this] { loop(); });
    return kWaveOk;
  }
  int stop() override {
    stopThread();
    // Once the worker is joined, drop discards frames still held in the device buffer.
    if (pcm_) snd_pcm_drop(pcm_.get());
    return kWaveOk;
  }
  int reset() override {
    // Stopping first means the worker no longer touches the queue when the headers are returned.
    stop();
    handBackAll();
    return kWaveOk;
  }
  int unprepareHeader(WaveHeader* h) override {
    h->prepared = false;
    return kWaveOk;
  }
  int close() override {
    stopThread();
    pcm_.reset();
    return kWaveOk;
  }

 private:
  void loop() {
    // blockAlign() is used as the bytes per frame for all offsets below.
    const snd_pcm_uframes_t frameBytes = static_cast<snd_pcm_uframes_t>(format_.blockAlign());
    std::vector<std::uint8_t> spill(2048 * frameBytes);  // where samples go when no buffer is queued
    WaveHeader* h = nullptr;
    // h and filled survive across waits, so one header can be filled over several periods.
    snd_pcm_uframes_t filled = 0;
    while (run_.load()) {
      // Waits up to 100 ms for data; 0 means a timeout, after which run_ is tested again.
      const int w = snd_pcm_wait(pcm_.get(), 100);
      if (w == 0) continue;
      // An error recover() cannot handle ends the worker after the client is told; the PCM stays
      // open until close().
      if (w < 0 && !recover(w)) {
        client_->waveInFailed(w, QString("snd_pcm_wait: ") + snd_strerror(w));
        return;
      }
      // A device that is always ready (the "null" PCM delivers at once, without a clock) must not
      // keep this loop from seeing a stop.
      while (run_.load()) {
        if (!h) {
          // A new header is taken only when none is in progress.
          h = front();
          filled = 0;
        }
        std::uint8_t* dst = h ? h->data + filled * frameBytes : spill.data();
        // Example: bufferLength 8192 at 4 bytes per frame is 2048 frames; with 512 already filled,
        // 1536 are asked for. With no header, a whole 2048-frame chunk goes to the spill.
        const snd_pcm_uframes_t want = h ? h->bufferLength / frameBytes - filled : 2048;
        const snd_pcm_sframes_t got = snd_pcm_readi(pcm_.get(), dst, want);
        if (got == -EAGAIN) break;
        if (got < 0) {
          // After a recovered xrun or suspend the loop waits again, and the partial fill of h is
          // kept.
          if (recover(static_cast<int>(got))) break;
          client_->waveInFailed(static_cast<int>(got), QString("snd_pcm_readi: ") + snd_strerror(static_cast<int>(got)));
          return;
        }
        if (got == 0) break;
        if (!h) break;  // nothing queued: the samples went to the spill; wait for the next period
        filled += static_cast<snd_pcm_uframes_t>(got);
        // Completion needs filled * frameBytes to reach bufferLength, for example 2048 frames × 4
        // bytes = 8192.
        if (filled * frameBytes >= h->bufferLength) {
          // Popped before the callback, so the client can queue the same header again at once
          // without finding the ring full.
          popFront();
          h->bytesRecorded = static_cast<std::uint32_t>(filled * frameBytes);
          h->done = true;
          WaveHeader* finished = h;
          // Cleared before the callback, so the next pass takes the new front.
          h = nullptr;
          client_->waveInData(finished);  // the client adds it again
        }
      }
    }
  }

  WaveInClient* client_ = nullptr;
  QString error_;
};

// Playback device: open() starts the worker at once; write queues prepared headers, which the
// worker plays in order and returns through waveOutDone.
class AlsaWaveOut final : public WaveOut, private AlsaStream {
 public:
  explicit AlsaWaveOut(QString name) : AlsaStream(std::move(name)) {}
  ~AlsaWaveOut() override { close(); }

  int open(const WaveFormat& format, WaveOutClient* client) override {
    format_ = format;
    client_ = client;
    // Playback asks for 4096-frame periods; no error text is kept on failure.
    const int r = toWaveResult(openPcm(name_, false, format, 4096, pcm_));
    if (r == kWaveOk) {
      run_.store(true);
      thread_ = std::thread([this] { loop(); });
    }
    return r;
  }
  int prepareHeader(WaveHeader* h) override {
    h->prepared = true;
    return kWaveOk;
  }
  int write(WaveHeader* h) override {
    if (!h->prepared) return kWaveUnprepared;
    return push(h) ? kWaveOk : kWaveError;
  }
  int reset() override {
    // Joins the worker, discards frames still in the device, then returns the queued headers; a
    // worker is started again only by open().
    stopThread();
    if (pcm_) snd_pcm_drop(pcm_.get());
    handBackAll();
    return kWaveOk;
  }
  int unprepareHeader(WaveHeader* h) override {
    h->prepared = false;
    return kWaveOk;
  }
  int close() override {
    stopThread();
    pcm_.reset();
    return kWaveOk;
  }

 private:
  void loop() {
    const snd_pcm_uframes_t frameBytes = static_cast<snd_pcm_uframes_t>(format_.blockAlign());
    // Frame offset into the front header, kept across passes so one header can take several
    // partial writes.
    snd_pcm_uframes_t sent = 0;
    while (run_.load()) {
      WaveHeader* h = front();
      if (!h) {
        // An empty queue is polled every 5 ms instead of waiting on the PCM.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        continue;
      }
      const int w = snd_pcm_wait(pcm_.get(), 100);
      if (w == 0) continue;
      if (w < 0 && !recover(w)) {
        client_->waveOutFailed(w, QString("snd_pcm_wait: ") + snd_strerror(w));
        return;
      }
      const snd_pcm_uframes_t total = h->bufferLength / frameBytes;
      // Example: bufferLength 16384 at 4 bytes per frame is 4096 frames; if the first write takes
      // 1000, the next one starts at byte 4000 and asks for 3096.
      const snd_pcm_sframes_t put = snd_pcm_writei(pcm_.get(), h->data + sent * frameBytes, total - sent);
      if (put < 0) {
        // After a recovered error the same header continues from the same offset.
        if (recover(static_cast<int>(put))) continue;
        client_->waveOutFailed(static_cast<int>(put), QString("snd_pcm_writei: ") + snd_strerror(static_cast<int>(put)));
        return;
      }
      sent += static_cast<snd_pcm_uframes_t>(put);
      // The header is popped before waveOutDone so the client's rewrite finds a free slot, and
      // sent is reset for the next header.
      if (sent >= total) {
        sent = 0;
        popFront();
        h->done = true;
        client_->waveOutDone(h);  // the client refills and writes it again
      }
    }
  }

  WaveOutClient* client_ = nullptr;
};

// PCM names from the configuration's hints, "default" first.
void listPcms(std::vector<WaveDeviceCaps>& ins, std::vector<WaveDeviceCaps>& outs) {
  // "default" is pushed to both lists first, so id 0 is the default device even when the hint
  // query fails.
  WaveDeviceCaps def;
  def.name = "default";
  def.description = "Default audio device";
  ins.push_back(def);
  outs.push_back(def);
  void** hintsRaw = nullptr;
  // Card -1 asks for hints from every card; on failure only the default entry remains.
  if (snd_device_name_hint(-1, "pcm", &hintsRaw) < 0 || !hintsRaw) return;
  std::unique_ptr<void*, HintFree> hints(hintsRaw);
  for (void** h = hints.get(); *h; ++h) {
    CStr name(snd_device_name_get_hint(*h, "NAME"));
    // default is already first in both lists, and null is left out.
    if (!name || QString(name.get()) == "default" || QString(name.get()) == "null") continue;
    CStr desc(snd_device_name_get_hint(*h, "DESC"));
    CStr ioid(snd_device_name_get_hint(*h, "IOID"));
    WaveDeviceCaps caps;
    caps.name = QString::fromUtf8(name.get());
    // Line breaks in a description become spaces; a device without a description shows its name.
    caps.description = desc ? QString::fromUtf8(desc.get()).replace('\n', ' ') : caps.name;
    const QString io = ioid ? QString(ioid.get()) : QString();
    // A hint without IOID works both ways and goes to both lists; "Input" or "Output" limits it to
    // one.
    if (io.isEmpty() || io == "Input") ins.push_back(caps);
    if (io.isEmpty() || io == "Output") outs.push_back(caps);
  }
}

}  // namespace

// Ids index the lists filled here, so after rescan() the same id can name a different device.
AlsaWaveSystem::AlsaWaveSystem() { rescan(); }

void AlsaWaveSystem::rescan() {
  ins_.clear();
  outs_.clear();
  listPcms(ins_, outs_);
}

int AlsaWaveSystem::numIn() { return static_cast<int>(ins_.size()); }
int AlsaWaveSystem::numOut() { return static_cast<int>(outs_.size()); }

WaveDeviceCaps AlsaWaveSystem::inCaps(int id) {
  // An out-of-range id gives an empty caps object instead of failing.
  return id >= 0 && id < numIn() ? ins_[static_cast<size_t>(id)] : WaveDeviceCaps{};
}

WaveDeviceCaps AlsaWaveSystem::outCaps(int id) {
  return id >= 0 && id < numOut() ? outs_[static_cast<size_t>(id)] : WaveDeviceCaps{};
}

std::unique_ptr<WaveIn> AlsaWaveSystem::createIn(int id) {
  if (id < 0 || id >= numIn()) return nullptr;
  // Only the PCM name is passed on; the format is chosen later in open().
  return std::make_unique<AlsaWaveIn>(ins_[static_cast<size_t>(id)].name);
}

std::unique_ptr<WaveOut> AlsaWaveSystem::createOut(int id) {
  if (id < 0 || id >= numOut()) return nullptr;
  return std::make_unique<AlsaWaveOut>(outs_[static_cast<size_t>(id)].name);
}

std::unique_ptr<WaveIn> AlsaWaveSystem::createInByName(const QString& name) {
  // A name that is in neither list is accepted; it is checked only when open() opens the PCM.
  if (name.isEmpty()) return nullptr;
  return std::make_unique<AlsaWaveIn>(name);
}

bool AlsaWaveSystem::probe(const QString& name, bool capture, WaveDeviceCaps& caps, QString& error) {
  // The handler is installed only around snd_pcm_open; passing nullptr afterwards restores
  // alsa-lib's default handler.
  snd_lib_error_set_handler(quietErrors);
  snd_pcm_t* raw = nullptr;
  int err = snd_pcm_open(&raw, name.toUtf8().constData(), capture ? SND_PCM_STREAM_CAPTURE : SND_PCM_STREAM_PLAYBACK,
                         SND_PCM_NONBLOCK);
  snd_lib_error_set_handler(nullptr);
  if (err < 0) {
    error = QString::fromUtf8(snd_strerror(err));
    return false;
  }
  PcmPtr pcm(raw);
  snd_pcm_hw_params_t* hwRaw = nullptr;
  // A failed allocation returns false without setting `error`.
  if (snd_pcm_hw_params_malloc(&hwRaw) < 0) return false;
  std::unique_ptr<snd_pcm_hw_params_t, HwParamsFree> hw(hwRaw);
  if ((err = snd_pcm_hw_params_any(pcm.get(), hw.get())) < 0) {
    error = QString::fromUtf8(snd_strerror(err));
    return false;
  }
  unsigned maxCh = 0;
  snd_pcm_hw_params_get_channels_max(hw.get(), &maxCh);
  // The maximum is capped at 64 before it is stored as an int.
  caps.channels = static_cast<int>(std::min(maxCh, 64u));
  // test_format returns 0 when the format is possible and leaves the space unchanged, so both
  // tests run on the same configuration.
  caps.bits16 = snd_pcm_hw_params_test_format(pcm.get(), hw.get(), SND_PCM_FORMAT_S16_LE) == 0;
  caps.bits32 = snd_pcm_hw_params_test_format(pcm.get(), hw.get(), SND_PCM_FORMAT_S32_LE) == 0;
  return true;
}

}  // namespace audio
