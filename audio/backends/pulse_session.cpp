/*
 * Implements the endpoint and audio-session interfaces on a PulseAudio server through its threaded
 * main loop. PulseConnection owns one loop and context and turns asynchronous operations into
 * blocking calls: the caller holds the loop lock and waits until a callback signals.
 * PulseSessionSystem keeps one shared connection for listing endpoints and defaults, plus an
 * optional one that reports endpoints being added or removed. Activate gives each client its own
 * connection and stream; captured data arrives on the loop thread and passes to the reader through
 * a byte ring with atomic indices, while playback writes packets under the loop lock. Server loss,
 * endpoint removal and volume changes reach the caller through SessionEvents.
 */
#include "audio/backends/pulse_session.h"

#include <pulse/pulseaudio.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

#include "audio/auto_reset_event.h"

namespace audio {

namespace {

// Upper bound on waiting for a context or a stream to become ready.
constexpr auto kConnectTimeout = std::chrono::seconds(5);
// RefTime counts 100 ns units, so 100'000 is 10 ms and 30'000 is 3 ms.
constexpr RefTime kDefaultPeriod = 100'000;  // 10 ms: the packet size the server is asked for
constexpr RefTime kMinimumPeriod = 30'000;

struct MainloopFree {
  // Stopping first joins the loop thread, so no callback runs while the loop is freed.
  void operator()(pa_threaded_mainloop* m) const {
    pa_threaded_mainloop_stop(m);
    pa_threaded_mainloop_free(m);
  }
};
struct ContextFree {
  void operator()(pa_context* c) const {
    pa_context_disconnect(c);
    pa_context_unref(c);
  }
};
struct StreamFree {
  void operator()(pa_stream* s) const {
    pa_stream_disconnect(s);
    pa_stream_unref(s);
  }
};
struct OperationFree {
  void operator()(pa_operation* o) const { pa_operation_unref(o); }
};
using OperationPtr = std::unique_ptr<pa_operation, OperationFree>;

// Holds the main loop lock for one scope; copying is disabled so each lock is released exactly
// once.
class Lock {
 public:
  explicit Lock(pa_threaded_mainloop* m) : m_(m) { pa_threaded_mainloop_lock(m_); }
  ~Lock() { pa_threaded_mainloop_unlock(m_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  pa_threaded_mainloop* m_;
};

// Only 16, 24 and 32-bit signed little-endian samples are mapped; any other depth gives
// PA_SAMPLE_INVALID, which IsFormatSupported rejects.
pa_sample_format_t sampleFormat(int bits) {
  switch (bits) {
    case 16: return PA_SAMPLE_S16LE;
    case 24: return PA_SAMPLE_S24LE;
    case 32: return PA_SAMPLE_S32LE;
    default: return PA_SAMPLE_INVALID;
  }
}

}  // namespace

// One server connection: a threaded main loop and a context. The main loop's lock guards everything
// that touches the context or its streams; callbacks run on the loop's thread with the lock held.
class PulseConnection {
 public:
  // The deleters run in reverse order of the members: the stream users go first, then the context,
  // then the loop (which stops its thread).
  std::unique_ptr<pa_threaded_mainloop, MainloopFree> loop;
  std::unique_ptr<pa_context, ContextFree> context;
  std::atomic<bool> failed{false};
  std::function<void()> onFailure;  // called on the loop thread when the server goes away

  ~PulseConnection() {
    if (loop) {
      // The loop thread is stopped before the callbacks are cleared and the context is released,
      // so no state or subscription callback runs during destruction.
      pa_threaded_mainloop_stop(loop.get());
      if (context) {
        pa_context_set_state_callback(context.get(), nullptr, nullptr);
        pa_context_set_subscribe_callback(context.get(), nullptr, nullptr);
      }
      context.reset();
    }
  }

  // Connects without ever starting a server; null with `reason` on failure.
  static std::unique_ptr<PulseConnection> open(const char* clientName, QString& reason) {
    auto c = std::make_unique<PulseConnection>();
    c->loop.reset(pa_threaded_mainloop_new());
    if (!c->loop) {
      reason = "cannot create the PulseAudio main loop";
      return nullptr;
    }
    c->context.reset(pa_context_new(pa_threaded_mainloop_get_api(c->loop.get()), clientName));
    if (!c->context) {
      reason = "cannot create a PulseAudio context";
      return nullptr;
    }
    // The state callback is set before connecting so no transition is missed; it signals on every
    // change, which wakes the wait below.
    pa_context_set_state_callback(c->context.get(), &PulseConnection::stateTrampoline, c.get());
    // PA_CONTEXT_NOAUTOSPAWN keeps a missing server from being started; a null server name means
    // the default server.
    if (pa_context_connect(c->context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
      reason = QString("PulseAudio: ") + pa_strerror(pa_context_errno(c->context.get()));
      return nullptr;
    }
    if (pa_threaded_mainloop_start(c->loop.get()) < 0) {
      reason = "cannot start the PulseAudio main loop";
      return nullptr;
    }
    const auto deadline = std::chrono::steady_clock::now() + kConnectTimeout;
    Lock lock(c->loop.get());
    for (;;) {
      const pa_context_state_t st = pa_context_get_state(c->context.get());
      if (st == PA_CONTEXT_READY) break;
      // A failed or terminated state, or passing the deadline, ends the wait with the context's
      // error text.
      if (!PA_CONTEXT_IS_GOOD(st) || std::chrono::steady_clock::now() > deadline) {
        reason = QString("PulseAudio: ") + pa_strerror(pa_context_errno(c->context.get()));
        return nullptr;  // unlocks first: the lock guard is destroyed before the connection
      }
      // pa_threaded_mainloop_wait releases the lock while it sleeps and takes it back before
      // returning, so the loop thread can run the state callback.
      pa_threaded_mainloop_wait(c->loop.get());
    }
    return c;
  }

  // Runs an operation and waits for it (lock held by the caller). False when the server went away.
  bool wait(pa_operation* raw) {
    // A null operation means the request could not be sent.
    if (!raw) return false;
    OperationPtr op(raw);
    while (pa_operation_get_state(op.get()) == PA_OPERATION_RUNNING) {
      // The context state is tested on each wake, so losing the server ends the wait instead of
      // blocking.
      if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context.get()))) return false;
      pa_threaded_mainloop_wait(loop.get());
    }
    // A cancelled operation counts as failure.
    return pa_operation_get_state(op.get()) == PA_OPERATION_DONE;
  }
  // The 0 means the signalling thread does not wait for the woken one to accept.
  void signal() { pa_threaded_mainloop_signal(loop.get(), 0); }
  // Completion callbacks for operations that only report success: they wake the waiting thread.
  static void contextDone(pa_context*, int, void* self) { static_cast<PulseConnection*>(self)->signal(); }
  static void streamDone(pa_stream*, int, void* self) { static_cast<PulseConnection*>(self)->signal(); }

 private:
  static void stateTrampoline(pa_context* c, void* self) {
    static_cast<PulseConnection*>(self)->onState(pa_context_get_state(c));
  }
  void onState(pa_context_state_t st) {
    if (st == PA_CONTEXT_FAILED || st == PA_CONTEXT_TERMINATED) {
      // exchange reports a failure at most once; the signal below runs for every state so waits in
      // open() and wait() wake.
      if (!failed.exchange(true) && onFailure) onFailure();
    }
    signal();
  }
};

namespace {

// Carries results between the info callbacks and the caller: in list mode out and channels are
// filled, in single mode (only set) one endpoint's details are recorded.
struct EndpointQuery {
  PulseConnection* conn;
  std::vector<EndpointDesc>* out;
  std::vector<int>* channels;
  QString only;  // when set: just this endpoint
  bool found = false;
  int foundChannels = 0;
  float volume = 0.0f;
  bool muted = false;
};

template <typename Info>
void collect(const Info* i, EndpointQuery* q, bool isMonitor) {
  if (isMonitor) return;  // a sink's monitor is not a microphone
  if (!q->only.isEmpty()) {
    // In single mode, entries with other names are ignored.
    if (q->only != QString::fromUtf8(i->name)) return;
    q->found = true;
    q->foundChannels = i->sample_spec.channels;
    // pa_cvolume_avg averages the channel volumes; converted to linear, the server's normal volume
    // is 1.0.
    q->volume = static_cast<float>(pa_sw_volume_to_linear(pa_cvolume_avg(&i->volume)));
    q->muted = i->mute != 0;
    return;
  }
  EndpointDesc d;
  d.id = QString::fromUtf8(i->name);
  // Falls back to the internal name when the server gives no description.
  d.name = QString::fromUtf8(i->description ? i->description : i->name);
  if (q->out) q->out->push_back(d);
  if (q->channels) q->channels->push_back(i->sample_spec.channels);
}

void sourceInfo(pa_context*, const pa_source_info* i, int eol, void* u) {
  auto* q = static_cast<EndpointQuery*>(u);
  // The final call of a listing comes with eol set, and so does an error reply; both wake the
  // thread waiting in PulseConnection::wait.
  if (eol || !i) {
    q->conn->signal();
    return;
  }
  // Monitor sources, those with monitor_of_sink set, are skipped.
  collect(i, q, i->monitor_of_sink != PA_INVALID_INDEX);
}

void sinkInfo(pa_context*, const pa_sink_info* i, int eol, void* u) {
  auto* q = static_cast<EndpointQuery*>(u);
  if (eol || !i) {
    q->conn->signal();
    return;
  }
  collect(i, q, false);
}

// Reads one endpoint's channels, volume and mute (lock held). False when it does not exist.
bool queryEndpoint(PulseConnection& c, const QString& id, bool capture, EndpointQuery& q) {
  q.conn = &c;
  // out and channels are cleared so collect uses only its single-endpoint branch.
  q.out = nullptr;
  q.channels = nullptr;
  q.only = id;
  const QByteArray name = id.toUtf8();
  pa_operation* op = capture ? pa_context_get_source_info_by_name(c.context.get(), name.constData(), sourceInfo, &q)
                             : pa_context_get_sink_info_by_name(c.context.get(), name.constData(), sinkInfo, &q);
  // The result of wait is ignored: found stays false on any failure.
  c.wait(op);
  return q.found;
}

}  // namespace

// A client on one source or sink: its own connection, one stream, and a byte ring between the
// loop's thread and the capture thread.
class PulseClient final : public AudioClient {
 public:
  PulseClient(std::unique_ptr<PulseConnection> conn, QString id, bool capture, int channels, float volume,
              bool muted)
      : conn_(std::move(conn)), id_(std::move(id)), capture_(capture), endpointChannels_(channels),
        volume_(volume), muted_(muted) {
    Lock lock(conn_->loop.get());
    // Takes the loop lock because the loop thread reads onFailure and the subscription callback;
    // lost() becomes the failure handler, so losing the server invalidates this client.
    conn_->onFailure = [this] { lost(); };
    pa_context_set_subscribe_callback(conn_->context.get(), &PulseClient::subscribeTrampoline, this);
    // Subscribes to every source or every sink, depending on direction; onSubscription narrows
    // events down to this endpoint by querying its name.
    conn_->wait(pa_context_subscribe(conn_->context.get(),
                                     capture_ ? PA_SUBSCRIPTION_MASK_SOURCE : PA_SUBSCRIPTION_MASK_SINK,
                                     &PulseConnection::contextDone, conn_.get()));
  }

  ~PulseClient() override {
    {
      Lock lock(conn_->loop.get());
      // The callbacks are cleared under the lock before the stream is released, so the loop thread
      // does not call into this object while it is destroyed.
      pa_context_set_subscribe_callback(conn_->context.get(), nullptr, nullptr);
      if (stream_) {
        pa_stream_set_state_callback(stream_.get(), nullptr, nullptr);
        pa_stream_set_read_callback(stream_.get(), nullptr, nullptr);
        pa_stream_set_write_callback(stream_.get(), nullptr, nullptr);
        stream_.reset();
      }
      conn_->onFailure = nullptr;
    }
    // The connection, and with it the loop thread, goes only after the lock above has been
    // released on a still-valid loop.
    conn_.reset();
  }

  HResult GetDevicePeriod(RefTime& def, RefTime& min) override {
    // Fixed values, not queried from the server.
    def = kDefaultPeriod;
    min = kMinimumPeriod;
    return kS_OK;
  }

  HResult IsFormatSupported(bool exclusive, const SessionFormat& f) override {
    // the server mixes every stream: there is no exclusive access to a device
    if (exclusive) return kAUDCLNT_E_EXCLUSIVE_MODE_NOT_ALLOWED;
    // Only 48 kHz is accepted, the rate every stream below is created with.
    if (f.sampleRate != 48000 || sampleFormat(f.bits) == PA_SAMPLE_INVALID) return kAUDCLNT_E_UNSUPPORTED_FORMAT;
    if (f.channels < 1 || f.channels > 2) return kAUDCLNT_E_UNSUPPORTED_FORMAT;
    // a mono microphone is not offered as stereo (the server would only duplicate it)
    if (capture_ && f.channels > endpointChannels_) return kAUDCLNT_E_UNSUPPORTED_FORMAT;
    return kS_OK;
  }

  HResult Initialize(bool exclusive, RefTime bufferDuration, RefTime, const SessionFormat& f) override {
    if (HResult hr = IsFormatSupported(exclusive, f); hr != kS_OK) return hr;
    // Fails at once if the connection has already been lost.
    if (conn_->failed) return kAUDCLNT_E_DEVICE_INVALIDATED;
    format_ = f;
    // Example: 2 channels of 16 bits give 4 bytes per frame.
    frameBytes_ = static_cast<std::uint32_t>(f.channels * f.bits / 8);
    // RefTime to frames at 48 kHz: 200'000 (20 ms) gives 960 frames.
    bufferFrames_ = static_cast<std::uint32_t>(bufferDuration * 48'000 / 10'000'000);
    if (!capture_) bufferFrames_ = std::max<std::uint32_t>(bufferFrames_, 1920);  // at least 40 ms to play
    // At least 4800 frames (100 ms); with 4-byte frames that is 19200 bytes. The same packet
    // serves as the capture copy-out area and the render buffer.
    packet_.assign(static_cast<size_t>(std::max<std::uint32_t>(bufferFrames_, 4800)) * frameBytes_, 0);
    ring_.assign(static_cast<size_t>(192'000) * frameBytes_, 0);  // 4 s between the loop and the reader
    // Equal indices mean an empty ring.
    readPos_.store(0);
    writePos_.store(0);

    pa_sample_spec sampleSpec{};
    sampleSpec.format = sampleFormat(f.bits);
    sampleSpec.rate = 48000;
    sampleSpec.channels = static_cast<std::uint8_t>(f.channels);
    pa_channel_map map;
    // Default channel layout for the count, e.g. mono for 1 and front left and right for 2.
    pa_channel_map_init_extend(&map, sampleSpec.channels, PA_CHANNEL_MAP_DEFAULT);
    Lock lock(conn_->loop.get());
    stream_.reset(pa_stream_new(conn_->context.get(), capture_ ? "Auralon capture" : "Auralon noise", &sampleSpec, &map));
    if (!stream_) return kE_FAIL;
    pa_stream_set_state_callback(stream_.get(), &PulseClient::streamStateTrampoline, this);
    pa_buffer_attr attr{};
    // -1 leaves a field to the server's choice.
    attr.maxlength = static_cast<std::uint32_t>(-1);
    attr.prebuf = static_cast<std::uint32_t>(-1);
    // One period in bytes: 10 ms at 48 kHz is 480 frames, × 4 bytes = 1920.
    const std::uint32_t period = static_cast<std::uint32_t>(kDefaultPeriod * 48'000 / 10'000'000) * frameBytes_;
    const QByteArray dev = id_.toUtf8();
    // Streams start corked (paused), so nothing flows until Start(); PA_STREAM_ADJUST_LATENCY asks
    // the server to fit device latency to these attributes.
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
    int r;
    if (capture_) {
      // Capture asks for 10 ms fragments, so the read callback comes about once per period.
      attr.fragsize = period;
      attr.tlength = attr.minreq = static_cast<std::uint32_t>(-1);
      pa_stream_set_read_callback(stream_.get(), &PulseClient::readTrampoline, this);
      r = pa_stream_connect_record(stream_.get(), dev.constData(), &attr, flags);
    } else {
      // The playback target is the whole buffer, for example 1920 frames × 4 bytes = 7680 bytes,
      // refilled in steps of one period.
      attr.tlength = bufferFrames_ * frameBytes_;
      attr.minreq = period;
      attr.fragsize = static_cast<std::uint32_t>(-1);
      pa_stream_set_write_callback(stream_.get(), &PulseClient::writeTrampoline, this);
      r = pa_stream_connect_playback(stream_.get(), dev.constData(), &attr, flags, nullptr, nullptr);
    }
    // After a failed connect, initialised_ stays false and later calls report not initialised.
    if (r < 0) return kE_FAIL;
    const auto deadline = std::chrono::steady_clock::now() + kConnectTimeout;
    // The loop lock is still held here; each wait releases it so the stream state callback can
    // signal.
    for (;;) {
      const pa_stream_state_t st = pa_stream_get_state(stream_.get());
      if (st == PA_STREAM_READY) break;
      if (!PA_STREAM_IS_GOOD(st) || std::chrono::steady_clock::now() > deadline) return kAUDCLNT_E_DEVICE_INVALIDATED;
      pa_threaded_mainloop_wait(conn_->loop.get());
    }
    // Set only when the stream is ready; the other methods use it to reject calls before a
    // successful Initialize.
    initialised_ = true;
    return kS_OK;
  }

  HResult GetBufferSize(std::uint32_t& frames) override {
    if (!initialised_) return kAUDCLNT_E_NOT_INITIALIZED;
    frames = bufferFrames_;
    return kS_OK;
  }
  HResult GetStreamLatency(RefTime& latency) override {
    if (!initialised_) return kAUDCLNT_E_NOT_INITIALIZED;
    Lock lock(conn_->loop.get());
    pa_usec_t us = 0;
    int negative = 0;
    // Microseconds times 10 give 100 ns units; a negative or unavailable latency falls back to 10
    // ms.
    latency = pa_stream_get_latency(stream_.get(), &us, &negative) == 0 && !negative ? static_cast<RefTime>(us) * 10
                                                                                      : kDefaultPeriod;
    return kS_OK;
  }
  HResult Start() override { return cork(false); }
  // Stop before a successful Initialize succeeds without doing anything.
  HResult Stop() override { return initialised_ ? cork(true) : kS_OK; }
  HResult Reset() override {
    if (!initialised_ || conn_->failed) return kS_OK;
    Lock lock(conn_->loop.get());
    // The flush drops the data held in the server's stream buffer; readPos_ then jumps to
    // writePos_, so the reader discards the ring's contents as well.
    conn_->wait(pa_stream_flush(stream_.get(), &PulseConnection::streamDone, conn_.get()));
    readPos_.store(writePos_.load());
    return kS_OK;
  }
  bool WaitEvent(int timeoutMs) override { return event_.wait(std::chrono::milliseconds(timeoutMs)); }

  HResult GetNextPacketSize(std::uint32_t& frames) override {
    if (invalid_.load()) return kAUDCLNT_E_DEVICE_INVALIDATED;
    // At most one packet is reported: 30000 bytes available with a 19200-byte packet and 4-byte
    // frames give 4800 frames.
    frames = static_cast<std::uint32_t>(std::min<std::size_t>(available(), packet_.size()) / frameBytes_);
    return kS_OK;
  }
  HResult GetBuffer(const std::uint8_t*& data, std::uint32_t& frames) override {
    if (invalid_.load()) return kAUDCLNT_E_DEVICE_INVALIDATED;
    const std::size_t bytes = std::min<std::size_t>(available(), packet_.size()) / frameBytes_ * frameBytes_;
    const std::size_t size = ring_.size();
    std::size_t r = readPos_.load(std::memory_order_relaxed);
    // Copies in two pieces when the data wraps: with a ring of 768000 bytes, a read at 767000 for
    // 1920 bytes copies 1000 from the end, then 920 from the start.
    const std::size_t first = std::min(bytes, size - r);
    std::memcpy(packet_.data(), ring_.data() + r, first);
    std::memcpy(packet_.data() + first, ring_.data(), bytes - first);
    // Kept so ReleaseBuffer advances by exactly what was handed out, whatever count the caller
    // passes.
    pendingBytes_ = bytes;
    data = packet_.data();
    frames = static_cast<std::uint32_t>(bytes / frameBytes_);
    return kS_OK;
  }
  HResult ReleaseBuffer(std::uint32_t) override {
    // Advancing readPos_ frees those bytes for onRead; the modulo keeps it inside the ring.
    readPos_.store((readPos_.load(std::memory_order_relaxed) + pendingBytes_) % ring_.size(), std::memory_order_release);
    pendingBytes_ = 0;
    return kS_OK;
  }

  HResult GetCurrentPadding(std::uint32_t& frames) override {
    if (invalid_.load()) return kAUDCLNT_E_DEVICE_INVALIDATED;
    Lock lock(conn_->loop.get());
    const std::size_t writable = pa_stream_writable_size(stream_.get());
    // The server's free space in bytes; -1 means the stream is in a bad state.
    if (writable == static_cast<std::size_t>(-1)) return kAUDCLNT_E_DEVICE_INVALIDATED;
    const std::uint32_t free = static_cast<std::uint32_t>(writable / frameBytes_);
    // Padding is the buffer minus the free space: with bufferFrames_ 1920 and 1500 writable
    // frames, 420 are queued; more free space than the buffer counts as empty.
    frames = free >= bufferFrames_ ? 0 : bufferFrames_ - free;
    return kS_OK;
  }
  HResult GetRenderBuffer(std::uint32_t frames, std::uint8_t*& data) override {
    if (invalid_.load()) return kAUDCLNT_E_DEVICE_INVALIDATED;
    // The render buffer is always packet_, so a request larger than it fails.
    if (static_cast<std::size_t>(frames) * frameBytes_ > packet_.size()) return kE_FAIL;
    data = packet_.data();
    return kS_OK;
  }
  HResult ReleaseRenderBuffer(std::uint32_t frames) override {
    if (invalid_.load()) return kAUDCLNT_E_DEVICE_INVALIDATED;
    Lock lock(conn_->loop.get());
    // With a null free callback the server copies the data, so packet_ can be reused at once;
    // offset 0 with PA_SEEK_RELATIVE appends after the previous write.
    if (pa_stream_write(stream_.get(), packet_.data(), static_cast<std::size_t>(frames) * frameBytes_, nullptr, 0,
                        PA_SEEK_RELATIVE) < 0)
      return kAUDCLNT_E_DEVICE_INVALIDATED;
    return kS_OK;
  }

  bool GetMasterVolume(float& level) override {
    // Returns values cached by takeVolume on the loop thread; no server round trip.
    std::lock_guard lock(volumeLock_);
    level = volume_;
    return true;
  }
  bool GetMute(bool& muted) override {
    std::lock_guard lock(volumeLock_);
    muted = muted_;
    return true;
  }
  HResult RegisterEvents(SessionEvents* events) override {
    events_.store(events);
    return kS_OK;
  }
  HResult UnregisterEvents() override {
    // the loop thread reads the pointer with the loop lock held: taking it makes the change safe
    Lock lock(conn_->loop.get());
    events_.store(nullptr);
    return kS_OK;
  }

 private:
  // Bytes between the read and write positions, counting the wrap: size 100, w 10 and r 90 give
  // 20. Equal positions mean empty.
  std::size_t available() const {
    const std::size_t w = writePos_.load(std::memory_order_acquire);
    const std::size_t r = readPos_.load(std::memory_order_relaxed);
    return w >= r ? w - r : w + ring_.size() - r;
  }

  HResult cork(bool on) {
    if (!initialised_) return kAUDCLNT_E_NOT_INITIALIZED;
    // Cork fails at once when the server or the endpoint is gone.
    if (conn_->failed || invalid_) return kAUDCLNT_E_DEVICE_INVALIDATED;
    Lock lock(conn_->loop.get());
    // The reply is awaited under the lock, so Start and Stop return only after the server has
    // acted.
    if (!conn_->wait(pa_stream_cork(stream_.get(), on ? 1 : 0, &PulseConnection::streamDone, conn_.get()))) return kAUDCLNT_E_DEVICE_INVALIDATED;
    if (!on && !capture_) event_.set();  // the renderer fills the buffer at once
    return kS_OK;
  }

  // The endpoint or the server went away.
  void lost() {
    // The first caller reports; later calls from the stream, subscription or connection paths
    // return here.
    if (invalid_.exchange(true)) return;
    // Wakes a reader blocked in WaitEvent so it sees the invalid state.
    event_.set();
    if (SessionEvents* e = events_.load()) e->onSessionEvent(kEventDisconnected);
  }

  // --- callbacks on the loop thread (lock held): copy, publish, signal ---
  // Runs on the audio thread of this backend (the loop thread): the byte ring is written with atomic
  // indices and the capture thread is woken without a lock of ours.
  static void readTrampoline(pa_stream* s, std::size_t, void* self) { static_cast<PulseClient*>(self)->onRead(s); }
  void onRead(pa_stream* s) {
    const void* data = nullptr;
    std::size_t nbytes = 0;
    // Drains every fragment the server has ready, not only the one announced.
    while (pa_stream_readable_size(s) > 0) {
      // nbytes 0 means nothing to read; a hole comes as null data with a size and is dropped
      // without being written.
      if (pa_stream_peek(s, &data, &nbytes) < 0 || nbytes == 0) break;
      if (data) {
        // the byte ring: written here only; a full ring drops the newest data, never blocks
        const std::size_t size = ring_.size();
        std::size_t w = writePos_.load(std::memory_order_relaxed);
        // whole frames only, so that a full ring never shifts the sample boundaries
        const std::size_t space = (size - 1 - available()) / frameBytes_ * frameBytes_;
        // Bytes that do not fit are lost, since the whole fragment is dropped afterwards.
        const std::size_t n = std::min(nbytes / frameBytes_ * frameBytes_, space);
        const auto* src = static_cast<const std::uint8_t*>(data);
        const std::size_t first = std::min(n, size - w);
        std::memcpy(ring_.data() + w, src, first);
        std::memcpy(ring_.data(), src + first, n - first);
        writePos_.store((w + n) % size, std::memory_order_release);
      }
      // Each peeked fragment is dropped before the next peek, holes included.
      pa_stream_drop(s);
    }
    event_.set();
  }
  // Playback only needs a wake-up; the renderer then reads GetCurrentPadding and writes.
  static void writeTrampoline(pa_stream*, std::size_t, void* self) { static_cast<PulseClient*>(self)->event_.set(); }
  static void streamStateTrampoline(pa_stream* s, void* self) {
    auto* c = static_cast<PulseClient*>(self);
    const pa_stream_state_t st = pa_stream_get_state(s);
    // A failed or terminated stream invalidates the client; every state change signals, so the
    // wait in Initialize checks again.
    if (st == PA_STREAM_FAILED || st == PA_STREAM_TERMINATED) c->lost();
    c->conn_->signal();
  }
  static void subscribeTrampoline(pa_context*, pa_subscription_event_type_t t, std::uint32_t, void* self) {
    static_cast<PulseClient*>(self)->onSubscription(t);
  }
  void onSubscription(pa_subscription_event_type_t t) {
    // Events are told apart by kind only, so any endpoint of this direction can start a query for
    // ours.
    const auto kind = t & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    // The lock is already held in this callback, so the query is only sent: its reference is
    // dropped at once and the reply comes later to existsSource or existsSink.
    if (kind == PA_SUBSCRIPTION_EVENT_REMOVE) {
      // the endpoint's index is not known after removal: check whether it still exists
      pa_operation_unref(capture_ ? pa_context_get_source_info_by_name(conn_->context.get(), id_.toUtf8().constData(),
                                                                       &PulseClient::existsSource, this)
                                  : pa_context_get_sink_info_by_name(conn_->context.get(), id_.toUtf8().constData(),
                                                                     &PulseClient::existsSink, this));
      return;
    }
    if (kind != PA_SUBSCRIPTION_EVENT_CHANGE) return;
    // A change re-reads volume and mute by this client's name.
    pa_operation_unref(capture_ ? pa_context_get_source_info_by_name(conn_->context.get(), id_.toUtf8().constData(),
                                                                     &PulseClient::volumeSource, this)
                                : pa_context_get_sink_info_by_name(conn_->context.get(), id_.toUtf8().constData(),
                                                                   &PulseClient::volumeSink, this));
  }
  template <typename Info>
  void takeVolume(const Info* i) {
    bool changed;
    {
      std::lock_guard lock(volumeLock_);
      const float v = static_cast<float>(pa_sw_volume_to_linear(pa_cvolume_avg(&i->volume)));
      // Only a real difference notifies, so change events for other endpoints stay quiet.
      changed = v != volume_ || (i->mute != 0) != muted_;
      volume_ = v;
      muted_ = i->mute != 0;
    }
    // Sent after volumeLock_ is released, so a listener can call GetMasterVolume from the event.
    if (changed)
      if (SessionEvents* e = events_.load()) e->onSessionEvent(kEventSimpleVolume);
  }
  static void volumeSource(pa_context*, const pa_source_info* i, int eol, void* self) {
    if (!eol && i) static_cast<PulseClient*>(self)->takeVolume(i);
  }
  static void volumeSink(pa_context*, const pa_sink_info* i, int eol, void* self) {
    if (!eol && i) static_cast<PulseClient*>(self)->takeVolume(i);
  }
  // after a removal: an error answer means our endpoint is the one that went away
  static void existsSource(pa_context*, const pa_source_info*, int eol, void* self) {
    // A by-name query for a missing endpoint ends with a negative eol; an endpoint that still
    // exists gives eol 0 and then 1, which changes nothing.
    if (eol < 0) static_cast<PulseClient*>(self)->lost();
  }
  static void existsSink(pa_context*, const pa_sink_info*, int eol, void* self) {
    if (eol < 0) static_cast<PulseClient*>(self)->lost();
  }

  std::unique_ptr<PulseConnection> conn_;
  QString id_;
  bool capture_;
  int endpointChannels_;
  // Declared after conn_, so it is destroyed before the connection; the destructor also resets it
  // under the lock.
  std::unique_ptr<pa_stream, StreamFree> stream_;
  bool initialised_ = false;
  SessionFormat format_;
  std::uint32_t frameBytes_ = 4;
  std::uint32_t bufferFrames_ = 0;
  std::vector<std::uint8_t> packet_;
  std::vector<std::uint8_t> ring_;
  // After Initialize, writePos_ moves only in onRead and readPos_ only on the reader's side, in
  // ReleaseBuffer and Reset.
  std::atomic<std::size_t> readPos_{0}, writePos_{0};
  // Bytes handed out by the last GetBuffer.
  std::size_t pendingBytes_ = 0;
  AutoResetEvent event_;
  std::atomic<bool> invalid_{false};
  std::atomic<SessionEvents*> events_{nullptr};
  std::mutex volumeLock_;
  // Guarded by volumeLock_ together with muted_.
  float volume_;
  bool muted_;
};

PulseSessionSystem::PulseSessionSystem() = default;
// Clearing the listener closes the watch connection before the members go.
PulseSessionSystem::~PulseSessionSystem() { setEndpointListListener({}); }

namespace {
void listEvent(pa_context*, pa_subscription_event_type_t t, std::uint32_t, void* self) {
  const auto kind = t & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
  // Only additions and removals change the list. self is the address of onListChange_, so the
  // subscription must be cleared before that member is replaced.
  if (kind == PA_SUBSCRIPTION_EVENT_NEW || kind == PA_SUBSCRIPTION_EVENT_REMOVE) (*static_cast<std::function<void()>*>(self))();
}
}  // namespace

void PulseSessionSystem::setEndpointListListener(std::function<void()> onChange) {
  // The callback is cleared under the lock before the connection and onListChange_ change, so the
  // loop thread does not call a function that is being replaced.
  if (watch_) {
    Lock lock(watch_->loop.get());
    pa_context_set_subscribe_callback(watch_->context.get(), nullptr, nullptr);
  }
  watch_.reset();
  onListChange_ = std::move(onChange);
  if (!onListChange_) return;
  QString why;
  watch_ = PulseConnection::open("Auralon endpoints", why);
  if (!watch_) return;  // no server: nothing can change
  Lock lock(watch_->loop.get());
  // The listener runs on the watch connection's loop thread, not on the caller's.
  pa_context_set_subscribe_callback(watch_->context.get(), listEvent, &onListChange_);
  watch_->wait(pa_context_subscribe(watch_->context.get(),
                                    static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SOURCE |
                                                                        PA_SUBSCRIPTION_MASK_SINK),
                                    &PulseConnection::contextDone, watch_.get()));
}

PulseConnection* PulseSessionSystem::connection(QString* reason) {
  if (conn_ && conn_->failed) conn_.reset();  // the server went away: try again from scratch
  if (!conn_) {
    QString why;
    conn_ = PulseConnection::open("Auralon devices", why);
    // reason is optional; without it the caller sees only null.
    if (!conn_ && reason) *reason = why;
  }
  return conn_.get();
}

bool PulseSessionSystem::available(QString& reason) { return connection(&reason) != nullptr; }

HResult PulseSessionSystem::EnumEndpoints(bool capture, std::vector<EndpointDesc>& out) {
  out.clear();
  PulseConnection* c = connection();
  if (!c) return kE_FAIL;
  // Value-initialised, so channels and only stay empty and collect uses list mode.
  EndpointQuery q{};
  q.conn = c;
  q.out = &out;
  Lock lock(c->loop.get());
  pa_operation* op = capture ? pa_context_get_source_info_list(c->context.get(), sourceInfo, &q)
                             : pa_context_get_sink_info_list(c->context.get(), sinkInfo, &q);
  // Calls from several threads take turns on the shared connection's loop lock.
  return c->wait(op) ? kS_OK : kE_FAIL;
}

int PulseSessionSystem::channelsOf(const QString& id, bool capture) {
  PulseConnection* c = connection();
  if (!c) return 0;
  EndpointQuery q{};
  Lock lock(c->loop.get());
  // 0 stands for an unknown endpoint or no server.
  return queryEndpoint(*c, id, capture, q) ? q.foundChannels : 0;
}

namespace {
struct DefaultQuery {
  PulseConnection* conn;
  QString source, sink;
};
void serverInfo(pa_context*, const pa_server_info* i, void* u) {
  auto* q = static_cast<DefaultQuery*>(u);
  if (i) {
    // A missing default name becomes an empty string, which GetDefaultEndpoint reports as not
    // found.
    q->source = QString::fromUtf8(i->default_source_name ? i->default_source_name : "");
    q->sink = QString::fromUtf8(i->default_sink_name ? i->default_sink_name : "");
  }
  // Signals in every case, including a reply with null info, so the waiter wakes.
  q->conn->signal();
}
}  // namespace

HResult PulseSessionSystem::GetDefaultEndpoint(bool capture, QString& id) {
  PulseConnection* c = connection();
  if (!c) return kE_FAIL;
  DefaultQuery q{c, {}, {}};
  Lock lock(c->loop.get());
  if (!c->wait(pa_context_get_server_info(c->context.get(), serverInfo, &q))) return kE_FAIL;
  id = capture ? q.source : q.sink;
  return id.isEmpty() ? kE_NOTFOUND : kS_OK;
}

std::unique_ptr<AudioClient> PulseSessionSystem::Activate(const QString& id, bool capture, HResult& hr) {
  QString why;
  // Each client gets its own connection, so its subscription and failure handler leave the shared
  // one alone.
  auto own = PulseConnection::open(capture ? "Auralon capture" : "Auralon noise", why);
  if (!own) {
    hr = kE_FAIL;
    return nullptr;
  }
  EndpointQuery q{};
  bool found;
  {
    // Released at the end of this block, before PulseClient's constructor takes the same lock.
    Lock lock(own->loop.get());
    found = queryEndpoint(*own, id, capture, q);
  }
  if (!found) {
    hr = kE_NOTFOUND;
    return nullptr;
  }
  hr = kS_OK;
  // Channels, volume and mute come from the query, so a mono source later refuses stereo formats.
  return std::make_unique<PulseClient>(std::move(own), id, capture, q.foundChannels, q.volume, q.muted);
}

}  // namespace audio
