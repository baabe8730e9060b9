// The session ending the program from outside: logging out or shutting down
// (SIGTERM, SIGHUP), an interrupt (SIGINT), or the X connection lost, where
// Qt leaves through exit().
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace poko::qt {

// One per process. The handler runs once: on the main thread's event loop
// for a signal, after which end() ends the program; inside exit() for a
// lost display, which then goes on ending it.
class SessionEndWatch {
 public:
  explicit SessionEndWatch(std::function<void()> end);
  ~SessionEndWatch();
  SessionEndWatch(const SessionEndWatch&) = delete;
  SessionEndWatch& operator=(const SessionEndWatch&) = delete;

  void SetHandler(std::function<void()> handler) { handler_ = std::move(handler); }

 private:
  static void AtExit();
  void RunHandlerOnce();

  std::function<void()> end_;
  std::function<void()> handler_;
  bool ran_ = false;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace poko::qt
