// Shell services.
#pragma once

#include <string>

#include "platform/types.h"

namespace poko {

class Shell {
 public:
  virtual ~Shell() = default;

  // Icon number index of file, or with index -1 the number of icons the file
  // holds (as the handle's value). A null handle when there is none.
  virtual HICON ExtractIconA(HINSTANCE instance, const std::string& file, int index) = 0;
};

}  // namespace poko
