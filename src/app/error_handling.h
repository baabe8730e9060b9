// The kinds of error handling the windows choose per routine.
#pragma once

#include <exception>
#include <functional>

namespace poko {

class Runtime;

// Shows the failure in a critical message box with the program's caption.
void ReportFailure(Runtime& runtime, const std::exception& failure);

// Runs the step; a failure is shown in a critical message box with the
// program's caption and the caller goes on with its next step.
void ReportAndGoOn(Runtime& runtime, const std::function<void()>& step);

}  // namespace poko
