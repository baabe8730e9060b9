/*
 * Gives a form the frame, colour and font the dialogs share, and works out outer sizes from inner
 * ones.
 */
#include "app/dialog_style.h"

namespace poko {

void StyleAsDialog(Form& form, const std::string& caption, double width, double height) {
  form.SetFramed(true);
  form.SetControlBox(false);
  form.SetBackColor(kLightGrey);
  form.SetFont(kDialogFont);
  form.SetCaption(caption);
  form.Move(form.left(), form.top(), width, height);
  for (Control* control : form.controls()) control->SetFont(kDialogFont);
}

// The border counts on both sides, the caption once and in height only; each axis has its own
// factor from pixels to twips.
DialogSize WithDesignedFrame(double width, double height, double twips_x, double twips_y) {
  return {width + 2 * kDesignedBorderPixels * twips_x,
          height + (2 * kDesignedBorderPixels + kDesignedCaptionPixels) * twips_y};
}

void StyleAsNumberBox(TextBox& box, int digits) {
  box.SetAlignment(Alignment::kCenter);
  box.SetMaxLength(digits);
}

}  // namespace poko
