#include "platform/linux/program_launcher.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "platform/command_line.h"
#include "platform/failure.h"
#include "platform/linux/desktop_entries.h"
#include "platform/linux/gio_library.h"
#include "platform/linux/process_start.h"

namespace poko::host {

namespace {

namespace fs = std::filesystem;

struct GFreeText {
  void operator()(gchar* text) const noexcept { g_free(text); }
};
using OwnedText = std::unique_ptr<gchar, GFreeText>;

struct GFreeList {
  void operator()(GList* list) const noexcept { g_list_free(list); }
};

struct GFreeError {
  void operator()(GError* error) const noexcept { g_error_free(error); }
};

enum class FileKind { kExecutable, kDesktopEntry, kDocument };

// The one rule for what a file is to the launcher.
FileKind KindOf(const std::string& path, const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return FileKind::kDocument;
  if (path.ends_with(".desktop")) return FileKind::kDesktopEntry;
  if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return FileKind::kExecutable;
  return FileKind::kDocument;
}

bool IsExecutable(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && KindOf(path, info) == FileKind::kExecutable;
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsOpenVerb(const std::string& verb) {
  constexpr std::string_view kOpen = "open";
  return verb.empty() || std::equal(verb.begin(), verb.end(), kOpen.begin(), kOpen.end(),
                                    [](char a, char b) { return (a | 0x20) == b; });
}

// An absolute path: a relative name counts from folder, or from the current
// folder when folder is "".
std::string InFolder(const std::string& name, const std::string& folder) {
  std::error_code error;
  const fs::path absolute = fs::absolute(fs::path(folder) / name, error);
  return error ? name : absolute.string();
}

// The file the first word of a command line names: itself when it holds a
// "/", else the first executable of that name in the folders of PATH (the
// system's default path when PATH is unset); "" when there is none. Folders
// we may not search are passed over, as a shell does.
std::string ProgramFile(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  std::string path;
  if (const char* variable = std::getenv("PATH")) {
    path = variable;
  } else {
    path.resize(confstr(_CS_PATH, nullptr, 0));
    confstr(_CS_PATH, path.data(), path.size());
    path.resize(path.find('\0'));
  }
  for (std::size_t start = 0; start <= path.size();) {
    const std::size_t end = std::min(path.find(':', start), path.size());
    const std::string folder = path.substr(start, end - start);  // "" is the current folder
    const std::string candidate = folder.empty() ? name : folder + "/" + name;
    if (IsExecutable(candidate)) return candidate;
    start = end + 1;
  }
  return {};
}

// The program file was there a moment ago: a missing file now is its
// interpreter or loader, a broken program. "Not found" would have the caller
// run the program's name as a command line, and so some other program.
int SpawnFailureCode(int error) {
  switch (error) {
    case ENOTDIR:
      return ProgramLauncher::kPathNotFound;
    case EACCES:
    case EPERM:
      return ProgramLauncher::kAccessDenied;
    case ENOMEM:
    case EAGAIN:
      return ProgramLauncher::kOutOfResources;
    default:
      return ProgramLauncher::kOtherFailure;
  }
}

int LaunchFailureCode(const GError& error) {
  if (error.domain != G_SPAWN_ERROR) return ProgramLauncher::kOtherFailure;
  switch (error.code) {
    case G_SPAWN_ERROR_ACCES:
    case G_SPAWN_ERROR_PERM:
      return ProgramLauncher::kAccessDenied;
    case G_SPAWN_ERROR_FORK:
    case G_SPAWN_ERROR_NOMEM:
      return ProgramLauncher::kOutOfResources;
    case G_SPAWN_ERROR_CHDIR:
      return ProgramLauncher::kPathNotFound;
    default:
      // The entry's program missing included: reporting "not found" would
      // have the caller run the entry file itself as a command line.
      return ProgramLauncher::kOtherFailure;
  }
}

// The default application for the content type of the file at path.
GioOwned<GAppInfo> DefaultApplicationFor(const GioLibrary& gio, const std::string& path) {
  const std::string type = ContentTypeOf(path);
  if (type.empty()) return nullptr;
  return gio.Own(gio.app_info_get_default_for_type(type.c_str(), FALSE));
}

// The desktop entry file of an application; "" when it has none.
std::string EntryPath(const GioLibrary& gio, GAppInfo* application) {
  GDesktopAppInfo* entry = gio.AsDesktopEntry(application);
  if (entry == nullptr) return {};
  const char* path = gio.desktop_app_info_get_filename(entry);
  return path != nullptr ? path : "";
}

// Runs in the child between fork and exec: async-signal-safe calls only. A
// folder gone meanwhile leaves the child in ours.
void EnterFolder(gpointer folder) {
  if (chdir(static_cast<const char*>(folder)) != 0) return;
}

void NoteFirstPid(GDesktopAppInfo*, GPid pid, gpointer first) {
  auto* noted = static_cast<pid_t*>(first);
  if (*noted == 0) *noted = pid;
}

// Launches a desktop entry's application with files (absolute paths) in
// folder, "" for the current one. Returns the result code and, on success,
// the pid of the first process started.
int LaunchApplication(const GioLibrary& gio, GDesktopAppInfo* entry,
                      const std::vector<std::string>& files, const std::string& folder,
                      pid_t& pid) {
  std::vector<OwnedText> uris;
  GList* list = nullptr;
  for (const std::string& file : files) {
    const auto located = gio.Own(gio.file_new_for_path(file.c_str()));
    uris.emplace_back(gio.file_get_uri(located.get()));
    list = g_list_append(list, uris.back().get());
  }
  const std::unique_ptr<GList, GFreeList> owned_list(list);

  // GIO starts the program in our current folder, or in the entry's own Path,
  // which wins as a shortcut's folder does; changing our own folder around
  // the call would race with other threads, so the child changes its own.
  const OwnedText entry_folder(gio.desktop_app_info_get_string(entry, "Path"));
  const bool enter_folder = !folder.empty() && (!entry_folder || *entry_folder == '\0');

  const auto context = gio.Own(gio.app_launch_context_new());
  pid = 0;
  GError* raw_error = nullptr;
  const gboolean launched = gio.desktop_app_info_launch_uris_as_manager(
      entry, list, context.get(), G_SPAWN_SEARCH_PATH, enter_folder ? EnterFolder : nullptr,
      const_cast<char*>(folder.c_str()), NoteFirstPid, &pid, &raw_error);
  const std::unique_ptr<GError, GFreeError> error(raw_error);
  if (!launched) return error ? LaunchFailureCode(*error) : ProgramLauncher::kOtherFailure;
  return ProgramLauncher::kSuccess;
}

}  // namespace

std::string ProgramOnPath(const std::string& name) {
  const std::string program = ProgramFile(name);
  return !program.empty() && IsExecutable(program) ? program : "";
}

int ProgramLauncher::ShellExecute(const std::string& verb, const std::string& file,
                                  const std::vector<std::string>& args, const std::string& dir,
                                  int show) {
  if (!IsOpenVerb(verb)) return kNoAssociation;
  if (!dir.empty() && !IsFolder(dir)) return kPathNotFound;
  const std::string folder = dir.empty() ? dir : InFolder(dir, "");
  if (file.empty()) return kFileNotFound;
  const std::string path = InFolder(file, folder);
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return errno == EACCES ? kAccessDenied : kFileNotFound;

  pid_t pid = 0;
  int result = kOtherFailure;
  switch (KindOf(path, info)) {
    case FileKind::kExecutable: {
      std::vector<std::string> argv{file};
      argv.insert(argv.end(), args.begin(), args.end());
      const StartedProcess started = StartProcess(path, argv, folder);
      pid = started.pid;
      result = started.error == 0 ? kSuccess : SpawnFailureCode(started.error);
      break;
    }
    case FileKind::kDesktopEntry: {
      const GioLibrary* gio = Gio();
      if (gio == nullptr) return kNoAssociation;
      const auto entry = gio->Own(gio->desktop_app_info_new_from_filename(path.c_str()));
      if (!entry) return kNoAssociation;
      std::vector<std::string> files;
      for (const std::string& arg : args) files.push_back(InFolder(arg, folder));
      result = LaunchApplication(*gio, entry.get(), files, folder, pid);
      break;
    }
    case FileKind::kDocument: {
      if (access(path.c_str(), R_OK) != 0) return kAccessDenied;
      const GioLibrary* gio = Gio();
      if (gio == nullptr) return kNoAssociation;
      const auto application = DefaultApplicationFor(*gio, path);
      GDesktopAppInfo* entry = gio->AsDesktopEntry(application.get());
      if (entry == nullptr) return kNoAssociation;
      result = LaunchApplication(*gio, entry, {path}, folder, pid);
      break;
    }
  }
  if (result == kSuccess && pid > 0) show_commands_.Watch(pid, show);
  return result;
}

int ProgramLauncher::FindExecutable(const std::string& file, const std::string& dir,
                                    std::string& result) {
  result.clear();
  if (!dir.empty() && !IsFolder(dir)) return kPathNotFound;
  if (file.empty()) return kFileNotFound;
  const std::string path = InFolder(file, dir.empty() ? dir : InFolder(dir, ""));
  if (access(path.c_str(), F_OK) != 0) return kFileNotFound;
  if (const GioLibrary* gio = Gio())
    result = EntryPath(*gio, DefaultApplicationFor(*gio, path).get());
  return result.empty() ? kNoAssociation : kSuccess;
}

bool ProgramLauncher::IsProgram(const std::string& file) {
  struct stat info;
  if (!file.empty() && stat(file.c_str(), &info) == 0) {
    return KindOf(file, info) != FileKind::kDocument;
  }
  const std::vector<std::string> words = SplitCommandLine(file);
  if (words.empty()) return false;
  const std::string program = ProgramFile(words.front());
  return !program.empty() && IsExecutable(program);
}

bool ProgramLauncher::IsFileManager(const std::string& program) {
  const GioLibrary* gio = program.empty() ? nullptr : Gio();
  if (gio == nullptr) return false;
  const auto file_manager = gio->Own(gio->app_info_get_default_for_type("inode/directory", FALSE));
  const std::string entry = EntryPath(*gio, file_manager.get());
  if (entry.empty()) return false;
  std::error_code error;
  return entry == program || fs::equivalent(entry, program, error);
}

void ProgramLauncher::StartCommandLine(const std::string& command_line, int style) {
  StartArguments(SplitCommandLine(command_line), style);
}

void ProgramLauncher::StartArguments(const std::vector<std::string>& argv, int style) {
  const std::string program = argv.empty() ? "" : ProgramFile(argv.front());
  if (program.empty()) throw Failure(FailureKind::kFileNotFound);
  const StartedProcess started = StartProcess(program, argv, "");
  switch (started.error) {
    case 0:
      show_commands_.Watch(started.pid, style);
      return;
    case ENOENT:
    case ENOTDIR:
    case ENOEXEC:
    case ELOOP:
    case ENAMETOOLONG:
      throw Failure(FailureKind::kFileNotFound);
    default:
      throw Failure(FailureKind::kPermissionDenied);
  }
}

}  // namespace poko::host
