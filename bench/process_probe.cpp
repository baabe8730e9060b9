// Starts a program and measures it as a whole process:
//
//   process_probe [--settle SECONDS] [--idle SECONDS] -- PROGRAM [ARG...]
//
// map_ms: from the spawn to the MapNotify of its first top-level window
// (the first window created on the root whose _NET_WM_PID is the program's),
// seen by this client, which listens to the root's substructure.
// rss_kb: VmRSS from /proc/<pid>/status, --settle seconds (default 2) after
// that map.
// cpu_percent: with --idle, utime + stime from /proc/<pid>/stat over that
// many seconds after the settle, as a percentage of one core.
//
// Prints one line "map_ms=... rss_kb=... [cpu_percent=...]", then ends the
// program. Exits non-zero, printing why, when the program ends or shows no
// window within 30 s.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kMapTimeout = std::chrono::seconds(30);

struct CloseDisplay {
  void operator()(Display* display) const noexcept { XCloseDisplay(display); }
};

// Windows can go before we ask about them; that is no failure here.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

struct Options {
  double settle_s = 2;
  double idle_s = 0;
  std::vector<char*> command;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    if (i + 1 >= argc) return std::nullopt;
    if (std::strcmp(argv[i], "--settle") == 0) {
      options.settle_s = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--idle") == 0) {
      options.idle_s = std::atof(argv[++i]);
    } else {
      return std::nullopt;
    }
  }
  for (++i; i < argc; ++i) options.command.push_back(argv[i]);
  if (options.command.empty()) return std::nullopt;
  options.command.push_back(nullptr);
  return options;
}

std::optional<long> WindowPid(Display* display, Window window) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::optional<long> pid;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                         XA_CARDINAL, &actual, &format, &count, &remaining, &data) == Success &&
      data && format == 32 && count == 1) {
    pid = *reinterpret_cast<const long*>(data);
  }
  if (data) XFree(data);
  return pid;
}

long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

// utime + stime, in clock ticks.
long CpuTicks(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(file, stat);
  const auto name_end = stat.rfind(')');
  if (name_end == std::string::npos) return -1;
  // After the name: state is field 3, utime and stime are fields 14 and 15.
  std::istringstream fields(stat.substr(name_end + 2));
  std::string skipped;
  for (int field = 3; field < 14; ++field) fields >> skipped;
  long utime = 0, stime = 0;
  fields >> utime >> stime;
  return utime + stime;
}

class Child {
 public:
  explicit Child(const std::vector<char*>& command) {
    if (const int error =
            posix_spawnp(&pid_, command[0], nullptr, nullptr, command.data(), environ)) {
      std::fprintf(stderr, "process_probe: cannot start %s: %s\n", command[0],
                   std::strerror(error));
      pid_ = -1;
    }
  }
  ~Child() {
    if (!alive()) return;
    kill(pid_, SIGTERM);
    for (int tick = 0; tick < 50 && alive(); ++tick) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (alive()) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  bool alive() {
    if (pid_ < 0 || ended_) return false;
    ended_ = waitpid(pid_, nullptr, WNOHANG) == pid_;
    return !ended_;
  }

 private:
  pid_t pid_ = -1;
  bool ended_ = false;
};

// Waits for the child's first top-level window to be mapped; the time from
// start to then, or nothing when it ends or the wait times out.
std::optional<Clock::duration> AwaitFirstMap(Display* display, Child& child,
                                             Clock::time_point start) {
  const Window root = DefaultRootWindow(display);
  std::set<Window> top_levels;
  const int connection = ConnectionNumber(display);
  while (Clock::now() - start < kMapTimeout) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
        const Window window = event.xcreatewindow.window;
        top_levels.insert(window);
        XSelectInput(display, window, StructureNotifyMask);
        // It may have been mapped before the selection took effect.
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, window, &attributes) &&
            attributes.map_state != IsUnmapped && WindowPid(display, window) == child.pid()) {
          return Clock::now() - start;
        }
      } else if (event.type == MapNotify && top_levels.count(event.xmap.window) &&
                 WindowPid(display, event.xmap.window) == child.pid()) {
        return Clock::now() - start;
      }
    }
    if (!child.alive()) return std::nullopt;
    pollfd ready{connection, POLLIN, 0};
    poll(&ready, 1, 50);
  }
  return std::nullopt;
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: process_probe [--settle SECONDS] [--idle SECONDS] -- PROGRAM [ARG...]\n");
    return 2;
  }
  const std::unique_ptr<Display, CloseDisplay> display(XOpenDisplay(nullptr));
  if (!display) {
    std::fprintf(stderr, "process_probe: cannot open the X display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);
  XSelectInput(display.get(), DefaultRootWindow(display.get()), SubstructureNotifyMask);
  XSync(display.get(), False);

  const Clock::time_point start = Clock::now();
  Child child(options->command);
  if (child.pid() < 0) return 1;
  const std::optional<Clock::duration> mapped = AwaitFirstMap(display.get(), child, start);
  if (!mapped) {
    std::fprintf(stderr, "process_probe: %s %s\n", options->command[0],
                 child.alive() ? "showed no window within 30 s" : "ended without a window");
    return 1;
  }
  XSelectInput(display.get(), DefaultRootWindow(display.get()), NoEventMask);
  XSync(display.get(), False);

  const double map_ms = std::chrono::duration<double, std::milli>(*mapped).count();
  Sleep(options->settle_s);
  const long rss_kb = ResidentKilobytes(child.pid());
  std::printf("map_ms=%.1f rss_kb=%ld", map_ms, rss_kb);
  if (options->idle_s > 0) {
    const long ticks_before = CpuTicks(child.pid());
    const Clock::time_point idle_start = Clock::now();
    Sleep(options->idle_s);
    const long ticks_after = CpuTicks(child.pid());
    const double elapsed_s = std::chrono::duration<double>(Clock::now() - idle_start).count();
    const double cpu_s = static_cast<double>(ticks_after - ticks_before) / sysconf(_SC_CLK_TCK);
    std::printf(" cpu_percent=%.3f", 100.0 * cpu_s / elapsed_s);
  }
  std::printf("\n");
  return child.alive() ? 0 : 1;
}
