// An Xvfb server of the test's own, with openbox when asked; both are
// stopped on destruction.
#pragma once

#include <sys/types.h>

#include <string>

namespace poko::test {

class XServer {
 public:
  enum class WindowManager { kNone, kOpenbox };

  explicit XServer(WindowManager window_manager);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // Both started and ready; why not otherwise.
  bool ready() const { return failure_.empty(); }
  const std::string& failure() const { return failure_; }
  // ":N", for DISPLAY.
  const std::string& display() const { return display_; }

 private:
  void StartServer();
  void StartWindowManager();

  pid_t server_ = -1;
  pid_t window_manager_ = -1;
  std::string display_;
  std::string failure_;
};

}  // namespace poko::test
