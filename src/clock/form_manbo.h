// The mascot: a tiny frameless window above all others showing the upper
// left of its picture. A drag with the right button moves it (and stores
// where it was let go); a left click brings the main window back.
#pragma once

#include <cstdint>

#include "platform/controls.h"

namespace poko {

struct App;

class FormManbo : public Form {
 public:
  // The picture's side, and the part of it the window shows: 10/16 of its
  // width, 11/16 of its height.
  static constexpr double kPictureTwips = 480;
  static constexpr double kShownWidth = kPictureTwips * 10 / 16;
  static constexpr double kShownHeight = kPictureTwips * 11 / 16;

  explicit FormManbo(App& app);
  // Places the window at ManboLeft, ManboTop in the shown size.
  void Load();

  PictureBox ImManbo{*this, "ImManbo"};

  // A right-button drag: 1 while it is under way; where the button went
  // down, in picture pixels.
  std::int16_t Dragging = 0;
  float GrabX = 0, GrabY = 0;

 private:
  void MouseDown(const MouseEvent& event);
  void MouseMove(const MouseEvent& event);
  void MouseUp(const MouseEvent& event);

  App& app_;
};

}  // namespace poko
