/*
 * Offers each reachable JACK server as a low-latency driver. JackAsioSystem takes server names
 * from the default and from the user's sockets, keeps those that a test client can open, and
 * creates a JackAsioDriver for the chosen one. The driver opens a client in Init, lists the other
 * clients' ports as channels, registers its own ports in CreateBuffers and connects them in Start,
 * so buffers are created before Start. On each period, JACK's process callback copies inputs into
 * one of two halves per channel, calls bufferSwitch, copies outputs back and flips halves.
 * Notification callbacks turn xruns, size and rate changes and server shutdown into messages to
 * the caller.
 */
#include "audio/backends/jack_asio.h"

#include <jack/jack.h>
#include <unistd.h>

#include <QDir>
#include <QRegularExpression>
#include <atomic>
#include <chrono>
#include <cstring>
#include <vector>

#include "audio/sample_format.h"

namespace audio {

namespace {

// Closes the client when the driver is destroyed; the destructor body deactivates it and
// unregisters the ports before this runs.
struct ClientClose {
  void operator()(jack_client_t* c) const { jack_client_close(c); }
};
using ClientPtr = std::unique_ptr<jack_client_t, ClientClose>;

// jack_get_ports returns one array that is released with jack_free.
struct PortsFree {
  void operator()(const char** p) const { jack_free(p); }
};

void silent(const char*) {}

// Opens a client on `server` without starting one; libjack's complaints about a missing server are
// kept off the terminal.
ClientPtr openClient(const QString& server, const char* name, QString& reason) {
  // The error and info handlers are process-wide in libjack and stay installed after this call.
  jack_set_error_function(silent);
  jack_set_info_function(silent);
  jack_status_t status{};
  const QByteArray s = server.toUtf8();
  // JackNoStartServer keeps a missing server from being spawned; JackServerName makes libjack read
  // the server name passed as the last argument.
  ClientPtr c(jack_client_open(name, static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status,
                               s.constData()));
  // JackServerFailed means no server answered; any other failure reports the raw status bits in
  // hex.
  if (!c) reason = (status & JackServerFailed) ? "no JACK server running" : QString("JACK status 0x%1").arg(status, 0, 16);
  return c;
}

QStringList portNames(jack_client_t* c, unsigned long flags, const QString& ownPrefix) {
  QStringList out;
  // JackPortIsOutput lists ports that produce audio and JackPortIsInput those that consume it;
  // ports under ownPrefix are dropped, so the driver's own ports are not offered as channels.
  std::unique_ptr<const char*, PortsFree> ports(jack_get_ports(c, nullptr, JACK_DEFAULT_AUDIO_TYPE, flags));
  if (!ports) return out;
  for (const char** p = ports.get(); *p; ++p) {
    const QString n = QString::fromUtf8(*p);
    if (!n.startsWith(ownPrefix)) out << n;
  }
  return out;
}

class JackAsioDriver final : public AsioDriver {
 public:
  explicit JackAsioDriver(QString server, QString name) : server_(std::move(server)), name_(std::move(name)) {}
  ~JackAsioDriver() override {
    // Deactivating first stops the process callback before the ports and halves it uses are
    // released.
    if (client_ && active_) jack_deactivate(client_.get());
    unregisterPorts();
  }

  bool Init() override {
    client_ = openClient(server_, "Auralon", error_);
    if (!client_) return false;
    // The server may give the client a different name than the one asked for, so the actual name
    // is read back to build the prefix.
    const QString own = QString::fromUtf8(jack_get_client_name(client_.get())) + ":";
    // Channel lists are a snapshot taken here; ports added later are seen only after a new Init.
    inputs_ = portNames(client_.get(), JackPortIsOutput, own);
    outputs_ = portNames(client_.get(), JackPortIsInput, own);
    // rate_ and size_ are the values the notification callbacks compare against.
    rate_ = jack_get_sample_rate(client_.get());
    size_ = jack_get_buffer_size(client_.get());
    // Every callback gets this as its argument, so the driver has to outlive the active client.
    jack_set_process_callback(client_.get(), &JackAsioDriver::processTrampoline, this);
    jack_set_xrun_callback(client_.get(), &JackAsioDriver::xrunTrampoline, this);
    jack_set_buffer_size_callback(client_.get(), &JackAsioDriver::bufferSizeTrampoline, this);
    jack_set_sample_rate_callback(client_.get(), &JackAsioDriver::sampleRateTrampoline, this);
    jack_on_info_shutdown(client_.get(), &JackAsioDriver::shutdownTrampoline, this);
    return true;
  }
  QString GetDriverName() const override { return name_; }
  QString GetErrorMessage() const override { return error_; }

  long Start() override {
    if (gone()) return ASE_NotPresent;
    // Activation starts the process callback; the connections are made after it.
    if (jack_activate(client_.get()) != 0) return ASE_HWMalfunction;
    active_ = true;
    for (auto& b : buffers_) {
      const QByteArray own = QByteArray(jack_port_name(b.port));
      const QByteArray other = b.target.toUtf8();
      // Inputs flow from the other client's port into ours and outputs the other way; jack_connect
      // takes the source port first.
      const int r = b.isInput ? jack_connect(client_.get(), other.constData(), own.constData())
                              : jack_connect(client_.get(), own.constData(), other.constData());
      // An existing connection (EEXIST) is accepted, so Start can run again after Stop; any other
      // failure returns with the client still active.
      if (r != 0 && r != EEXIST) return ASE_NotPresent;
    }
    return ASE_OK;
  }
  long Stop() override {
    // jack_deactivate also drops the port connections made in Start.
    if (active_ && client_) jack_deactivate(client_.get());
    active_ = false;
    // After a server shutdown, Stop reports ASE_NotPresent so the caller learns that the device is
    // gone.
    return gone() ? ASE_NotPresent : ASE_OK;
  }
  long GetChannels(long& numInputs, long& numOutputs) override {
    if (gone()) return ASE_NotPresent;
    // The counts come from the port lists taken in Init, not from the server's current ports.
    numInputs = inputs_.size();
    numOutputs = outputs_.size();
    return ASE_OK;
  }
  long GetBufferSize(long& minSize, long& maxSize, long& preferredSize, long& granularity) override {
    if (gone()) return ASE_NotPresent;
    const long n = static_cast<long>(jack_get_buffer_size(client_.get()));
    // A JACK server has a single period size, so minimum, maximum and preferred are all that
    // value; granularity 0 offers no other size.
    minSize = maxSize = preferredSize = n;
    granularity = 0;
    return ASE_OK;
  }
  long CanSampleRate(double rate) override {
    if (gone()) return ASE_NotPresent;
    // Only the server's current rate is accepted; SetSampleRate below performs the same test and
    // changes nothing.
    return rate == static_cast<double>(jack_get_sample_rate(client_.get())) ? ASE_OK : ASE_NoClock;
  }
  long GetSampleRate(double& rate) override {
    if (gone()) return ASE_NotPresent;
    rate = static_cast<double>(jack_get_sample_rate(client_.get()));
    return ASE_OK;
  }
  long SetSampleRate(double rate) override { return CanSampleRate(rate); }
  long GetChannelInfo(TASIOChannelInfo& info) override {
    if (gone()) return ASE_NotPresent;
    const QStringList& list = info.isInput ? inputs_ : outputs_;
    if (info.channel < 0 || info.channel >= list.size()) return ASE_InvalidParameter;
    // Each channel is reported as 32-bit float, the sample format of JACK audio ports.
    info.vType = kAsioFloat32;
    info.channelGroup = 0;
    info.isActive = false;
    const QByteArray n = list[static_cast<int>(info.channel)].toUtf8();
    std::memset(info.name, 0, sizeof info.name);
    // The name is cut to leave room for the terminating zero written by the memset.
    std::memcpy(info.name, n.constData(), std::min<size_t>(static_cast<size_t>(n.size()), sizeof info.name - 1));
    return ASE_OK;
  }
  long CreateBuffers(TASIOBufferInfo* infos, long count, long bufferSize, AsioCallbacks* callbacks) override {
    if (gone()) return ASE_NotPresent;
    // The size must equal the server's current period: a server at 256 frames refuses a request
    // for 512 with ASE_InvalidMode.
    if (bufferSize != static_cast<long>(jack_get_buffer_size(client_.get()))) return ASE_InvalidMode;
    // Ports from an earlier CreateBuffers call are dropped first so repeated calls do not pile up.
    unregisterPorts();
    size_ = static_cast<jack_nframes_t>(bufferSize);
    int nIn = 0, nOut = 0;
    for (long i = 0; i < count; ++i) {
      Buffer b;
      b.isInput = infos[i].isInput;
      const QStringList& list = b.isInput ? inputs_ : outputs_;
      if (infos[i].channelNum < 0 || infos[i].channelNum >= list.size()) return ASE_InvalidParameter;
      b.target = list[static_cast<int>(infos[i].channelNum)];
      // Own ports are numbered per direction from 1: two inputs and one output give in_1, in_2 and
      // noise_1.
      const QByteArray portName = (b.isInput ? QString("in_%1").arg(++nIn) : QString("noise_%1").arg(++nOut)).toUtf8();
      b.port = jack_port_register(client_.get(), portName.constData(), JACK_DEFAULT_AUDIO_TYPE,
                                  b.isInput ? JackPortIsInput : JackPortIsOutput, 0);
      if (!b.port) return ASE_NoMemory;
      // Each channel gets two zeroed halves of bufferSize floats, so the first switch sends
      // silence.
      b.halves[0].assign(static_cast<size_t>(bufferSize), 0.0f);
      b.halves[1].assign(static_cast<size_t>(bufferSize), 0.0f);
      buffers_.push_back(std::move(b));
    }
    for (long i = 0; i < count; ++i) {
      // infos[i] receives the halves of buffers_[i], so the caller's i-th entry and the driver's
      // i-th buffer are the same channel.
      infos[i].buffers[0] = buffers_[static_cast<size_t>(i)].halves[0].data();
      infos[i].buffers[1] = buffers_[static_cast<size_t>(i)].halves[1].data();
    }
    // The first period uses half 0.
    index_ = 0;
    // Stored last: process() does nothing while the pointer is null, so the ports and halves are
    // complete before the first switch.
    callbacks_.store(callbacks);
    return ASE_OK;
  }
  long DisposeBuffers() override {
    // Deactivates before clearing callbacks and ports, so no process cycle runs on released
    // halves.
    if (active_ && client_) jack_deactivate(client_.get());
    active_ = false;
    callbacks_.store(nullptr);
    unregisterPorts();
    return ASE_OK;
  }

 private:
  // target is the other client's port that this buffer connects to; halves[index_] is the half
  // exchanged in the current period.
  struct Buffer {
    bool isInput = true;
    QString target;
    jack_port_t* port = nullptr;
    std::vector<float> halves[2];
  };

  // The driver counts as gone before Init succeeds and after the server has announced its
  // shutdown; most calls then return ASE_NotPresent.
  bool gone() const { return !client_ || shutdown_.load(); }

  void unregisterPorts() {
    // After a shutdown the ports are only forgotten, not unregistered.
    if (client_ && !shutdown_.load())
      for (auto& b : buffers_)
        if (b.port) jack_port_unregister(client_.get(), b.port);
    buffers_.clear();
  }

  // --- JACK's threads: copy, announce, never allocate ---
  static int processTrampoline(jack_nframes_t n, void* self) { return static_cast<JackAsioDriver*>(self)->process(n); }
  // Runs on the audio thread (JACK's process callback): copies the ports into the halves and back, and
  // hands over through the buffer switch, which takes no lock.
  int process(jack_nframes_t n) {
    // Acquire pairs with the store in CreateBuffers, so the buffers written before it are visible
    // here.
    AsioCallbacks* cb = callbacks_.load(std::memory_order_acquire);
    if (!cb || n != size_) return 0;  // a new size is handled by the reset request
    // Example: 256 frames copy 1024 bytes per port.
    const size_t bytes = static_cast<size_t>(n) * sizeof(float);
    for (auto& b : buffers_)
      if (b.isInput) std::memcpy(b.halves[index_].data(), jack_port_get_buffer(b.port, n), bytes);
    // true tells the callee it may process directly in this call; input half index_ has just been
    // filled, and output half index_ is copied out right after it returns.
    cb->bufferSwitch(index_, true);
    for (auto& b : buffers_)
      if (!b.isInput) std::memcpy(jack_port_get_buffer(b.port, n), b.halves[index_].data(), bytes);
    // Alternates halves, so consecutive periods use different halves.
    index_ ^= 1;
    return 0;
  }
  // The notifications below come on JACK's notification thread, not the audio thread; the requests
  // they make are posted to the program.
  static int xrunTrampoline(void* self) {
    // Samples were lost: the driver is out of step, as a resync request says. The request restarts
    // the input, so a burst of xruns (an overloaded machine) asks once, not once per period.
    auto* d = static_cast<JackAsioDriver*>(self);
    // Milliseconds on the steady clock; only differences are used.
    const std::int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now().time_since_epoch())
                                 .count();
    // After a resync at 10000 ms, xruns up to 14999 are ignored and one at 15000 asks again.
    if (now - d->lastResyncMs_.load() < kResyncGapMs) return 0;
    d->lastResyncMs_.store(now);
    if (AsioCallbacks* cb = d->callbacks_.load()) cb->asioMessage(kAsioResyncRequest, 0);
    return 0;
  }
  static int bufferSizeTrampoline(jack_nframes_t n, void* self) {
    auto* d = static_cast<JackAsioDriver*>(self);
    // Only a real change asks for a reset; size_ keeps its old value, so process() skips every
    // period until CreateBuffers runs with the new size.
    if (n != d->size_)
      if (AsioCallbacks* cb = d->callbacks_.load()) cb->asioMessage(kAsioResetRequest, 0);
    return 0;
  }
  static int sampleRateTrampoline(jack_nframes_t rate, void* self) {
    auto* d = static_cast<JackAsioDriver*>(self);
    // rate_ is set only in Init, so each later notification that differs from that rate is
    // reported again.
    if (rate != d->rate_)
      if (AsioCallbacks* cb = d->callbacks_.load()) cb->sampleRateDidChange(static_cast<double>(rate));
    return 0;
  }
  static void shutdownTrampoline(jack_status_t, const char*, void* self) {
    auto* d = static_cast<JackAsioDriver*>(self);
    // Set before the message, so gone() is already true when the caller reacts to it.
    d->shutdown_.store(true);
    // the reset request finds the rate unavailable and takes the failing-device path
    if (AsioCallbacks* cb = d->callbacks_.load()) cb->asioMessage(kAsioResetRequest, 0);
  }

  QString server_;
  QString name_;
  QString error_;
  ClientPtr client_;
  QStringList inputs_, outputs_;
  jack_nframes_t rate_ = 0;
  jack_nframes_t size_ = 0;
  std::vector<Buffer> buffers_;
  int index_ = 0;
  bool active_ = false;
  // Null while no buffers exist; read on JACK's threads and written on the caller's.
  std::atomic<AsioCallbacks*> callbacks_{nullptr};
  std::atomic<bool> shutdown_{false};
  // Minimum time between two resync requests; lastResyncMs_ starts one gap in the past so the
  // first xrun is not held back.
  static constexpr std::int64_t kResyncGapMs = 5000;
  std::atomic<std::int64_t> lastResyncMs_{-kResyncGapMs};
};

}  // namespace

QString JackAsioSystem::defaultServerName() {
  const QByteArray env = qgetenv("JACK_DEFAULT_SERVER");
  // An unset or empty JACK_DEFAULT_SERVER means the server named "default".
  return env.isEmpty() ? QString("default") : QString::fromUtf8(env);
}

QStringList JackAsioSystem::candidateServers() {
  QStringList out{defaultServerName()};
  // jackd keeps a socket per server and user: <tmp>/jack_<server>_<uid>_0
  const QRegularExpression re(QString("^jack_(.+)_%1_0$").arg(getuid()));
  // The sockets are looked for in /dev/shm; QDir::System is needed because a socket is not a
  // regular file.
  for (const QString& f : QDir("/dev/shm").entryList(QDir::System | QDir::Files)) {
    const auto m = re.match(f);
    // Names already present, such as the default, are not added twice.
    if (m.hasMatch() && !out.contains(m.captured(1))) out << m.captured(1);
  }
  return out;
}

bool JackAsioSystem::reachable(const QString& server, QString& reason) {
  // The probe client is closed again right away, since the returned ClientPtr is discarded.
  return openClient(server, "Auralon probe", reason) != nullptr;
}

TAsioDriverList JackAsioSystem::drivers() {
  TAsioDriverList list;
  const QString def = defaultServerName();
  for (const QString& s : candidateServers()) {
    QString why;
    // Each candidate costs a full client connection; servers that do not answer are left out.
    if (!reachable(s, why)) continue;
    TAsioDriverDesc d;
    d.id = "jack:" + s;
    // The default server is shown as plain JACK, the others with their name, for example JACK
    // (studio).
    d.name = s == def ? QString("JACK") : QString("JACK (%1)").arg(s);
    d.path = s;
    list.push_back(d);
  }
  return list;
}

std::unique_ptr<AsioDriver> JackAsioSystem::create(const TAsioDriverDesc& desc) {
  if (!desc.id.startsWith("jack:")) return nullptr;
  // mid(5) strips the "jack:" prefix written by drivers(); nothing connects until Init.
  return std::make_unique<JackAsioDriver>(desc.id.mid(5), desc.name);
}

}  // namespace audio
