// Message boxes on Qt, in the look of the program's dialogs.
#pragma once

#include <string>

#include "platform/qt/display_scale.h"

namespace poko::qt {

// Shows a modal message box above every window of ours and returns the
// answer (vbOK ...): grey, in the dialogs' font, with the icon of style &
// 0x70 (critical, question, exclamation, information) left of the prompt and
// the buttons of style & 7 in a row, the first the default, their captions
// Japanese whatever the locale: OK; OK, Cancel; Yes, No, Cancel; Yes, No;
// Retry, Cancel. Throws std::invalid_argument for Abort, Retry and Ignore.
// Esc (or closing the box) answers Cancel, or No where there is none, or OK
// in a box with OK alone.
int ShowMessageBox(const DisplayScale& scale, const std::string& prompt, int style,
                   const std::string& title);

}  // namespace poko::qt
