// Programs a test starts, and the processes they leave behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace poko::test {

// A program we started; ended (and reaped) on destruction at the latest.
class Program {
 public:
  // Starts path with the arguments, in the environment the test has now.
  explicit Program(const std::string& path, const std::vector<std::string>& arguments = {});
  ~Program() { End(); }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  pid_t pid() const { return pid_; }

  bool running();
  // Its wait status once it has ended within the timeout.
  std::optional<int> AwaitEnd(std::chrono::milliseconds timeout);
  // Asks it to end, then forces it.
  void End();

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

// Our child processes, "pid (name)" each. A test process that made itself a
// subreaper (PR_SET_CHILD_SUBREAPER) also gets, as children, whatever a
// program it started leaves behind, and what that program starts through a
// double fork (as GIO starts applications).
std::vector<std::string> ChildProcesses();
// The same of another process.
std::vector<std::string> ChildProcessesOf(pid_t parent);
// Kills and reaps them all.
void ReapChildren();
// Waits until every child of ours but keep has ended, and reaps them;
// whether they all ended within the timeout.
bool ReapEndedChildren(pid_t keep, std::chrono::milliseconds timeout);

// Asks a process to end and waits until it has: reaped when it is our child,
// gone or a zombie waiting for its parent otherwise. Forces it when it stays;
// whether it ended either way.
bool EndProcess(pid_t pid);

}  // namespace poko::test
