// Show commands (normal, minimised, maximised) for programs we start, applied
// to the new program's first window when it appears.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace poko::host {

// Show commands besides these two (1 is normal) leave the window alone.
inline constexpr int kShowMinimized = 2;
inline constexpr int kShowMaximized = 3;

// Each watch runs on a thread of its own with a display connection of its
// own, so the caller never waits for the window. Destruction ends the
// watches still waiting. Used from one thread at a time.
class ShowCommandWatcher {
 public:
  ShowCommandWatcher() = default;
  ShowCommandWatcher(const ShowCommandWatcher&) = delete;
  ShowCommandWatcher& operator=(const ShowCommandWatcher&) = delete;

  // With kShowMinimized or kShowMaximized, watches for up to 5 s for the
  // first top-level window of process pid (by _NET_WM_PID) and minimises or
  // maximises it through the window manager; then gives up. Any other show
  // command, a missing display and a lack of threads leave the window to its
  // program.
  void Watch(pid_t pid, int show);

 private:
  struct Running {
    std::atomic<bool> finished = false;
    std::jthread thread;  // last: joined before finished goes
  };
  std::vector<std::unique_ptr<Running>> running_;
};

}  // namespace poko::host
