/*
 * Turns SIGTERM, SIGHUP and SIGINT into the terminationRequested signal: the handler writes the
 * signal number as one byte into a process-wide non-blocking socket pair, and a notifier on the
 * read end drains it on the Qt thread.
 */
#include "control/signal_watch.h"

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace control {
namespace {

int gPipe[2] = {-1, -1};

extern "C" void onSignal(int sig) {
  const unsigned char b = static_cast<unsigned char>(sig);
  // Nothing but a write is safe here; a full pipe just drops the repeat.
  [[maybe_unused]] auto n = ::write(gPipe[1], &b, 1);
}

}  // namespace

SignalWatch::SignalWatch(QObject* parent) : QObject(parent) {
  // The pair is made once per process; when it cannot be made, neither notifier nor handlers are
  // installed and the signals keep their previous handling.
  if (gPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, gPipe) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(gPipe[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &SignalWatch::readSignal);
  struct sigaction sa {};
  sa.sa_handler = onSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int s : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(s, &sa, nullptr);
}

SignalWatch::~SignalWatch() {
  struct sigaction sa {};
  sa.sa_handler = SIG_DFL;
  for (int s : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(s, &sa, nullptr);
}

void SignalWatch::readSignal() {
  unsigned char b;
  while (::read(gPipe[0], &b, 1) == 1) emit terminationRequested(b);
}

}  // namespace control
