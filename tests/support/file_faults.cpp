/*
 * Makes file-system failures happen for real on Linux. A small tmpfs is mounted over a folder,
 * filled until writes fail and emptied by deleting the filler; if mounting fails, the reason is
 * kept instead. Permission failures come from running a body without root, in a forked child whose
 * exit status carries the result back.
 */
#include "tests/support/file_faults.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace poko::testing {

namespace {

std::string Reason(const char* what) {
  return std::string(what) + ": " + std::strerror(errno) +
         " (a small tmpfs needs root or CAP_SYS_ADMIN in a mount namespace of the test's own)";
}

}  // namespace

SmallDisk::SmallDisk(const std::string& folder, std::size_t bytes)
    : folder_(folder), filler_(folder + "/filler") {
  // Once per process: the namespace keeps every later mount to this process.
  static const std::string private_namespace = [] {
    if (::unshare(CLONE_NEWNS) != 0) return Reason("unshare(CLONE_NEWNS)");
    // A new namespace inherits shared propagation, so without this step the tmpfs could still
    // spread to the parent namespace.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      return Reason("mount --make-rprivate /");
    }
    return std::string();
  }();
  unavailable_ = private_namespace;
  if (!unavailable_.empty()) return;
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0) {
    unavailable_ = Reason("mount -t tmpfs");
  }
}

SmallDisk::~SmallDisk() {
  if (unavailable_.empty()) ::umount2(folder_.c_str(), MNT_DETACH);
}

void SmallDisk::Fill() {
  const int fd = ::open(filler_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  ASSERT_GE(fd, 0) << std::strerror(errno);
  const std::vector<char> block(4096, 'x');
  // Each failed write halves the size: 4096, 2048 and so on to 1, then 0 ends the loop after 13
  // failures. A short write counts as success and keeps the size.
  for (std::size_t size = block.size(); size > 0;) {
    if (::write(fd, block.data(), size) < 0) size /= 2;  // a partial block may still fit
  }
  ::close(fd);
}

void SmallDisk::Free() { ::unlink(filler_.c_str()); }

std::string FileContent(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void AsUnprivilegedUser(const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  // Output still buffered at the fork could be printed by both processes.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0) << std::strerror(errno);
  if (child == 0) {
    // Groups go first, since setuid gives up the right to change them.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobodyId) != 0 || ::setuid(kNobodyId) != 0) {
      std::fprintf(stderr, "cannot become user nobody: %s\n", std::strerror(errno));
      ::_exit(2);
    }
    body();
    // _exit does not flush stdio, so buffered messages would be lost.
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged part ended by signal";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged part failed (its messages are above)";
}

}  // namespace poko::testing
