// The shell on Linux: icons from files, desktop entries and programs, kept
// in the user's cache folder between runs; launching through posix_spawn and
// GIO.
#pragma once

#include "platform/linux/icon_shell.h"
#include "platform/linux/program_launcher.h"
#include "platform/shell.h"

namespace poko::host {

class LinuxShell : public poko::Shell {
 public:
  LinuxShell(poko::IconTable& icons, ProgramLauncher& launcher)
      : icons_(icons, IconCache::DefaultPath()), launcher_(launcher) {}

  int ShellExecuteA(poko::HWND owner, const std::string& verb, const std::string& file,
                    const poko::ShellParameters& parameters, const std::string& dir,
                    int show) override;
  int FindExecutableA(const std::string& file, const std::string& dir,
                      std::string& result) override;
  bool IsProgram(const std::string& file) override { return launcher_.IsProgram(file); }
  bool IsFileManager(const std::string& program) override {
    return launcher_.IsFileManager(program);
  }
  poko::HICON ExtractIconA(poko::HINSTANCE instance, const std::string& file, int index) override {
    return icons_.ExtractIconA(instance, file, index);
  }
  std::optional<poko::HICON> CachedIcon(const std::string& file, int index) override {
    return icons_.CachedIcon(file, index);
  }

 private:
  IconShell icons_;
  ProgramLauncher& launcher_;
};

}  // namespace poko::host
