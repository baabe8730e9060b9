#include "app/error_handling.h"

#include <exception>

#include "app/shared.h"
#include "platform/runtime.h"

namespace poko {

void ReportAndGoOn(Runtime& runtime, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& failure) {
    runtime.MsgBox(failure.what(), vbCritical, kAppTitle);
  }
}

}  // namespace poko
