/*
 * Reads the mount table and folders into the listings that three controls hold, each with its own
 * selection. The drive box finds a path's drive by longest prefix, the folder box lays out the way
 * down to the open folder and then its sub-folders, and the file box filters names by patterns.
 * State is updated and Changed() called before a handler fires, so a handler sees the new
 * selection. An unreadable folder raises a failure in DirListBox::SetPath but gives an empty list
 * in FileListBox. No box here calls another: passing a pick on is left to the handlers.
 */
#include "platform/file_list_boxes.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/failure.h"

namespace poko {

namespace {

namespace fs = std::filesystem;

// The mount table writes space, tab, newline and backslash as \ooo.
std::string Unescape(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && std::isdigit(static_cast<unsigned char>(field[i + 1])) &&
        std::isdigit(static_cast<unsigned char>(field[i + 2])) &&
        std::isdigit(static_cast<unsigned char>(field[i + 3]))) {
      // Three octal digits make one byte: \040 gives 4 * 8 = 32, a space. Adding 3 then leaves i
      // on the last digit, and the loop's ++i moves past it.
      out += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      out += field[i];
    }
  }
  return out;
}

bool UserVolume(const std::string& mount_point) {
  for (const char* place : {"/media/", "/run/media/", "/mnt/"}) {
    // The size test keeps out the bare place: something must follow the last slash, as in
    // "/mnt/disk".
    if (mount_point.starts_with(place) && mount_point.size() > std::char_traits<char>::length(place)) {
      return true;
    }
  }
  return false;
}

// A folder without its final separator, except the root.
std::string Normal(const std::string& folder) {
  std::string path = fs::path(folder).lexically_normal().string();
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string CurrentFolder() {
  std::error_code error;
  const fs::path current = fs::current_path(error);
  return error ? std::string("/") : current.string();
}

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Names that differ only in case, such as "README" and "readme", count as equal, so std::sort
// leaves their order open.
bool LessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

bool Hidden(const fs::path& path) { return path.filename().string().starts_with('.'); }

// "*" and "?" over bytes, without regard to ASCII case.
bool GlobMatches(const std::string& pattern, const std::string& name) {
  // star is the last "*" met and resume the name position where its run ends. On a mismatch the
  // star takes one more byte and matching restarts behind it. With "*.txt" and "a.b.txt" the first
  // dot matches but "b" is not "t", so the star grows until it holds "a.b". A UTF-8 character of
  // two bytes needs two "?".
  std::size_t p = 0, n = 0, star = std::string::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

std::vector<std::string> SplitPatterns(const std::string& patterns) {
  std::vector<std::string> parts;
  std::stringstream stream(patterns);
  std::string part;
  while (std::getline(stream, part, ';')) {
    part.erase(0, part.find_first_not_of(' '));
    // For a part of spaces only, the line above has emptied it and npos + 1 wraps to 0, so this
    // erase is valid and the part is dropped. "*.txt; ;*.doc" gives two patterns.
    part.erase(part.find_last_not_of(' ') + 1);
    if (!part.empty()) parts.push_back(part);
  }
  return parts;
}

// Turns the system's error into the failure the folder box promises. The default also takes in a
// missing folder and a path that runs through a file.
[[noreturn]] void RaiseFolderFailure(const std::error_code& error) {
  switch (error.value()) {
    case EACCES:
    case EPERM:
      throw Failure(FailureKind::kPermissionDenied);
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
      throw Failure(FailureKind::kDeviceUnavailable);
    case EIO:
      throw Failure(FailureKind::kDiskNotReady);
    default:
      throw Failure(FailureKind::kPathNotFound);
  }
}

}  // namespace

std::vector<std::string> ReadVolumes(std::istream& mount_table) {
  // "/" is put in before reading, so the list is never empty, even when the table could not be
  // opened.
  std::vector<std::string> volumes = {"/"};
  std::string line;
  while (std::getline(mount_table, line)) {
    std::istringstream fields(line);
    std::string device, mount_point;
    if (!(fields >> device >> mount_point)) continue;
    // Unescaped only after the split at white space: a volume named with a space arrives as one
    // field thanks to its \040.
    const std::string point = Unescape(mount_point);
    if (UserVolume(point) && std::find(volumes.begin(), volumes.end(), point) == volumes.end()) {
      volumes.push_back(point);
    }
  }
  return volumes;
}

std::vector<std::string> MountedVolumes() {
  std::ifstream table("/proc/self/mounts");
  return ReadVolumes(table);
}

DriveListBox::DriveListBox(Form& form, std::string name, Control* container)
    : Control(form, std::move(name), container), drives_(MountedVolumes()) {
  SetBackColor(kWhite);
  // DriveOf searches drives_, which the initializer list has filled by now.
  drive_ = DriveOf(CurrentFolder());
}

void DriveListBox::SetDrive(const std::string& drive) {
  // Compared before the next call overwrites drive_. Picking the same drive again still calls
  // Changed() but fires no handler.
  const bool differs = drive != drive_;
  SetDriveQuietly(drive);
  if (differs && on_change) on_change();
}

void DriveListBox::SetDriveQuietly(const std::string& drive) {
  drive_ = drive;
  Changed();
}

void DriveListBox::RefreshDrives() {
  // Only the list is replaced; drive_ keeps its value even when that volume has gone.
  drives_ = MountedVolumes();
  Changed();
}

std::string DriveListBox::DriveOf(const std::string& path) const {
  std::string best = "/";
  for (const std::string& drive : drives_) {
    // The added slash keeps "/media/usb2/x" off the drive "/media/usb". The root needs no match
    // here, as best starts with it.
    const bool inside = path == drive || path.starts_with(drive + "/");
    if (inside && drive.size() > best.size()) best = drive;
  }
  return best;
}

DirListBox::DirListBox(Form& form, std::string name, Control* container)
    : Control(form, std::move(name), container) {
  SetBackColor(kWhite);
  // Calls List rather than SetPath, so that an unreadable current folder does not make
  // construction fail.
  List(Normal(CurrentFolder()));
}

void DirListBox::SetPath(const std::string& folder) {
  // This copy is needed: OpenEntry passes a string that lives in entries_, which List clears. The
  // checks below all come before List, so a failure leaves the old listing whole.
  const std::string path = Normal(folder);
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (error) RaiseFolderFailure(error);
  if (!fs::is_directory(status)) throw Failure(FailureKind::kPathNotFound);
  // A folder that cannot be opened is not one to show.
  fs::directory_iterator probe(path, error);
  if (error) RaiseFolderFailure(error);
  const bool differs = path != path_;
  List(path);
  if (differs && on_change) on_change();
}

void DirListBox::List(const std::string& folder) {
  path_ = folder;
  entries_.clear();
  int level = 0;
  fs::path walked;
  for (const fs::path& part : fs::path(folder)) {
    walked /= part;
    if (part.empty()) continue;
    // For "/media/usb" this adds "/", "/media" and "/media/usb" at levels 0, 1 and 2. The
    // selection then falls on index 2, and the sub-folders follow at level 3.
    entries_.push_back({walked.string(), level++, true});
  }
  list_index_ = static_cast<int>(entries_.size()) - 1;
  std::vector<std::string> children;
  std::error_code error;
  // An error while reading ends the loop without a failure; the sub-folders found so far are kept.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind_error;
    if (!Hidden(it->path()) && it->is_directory(kind_error)) children.push_back(it->path().string());
  }
  std::sort(children.begin(), children.end(), LessIgnoringCase);
  for (const std::string& child : children) entries_.push_back({child, level, false});
  Changed();
}

const std::string& DirListBox::selected_path() const {
  return entries_.at(static_cast<std::size_t>(list_index_)).path;
}

// A click only moves the selection; path_ and the entries stay until OpenEntry or SetPath.
void DirListBox::ClickEntry(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  list_index_ = index;
  Changed();
  if (on_click) on_click();
}

void DirListBox::OpenEntry(int index) {
  if (index < 0 || index >= static_cast<int>(entries_.size())) return;
  SetPath(entries_[static_cast<std::size_t>(index)].path);
}

FileListBox::FileListBox(Form& form, std::string name, Control* container)
    : Control(form, std::move(name), container), path_(Normal(CurrentFolder())) {
  SetBackColor(kWhite);
  List();
}

void FileListBox::SetPath(const std::string& folder) {
  path_ = Normal(folder);
  List();
}

void FileListBox::SetPattern(const std::string& pattern) {
  // Checked before pattern_ is touched, which is what keeps the old pattern when this throws.
  if (pattern.find('/') != std::string::npos || SplitPatterns(pattern).empty()) {
    throw Failure(FailureKind::kInvalidPropertyValue);
  }
  pattern_ = pattern;
  List();
}

void FileListBox::SetHiddenShown(bool shown) {
  hidden_shown_ = shown;
  List();
}

void FileListBox::SetProgramTest(std::function<bool(const std::string& path)> test) {
  // An empty function turns the test off, and "*.exe" is matched by name again.
  program_test_ = std::move(test);
  List();
}

bool FileListBox::Lists(const std::string& folder, const std::string& name) const {
  for (const std::string& pattern : SplitPatterns(pattern_)) {
    // The test replaces name matching for this one pattern: "tool" without a suffix can be listed,
    // and "setup.exe" is left out if the test refuses it. Other patterns in the same list still
    // match by name.
    const bool programs = program_test_ && pattern.size() == 5 && pattern.starts_with("*.") &&
                          Lower(pattern[2]) == 'e' && Lower(pattern[3]) == 'x' &&
                          Lower(pattern[4]) == 'e';
    if (programs ? program_test_((fs::path(folder) / name).string()) : Matches(pattern, name)) {
      return true;
    }
  }
  return false;
}

bool FileListBox::Matches(const std::string& patterns, const std::string& name) {
  for (const std::string& pattern : SplitPatterns(patterns)) {
    // "*.*" is taken apart because GlobMatches would demand a dot and miss a name such as
    // "README".
    if (pattern == "*.*" || GlobMatches(pattern, name)) return true;
  }
  return false;
}

void FileListBox::List() {
  files_.clear();
  // The old index means nothing in the new listing. Resetting it here lets file_name() index
  // files_ without a range check.
  list_index_ = -1;
  std::error_code error;
  for (fs::directory_iterator it(path_, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind_error;
    const std::string name = it->path().filename().string();
    // An entry whose kind cannot be read gives false from is_directory and so is treated as a
    // file.
    if ((!hidden_shown_ && Hidden(it->path())) || it->is_directory(kind_error)) continue;
    if (Lists(path_, name)) files_.push_back(name);
  }
  std::sort(files_.begin(), files_.end(), LessIgnoringCase);
  Changed();
}

std::string FileListBox::file_name() const {
  if (list_index_ < 0) return "";
  return files_[static_cast<std::size_t>(list_index_)];
}

void FileListBox::ClickFile(int index) {
  if (index < 0 || index >= static_cast<int>(files_.size())) return;
  list_index_ = index;
  Changed();
  if (on_click) on_click();
}

// Fires on_dbl_click alone; on_click is not called from here.
void FileListBox::DoubleClickFile(int index) {
  if (index < 0 || index >= static_cast<int>(files_.size())) return;
  list_index_ = index;
  Changed();
  if (on_dbl_click) on_dbl_click();
}

}  // namespace poko
