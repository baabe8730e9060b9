// Hide mode's part of the main window's tick: the pointer pushed against a
// place on the desktop's border runs that place's action, once per visit.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/user.h"

namespace poko {

struct App;

// The places on the border, numbered as KakurenboK and the options
// dialog's position buttons.
enum class BorderPlace {
  kTopLeft = 0,
  kTop = 1,
  kTopRight = 2,
  kLeft = 3,
  kRight = 4,
  kBottomLeft = 5,
  kBottom = 6,
  kBottomRight = 7,
};

// The desktop's outermost pixel columns and rows, all four inclusive.
struct BorderLines {
  std::int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The place the pointer is on: a corner pixel, or an edge without the
// margin's pixels next to each corner. Nothing off the edges and in those
// dead zones.
std::optional<BorderPlace> PlaceOnBorder(POINT pointer, const BorderLines& border,
                                         std::int32_t margin);

class CursorWatch {
 public:
  // The dead zone beside each corner, and how far inside the border the
  // window appears, in pixels.
  static constexpr std::int16_t KakureMargin = 29;

  explicit CursorWatch(App& app);

  // Reads the pointer and runs a place's action when the pointer has come
  // onto it; while Kakurenbo is not exactly 1 it reads nothing and leaves
  // EdgeLatch alone. Failures are passed over.
  void Watch();

  // The pointer as the last watch read it, in screen pixels.
  POINT CursorPos;
  // 1 from the tick that ran a place's action until a tick finds the
  // pointer off the border's places.
  std::int16_t EdgeLatch = 0;

 private:
  void Look();

  App& app_;
};

}  // namespace poko
