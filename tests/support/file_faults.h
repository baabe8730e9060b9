// Faults of the file system a test can make for real: a small disk that
// fills up, and a user without root's right to write every file.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace poko::testing {

// A small tmpfs mounted on a folder in a mount namespace of this process's
// own, so that nothing outside the test sees it; unmounted on destruction.
class SmallDisk {
 public:
  SmallDisk(const std::string& folder, std::size_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  // Why the disk could not be mounted ("" when it is): the test skips with it.
  const std::string& unavailable() const { return unavailable_; }
  // Fills every free byte with a filler file; Free removes it.
  void Fill();
  void Free();

 private:
  std::string folder_, filler_, unavailable_;
};

// The content of a file, byte for byte ("" when it cannot be read).
std::string FileContent(const std::string& path);

// The numeric ids of the unprivileged user tests run as when they are root.
inline constexpr unsigned kNobodyId = 65534;

// Runs body as a user who may not write a read-only file: in this process
// when it is not root, else in a child process as user nobody, whose test
// failures fail the calling test. Paths body uses must be open to nobody.
void AsUnprivilegedUser(const std::function<void()>& body);

}  // namespace poko::testing
