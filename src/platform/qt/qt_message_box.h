// Message boxes on Qt.
#pragma once

#include <string>

namespace poko::qt {

// Shows a modal message box above every window of ours and returns the
// answer (vbOK ...). Buttons by style & 7: OK, OK and Cancel, Yes No and
// Cancel, Yes and No, Retry and Cancel; throws std::invalid_argument for
// Abort, Retry and Ignore. Esc answers Cancel (or No where there is none).
int ShowMessageBox(const std::string& prompt, int style, const std::string& title);

}  // namespace poko::qt
