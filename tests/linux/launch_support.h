// What the launch tests share: temporary folders, files and the recorder's
// records (tests/support/recorder.cpp).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace poko::test {

// The recorder program, built beside the tests.
inline const std::string kRecorder = POKO_RECORDER;

// A fresh folder, removed with everything in it on destruction.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // path/name
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, const std::string& content, mode_t mode = 0644);

// Waits for what other processes do in their own time.
bool Eventually(const std::function<bool()>& done,
                std::chrono::milliseconds limit = std::chrono::seconds(10));

struct Record {
  std::vector<std::string> argv;
  std::string folder;
  std::vector<int> descriptors;
};

// The record the recorder writes to path, once it appears; nothing when it
// does not.
std::optional<Record> AwaitRecord(const std::string& path);

// Children of this process still in the process table, zombies included.
std::vector<pid_t> Children();

}  // namespace poko::test
