// Starting programs and opening documents and folders: what ShellExecuteA,
// FindExecutableA and the run time's program start do here.
#pragma once

#include <string>
#include <vector>

#include "platform/linux/show_command_watcher.h"

namespace poko::host {

// What counts as a program: an executable regular file (one with an execute
// bit), a desktop entry (a regular file named *.desktop), or a command line
// whose first word names an executable regular file. Everything else that
// exists, folders included, is a document opened by the default application
// for its content type (GIO). Programs start with posix_spawn and an argv of
// ours, desktop entries and documents through GIO: never through a shell.
//
// Relative names count from the given folder, else from the current one.
// Show commands: 1 normal, 2 minimised, 3 maximised (ShowCommandWatcher).
// Used from one thread at a time.
class ProgramLauncher {
 public:
  // Result codes of ShellExecute and FindExecutable, as the windows expect.
  static constexpr int kOtherFailure = 0;
  static constexpr int kFileNotFound = 2;
  static constexpr int kPathNotFound = 3;
  static constexpr int kAccessDenied = 5;
  static constexpr int kOutOfResources = 8;
  static constexpr int kNoAssociation = 31;
  static constexpr int kSuccess = 42;  // any code above 32 is success

  // Opens file (verb "Open" or "", in any case; any other verb has no
  // association) in the working folder dir, "" for the current one:
  //  - an executable runs with argv = [file, args...];
  //  - a desktop entry launches with each of args as a file;
  //  - a document or folder opens with its default application, args aside.
  // A file that does not exist gives kFileNotFound (so does a program with
  // its arguments in one text: the caller's fallback start runs that); a
  // missing dir kPathNotFound; a document we may not read, or a program we
  // may not run, kAccessDenied; no application kNoAssociation, as does a
  // desktop entry GIO cannot load, and either where GIO is missing; a program
  // that is there but does not start (no program at all, its interpreter
  // missing) kOtherFailure, never kFileNotFound. Returns at once, before the
  // program's window appears.
  int ShellExecute(const std::string& verb, const std::string& file,
                   const std::vector<std::string>& args, const std::string& dir, int show);

  // The full path of the desktop entry of the default application for the
  // file's content type (folders are inode/directory): kSuccess with it,
  // kNoAssociation and "" when there is none, kFileNotFound (kPathNotFound for
  // a missing dir) and "" when the file does not exist.
  int FindExecutable(const std::string& file, const std::string& dir, std::string& result);

  // True for a program as above. A first word without "/" names the first
  // executable of that name on PATH, as for StartCommandLine.
  bool IsProgram(const std::string& file);

  // True when program, a desktop entry path as FindExecutable gives it, is
  // the default application for folders: the file manager.
  bool IsFileManager(const std::string& program);

  // The fallback start of a command line (SplitCommandLine) in the current
  // folder, with argv as split; a program without "/" is the first
  // executable of that name in the folders of PATH. style is a show command.
  // Throws Failure: kFileNotFound when there is no program to run (an empty
  // line included), kPermissionDenied when it may not be run or cannot be
  // started.
  void StartCommandLine(const std::string& command_line, int style);
  // The same start of an argv split already: argv[0] names the program.
  void StartArguments(const std::vector<std::string>& argv, int style);

 private:
  ShowCommandWatcher show_commands_;
};

// The executable the first word of a command line names, as StartCommandLine
// finds it: the word itself when it holds a "/", else the first of that name
// in the folders of PATH; "" when there is no such executable regular file.
std::string ProgramOnPath(const std::string& name);

}  // namespace poko::host
