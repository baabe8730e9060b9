#include "platform/linux/file_transfer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/failure.h"

namespace poko::host {

namespace {

constexpr std::size_t kChunk = 1 << 20;

// What a failing call was about: a source that is missing is a missing file,
// a missing destination folder a missing path.
enum class Side { kSource, kDestination };

Failure FailureOf(int error, Side side) {
  switch (error) {
    case ENOENT:
      return Failure(side == Side::kSource ? FailureKind::kFileNotFound
                                           : FailureKind::kPathNotFound);
    case ENOTDIR:
      return Failure(FailureKind::kPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
      return Failure(FailureKind::kPermissionDenied);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return Failure(FailureKind::kDiskFull);
    case EEXIST:
      return Failure(FailureKind::kFileAlreadyExists);
    case EISDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return Failure(FailureKind::kPathFileAccess);
    default:
      return Failure(FailureKind::kDeviceIO);
  }
}

// A rename whose source or destination folder is missing says only ENOENT.
Failure MoveFailureOf(int error, const std::string& source) {
  struct stat info {};
  if (error == ENOENT && ::lstat(source.c_str(), &info) == 0) {
    return FailureOf(error, Side::kDestination);
  }
  return FailureOf(error, Side::kSource);
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// A new file under a temporary hidden name in a folder; removed on
// destruction unless it has been given its own name by a rename.
class TemporaryFile {
 public:
  // folder is "" or ends in "/".
  explicit TemporaryFile(const std::string& folder) : path_(folder + ".pokopoko95-XXXXXX") {
    fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
    if (fd_ < 0) throw FailureOf(errno, Side::kDestination);
  }
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!renamed_) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  // A network file system may report a failed write only when it is closed.
  void Close() {
    const int result = ::close(fd_);
    fd_ = -1;
    if (result != 0) throw FailureOf(errno, Side::kDestination);
  }
  void Renamed() { renamed_ = true; }

 private:
  std::string path_;
  int fd_ = -1;
  bool renamed_ = false;
};

void WriteAll(int out, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(out, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      throw FailureOf(errno, Side::kDestination);
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// Whether copy_file_range cannot copy between these two files at all.
bool KernelCannotCopy(int error) {
  return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP;
}

// Copies in to out from where both stand: in the kernel where the two file
// systems allow it, else through a buffer. size is what in held when opened;
// a kernel copy that stops short of it hands the rest to the buffer.
void CopyContent(int in, int out, off_t size) {
  bool in_kernel = true;
  off_t copied = 0;
  std::vector<char> buffer;
  for (;;) {
    ssize_t done = 0;
    if (in_kernel) {
      done = ::copy_file_range(in, nullptr, out, nullptr, kChunk, 0);
      if (done < 0 && errno == EINTR) continue;
      if ((done < 0 && KernelCannotCopy(errno)) || (done == 0 && copied < size)) {
        in_kernel = false;
        continue;
      }
      if (done < 0) throw FailureOf(errno, Side::kDestination);
    } else {
      buffer.resize(kChunk);
      done = ::read(in, buffer.data(), buffer.size());
      if (done < 0 && errno == EINTR) continue;
      if (done < 0) throw FailureOf(errno, Side::kSource);
      WriteAll(out, buffer.data(), static_cast<std::size_t>(done));
    }
    if (done == 0) return;
    copied += done;
  }
}

// 0 when renamed, else the error; EINVAL where the file system cannot refuse
// to replace a file in a rename.
int RenameWithoutReplacing(const std::string& from, const std::string& to) {
  return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0
                                                                                          : errno;
}

// Whether link failed because the file system makes no second links here.
bool NoSecondLinks(int error) {
  return error == EPERM || error == EMLINK || error == EOPNOTSUPP || error == EXDEV;
}

// Flushes the folder, so that a name given in it survives a crash. A folder
// that may be written but not read cannot be opened: its name is left to
// the system's own writing.
void SyncFolder(const std::string& folder) {
  const Descriptor fd(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() < 0) return;
  if (::fsync(fd.get()) != 0 && errno != EINVAL) throw FailureOf(errno, Side::kDestination);
}

void DeleteFile(const std::string& path) {
  if (::unlink(path.c_str()) != 0) throw FailureOf(errno, Side::kSource);
}

}  // namespace

void CopyFile(const std::string& source, const std::string& destination) {
  // Checked before opening, so that a device or a pipe is never opened.
  struct stat info {};
  if (::stat(source.c_str(), &info) != 0) throw FailureOf(errno, Side::kSource);
  if (!S_ISREG(info.st_mode)) throw Failure(FailureKind::kPathFileAccess);
  const Descriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (in.get() < 0) throw FailureOf(errno, Side::kSource);
  if (::fstat(in.get(), &info) != 0) throw FailureOf(errno, Side::kSource);
  if (!S_ISREG(info.st_mode)) throw Failure(FailureKind::kPathFileAccess);
  // Early, so that a large file is not copied in vain; the name is given
  // without replacing all the same.
  struct stat existing {};
  if (::lstat(destination.c_str(), &existing) == 0) throw Failure(FailureKind::kFileAlreadyExists);

  const std::string folder = destination.substr(0, destination.find_last_of('/') + 1);
  TemporaryFile copy(folder);
  CopyContent(in.get(), copy.fd(), info.st_size);
  // Permission bits and times are kept where the file system can hold them;
  // set-user-ID and the like are not handed on to a copy.
  ::fchmod(copy.fd(), info.st_mode & 0777);
  const timespec times[2] = {info.st_atim, info.st_mtim};
  ::futimens(copy.fd(), times);
  if (::fsync(copy.fd()) != 0) throw FailureOf(errno, Side::kDestination);
  copy.Close();

  // Where the file system cannot refuse to replace in a rename, the copy gets
  // its name by a second link, and the temporary name goes with the copy.
  const int error = RenameWithoutReplacing(copy.path(), destination);
  if (error == 0) {
    copy.Renamed();
  } else if (error != EINVAL) {
    throw FailureOf(error, Side::kDestination);
  } else if (::link(copy.path().c_str(), destination.c_str()) != 0) {
    throw FailureOf(errno, Side::kDestination);
  }
  SyncFolder(folder);
}

void MoveFile(const std::string& source, const std::string& destination) {
  // A rename is atomic: after a crash the file is under one of its names.
  int error = RenameWithoutReplacing(source, destination);
  if (error == EINVAL) {
    error = ::link(source.c_str(), destination.c_str()) == 0 ? 0 : errno;
    if (error == 0) {
      DeleteFile(source);
      return;
    }
    if (NoSecondLinks(error)) error = EXDEV;
  }
  if (error == 0) return;
  if (error != EXDEV) throw MoveFailureOf(error, source);
  CopyFile(source, destination);
  DeleteFile(source);
}

}  // namespace poko::host
