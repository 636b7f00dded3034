/*
 * Helpers that run real sound servers for tests and measure what reaches a ring. ChildProcess
 * forks a program with its output in a log file and kills it with the test. PulseServer and
 * JackServer each own one; their constructors point environment variables at a private runtime
 * directory or server name, and start() launches and waits for the server. JackServer::start also
 * sets the default server name, which JackSine then joins to play a 1 kHz sine. ringLevelDb turns
 * the last n ring values into a mean power in dB.
 */
#include "audio_servers.h"

#include <fcntl.h>
#include <jack/jack.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace audio::testing {

bool haveProgram(const char* name) { return !QStandardPaths::findExecutable(name).isEmpty(); }

// Walks back from the value before writePos, wrapping at 0. With ringSize 8, writePos 2 and n 4 it
// reads 1, 0, 7, 6. A constant 0.5 gives 0.25, about -6 dB; silence gives minus infinity. n must
// be positive.
double ringLevelDb(const double* ring, int ringSize, int writePos, int n) {
  double sum = 0;
  for (int k = 1; k <= n; ++k) {
    int i = writePos - k;
    if (i < 0) i += ringSize;
    sum += ring[i] * ring[i];
  }
  return 10.0 * std::log10(sum / n);
}

bool ChildProcess::start(const std::vector<std::string>& argv, const std::string& logPath) {
  // Ends any earlier child, so the object tracks a single pid.
  kill();
  // Taken before the fork, so the child can tell whether its parent died before the death signal
  // was armed.
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    // die with the test, whatever happens to it
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    // Stdout and stderr both go to the log. If it cannot be opened, the child keeps the inherited
    // streams.
    const int fd = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      dup2(fd, 1);
      dup2(fd, 2);
      close(fd);
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // execvp needs the argument array to end in a null pointer.
    args.push_back(nullptr);
    execvp(args[0], args.data());
    // Reached only if exec failed; _exit skips the exit handlers and stdio flushes copied from the
    // parent.
    _exit(127);
  }
  pid_ = pid;
  return true;
}

// Sends the signal, then polls 300 times at 10 ms, three seconds, for the child to exit. After
// that it forces SIGKILL and reaps with a blocking wait. pid_ is set to -1, so a second call does
// nothing.
void ChildProcess::kill(int signal) {
  if (pid_ <= 0) return;
  ::kill(pid_, signal);
  int status = 0;
  for (int i = 0; i < 300; ++i) {
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid_, SIGKILL);
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

namespace {

// Checks every 20 ms for ms/20 rounds, 500 for 10000 ms, then once more at the deadline.
bool waitUntil(const std::function<bool()>& ready, int ms) {
  for (int i = 0; i < ms / 20; ++i) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return ready();
}

}  // namespace

PulseServer::PulseServer() {
  // One directory per process, emptied, recreated and made owner-only. Runtime, home and socket
  // all point into it, so clients in this process find only this server.
  dir_ = QDir::tempPath() + QString("/auralon-pulse-%1").arg(getpid());
  QDir(dir_).removeRecursively();
  QDir().mkpath(dir_);
  QFile::setPermissions(dir_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", dir_.toUtf8());
  qputenv("HOME", dir_.toUtf8());
  qputenv("PULSE_SERVER", ("unix:" + dir_ + "/pulse/native").toUtf8());
  qunsetenv("PULSE_RUNTIME_PATH");
}

PulseServer::~PulseServer() {
  process_.kill();
  QDir(dir_).removeRecursively();
}

bool PulseServer::start(QString& error) {
  if (!haveProgram("pulseaudio")) {
    error = "pulseaudio is not installed";
    return false;
  }
  // The script loads the native protocol, a 48 kHz stereo null sink and a 1 kHz sine source, and
  // makes both of them the defaults.
  QFile script(dir_ + "/test.pa");
  script.open(QIODevice::WriteOnly);
  script.write("load-module module-native-protocol-unix\n"
               "load-module module-null-sink sink_name=auralon_out rate=48000 channels=2\n"
               "load-module module-sine-source source_name=auralon_sine rate=48000 frequency=1000\n"
               "set-default-source auralon_sine\n"
               "set-default-sink auralon_out\n");
  script.close();
  const std::string d = dir_.toStdString();
  if (!process_.start({"pulseaudio", "--daemonize=no", "-n", "--system=no", "--exit-idle-time=-1", "--use-pid-file=no",
                       "--disable-shm=yes", "-F", d + "/test.pa", "--log-target=stderr"},
                      d + "/pulse.log")) {
    error = "cannot start pulseaudio";
    return false;
  }
  const QString socket = dir_ + "/pulse/native";
  // The server is up once its socket exists. Otherwise the last 600 bytes of its log become the
  // error.
  if (!waitUntil([&] { return QFile::exists(socket); }, 10000)) {
    QFile log(dir_ + "/pulse.log");
    log.open(QIODevice::ReadOnly);
    error = "pulseaudio did not come up: " + QString::fromUtf8(log.readAll().right(600));
    return false;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  return true;
}

namespace {
// Names tried in turn by start().
constexpr int kJackSlots = 6;
QString jackSlotName(int slot) { return QString("auralon_test_%1").arg(slot); }
}  // namespace

JackServer::JackServer() {
  // until start() finds a free slot, point at a name no server uses
  name_ = QString("auralon_none_%1").arg(getpid());
  qputenv("JACK_DEFAULT_SERVER", name_.toUtf8());
  qputenv("JACK_NO_AUDIO_RESERVATION", "1");
  // probing names that have no server yet is expected to fail: keep libjack's complaints quiet
  jack_set_error_function([](const char*) {});
  jack_set_info_function([](const char*) {});
  log_ = QDir::tempPath() + QString("/auralon-jack-%1.log").arg(getpid());
}

JackServer::~JackServer() {
  kill();
  QFile::remove(log_);
}

void JackServer::kill() {
  // Only a running server is stopped. SIGTERM lets it clean up, and leftovers are removed
  // afterwards.
  if (!process_.running()) return;
  process_.kill(SIGTERM);
  removeLeftovers();
}

void JackServer::removeLeftovers() const {
  // a server that could not clean up leaves its socket and semaphores behind
  QDir shm("/dev/shm");
  const QString uid = QString::number(getuid());
  // Matches this server's files and this user's semaphores named after it.
  for (const QString& f : shm.entryList({"jack_" + name_ + "_*", "jack_sem." + uid + "_" + name_ + "_*"},
                                        QDir::Files | QDir::System))
    shm.remove(f);
}

bool JackServer::start(QString& error) {
  if (!haveProgram("jackd")) {
    error = "jackd is not installed";
    return false;
  }
  // tests running side by side pick their names one after the other
  const int lockFd = open((QDir::tempPath() + "/auralon-jack-slots.lock").toUtf8().constData(), O_RDWR | O_CREAT, 0600);
  // The exclusive lock is held until Unlock closes the descriptor on every return path.
  if (lockFd >= 0) flock(lockFd, LOCK_EX);
  struct Unlock {
    int fd;
    ~Unlock() {
      if (fd >= 0) close(fd);  // closing releases the lock
    }
  } unlock{lockFd};
  // A name counts as taken when a client can connect to it without starting a server.
  auto reachable = [](const QString& name) {
    const QByteArray n = name.toUtf8();
    jack_status_t st{};
    jack_client_t* c = jack_client_open("auralon_wait", static_cast<jack_options_t>(JackNoStartServer | JackServerName),
                                        &st, n.constData());
    if (!c) return false;
    jack_client_close(c);
    return true;
  };
  for (int slot = 0; slot < kJackSlots; ++slot) {
    const QString name = jackSlotName(slot);
    if (reachable(name)) continue;  // another test runs there
    name_ = name;
    removeLeftovers();
    // Dummy backend at 48 kHz with 1024-frame periods, two capture and two playback channels, and
    // the log redirected.
    if (!process_.start({"jackd", "--no-realtime", "-n", name_.toStdString(), "-d", "dummy", "-r", "48000", "-p",
                         "1024", "-C", "2", "-P", "2"},
                        log_.toStdString())) {
      error = "cannot start jackd";
      return false;
    }
    const bool up = waitUntil([&] { return reachable(name_); }, 10000);
    if (up) {
      // Later clients such as JackSine open the default server, which is now this one.
      qputenv("JACK_DEFAULT_SERVER", name_.toUtf8());
      return true;
    }
    process_.kill();
    QFile log(log_);
    log.open(QIODevice::ReadOnly);
    error = "jackd did not come up: " + QString::fromUtf8(log.readAll().right(600));
    // a parallel test may have taken this name at the same moment: try the next one
  }
  // After all six slots, error holds the last failure, or is left unchanged if every slot was
  // taken.
  return false;
}

struct JackSine::Impl {
  jack_client_t* client = nullptr;
  jack_port_t* port = nullptr;
  double phase = 0;
  static int process(jack_nframes_t n, void* self) {
    auto* s = static_cast<Impl*>(self);
    auto* out = static_cast<float*>(jack_port_get_buffer(s->port, n));
    // 2π·1000/48000 is about 0.131 rad, one cycle every 48 samples at amplitude 0.5. The phase
    // wraps to stay small.
    const double step = 2.0 * M_PI * 1000.0 / 48000.0;
    for (jack_nframes_t i = 0; i < n; ++i) {
      out[i] = static_cast<float>(0.5 * std::sin(s->phase));
      s->phase += step;
      if (s->phase > 2.0 * M_PI) s->phase -= 2.0 * M_PI;
    }
    return 0;
  }
};

JackSine::JackSine() : impl_(new Impl) {}

JackSine::~JackSine() {
  stop();
  delete impl_;
}

void JackSine::stop() {
  // Clearing the pointer makes a second stop, such as the destructor's, do nothing.
  if (impl_->client) jack_client_close(impl_->client);
  impl_->client = nullptr;
}

bool JackSine::start(QString& error) {
  jack_status_t st{};
  // Opens on the default server name without starting one. The callback is set before activation,
  // and the port is not connected here.
  impl_->client = jack_client_open("auralon_sine", JackNoStartServer, &st);
  if (!impl_->client) {
    error = "cannot open the sine client";
    return false;
  }
  impl_->port = jack_port_register(impl_->client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
  jack_set_process_callback(impl_->client, &Impl::process, impl_);
  if (!impl_->port || jack_activate(impl_->client) != 0) {
    error = "cannot activate the sine client";
    return false;
  }
  return true;
}

}  // namespace audio::testing
