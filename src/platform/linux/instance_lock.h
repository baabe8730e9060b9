// The other-instance test: an flock on a per-user lock file.
#pragma once

#include <sys/types.h>

namespace poko::host {

// Takes the lock on construction and keeps it until destroyed. The lock file
// is $XDG_RUNTIME_DIR/pokopoko95.lock, or without a runtime folder
// pokopoko95-<uid>.lock in $XDG_CACHE_HOME (~/.cache), else in /tmp. The
// descriptor is close-on-exec, so programs we start never inherit the lock.
// The holder writes its process id into the file, so that a later start can
// find the running instance's windows.
class InstanceLock {
 public:
  InstanceLock();
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Another holder has the lock. A lock file that cannot be opened at all
  // counts as free: a broken lock must not keep the program from starting.
  bool held_by_other() const { return held_by_other_; }
  // The process id the other holder wrote, as it was when the lock was
  // refused; 0 when none is there (a holder of an older version, or a file
  // that holds something else).
  pid_t holder_pid() const { return holder_pid_; }

 private:
  int fd_ = -1;
  bool held_by_other_ = false;
  pid_t holder_pid_ = 0;
};

}  // namespace poko::host
