// Kernel services on Linux.
#pragma once

#include <string>

#include "platform/kernel.h"

namespace poko::host {

class LinuxKernel : public poko::Kernel {
 public:
  // data_folder: the program's own folder of resources; the system folder
  // lies in it.
  explicit LinuxKernel(std::string data_folder);
  unsigned GetSystemDirectoryA(std::string& buffer, unsigned size) override;

 private:
  std::string system_folder_;
};

}  // namespace poko::host
