/*
 * Stores each property and reports it through Changed().
 */
#include "platform/shape.h"

#include "platform/failure.h"

namespace poko {

Shape::Shape(Form& form, std::string name, Control* container)
    : Control(form, std::move(name), container) {}

void Shape::SetKind(Kind kind) {
  kind_ = kind;
  Changed();
}

void Shape::SetBorderColor(Color color) {
  border_color_ = color;
  Changed();
}

void Shape::SetBorderWidth(int pixels) {
  // Tested before storing, so a refused width, 0 or 8193 say, keeps the old one.
  if (pixels < 1 || pixels > 8192) throw Failure(FailureKind::kInvalidPropertyValue);
  border_width_ = pixels;
  Changed();
}

// Giving a colour is also what makes the shape filled.
void Shape::SetFillColor(Color color) {
  filled_ = true;
  fill_color_ = color;
  Changed();
}

}  // namespace poko
