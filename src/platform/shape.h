// A shape control: an outline, filled or not, drawn on its container, under
// the controls made after it. It takes no pointer input: what lies below it
// does.
#pragma once

#include <string>

#include "platform/controls.h"

namespace poko {

class Shape : public Control {
 public:
  enum class Kind { kRectangle, kOval, kRoundedRectangle };

  Shape(Form& form, std::string name, Control* container = nullptr);

  Kind kind() const { return kind_; }
  void SetKind(Kind kind);
  Color border_color() const { return border_color_; }
  void SetBorderColor(Color color);
  // The outline's width in pixels, inside the control's rectangle.
  int border_width() const { return border_width_; }
  void SetBorderWidth(int pixels);
  // A filled shape paints its inside in its fill colour; an unfilled one
  // lets its container show through.
  bool filled() const { return filled_; }
  Color fill_color() const { return fill_color_; }
  void SetFillColor(Color color);

 private:
  Kind kind_ = Kind::kRectangle;
  Color border_color_ = kBlack;
  int border_width_ = 1;
  bool filled_ = false;
  Color fill_color_ = kBlack;
};

}  // namespace poko
