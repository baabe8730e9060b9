// Twips, pixels and font sizes on the primary screen.
#pragma once

#include <QFont>

#include "platform/graphics.h"

namespace poko::qt {

// The primary screen's scale, read once when the back end starts so that
// every conversion agrees with the twips per pixel the windows were given.
class DisplayScale {
 public:
  // Needs the QGuiApplication.
  DisplayScale();

  int twips_per_pixel_x() const { return twips_per_pixel_x_; }
  int twips_per_pixel_y() const { return twips_per_pixel_y_; }

  int PixelsX(double twips) const;
  int PixelsY(double twips) const;
  double TwipsX(int pixels) const { return pixels * static_cast<double>(twips_per_pixel_x_); }
  double TwipsY(int pixels) const { return pixels * static_cast<double>(twips_per_pixel_y_); }

  // The designed font in the face that stands in for it here, sized in
  // pixels from its points at the screen's logical DPI.
  QFont ToQFont(const Font& font) const;

 private:
  int twips_per_pixel_x_;
  int twips_per_pixel_y_;
  double logical_dpi_y_;
};

}  // namespace poko::qt
