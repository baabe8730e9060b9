/*
 * Turns SIGTERM, SIGHUP and SIGINT into a call on the event loop: the signal handler writes one
 * byte to a pipe, and the notifier on its other end runs the handler, then end_. AtExit reaches
 * the same handler from exit(), and ran_ keeps the two ways from running it twice.
 */
#include "platform/qt/session_end_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace poko::qt {

namespace {

// A signal handler may only write: it wakes the event loop through this pipe.
int signal_pipe[2] = {-1, -1};
SessionEndWatch* active_watch = nullptr;

void Signalled(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(signal_pipe[1], &byte, 1);
  // The write may change errno under the code the signal interrupted.
  errno = saved;
}

}  // namespace

SessionEndWatch::SessionEndWatch(std::function<void()> end) : end_(std::move(end)) {
  active_watch = this;
  if (::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    notifier_ = std::make_unique<QSocketNotifier>(signal_pipe[0], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
      char bytes[16];
      // The pipe does not block, so this ends once it is empty; signals that came close together
      // share one pass.
      while (::read(signal_pipe[0], bytes, sizeof bytes) > 0) {
      }
      RunHandlerOnce();
      end_();
    });
    struct sigaction action {};
    action.sa_handler = Signalled;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
  }
  static const bool registered = std::atexit(AtExit) == 0;
  static_cast<void>(registered);
}

SessionEndWatch::~SessionEndWatch() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  // The default actions come back before the pipe closes, so no later signal writes to a closed
  // descriptor.
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signal, &action, nullptr);
  notifier_.reset();
  for (int& end : signal_pipe) {
    if (end >= 0) ::close(end);
    end = -1;
  }
  active_watch = nullptr;
}

void SessionEndWatch::AtExit() {
  if (active_watch) active_watch->RunHandlerOnce();
}

void SessionEndWatch::RunHandlerOnce() {
  if (ran_ || !handler_) return;
  // Set before the call, so a handler that itself leads to exit() is not entered again.
  ran_ = true;
  handler_();
}

}  // namespace poko::qt
