#include "launch_support.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <thread>

namespace poko::test {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "poko-launch-XXXXXX").string();
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code error;
  if (!path_.empty()) fs::remove_all(path_, error);
}

void WriteFile(const std::string& path, const std::string& content, mode_t mode) {
  { std::ofstream(path, std::ios::binary | std::ios::trunc) << content; }
  chmod(path.c_str(), mode);
}

bool Eventually(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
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
  const std::size_t end_of_args = text.rfind('\0');
  if (end_of_args == std::string::npos) return std::nullopt;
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
