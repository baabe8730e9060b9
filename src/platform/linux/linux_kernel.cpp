#include "platform/linux/linux_kernel.h"

namespace poko::host {

LinuxKernel::LinuxKernel(std::string data_folder) : system_folder_(std::move(data_folder) + "/system") {}

unsigned LinuxKernel::GetSystemDirectoryA(std::string& buffer, unsigned size) {
  // Like the call it stands for: a buffer too small gets nothing and the
  // length it would need.
  const auto length = static_cast<unsigned>(system_folder_.size());
  if (length + 1 > size) return length + 1;
  buffer = system_folder_;
  buffer.resize(size, '\0');
  return length;
}

}  // namespace poko::host
