// A stand-in program for launch tests: records how it was started.
//
// The record goes to the file named by POKO_RECORD, else $HOME/recorder.out,
// and appears whole (written aside, then renamed): each argument followed by
// a NUL, then the working folder and a line feed, then the open descriptors
// (from /proc/self/fd) in ascending order, separated by spaces, and a line
// feed. Everything after the last NUL is thus folder and descriptors.
//
// Then it ends with 0, unless its first argument is --window: then it maps a
// small window titled "recorder" (class "PokoRecorder", _NET_WM_PID set) and
// stays until killed. A second argument names a file to wait for before
// mapping, so that a test decides when the window appears.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace {

std::string OpenDescriptors() {
  std::vector<int> numbers;
  if (DIR* listing = opendir("/proc/self/fd")) {
    while (const dirent* entry = readdir(listing)) {
      if (entry->d_name[0] == '.') continue;
      const int number = std::atoi(entry->d_name);
      if (number != dirfd(listing)) numbers.push_back(number);
    }
    closedir(listing);
  }
  std::sort(numbers.begin(), numbers.end());
  std::string text;
  for (const int number : numbers) text += (text.empty() ? "" : " ") + std::to_string(number);
  return text;
}

bool WriteRecord(int argc, char** argv) {
  std::string record;
  for (int i = 0; i < argc; ++i) {
    record += argv[i];
    record += '\0';
  }
  std::error_code error;
  record += std::filesystem::current_path(error).string() + "\n";
  record += OpenDescriptors() + "\n";

  const char* named = std::getenv("POKO_RECORD");
  const char* home = std::getenv("HOME");
  const std::string path = named ? named : std::string(home ? home : ".") + "/recorder.out";
  const std::string aside = path + ".part";
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out << record;
    if (!out.flush()) return false;
  }
  return std::rename(aside.c_str(), path.c_str()) == 0;
}

int ShowWindow(const char* gate) {
  while (gate != nullptr && !std::filesystem::exists(gate)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 160, 100, 0, 0, 0);
  XStoreName(display, window, "recorder");
  char name[] = "recorder";
  char class_name[] = "PokoRecorder";
  XClassHint hint{name, class_name};
  XSetClassHint(display, window, &hint);
  const long pid = getpid();
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  XMapWindow(display, window);
  // Until killed, or until the server goes (Xlib ends the program then).
  for (XEvent event;;) XNextEvent(display, &event);
}

}  // namespace

int main(int argc, char** argv) {
  if (!WriteRecord(argc, argv)) return 1;
  if (argc > 1 && std::string_view(argv[1]) == "--window") {
    return ShowWindow(argc > 2 ? argv[2] : nullptr);
  }
  return 0;
}
