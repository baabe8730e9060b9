// The program the click-to-exec figure starts: it writes the monotonic clock
// of its very start (before main) to the file named by POKO_STAMP, then ends.
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

__attribute__((constructor(101))) void Stamp() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const char* path = std::getenv("POKO_STAMP");
  if (path == nullptr) return;
  char line[32];
  const int length = std::snprintf(line, sizeof line, "%lld\n",
                                   static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (::write(fd, line, static_cast<std::size_t>(length)) < 0) std::perror("exec_stamp");
  ::close(fd);
}

}  // namespace

int main() { return 0; }
