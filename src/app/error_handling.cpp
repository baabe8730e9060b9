#include "app/error_handling.h"


#include "app/shared.h"
#include "platform/runtime.h"

namespace poko {

void ReportFailure(Runtime& runtime, const std::exception& failure) {
  runtime.MsgBox(failure.what(), vbCritical, kAppTitle);
}

void ReportAndGoOn(Runtime& runtime, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& failure) {
    ReportFailure(runtime, failure);
  }
}

}  // namespace poko
