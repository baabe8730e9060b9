// Kernel services.
#pragma once

#include <string>

namespace poko {

class Kernel {
 public:
  virtual ~Kernel() = default;

  // Writes the system folder into buffer (at most size characters, then a
  // NUL) and returns its length. Here the system folder is the program's own:
  // it keeps the icon libraries "shell32.dll" (the desktop's application
  // icons) and "cool.dll" (the program's own pictures), each a folder of images.
  virtual unsigned GetSystemDirectoryA(std::string& buffer, unsigned size) = 0;
};

}  // namespace poko
