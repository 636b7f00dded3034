#pragma once
// Audio servers that a test starts itself, in userspace, and always stops again: a PulseAudio daemon
// with a null sink and a sine source (1 kHz, peak 0.5) under a private runtime folder, and a JACK
// server on the dummy driver under a server name of its own. The servers die with the test process
// even when it crashes.

#include <QString>
#include <string>
#include <sys/types.h>

namespace audio::testing {

// Whether an executable is on the PATH.
bool haveProgram(const char* name);

// The RMS level in dB full scale of the last n samples before writePos in a ring.
double ringLevelDb(const double* ring, int ringSize, int writePos, int n);

// 20 log10(0.5 / sqrt 2): the level of the test servers' sine.
inline constexpr double kSineLevelDb = -9.030899869919435;

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { kill(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // Starts argv[0] with the given arguments; output goes to logPath.
  bool start(const std::vector<std::string>& argv, const std::string& logPath);
  void kill(int signal = 9);
  bool running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

class PulseServer {
 public:
  PulseServer();  // picks a private runtime folder and points this process's clients at it
  ~PulseServer();
  bool start(QString& error);
  void kill() { process_.kill(); }
  QString runtimeDir() const { return dir_; }
  static constexpr const char* kSineSource = "auralon_sine";
  static constexpr const char* kNullSink = "auralon_out";

 private:
  QString dir_;
  ChildProcess process_;
};

class JackServer {
 public:
  JackServer();  // makes a server name of ours this process's default server (nothing runs yet)
  ~JackServer();
  // Starts jackd under the first free name of a small set: jackd keeps one registry entry per name
  // and reclaims it only when the same name comes back, so names must be reused.
  bool start(QString& error);
  // Ends the server the way a user's kill does (SIGTERM); it tells its clients it shuts down.
  void kill();
  QString name() const { return name_; }

 private:
  void removeLeftovers() const;
  QString name_;
  QString log_;
  ChildProcess process_;
};

// A JACK client playing the sine (1 kHz, peak 0.5) on its port "auralon_sine:out".
class JackSine {
 public:
  JackSine();
  ~JackSine();
  bool start(QString& error);
  // Closes the client (before a server of the same name comes back: libjack keeps one registry).
  void stop();
  static constexpr const char* kPort = "auralon_sine:out";

 private:
  struct Impl;
  Impl* impl_;
};

}  // namespace audio::testing
