/*
 * Keeps icon pictures between runs in one binary file, each with the state of the files it was
 * found through. The first Find loads the file; a hit whose files are unchanged is returned and
 * kept for the next writing, and a miss becomes awaited. The caller then hands the picture to
 * Store, and once nothing is awaited any more the whole file is written anew. Trouble with the
 * cache file raises no error of its own: loading leaves the cache empty, and writing gives up.
 */
#include "platform/linux/icon_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

namespace poko::host {

namespace {

namespace fs = std::filesystem;

// The format's name and version; a file of any other starts otherwise.
constexpr std::array<char, 8> kMagic = {'P', 'O', 'K', 'O', 'I', 'C', 'N', '1'};
// Bounds that no file this program writes comes near.
constexpr std::size_t kMaxFileBytes = 16u << 20;
// These limits are checked before anything is sized by a number from the file, so a bad count
// cannot ask for a huge allocation.
constexpr std::uint32_t kMaxEntries = 4096;
constexpr std::uint32_t kMaxSources = 16;
constexpr std::uint32_t kMaxTextBytes = 1u << 16;
constexpr std::int32_t kMaxPictureSide = 256;

// FNV-1a, 64 bits: a damaged file is told from a sound one.
class Hash {
 public:
  void Add(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ULL;
  }
  std::uint64_t value() const { return value_; }

 private:
  std::uint64_t value_ = 0xcbf29ce484222325ULL;
};

class Writer {
 public:
  // Puts the value's bytes in the machine's own order, without padding between values; Reader::Get
  // must ask for the same type in the same place.
  template <typename T>
  void Put(T value) {
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  void PutText(const std::string& text) {
    Put(static_cast<std::uint32_t>(text.size()));
    bytes_ += text;
  }
  void PutBytes(const void* data, std::size_t size) {
    // An empty picture's pixel pointer may be null, so it is not passed on.
    if (size == 0) return;
    bytes_.append(static_cast<const char*>(data), size);
  }
  std::string& bytes() { return bytes_; }

 private:
  std::string bytes_;
};

// Reads a file's bytes in order; once anything is out of bounds every read
// fails.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  template <typename T>
  bool Get(T& value) {
    return GetBytes(&value, sizeof value);
  }
  bool GetText(std::string& text) {
    std::uint32_t size = 0;
    // at_ never passes the end, so the subtraction cannot wrap around; adding size to at_ instead
    // could.
    if (!Get(size) || size > kMaxTextBytes || size > bytes_.size() - at_) return false;
    text.assign(bytes_.substr(at_, size));
    at_ += size;
    return true;
  }
  bool GetBytes(void* data, std::size_t size) {
    if (size > bytes_.size() - at_) return false;
    if (size == 0) return true;
    std::memcpy(data, bytes_.data() + at_, size);
    at_ += size;
    return true;
  }
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// The whole file, or nothing when it cannot be read or is too large.
std::optional<std::string> ReadFile(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes;
  struct stat status {};
  if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<std::uint64_t>(status.st_size) <= kMaxFileBytes) {
    std::string read(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t done = 0;
    while (done < read.size()) {
      const ssize_t n = ::read(fd, read.data() + done, read.size() - done);
      // A file that has shrunk since fstat, or a read error, ends the loop early, and the
      // incomplete bytes are then discarded.
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    if (done == read.size()) bytes = std::move(read);
  }
  ::close(fd);
  return bytes;
}

// A write may take only part of the bytes, so it goes on from where the last one stopped.
bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The folder and those above it that are missing, private to the user as
// XDG folders are created.
bool MakeFolders(const fs::path& folder) {
  std::error_code error;
  if (fs::is_directory(folder, error)) return true;
  // Ends the recursion at the root, which is its own parent, and at a relative path with nothing
  // above it.
  if (!folder.has_parent_path() || folder.parent_path() == folder) return false;
  if (!MakeFolders(folder.parent_path())) return false;
  // EEXIST is no failure if another process has made the folder since the check above.
  return ::mkdir(folder.c_str(), 0700) == 0 || (errno == EEXIST && fs::is_directory(folder, error));
}

bool ReadState(Reader& in, IconCache::FileState& state) {
  return in.GetText(state.path) && in.Get(state.modified_ns) && in.Get(state.size);
}

bool ReadPicture(Reader& in, Picture& picture) {
  std::int32_t width = 0, height = 0;
  if (!in.Get(width) || !in.Get(height)) return false;
  if (width < 0 || height < 0 || width > kMaxPictureSide || height > kMaxPictureSide) return false;
  // A picture of 0 by 0 is valid and has no pixels; one with a single side of 0 is damage.
  if ((width == 0) != (height == 0)) return false;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  return in.GetBytes(picture.pixels.data(), picture.pixels.size() * sizeof(std::uint32_t));
}

}  // namespace

// Modification time in nanoseconds: 2 s and 5 ns give 2000000005. A path that stat cannot reach
// raises nothing and keeps the initial time and size.
IconCache::FileState IconCache::StateOf(const std::string& path) {
  FileState state{path};
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0) {
    state.modified_ns =
        static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    state.size = static_cast<std::uint64_t>(status.st_size);
  }
  return state;
}

// One number for the state of all the paths, in their order: the same paths in another order give
// another stamp.
std::uint64_t IconCache::StampOf(const std::vector<std::string>& paths) {
  Hash hash;
  for (const std::string& path : paths) {
    const FileState state = StateOf(path);
    hash.Add(path.data(), path.size() + 1);  // with its NUL, so that paths cannot run together
    hash.Add(&state.modified_ns, sizeof state.modified_ns);
    hash.Add(&state.size, sizeof state.size);
  }
  return hash.value();
}

// A relative XDG_CACHE_HOME is passed over for HOME. With neither absolute the result is empty,
// which makes Load and Write return without touching the disk.
fs::path IconCache::DefaultPath() {
  fs::path folder;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache != nullptr && cache[0] == '/') {
    folder = cache;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    folder = fs::path(home) / ".cache";
  } else {
    return {};
  }
  return folder / "pokopoko95" / "slot-icons";
}

IconCache::IconCache(fs::path path, std::function<std::uint64_t()> stamp)
    : path_(std::move(path)), stamp_function_(std::move(stamp)) {}

// Looks only at what the file held when loaded; a picture stored during this run is not found
// here, and asking for it again makes it awaited again.
std::optional<Picture> IconCache::Find(const std::string& file, int index) {
  Load();
  Key key{file, index};
  if (const auto found = read_.find(key); found != read_.end()) {
    bool unchanged = true;
    // One changed file among those the picture was found through is enough to make it a miss.
    for (const FileState& state : found->second.found_through) {
      unchanged = unchanged && StateOf(state.path) == state;
    }
    if (unchanged) {
      // Only entries asked for in this run reach kept_, and only kept_ is written, so icons no
      // longer used drop out of the file at the next writing.
      const Entry& entry = kept_.insert_or_assign(key, found->second).first->second;
      return entry.picture;
    }
  }
  awaited_.insert(std::move(key));
  return std::nullopt;
}

bool IconCache::Awaits(const std::string& file, int index) const {
  return awaited_.count(Key{file, index}) > 0;
}

// Takes only pictures that Find has missed; others are dropped. With two misses awaited, the first
// Store only keeps its picture and the second writes the file. A run where every Find hits writes
// nothing, and a miss that is never stored holds the writing back.
void IconCache::Store(const std::string& file, int index, Picture picture,
                      std::vector<FileState> found_through) {
  Key key{file, index};
  if (awaited_.erase(key) == 0) return;
  kept_.insert_or_assign(std::move(key), Entry{std::move(found_through), std::move(picture)});
  if (awaited_.empty()) Write();
}

void IconCache::Load() {
  if (loaded_) return;
  // Set before anything can fail, so a missing or damaged file is not read again at each Find.
  loaded_ = true;
  if (path_.empty()) return;
  // Taken even if no file can be read, because Write puts this stamp in the new one.
  stamp_ = stamp_function_();
  const std::optional<std::string> bytes = ReadFile(path_);
  if (!bytes || bytes->size() < kMagic.size() + sizeof(std::uint64_t)) return;
  // The last 8 bytes are the checksum of all before them: in a file of 100 bytes the body is the
  // first 92.
  const std::string_view body(bytes->data(), bytes->size() - sizeof(std::uint64_t));
  Hash hash;
  hash.Add(body.data(), body.size());
  std::uint64_t checksum = 0;
  std::memcpy(&checksum, bytes->data() + body.size(), sizeof checksum);
  if (checksum != hash.value() ||
      !body.starts_with(std::string_view(kMagic.data(), kMagic.size()))) {
    return;
  }
  Reader in(body.substr(kMagic.size()));
  std::uint64_t stamp = 0;
  std::uint32_t count = 0;
  // Another stamp makes the whole file stale, whatever its single entries say.
  if (!in.Get(stamp) || stamp != stamp_ || !in.Get(count) || count > kMaxEntries) return;
  std::map<Key, Entry> entries;
  for (std::uint32_t i = 0; i < count; ++i) {
    Key key;
    Entry entry;
    std::uint32_t sources = 0;
    // An entry without source files could never be seen to change, so it is refused, and the whole
    // file with it. Callers of Store must therefore give 1 to 16 files.
    if (!in.GetText(key.first) || !in.Get(key.second) || !in.Get(sources) || sources == 0 ||
        sources > kMaxSources) {
      return;
    }
    entry.found_through.resize(sources);
    for (FileState& state : entry.found_through) {
      if (!ReadState(in, state)) return;
    }
    if (!ReadPicture(in, entry.picture)) return;
    entries.insert_or_assign(std::move(key), std::move(entry));
  }
  // Entries are taken over only when everything was read and no bytes are left; until then they
  // stay in a local map, so damage halfway leaves nothing behind.
  if (in.AtEnd()) read_ = std::move(entries);
}

// The order and types here must match what Load reads; when they change, the magic must change
// too, or older files would be misread.
void IconCache::Write() const {
  if (path_.empty()) return;
  Writer out;
  out.PutBytes(kMagic.data(), kMagic.size());
  out.Put(stamp_);
  out.Put(static_cast<std::uint32_t>(kept_.size()));
  for (const auto& [key, entry] : kept_) {
    out.PutText(key.first);
    out.Put(static_cast<std::int32_t>(key.second));
    out.Put(static_cast<std::uint32_t>(entry.found_through.size()));
    for (const FileState& state : entry.found_through) {
      out.PutText(state.path);
      out.Put(state.modified_ns);
      out.Put(state.size);
    }
    out.Put(static_cast<std::int32_t>(entry.picture.width));
    out.Put(static_cast<std::int32_t>(entry.picture.height));
    out.PutBytes(entry.picture.pixels.data(), entry.picture.pixels.size() * sizeof(std::uint32_t));
  }
  Hash hash;
  hash.Add(out.bytes().data(), out.bytes().size());
  // Last, since it covers every byte before it, the magic included.
  out.Put(hash.value());

  const fs::path folder = path_.parent_path();
  if (!MakeFolders(folder)) return;
  // In the same folder as the final file, because rename cannot cross file systems. mkostemp
  // replaces the X's in this string, so that it names the actual file afterwards.
  std::string temporary = (folder / ("." + path_.filename().string() + "-XXXXXX")).string();
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return;
  // On disk before the rename, so that a crash does not leave the cache's name on a file without
  // its content.
  const bool written = WriteAll(fd, out.bytes()) && ::fdatasync(fd) == 0;
  // The close comes first so that it happens whatever failed before. On any failure the temporary
  // file is removed and the previous cache stays.
  if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path_.c_str()) != 0) {
    ::unlink(temporary.c_str());
  }
}

}  // namespace poko::host
