/*
 * Applies a minimise or maximise command to a program's first window from a background thread.
 * Each accepted call gets its own heap record, whose thread polls the window manager's client list
 * until the process has a window, the time runs out or a stop is requested. Finished records stay
 * in the list until the next accepted call or destruction.
 */
#include "platform/linux/show_command_watcher.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <system_error>

#include "platform/linux/x11_desktop.h"

namespace poko::host {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(100);
constexpr auto kGiveUpAfter = std::chrono::seconds(5);

void ApplyToFirstWindow(const std::stop_token& stop, pid_t pid, int show) {
  X11Desktop desktop;
  if (!desktop.connected()) return;
  std::mutex mutex;
  std::condition_variable_any pause;
  const auto deadline = std::chrono::steady_clock::now() + kGiveUpAfter;
  while (!stop.stop_requested()) {
    const auto windows = desktop.WindowsOfProcess(pid);
    if (!windows.empty()) {
      if (show == kShowMinimized) desktop.Minimize(windows.front());
      if (show == kShowMaximized) desktop.Maximize(windows.front());
      return;
    }
    // Checked after the look, so even a late round looks once more before giving up.
    if (std::chrono::steady_clock::now() >= deadline) return;
    std::unique_lock lock(mutex);
    // The predicate stays false, so only the interval or a stop request ends the pause.
    pause.wait_for(lock, stop, kPollInterval, [] { return false; });
  }
}

}  // namespace

void ShowCommandWatcher::Watch(pid_t pid, int show) {
  if (show != kShowMinimized && show != kShowMaximized) return;
  std::erase_if(running_, [](const auto& watch) { return watch->finished.load(); });
  auto watch = std::make_unique<Running>();
  try {
    // The reference stays valid when the list grows: only the pointer to the record moves.
    watch->thread = std::jthread([pid, show, &finished = watch->finished](std::stop_token stop) {
      ApplyToFirstWindow(stop, pid, show);
      finished = true;
    });
  } catch (const std::system_error&) {
    return;
  }
  running_.push_back(std::move(watch));
}

}  // namespace poko::host
