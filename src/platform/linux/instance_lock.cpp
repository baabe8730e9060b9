#include "platform/linux/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace poko::host {

namespace {

namespace fs = std::filesystem;

// An absolute path from the environment, or empty.
fs::path AbsoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] != '/') return {};
  return value;
}

bool IsDirectory(const fs::path& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

fs::path LockPath() {
  const fs::path runtime = AbsoluteFromEnv("XDG_RUNTIME_DIR");
  if (IsDirectory(runtime)) return runtime / "pokopoko95.lock";

  // Shared folders: the uid in the name keeps users apart.
  const std::string name = "pokopoko95-" + std::to_string(getuid()) + ".lock";
  fs::path cache = AbsoluteFromEnv("XDG_CACHE_HOME");
  if (cache.empty()) {
    const fs::path home = AbsoluteFromEnv("HOME");
    if (!home.empty()) cache = home / ".cache";
  }
  if (!cache.empty()) {
    std::error_code error;
    fs::create_directories(cache, error);
    if (IsDirectory(cache)) return cache / name;
  }
  return fs::path("/tmp") / name;
}

// Only a help for finding our windows: a failed write leaves the lock as good.
void WritePid(int fd) {
  const std::string text = std::to_string(getpid()) + "\n";
  if (ftruncate(fd, 0) == 0) static_cast<void>(pwrite(fd, text.data(), text.size(), 0));
}

pid_t ReadPid(int fd) {
  char text[24];
  const ssize_t length = pread(fd, text, sizeof text, 0);
  if (length <= 0) return 0;
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(text, text + length, pid);
  if (error != std::errc() || pid <= 0 || end == text + length || *end != '\n') return 0;
  return pid;
}

}  // namespace

InstanceLock::InstanceLock() {
  // O_NOFOLLOW: in /tmp another user could plant a link in our name.
  fd_ = open(LockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) return;
  if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
    WritePid(fd_);
    return;
  }
  held_by_other_ = errno == EWOULDBLOCK;
  if (held_by_other_) holder_pid_ = ReadPid(fd_);
  close(fd_);
  fd_ = -1;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace poko::host
