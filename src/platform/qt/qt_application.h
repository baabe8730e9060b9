// The Qt back end as main() sees it. No Qt header here: main.cpp includes it.
#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace poko::qt {

// Why no window can be shown here ("" when one can): DISPLAY is not set or
// the X server does not answer. Needs no Qt object.
std::string DisplayProblem();

// Owns the QApplication and every back-end object.
class Application {
 public:
  // When Qt cannot start for a DisplayProblem, writes "pokopoko95: " and the
  // problem to stderr as one line and ends the program with status 1.
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // User, Shell, Toolkit and Runtime, valid while the application lives.
  Platform& platform();
  // Called with a failure that escaped an event handler; the program goes on.
  void OnUnhandledFailure(std::function<void(const std::exception&)> handler);
  // Runs the event loop until the program ends.
  int Exec();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace poko::qt
