// The actions of hide mode, one per place on the desktop's border: the main
// window appears near the place, at its home position, or hides.
#pragma once

#include <cstdint>

#include "clock/cursor_watch.h"

namespace poko {

struct App;

class HideMode {
 public:
  // What KakurenboK holds for a place; 0 and any other value do nothing.
  static constexpr std::int16_t kAppearNear = 1;  // "そばにでる"
  static constexpr std::int16_t kAppearHome = 2;  // "ﾎｰﾑにでる"
  static constexpr std::int16_t kHide = 3;        // "かくれる"

  explicit HideMode(App& app);

  // The action chosen for each place. Appearing near a place puts the
  // window margin pixels inside the desktop's border there; beside an edge
  // its left (top) side goes to the pointer unless that would bring it
  // closer than the margin to the far side. A window minimised by the
  // window manager is restored first. Only the cursor watch calls these.
  void KakureTopLeft(std::int16_t margin) { Run(BorderPlace::kTopLeft, margin); }
  void KakureTop(std::int16_t margin) { Run(BorderPlace::kTop, margin); }
  void KakureTopRight(std::int16_t margin) { Run(BorderPlace::kTopRight, margin); }
  void KakureLeft(std::int16_t margin) { Run(BorderPlace::kLeft, margin); }
  void KakureRight(std::int16_t margin) { Run(BorderPlace::kRight, margin); }
  void KakureBottomLeft(std::int16_t margin) { Run(BorderPlace::kBottomLeft, margin); }
  void KakureBottom(std::int16_t margin) { Run(BorderPlace::kBottom, margin); }
  void KakureBottomRight(std::int16_t margin) { Run(BorderPlace::kBottomRight, margin); }

 private:
  void Run(BorderPlace place, std::int16_t margin);
  void AppearNear(BorderPlace place, std::int16_t margin);
  // Shows the window at (left, top) in twips, in front of the others but
  // not kept there; on the nearest monitor when none would show any of it.
  void Appear(double left, double top);

  App& app_;
};

}  // namespace poko
