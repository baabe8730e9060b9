// Starts a program and measures it as a whole process:
//
//   process_probe [--settle SECONDS] [--idle SECONDS] [--area X,Y,W,H] -- PROGRAM [ARG...]
//
// map_ms: from the spawn to the MapNotify of its first top-level window
// (the first window created on the root whose _NET_WM_PID is the program's),
// seen by this client, which listens to the root's substructure.
// paint_ms: from the spawn to the complete paint of the area (window pixels;
// default the whole window): the area is grabbed over and over from the map
// on, and once more at the end of the settle; the first grab from which on
// every grab equals that last one is the complete paint. -1 when the area
// changed up to the last grab of the first second and a half. look: a hash
// of the area's pixels in that last grab.
// rss_kb, pss_kb: VmRSS from /proc/<pid>/status and Pss from
// /proc/<pid>/smaps_rollup, --settle seconds (default 2) after that map;
// threads: the entries of /proc/<pid>/task then; libraries: the distinct
// shared objects in /proc/<pid>/maps then.
// With --idle, over that many seconds after the settle: cpu_percent, the
// time its threads ran (/proc/<pid>/task/*/schedstat, in nanoseconds: the
// clock ticks of /proc/<pid>/stat come in steps of 0.03 % over 30 s) as a
// percentage of one core;
// wakeups_per_s, the voluntary and involuntary context switches of all its
// threads (/proc/<pid>/task/*/status), and main_wakeups_per_s, those of the
// main thread alone; idle_threads, the threads at the end.
//
// Prints one line "map_ms=... paint_ms=... rss_kb=... ...", then ends the
// program. Exits non-zero, printing why, when the program ends or shows no
// window within 30 s.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kMapTimeout = std::chrono::seconds(30);
// The grabs for the complete paint: how long after the map, how often.
constexpr auto kPaintWatch = std::chrono::milliseconds(1500);
constexpr auto kGrabPause = std::chrono::microseconds(500);

struct CloseDisplay {
  void operator()(Display* display) const noexcept { XCloseDisplay(display); }
};

// Windows can go before we ask about them; that is no failure here.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

struct Area {
  int x = 0, y = 0, width = 0, height = 0;  // width 0: the whole window
};

struct Options {
  double settle_s = 2;
  double idle_s = 0;
  Area area;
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
    } else if (std::strcmp(argv[i], "--area") == 0) {
      Area& a = options.area;
      if (std::sscanf(argv[++i], "%d,%d,%d,%d", &a.x, &a.y, &a.width, &a.height) != 4 ||
          a.width <= 0 || a.height <= 0) {
        return std::nullopt;
      }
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

// The number after "name:" in a /proc file of "name: value" lines, or -1.
long ProcField(const std::string& path, const std::string& name) {
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  }
  return -1;
}

std::string ProcPath(pid_t pid, const std::string& rest) {
  return "/proc/" + std::to_string(pid) + "/" + rest;
}

std::vector<std::string> Threads(pid_t pid) {
  std::vector<std::string> threads;
  if (DIR* tasks = opendir(ProcPath(pid, "task").c_str())) {
    while (const dirent* entry = readdir(tasks)) {
      if (entry->d_name[0] != '.') threads.emplace_back(entry->d_name);
    }
    closedir(tasks);
  }
  return threads;
}

// Context switches of each thread.
std::map<std::string, long> Switches(pid_t pid) {
  std::map<std::string, long> switches;
  for (const std::string& tid : Threads(pid)) {
    const std::string status = ProcPath(pid, "task/" + tid + "/status");
    const long voluntary = ProcField(status, "voluntary_ctxt_switches");
    const long involuntary = ProcField(status, "nonvoluntary_ctxt_switches");
    if (voluntary >= 0 && involuntary >= 0) switches[tid] = voluntary + involuntary;
  }
  return switches;
}

// Distinct shared objects mapped: "/x/libfoo.so.6" and "/x/plugin.so".
std::size_t Libraries(pid_t pid) {
  std::ifstream maps(ProcPath(pid, "maps"));
  std::set<std::string> libraries;
  for (std::string line; std::getline(maps, line);) {
    const auto slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash);
    const auto so = path.rfind(".so");
    if (so != std::string::npos && (so + 3 == path.size() || path[so + 3] == '.')) {
      libraries.insert(path);
    }
  }
  return libraries.size();
}

// The time each thread has run, in nanoseconds: the first field of its
// schedstat.
std::map<std::string, long long> RunTimes(pid_t pid) {
  std::map<std::string, long long> times;
  for (const std::string& tid : Threads(pid)) {
    std::ifstream file(ProcPath(pid, "task/" + tid + "/schedstat"));
    long long ns = 0;
    if (file >> ns) times[tid] = ns;
  }
  return times;
}

// What each thread in AFTER added since BEFORE; a thread new since then
// counts from 0.
template <typename Count>
Count Added(const std::map<std::string, Count>& before, const std::map<std::string, Count>& after) {
  Count added = 0;
  for (const auto& [tid, value] : after) {
    const auto earlier = before.find(tid);
    added += value - (earlier == before.end() ? 0 : earlier->second);
  }
  return added;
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

struct Mapped {
  Window window;
  Clock::duration after;
};

// Waits for the child's first top-level window to be mapped; the window and
// the time from start to then, or nothing when it ends or the wait times out.
std::optional<Mapped> AwaitFirstMap(Display* display, Child& child, Clock::time_point start) {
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
          return Mapped{window, Clock::now() - start};
        }
      } else if (event.type == MapNotify && top_levels.count(event.xmap.window) &&
                 WindowPid(display, event.xmap.window) == child.pid()) {
        return Mapped{event.xmap.window, Clock::now() - start};
      }
    }
    if (!child.alive()) return std::nullopt;
    pollfd ready{connection, POLLIN, 0};
    poll(&ready, 1, 50);
  }
  return std::nullopt;
}

// The area's pixels as one number; nothing while the window cannot be read.
std::optional<std::uint64_t> GrabArea(Display* display, Window window, Area area) {
  if (area.width == 0) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
    area = {0, 0, attributes.width, attributes.height};
  }
  XImage* image = XGetImage(display, window, area.x, area.y, static_cast<unsigned>(area.width),
                            static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      hash = (hash ^ (XGetPixel(image, x, y) & 0xFFFFFF)) * 0x100000001b3ULL;
    }
  }
  XDestroyImage(image);
  return hash;
}

struct Grab {
  Clock::time_point at;
  std::optional<std::uint64_t> pixels;
};

// When the area took the look it has at the end: the first of the grabs
// from which on all equal the final one.
std::optional<Clock::time_point> CompletePaint(const std::vector<Grab>& grabs,
                                               std::optional<std::uint64_t> final_pixels) {
  std::optional<Clock::time_point> since;
  for (const Grab& grab : grabs) {
    if (grab.pixels && grab.pixels == final_pixels) {
      if (!since) since = grab.at;
    } else {
      since.reset();
    }
  }
  return since;
}

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

double Ms(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseOptions(argc, argv);
  if (!options) {
    std::fprintf(stderr,
                 "usage: process_probe [--settle SECONDS] [--idle SECONDS] [--area X,Y,W,H] -- "
                 "PROGRAM [ARG...]\n");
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
  const std::optional<Mapped> mapped = AwaitFirstMap(display.get(), child, start);
  if (!mapped) {
    std::fprintf(stderr, "process_probe: %s %s\n", options->command[0],
                 child.alive() ? "showed no window within 30 s" : "ended without a window");
    return 1;
  }
  XSelectInput(display.get(), DefaultRootWindow(display.get()), NoEventMask);
  XSync(display.get(), False);

  const Clock::time_point map_time = start + mapped->after;
  std::vector<Grab> grabs;
  while (Clock::now() - map_time < kPaintWatch) {
    const auto pixels = GrabArea(display.get(), mapped->window, options->area);
    grabs.push_back({Clock::now(), pixels});
    std::this_thread::sleep_for(kGrabPause);
  }
  const auto settled = map_time + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(options->settle_s));
  std::this_thread::sleep_until(settled);
  const auto final_pixels = GrabArea(display.get(), mapped->window, options->area);
  const auto painted = CompletePaint(grabs, final_pixels);

  const pid_t pid = child.pid();
  std::printf(
      "map_ms=%.1f paint_ms=%.1f look=%016llx rss_kb=%ld pss_kb=%ld threads=%zu "
      "libraries=%zu",
      Ms(mapped->after), painted ? Ms(*painted - start) : -1.0,
      static_cast<unsigned long long>(final_pixels.value_or(0)),
      ProcField(ProcPath(pid, "status"), "VmRSS"), ProcField(ProcPath(pid, "smaps_rollup"), "Pss"),
      Threads(pid).size(), Libraries(pid));
  if (options->idle_s > 0) {
    const std::map<std::string, long long> run_before = RunTimes(pid);
    const std::map<std::string, long> switches_before = Switches(pid);
    const Clock::time_point idle_start = Clock::now();
    Sleep(options->idle_s);
    const std::map<std::string, long long> run_after = RunTimes(pid);
    const std::map<std::string, long> switches_after = Switches(pid);
    const double elapsed_s = std::chrono::duration<double>(Clock::now() - idle_start).count();
    const double cpu_s = static_cast<double>(Added(run_before, run_after)) / 1e9;
    const long switches = Added(switches_before, switches_after);
    const std::string main_tid = std::to_string(pid);
    const long main_switches = switches_after.count(main_tid) && switches_before.count(main_tid)
                                   ? switches_after.at(main_tid) - switches_before.at(main_tid)
                                   : 0;
    std::printf(" cpu_percent=%.3f wakeups_per_s=%.1f main_wakeups_per_s=%.1f idle_threads=%zu",
                100.0 * cpu_s / elapsed_s, static_cast<double>(switches) / elapsed_s,
                static_cast<double>(main_switches) / elapsed_s, Threads(pid).size());
  }
  std::printf("\n");
  return child.alive() ? 0 : 1;
}
