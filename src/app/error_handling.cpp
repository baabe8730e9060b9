/*
 * Runs a caller's step and turns a std::exception into a message box, a beep or nothing, so that
 * control returns to the caller; anything thrown that is not a std::exception still passes
 * through.
 */
#include "app/error_handling.h"

#include "app/shared.h"
#include "platform/failure.h"
#include "platform/runtime.h"
#include "platform/types.h"
#include "platform/user.h"

namespace poko {

void ReportFailure(Runtime& runtime, const std::exception& failure) {
  runtime.MsgBox(Failure::DescriptionOf(failure), vbCritical, kAppTitle);
}

void ReportAndGoOn(Runtime& runtime, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception& failure) {
    ReportFailure(runtime, failure);
  }
}

void BeepAndGoOn(User& user, const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception&) {
    user.MessageBeep(MB_ICONWARNING);
  }
}

void PassOverSilently(const std::function<void()>& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace poko
