/*
 * Starts a program with posix_spawn and hands its end to a detached thread, so the caller gets a
 * pid or an errno without waiting. The file actions set the child's folder and descriptors, the
 * attributes its signals. Both sit in wrappers whose destructors free them on the early returns as
 * well.
 */
#include "platform/linux/process_start.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>

extern char** environ;

namespace poko::host {

namespace {

class FileActions {
 public:
  FileActions() { posix_spawn_file_actions_init(&actions_); }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

class Attributes {
 public:
  Attributes() { posix_spawnattr_init(&attributes_); }
  ~Attributes() { posix_spawnattr_destroy(&attributes_); }
  Attributes(const Attributes&) = delete;
  Attributes& operator=(const Attributes&) = delete;
  posix_spawnattr_t* get() { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

// Waits for this one pid, so it takes no exit status that another waitpid in the program is after.
// A signal that interrupts the wait only starts it again.
void ReapWhenEnded(pid_t pid) {
  try {
    std::thread([pid] {
      while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: the child stays a zombie until we end, which is
    // better than failing a start that has happened.
  }
}

}  // namespace

StartedProcess StartProcess(const std::string& path, const std::vector<std::string>& argv,
                            const std::string& folder) {
  FileActions actions;
  if (!folder.empty()) {
    if (const int error = posix_spawn_file_actions_addchdir_np(actions.get(), folder.c_str())) {
      return {.error = error};
    }
  }
  if (const int error = posix_spawn_file_actions_addclosefrom_np(actions.get(), 3)) {
    return {.error = error};
  }

  Attributes attributes;
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(attributes.get(), &none);
  posix_spawnattr_setsigdefault(attributes.get(), &all);
  // The two sets above take effect only through these flags. Without them the child would keep our
  // mask, and signals we ignore would stay ignored after exec.
  posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  // posix_spawn finds the end of argv by this null: two arguments make three pointers.
  args.push_back(nullptr);

  StartedProcess started;
  started.error = posix_spawn(&started.pid, path.c_str(), actions.get(), attributes.get(),
                              args.data(), environ);
  if (started.error == 0) ReapWhenEnded(started.pid);
  return started;
}

}  // namespace poko::host
