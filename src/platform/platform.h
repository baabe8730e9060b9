// The platform services handed to the application.
#pragma once

#include "platform/kernel.h"
#include "platform/runtime.h"
#include "platform/shell.h"
#include "platform/toolkit.h"
#include "platform/user.h"

namespace poko {

struct Platform {
  User& user;
  Shell& shell;
  Toolkit& toolkit;
  Runtime& runtime;
  Kernel& kernel;
};

}  // namespace poko
