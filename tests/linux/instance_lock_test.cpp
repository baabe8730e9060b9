#include "platform/linux/instance_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using poko::host::InstanceLock;

extern "C" char** environ;

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/poko-lock-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directories(root_ / "runtime");
    setenv("XDG_RUNTIME_DIR", (root_ / "runtime").c_str(), 1);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
};

TEST_F(InstanceLockTest, SecondHolderSeesTheFirstUntilItEnds) {
  auto first = std::make_unique<InstanceLock>();
  EXPECT_FALSE(first->held_by_other());
  {
    const InstanceLock second;
    EXPECT_TRUE(second.held_by_other());
  }
  first.reset();
  const InstanceLock third;
  EXPECT_FALSE(third.held_by_other());
}

TEST_F(InstanceLockTest, StartedProgramsDoNotInheritTheLock) {
  auto first = std::make_unique<InstanceLock>();
  ASSERT_FALSE(first->held_by_other());
  char program[] = "sleep";
  char seconds[] = "60";
  char* argv[] = {program, seconds, nullptr};
  pid_t child = -1;
  ASSERT_EQ(posix_spawnp(&child, program, nullptr, nullptr, argv, environ), 0);

  first.reset();
  const InstanceLock next;
  EXPECT_FALSE(next.held_by_other());

  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
}

TEST_F(InstanceLockTest, LockFileLocation) {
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
    EXPECT_TRUE(fs::is_regular_file(root_ / c.expected));
    const InstanceLock second;
    EXPECT_TRUE(second.held_by_other());
  }
}

}  // namespace
