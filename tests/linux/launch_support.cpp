/*
 * Builds a throwaway desktop for a test and observes the programs the test starts. OwnDesktop
 * creates its folders inside a TempFolder, saves each environment variable before changing it,
 * then writes entries, defaults and MIME types through WriteFile. Its destructor puts the
 * variables back first; the folder goes afterwards, when the member is destroyed. AwaitRecord
 * polls through Eventually for a file left by a started program and parses it, while Children
 * finds this process's children in /proc.
 */
#include "launch_support.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <thread>

extern char** environ;

namespace poko::test {

namespace fs = std::filesystem;

namespace {

// Runs a program of the system and waits for it; whether it ended with 0.
bool RunToTheEnd(std::vector<std::string> argv) {
  // posix_spawnp wants a null-terminated array of mutable strings. The pointers lead into argv, a
  // copy of this function's own that outlives the call.
  std::vector<char*> args;
  for (std::string& arg : argv) args.push_back(arg.data());
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  int status = 0;
  // A signal can interrupt the wait; giving up then would leave the child unreaped and visible to
  // Children.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // A program killed by a signal has no exit status and counts as failed.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TempFolder::TempFolder() {
  // mkdtemp replaces the six X in place, so pattern holds the real name after success. On failure
  // path_ stays empty, which the destructor and OwnDesktop both check.
  std::string pattern = (fs::temp_directory_path() / "poko-launch-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code error;
  if (!path_.empty()) fs::remove_all(path_, error);
}

void WriteFile(const std::string& path, const std::string& content, mode_t mode) {
  { std::ofstream(path, std::ios::binary | std::ios::trunc) << content; }
  // The stream above is closed by now, so the content is written before a mode such as 0000
  // applies. chmod also makes the mode exact, whatever the umask, and changes it on a file that
  // already existed.
  chmod(path.c_str(), mode);
}

OwnDesktop::OwnDesktop(const std::vector<Application>& applications,
                       const std::vector<FileType>& types, bool isolated) {
  // Returns before any Set, so saved_ is empty and the destructor changes no variable.
  if (root_.path().empty()) {
    error_ = "no temporary folder";
    return;
  }
  const std::string home = root_ / "home";
  const std::string data = home + "/.local/share", config = home + "/.config";
  std::error_code error;
  for (const std::string& folder :
       {data + "/applications", config, home + "/.cache", home + "/.local/state"}) {
    fs::create_directories(folder, error);
  }
  Set("HOME", home);
  Set("XDG_DATA_HOME", data);
  Set("XDG_CONFIG_HOME", config);
  Set("XDG_CACHE_HOME", home + "/.cache");
  Set("XDG_STATE_HOME", home + "/.local/state");
  if (isolated) {
    fs::create_directories(root_ / "system-data", error);
    fs::create_directories(root_ / "system-config", error);
    // XDG_DATA_DIRS no longer names /usr/share below, so the link is what keeps the system's MIME
    // types in reach.
    fs::create_symlink("/usr/share/mime", root_ / "system-data/mime", error);
    Set("XDG_DATA_DIRS", root_ / "system-data");
    Set("XDG_CONFIG_DIRS", root_ / "system-config");
    // A desktop's own list of defaults would come first.
    Set("XDG_CURRENT_DESKTOP", std::nullopt);
  }

  std::string defaults = "[Default Applications]\n";
  for (const Application& application : applications) {
    // Without an entry text no file is written, yet the default lines still name the id: "viewer"
    // for text/plain gives "text/plain=viewer.desktop".
    if (!application.entry.empty()) WriteFile(EntryPath(application.id), application.entry);
    for (const std::string& type : application.default_for) {
      defaults += type + "=" + application.id + ".desktop\n";
    }
  }
  WriteFile(config + "/mimeapps.list", defaults);

  if (!types.empty()) {
    fs::create_directories(data + "/mime/packages", error);
    std::string package =
        "<?xml version=\"1.0\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const FileType& type : types) {
      package += "<mime-type type=\"" + type.content_type + "\"><glob pattern=\"" + type.glob +
                 "\"/></mime-type>\n";
    }
    WriteFile(data + "/mime/packages/poko-test.xml", package + "</mime-info>\n");
    // The tool compiles the XML under mime/packages into the database beside it, so the package
    // has to be on disk first.
    if (!RunToTheEnd({"update-mime-database", data + "/mime"})) {
      error_ = "update-mime-database failed on " + data + "/mime";
    }
  }
}

OwnDesktop::~OwnDesktop() {
  for (const auto& [name, value] : saved_) {
    if (value) {
      setenv(name.c_str(), value->c_str(), 1);
    } else {
      unsetenv(name.c_str());
    }
  }
}

std::string OwnDesktop::EntryPath(const std::string& id) const {
  return root_ / ("home/.local/share/applications/" + id + ".desktop");
}

void OwnDesktop::Set(const char* name, const std::optional<std::string>& value) {
  // A second Set of the same name must not save again, or the destructor would restore the test's
  // value instead of the original.
  if (std::none_of(saved_.begin(), saved_.end(),
                   [&](const auto& kept) { return kept.first == name; })) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  }
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // The condition is tried before the deadline is looked at, so even a limit of zero gives it one
  // chance.
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::optional<Record> AwaitRecord(const std::string& path) {
  if (!Eventually([&] { return fs::exists(path); })) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Record record;
  // Each argument ends with a NUL, which neither a folder nor the numbers can hold, so the last
  // NUL ends the arguments. "prog\0a\0/tmp\n0 1 2\n" gives argv {prog, a}, folder /tmp and
  // descriptors 0, 1, 2.
  const std::size_t end_of_args = text.rfind('\0');
  if (end_of_args == std::string::npos) return std::nullopt;
  // Two NULs in a row give an empty argument. The search cannot fail while start is at or before
  // the last NUL.
  for (std::size_t start = 0; start <= end_of_args;) {
    const std::size_t end = text.find('\0', start);
    record.argv.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // What follows is "folder\ndescriptors\n"; a folder may hold line feeds.
  std::string rest = text.substr(end_of_args + 1);
  if (rest.empty() || rest.back() != '\n') return std::nullopt;
  rest.pop_back();
  const std::size_t last_line = rest.rfind('\n');
  if (last_line == std::string::npos) return std::nullopt;
  record.folder = rest.substr(0, last_line);
  std::istringstream numbers(rest.substr(last_line + 1));
  for (int number = 0; numbers >> number;) record.descriptors.push_back(number);
  return record;
}

std::vector<pid_t> Children() {
  std::vector<pid_t> children;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator("/proc", error)) {
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    // Entries that are no process have no stat line to read, and a process may end between the
    // listing and the reading.
    if (!std::getline(in, stat)) continue;
    // "pid (name) state ppid ...": the name may hold spaces and parentheses.
    const std::size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) continue;
    std::istringstream fields(stat.substr(name_end + 1));
    char state = 0;
    pid_t parent = 0;
    if (fields >> state >> parent && parent == getpid()) {
      children.push_back(static_cast<pid_t>(std::atoi(entry.path().filename().c_str())));
    }
  }
  return children;
}

}  // namespace poko::test
