/*
 * Answers from the file a symbolic link leads to, so a dangling link counts as missing, and adds
 * up attribute bits from type, write access and name.
 */
#include "platform/linux/file_attributes.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/failure.h"

namespace poko::host {

bool FileExists(const std::string& path) {
  struct stat info {};
  return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

int FileAttributes(const std::string& path) {
  struct stat info {};
  if (path.empty() || ::stat(path.c_str(), &info) != 0) throw Failure(FailureKind::kFileNotFound);
  int attributes = 0;
  if (S_ISDIR(info.st_mode)) {
    attributes |= 16;
  } else if (!S_ISREG(info.st_mode)) {
    attributes |= 4;
  }
  if (::access(path.c_str(), W_OK) != 0) attributes |= 1;
  // The leading dot is looked for in the last component only: "/home/.a/b" gives "b" and is not
  // hidden.
  const std::string::size_type slash = path.find_last_of('/', path.size() - 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.starts_with('.') && name != "." && name != "..") attributes |= 2;
  return attributes;
}

}  // namespace poko::host
