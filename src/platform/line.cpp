/*
 * Stores a line's ends in the order given and places the control on their bounding rectangle: (5,
 * 2) to (1, 8) gives place (1, 2), size 4 by 6.
 */
#include "platform/line.h"

#include <algorithm>
#include <cmath>

namespace poko {

Line::Line(Form& form, std::string name, Control* container)
    : Control(form, std::move(name), container) {}

void Line::SetEnds(double x1, double y1, double x2, double y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  Move(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1), std::abs(y2 - y1));
}

void Line::SetBorderColor(Color color) {
  border_color_ = color;
  Changed();
}

}  // namespace poko
