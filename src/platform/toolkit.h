// The window toolkit: peers for forms and controls, the screen, pictures.
#pragma once

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/graphics.h"

namespace poko {

// A monitor's part of the desktop, in twips.
struct MonitorArea {
  double left = 0, top = 0, width = 0, height = 0;
};

struct ScreenMetrics {
  double width = 0;   // twips
  double height = 0;  // twips
  double twips_per_pixel_x = 15;
  double twips_per_pixel_y = 15;
  std::vector<MonitorArea> monitors;  // every monitor, the primary first
};

// A window's size in twips.
struct WindowSize {
  double width = 0, height = 0;
};

class Toolkit {
 public:
  virtual ~Toolkit() = default;

  // Gives the form and every control registered with it a peer. Called once,
  // after the form's constructor and before its load step.
  virtual void Attach(Form& form) = 0;
  // Shows the form and runs events until it unloads; no other window of the
  // program takes input meanwhile. Raises the shown-modally failure when the
  // form is already shown.
  virtual void ShowModal(Form& form) = 0;
  virtual ScreenMetrics Screen() = 0;
  // The size the form takes on the screen: a framed form's inside (its width
  // and height less the designed frame) with the frame the window manager
  // draws around it, which may be thinner or thicker than the designed one;
  // a frameless form's size.
  virtual WindowSize SizeOnScreen(const Form& form) = 0;
  // Reads a PNG file (the program's own pictures); an empty picture when it
  // cannot be read.
  virtual Picture LoadPicture(const std::string& path) = 0;
  // The width in twips that text takes in font, that of its widest line
  // where it has several: how wide a label that fits its text is made.
  virtual double TextWidth(const Font& font, const std::string& text) = 0;
};

}  // namespace poko
