/*
 * Checks that one instance at a time holds the lock, that others can learn the holder's process
 * id, and where the lock file is put. Each test points the runtime folder at a new temporary one
 * before it creates a lock, as the environment decides the path. Several locks in one process
 * stand in for several instances, which works because flock sets separately opened descriptors
 * against each other even within a process.
 */
#include "platform/linux/instance_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using poko::host::InstanceLock;

// Handed to posix_spawnp below, so that the child gets this process's environment.
extern "C" char** environ;

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/poko-lock-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    // The folder has to exist: with a missing one the lock goes to the cache folder, as the
    // location test shows.
    fs::create_directories(root_ / "runtime");
    setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_F(InstanceLockTest, SecondHolderSeesTheFirstUntilItEnds) {
  // Held by pointer so that the test can choose the moment the lock ends.
  auto first = std::make_unique<InstanceLock>();
  EXPECT_FALSE(first->held_by_other());
  {
    // The refused lock ends while the first is still held. The third is created only after both
    // have gone.
    const InstanceLock second;
    EXPECT_TRUE(second.held_by_other());
  }
  first.reset();
  const InstanceLock third;
  EXPECT_FALSE(third.held_by_other());
}

TEST_F(InstanceLockTest, TheHolderWritesItsProcessIdForTheNextStartToFind) {
  const fs::path file = root_ / "runtime" / "pokopoko95.lock";
  {
    // Left by a holder that has gone: the next holder writes over it.
    std::ofstream(file) << "123456789 and more\n";
  }
  auto first = std::make_unique<InstanceLock>();
  ASSERT_FALSE(first->held_by_other());
  // The holder itself reports 0, since the id is that of another process in the way.
  EXPECT_EQ(first->holder_pid(), 0);
  std::stringstream written;
  written << std::ifstream(file).rdbuf();
  // The whole content is compared. The old text is longer than a process id, so writing over it
  // without cutting the file would leave its tail.
  EXPECT_EQ(written.str(), std::to_string(getpid()) + "\n");
  const InstanceLock second;
  ASSERT_TRUE(second.held_by_other());
  EXPECT_EQ(second.holder_pid(), getpid());
  first.reset();

  // A holder that wrote nothing readable names no process.
  const int fd = open(file.c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  // In turn: nothing, trailing letters, a negative number, zero, a number too large, and digits
  // without the closing newline. None may be taken for a process id.
  for (const char* text : {"", "12x\n", "-5\n", "0\n", "99999999999999999999\n", "42"}) {
    SCOPED_TRACE(text);
    // pwrite alone would leave the end of a longer text: "-5\n" over "12x\n" would keep a second
    // newline.
    ASSERT_EQ(ftruncate(fd, 0), 0);
    ASSERT_EQ(pwrite(fd, text, strlen(text), 0), static_cast<ssize_t>(strlen(text)));
    const InstanceLock refused;
    EXPECT_TRUE(refused.held_by_other());
    EXPECT_EQ(refused.holder_pid(), 0);
  }
  close(fd);
}

// A flock lasts while any copy of its descriptor is open, so a child that inherited one could keep
// the lock after the holder has gone.
TEST_F(InstanceLockTest, StartedProgramsDoNotInheritTheLock) {
  auto first = std::make_unique<InstanceLock>();
  ASSERT_FALSE(first->held_by_other());
  char program[] = "sleep";
  char seconds[] = "60";
  char* argv[] = {program, seconds, nullptr};
  pid_t child = -1;
  ASSERT_EQ(posix_spawnp(&child, program, nullptr, nullptr, argv, environ), 0);

  // The child sleeps for 60 seconds, so it is still running when the lock is tried again.
  first.reset();
  const InstanceLock next;
  EXPECT_FALSE(next.held_by_other());

  kill(child, SIGTERM);
  // Collects the ended child, which would otherwise stay as a zombie.
  waitpid(child, nullptr, 0);
}

TEST_F(InstanceLockTest, LockFileLocation) {
  // Outside the runtime folder the name carries the user id; for id 1000 it is
  // pokopoko95-1000.lock.
  const std::string shared_name = "pokopoko95-" + std::to_string(getuid()) + ".lock";
  struct Case {
    const char* label;
    const char* runtime;  // relative to the test folder; null: unset
    const char* cache;
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {"runtime folder", "runtime", "cache", "home", fs::path("runtime") / "pokopoko95.lock"},
      {"no runtime folder: the cache folder", nullptr, "cache", "home",
       fs::path("cache") / shared_name},
      {"missing runtime folder: the cache folder", "gone", "cache", "home",
       fs::path("cache") / shared_name},
      {"no cache folder set: ~/.cache", nullptr, nullptr, "home",
       fs::path("home") / ".cache" / shared_name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto set = [&](const char* name, const char* value) {
      // Null removes the variable, which is a different case from one that names a missing folder.
      if (value == nullptr) {
        unsetenv(name);
      } else {
        setenv(name, (root_ / value).c_str(), 1);
      }
    };
    set("XDG_RUNTIME_DIR", c.runtime);
    set("XDG_CACHE_HOME", c.cache);
    set("HOME", c.home);

    const InstanceLock first;
    EXPECT_FALSE(first.held_by_other());
    // The test itself creates neither the cache nor the home folder, so the lock has to make the
    // folders on its path.
    EXPECT_TRUE(fs::is_regular_file(root_ / c.expected));
    const InstanceLock second;
    EXPECT_TRUE(second.held_by_other());
  }
}

}  // namespace
