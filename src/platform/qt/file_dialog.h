// The open-file dialog on Qt's own file dialog, never the desktop's: it looks
// and behaves the same on every desktop, and tests can drive it.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "platform/qt/display_scale.h"
#include "platform/toolkit.h"

namespace poko::qt {

// The object name of the dialog's window, for tests that look for it.
inline constexpr char kOpenFileDialogName[] = "OpenFileDialog";

// Runs the dialog modally; see Toolkit::GetOpenFileNames.
std::vector<std::string> RunOpenFileDialog(const OpenFileDialog& request,
                                           const DisplayScale& scale);

// Qt's name filter for patterns separated by ";": each ASCII letter becomes
// a set of its two cases, since Linux names keep theirs ("*.TXT" gives
// "*.[tT][xX][tT]"); the description is shown alone.
QString QtNameFilter(const std::string& description, const std::string& patterns);

}  // namespace poko::qt
