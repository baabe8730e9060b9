// A line control: a straight line drawn on its container from (x1, y1) to
// (x2, y2), one pixel wide. It takes no pointer input.
#pragma once

#include <string>

#include "platform/controls.h"

namespace poko {

class Line : public Control {
 public:
  Line(Form& form, std::string name, Control* container = nullptr);

  double x1() const { return x1_; }
  double y1() const { return y1_; }
  double x2() const { return x2_; }
  double y2() const { return y2_; }
  // The ends in the container's scale; the control's place becomes the
  // rectangle between them.
  void SetEnds(double x1, double y1, double x2, double y2);

  Color border_color() const { return border_color_; }
  void SetBorderColor(Color color);

 private:
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  Color border_color_ = kBlack;
};

}  // namespace poko
