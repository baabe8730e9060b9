/*
 * Starts programs with posix_spawn, polls and signals them, and finds child processes by scanning
 * /proc. A Program stores the wait status of its process once, and running(), AwaitEnd() and End()
 * all work from it. The free functions reap by pid and know nothing of Program objects, so a
 * status that is still needed must be read before they take it.
 */
#include "harness/program.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness/x_client.h"

extern char** environ;

namespace poko::test {

namespace {

using namespace std::chrono_literals;

// The state letter of /proc/<pid>/stat; 0 when there is no such process.
char ProcessState(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(file, stat)) return 0;
  // The name may itself hold spaces or parentheses, so the last ')' counts: in "42 (sh) S 1" it is
  // at 6 and the state at 8.
  const auto name_end = stat.rfind(')');
  return name_end == std::string::npos || name_end + 2 >= stat.size() ? 0 : stat[name_end + 2];
}

}  // namespace

Program::Program(const std::string& path, const std::vector<std::string>& arguments) {
  std::vector<char*> argv = {const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // posix_spawn returns the error number instead of setting errno. With pid_ at -1, running() is
  // false and End() signals nothing.
  if (const int error = posix_spawn(&pid_, path.c_str(), nullptr, nullptr, argv.data(), environ)) {
    ADD_FAILURE() << "cannot start " << path << ": " << std::strerror(error);
    pid_ = -1;
  }
}

bool Program::running() {
  if (pid_ < 0 || status_) return false;
  int status = 0;
  // A process can be reaped once and its pid may then be reused, so the status is kept and the
  // check above stops further waits.
  if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
  return !status_;
}

std::optional<int> Program::AwaitEnd(std::chrono::milliseconds timeout) {
  WaitUntil([this] { return !running(); }, timeout);
  return status_;
}

void Program::End() {
  if (!running()) return;
  kill(pid_, SIGTERM);
  // Tests whether there is a status, not its value: an exit with 0 returns here too.
  if (AwaitEnd(5s)) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  status_ = status;
}

std::vector<std::string> ChildProcesses() { return ChildProcessesOf(getpid()); }

std::vector<std::string> ChildProcessesOf(pid_t parent_pid) {
  std::vector<std::string> children;
  const std::string self = std::to_string(parent_pid);
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream file(entry.path() / "stat");
    std::string stat;
    if (!std::getline(file, stat)) continue;
    const auto name_end = stat.rfind(')');
    if (name_end == std::string::npos) continue;
    std::istringstream fields(stat.substr(name_end + 2));
    std::string state, parent;
    fields >> state >> parent;
    if (parent == self) children.push_back(stat.substr(0, name_end + 1));
  }
  return children;
}

void ReapChildren() {
  for (const std::string& child : ChildProcesses()) {
    // stoi stops at the space: "42 (sh)" gives 42.
    const pid_t pid = std::stoi(child);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

bool ReapEndedChildren(pid_t keep, std::chrono::milliseconds timeout) {
  return WaitUntil(
      [keep] {
        bool all_ended = true;
        for (const std::string& child : ChildProcesses()) {
          const pid_t pid = std::stoi(child);
          if (pid == keep) continue;
          if (ProcessState(pid) == 'Z') {
            waitpid(pid, nullptr, 0);
          } else {
            all_ended = false;
          }
        }
        return all_ended;
      },
      timeout);
}

bool EndProcess(pid_t pid) {
  auto ended = [pid] {
    waitpid(pid, nullptr, WNOHANG);  // when it is ours
    const char state = ProcessState(pid);
    // It may have ended just after the wait: reap it now, so that no zombie
    // of ours is left for the next look at our children.
    if (state == 'Z') waitpid(pid, nullptr, 0);
    return state == 0 || state == 'Z';
  };
  // kill() takes 0 as our own process group and -1 as every process we may signal.
  if (pid <= 0) return false;
  kill(pid, SIGTERM);
  if (WaitUntil(ended, 5s)) return true;
  kill(pid, SIGKILL);
  return WaitUntil(ended, 5s);
}

}  // namespace poko::test
