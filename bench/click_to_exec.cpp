// Click-to-exec: a real click on a slot of ぽこぽこ95 to the first
// instruction of the program it starts, beside one bare posix_spawn of the
// same program measured in the same run. Runs on an X server of its own
// (bench/run.sh starts one); prints medians, never fails on a figure.
//
//   click_to_exec POKOPOKO95 EXEC_STAMP [RUNS]
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "harness/program.h"
#include "harness/settings_file.h"
#include "harness/x_client.h"

// Times how long a program takes to start in two ways, first by spawning it directly and then by
// clicking a launcher window. Both loops follow the same steps: delete the stamp file, take the
// monotonic time, trigger the start, then let AwaitStamp read the time the started program wrote.
// The file's path reaches that program through the environment, so the variables are set before
// anything is spawned. The medians of both series and their difference are printed at the end.
extern char** environ;

namespace {

using namespace std::chrono_literals;

// CLOCK_MONOTONIC counts from the same origin in every process on the machine, so a stamp taken in
// the started program can be subtracted from a reading taken here.
long long MonotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The stamp exec_stamp wrote, once it is there.
std::optional<long long> AwaitStamp(const std::string& path) {
  // A program that never writes its stamp costs the run five seconds and yields nothing, rather
  // than hanging the benchmark.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < deadline) {
    std::ifstream in(path);
    long long stamp = 0;
    // Extraction fails while the file is absent or still empty, and the loop tries again. The
    // polling pause does not inflate the figure, since the result is the time written in the file,
    // not the time it was noticed.
    if (in >> stamp) return stamp;
    std::this_thread::sleep_for(200us);
  }
  return std::nullopt;
}

// Takes a copy because it sorts. With 20 values it averages those at indexes 9 and 10; with 5 it
// returns index 2. An empty series gives 0.
double MedianMs(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: click_to_exec POKOPOKO95 EXEC_STAMP [RUNS]\n");
    return 2;
  }
  const std::string launcher = argv[1], program = argv[2];
  // Text that is not a number reads as 0 and so becomes 5 runs, as does any smaller count.
  const int runs = argc > 3 ? std::max(std::atoi(argv[3]), 5) : 20;
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("click-to-exec-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratch);
  const std::string settings = (scratch / "settings.db").string();
  const std::string stamp = (scratch / "stamp").string();
  poko::test::WriteSettings(settings, {{"POKOPOKO", "App1", "ExeName", program}});
  ::setenv("POKOPOKO_SETTINGS", settings.c_str(), 1);
  ::setenv("POKO_STAMP", stamp.c_str(), 1);

  // The bare spawn: the floor any launcher stands on.
  std::vector<double> floor;
  for (int run = 0; run < runs; ++run) {
    // A stamp left from the previous run would be read at once as this run's result.
    std::filesystem::remove(stamp);
    char* child_argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    const long long start = MonotonicNs();
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, child_argv, environ) != 0) return 1;
    const auto started = AwaitStamp(stamp);
    ::waitpid(pid, nullptr, 0);
    if (started) floor.push_back((*started - start) / 1e6);
  }

  poko::test::XClient x;
  poko::test::Program pokopoko(launcher);
  const auto window = x.AwaitWindow(
      pokopoko.pid(), [&](poko::test::XWindow w) { return x.Viewable(w); }, 10s);
  if (window == 0) {
    std::fprintf(stderr, "click_to_exec: the launcher's window did not appear\n");
    return 1;
  }
  const poko::test::Point origin = x.Origin(window);
  x.MovePointer({origin.x + 11 + 19, origin.y + 32 + 19});
  std::this_thread::sleep_for(300ms);
  std::vector<double> clicks;
  for (int run = 0; run < runs; ++run) {
    std::filesystem::remove(stamp);
    x.Button(1, true);
    std::this_thread::sleep_for(30ms);
    // The clock starts after the 30 ms hold, just before the release, so the hold is not counted.
    const long long start = MonotonicNs();
    x.Button(1, false);
    if (const auto started = AwaitStamp(stamp)) clicks.push_back((*started - start) / 1e6);
    std::this_thread::sleep_for(150ms);
  }
  pokopoko.End();
  std::filesystem::remove_all(scratch);

  const double click = MedianMs(clicks), bare = MedianMs(floor);
  std::printf("Click to exec, medians of %d\n", runs);
  std::printf("  click on a slot to the program's start  %.2f ms\n", click);
  std::printf("  bare posix_spawn to the program's start %.2f ms\n", bare);
  std::printf("  above the spawn floor                   %.2f ms (target <= 5 ms, %s)\n",
              click - bare, click - bare <= 5 ? "met" : "missed");
  // Only a click without a stamp changes the exit status: 19 stamps from 20 clicks give 1, while a
  // missed target still gives 0.
  return clicks.size() == static_cast<std::size_t>(runs) ? 0 : 1;
}
