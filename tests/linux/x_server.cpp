#include "x_server.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace poko::test {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(20);

// Starts argv[0] from PATH with the environment plus extra, output silenced.
// The child is ended with the test, even when the test dies.
pid_t Spawn(std::vector<std::string> argv, const std::vector<std::string>& extra_env) {
  std::vector<char*> args;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  std::vector<std::string> env_storage(extra_env);
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view variable(*entry);
    const auto replaced = [&](const std::string& set) {
      return variable.substr(0, variable.find('=') + 1) == set.substr(0, set.find('=') + 1);
    };
    if (std::none_of(extra_env.begin(), extra_env.end(), replaced))
      env_storage.emplace_back(*entry);
  }
  std::vector<char*> env;
  for (std::string& entry : env_storage) env.push_back(entry.data());
  env.push_back(nullptr);

  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  // Only async-signal-safe calls from here on.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) _exit(127);
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, 1);
  dup2(null, 2);
  execvpe(args[0], args.data(), env.data());
  _exit(127);
}

void Stop(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

// Whether the window manager lists the window among its clients.
bool Listed(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, DefaultRootWindow(display),
                     XInternAtom(display, "_NET_CLIENT_LIST", False), 0, 1024, False, XA_WINDOW,
                     &type, &format, &count, &remaining, &data);
  bool listed = false;
  for (unsigned long i = 0; data != nullptr && format == 32 && i < count; ++i) {
    listed = listed || reinterpret_cast<Window*>(data)[i] == window;
  }
  if (data != nullptr) XFree(data);
  return listed;
}

}  // namespace

XServer::XServer(WindowManager window_manager) {
  StartServer();
  if (ready() && window_manager == WindowManager::kOpenbox) StartWindowManager();
}

XServer::~XServer() {
  Stop(window_manager_);
  Stop(server_);
}

void XServer::StartServer() {
  // Xvfb picks a free display itself and writes its number here when ready.
  int fds[2];
  if (pipe2(fds, 0) != 0) {
    failure_ = "no pipe";
    return;
  }
  fcntl(fds[0], F_SETFD, FD_CLOEXEC);
  // Without -noreset the server resets when its last client goes, and
  // refuses the next one meanwhile: a test that connects anew would race it.
  server_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", "-noreset"},
                  {});
  close(fds[1]);
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (server_ > 0 && std::chrono::steady_clock::now() < deadline) {
    pollfd ready{fds[0], POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) continue;
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    failure_ = "Xvfb did not start (is the xvfb package installed?)";
    return;
  }
  display_ = ":" + number;
}

void XServer::StartWindowManager() {
  window_manager_ = Spawn({"openbox"}, {"DISPLAY=" + display_});
  Display* display = XOpenDisplay(display_.c_str());
  if (display == nullptr || window_manager_ <= 0) {
    if (display != nullptr) XCloseDisplay(display);
    failure_ = "openbox did not start (is the openbox package installed?)";
    return;
  }
  // Openbox is ready once it takes windows in. One mapped while it starts up
  // may be passed over for good, so each try maps a new one.
  const Atom wm_state = XInternAtom(display, "WM_STATE", False);
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  bool found = false;
  while (!found && std::chrono::steady_clock::now() < deadline) {
    const Window probe =
        XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XMapWindow(display, probe);
    for (int i = 0; i < 25 && !found; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      Atom type = 0;
      int format = 0;
      unsigned long count = 0, remaining = 0;
      unsigned char* data = nullptr;
      XGetWindowProperty(display, probe, wm_state, 0, 1, False, wm_state, &type, &format, &count,
                         &remaining, &data);
      if (data != nullptr) XFree(data);
      found = count > 0;
    }
    XDestroyWindow(display, probe);
    XSync(display, False);
    // A window mapped while openbox still lets the probe go may lose the
    // states it was given before mapping: wait until the probe is off its list.
    while (found && Listed(display, probe) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  XCloseDisplay(display);
  if (!found) failure_ = "openbox took no window in";
}

}  // namespace poko::test
