#include "platform/linux/linux_shell.h"

namespace poko::host {

int LinuxShell::ShellExecuteA(poko::HWND, const std::string& verb, const std::string& file,
                              const poko::ShellParameters& parameters, const std::string& dir,
                              int show) {
  // The parts run; the quoted text is only what the windows show.
  return launcher_.ShellExecute(verb, file, parameters.args, dir, show);
}

int LinuxShell::FindExecutableA(const std::string& file, const std::string& dir,
                                std::string& result) {
  std::string found;
  const int code = launcher_.FindExecutable(file, dir, found);
  result = found;
  return code;
}

}  // namespace poko::host
