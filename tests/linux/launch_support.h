// What the launch tests share: temporary folders, files, a desktop of their
// own and the recorder's records (tests/support/recorder.cpp).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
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

// A desktop of a test's own: HOME and the XDG folders in a fresh folder, set
// in the environment of the test and of the programs it starts, and put back
// on destruction. GIO sees the applications and file types given here and the
// system's MIME database; isolated keeps the system's applications and
// defaults out as well. GIO reads all this once per process: a test that asks
// GIO itself makes its desktop before its first question.
class OwnDesktop {
 public:
  struct Application {
    std::string id;                        // the entry's file name without ".desktop"
    std::string entry;                     // the text of the desktop entry; "" for the
                                           // system's own entry of that id
    std::vector<std::string> default_for;  // the content types it opens
  };
  struct FileType {
    std::string content_type, glob;
  };

  OwnDesktop(const std::vector<Application>& applications, const std::vector<FileType>& types,
             bool isolated);
  ~OwnDesktop();
  OwnDesktop(const OwnDesktop&) = delete;
  OwnDesktop& operator=(const OwnDesktop&) = delete;

  // What went wrong in setting it up; "" when it is ready.
  const std::string& error() const { return error_; }
  // The installed entry file of an application.
  std::string EntryPath(const std::string& id) const;

 private:
  // Sets or, with nothing, unsets the variable; the first change keeps the
  // value to put back.
  void Set(const char* name, const std::optional<std::string>& value);

  TempFolder root_;
  std::string error_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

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
