// Programs started straight from an argv of ours: never through a shell.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace poko::host {

struct StartedProcess {
  pid_t pid = 0;  // set when started
  int error = 0;  // the errno of the failure, 0 when started
};

// Starts the program file at path with argv (its first element included) in
// folder, "" for the current one. The child gets our environment, no
// descriptors besides 0, 1 and 2, an empty signal mask and every signal at
// its default; a waiter thread of its own reaps it when it ends, so none
// stays a zombie.
StartedProcess StartProcess(const std::string& path, const std::vector<std::string>& argv,
                            const std::string& folder);

}  // namespace poko::host
