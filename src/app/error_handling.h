// The kinds of error handling the windows choose per routine.
#pragma once

#include <exception>
#include <functional>

namespace poko {

class Runtime;
class User;

// Shows the failure in a critical message box with the program's caption.
void ReportFailure(Runtime& runtime, const std::exception& failure);

// Runs the step; a failure is shown in a critical message box with the
// program's caption and the caller goes on with its next step.
void ReportAndGoOn(Runtime& runtime, const std::function<void()>& step);

}  // namespace poko

namespace poko {

// Runs the step; a failure gives the warning beep and the caller goes on.
void BeepAndGoOn(User& user, const std::function<void()>& step);

// Runs the step; a failure is passed over in silence.
void PassOverSilently(const std::function<void()>& step);

}  // namespace poko
