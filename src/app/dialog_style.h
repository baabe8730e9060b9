// The look the program's dialogs share.
#pragma once

#include <string>

#include "platform/controls.h"

namespace poko {

inline const Font kDialogFont{"ＭＳ ゴシック", 9.75, false};

// A fixed dialog frame without control box, grey, with the dialog font on
// the form and on every control it has so far; width and height in twips.
void StyleAsDialog(Form& form, const std::string& caption, double width, double height);

// The size in twips of a framed dialog whose inside is width x height twips.
struct DialogSize {
  double width, height;
};
DialogSize WithDesignedFrame(double width, double height, double twips_x, double twips_y);

// A text box with its text centred, for a number of at most digits.
void StyleAsNumberBox(TextBox& box, int digits);

}  // namespace poko
