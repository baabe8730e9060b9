// The kinds of error handling the windows choose per routine.
#pragma once

#include <functional>

namespace poko {

class Runtime;

// Runs the step; a failure is shown in a critical message box with the
// program's caption and the caller goes on with its next step.
void ReportAndGoOn(Runtime& runtime, const std::function<void()>& step);

}  // namespace poko
