/*
 * Shows the mascot window and lets the right button drag it. MouseDown notes the grab point,
 * MouseMove shifts the window by the pointer's distance from it, and MouseUp stores the final
 * place. The shared place, which Load reads, is updated only on unload. Mouse positions are in
 * pixels and window positions in twips, so each shift is scaled by TwipsX and TwipsY.
 */
#include "clock/form_manbo.h"

#include <string>

#include "app/app.h"
#include "app/error_handling.h"

namespace poko {

namespace {

constexpr std::int16_t kLeftButton = 1, kRightButton = 2;

}  // namespace

FormManbo::FormManbo(App& app) : Form("FormManbo"), app_(app) {
  SetFramed(false);
  SetControlBox(false);
  SetBackColor(kLightGrey);
  Move(0, 0, 1560, 405);
  ImManbo.Move(0, 0, kPictureTwips, kPictureTwips);
  // The picture keeps its pixels whatever the twips per pixel.
  ImManbo.SetSurfaceSize(32, 32);
  ImManbo.SetBackColor(kLightGrey);
  ImManbo.SetPicture(app_.OwnPicture("manbo.png"));

  ImManbo.on_mouse_down = [this](const MouseEvent& event) { MouseDown(event); };
  ImManbo.on_mouse_move = [this](const MouseEvent& event) { MouseMove(event); };
  ImManbo.on_mouse_up = [this](const MouseEvent& event) { MouseUp(event); };
  // Where it reopens in this run; the store has it from the last drag.
  on_unload = [this] {
    app_.shared.ManboTop = ToInt32(top());
    app_.shared.ManboLeft = ToInt32(left());
  };
}

void FormManbo::Load() {
  PassOverSilently([this] { Move(app_.shared.ManboLeft, app_.shared.ManboTop); });
  // Passed over separately from the move above, so a failed placing does not keep the window from
  // getting its shown size.
  PassOverSilently([this] { Move(left(), top(), kShownWidth, kShownHeight); });
}

void FormManbo::MouseDown(const MouseEvent& event) {
  if (event.button == kRightButton) {
    Dragging = 1;
    GrabX = event.x;
    GrabY = event.y;
  } else if (event.button == kLeftButton) {
    app_.form_app.RestoreAndFocus();
  }
}

void FormManbo::MouseMove(const MouseEvent& event) {
  if (event.button != kRightButton || Dragging != 1) return;
  // The grab point stays: the picture keeps under the pointer.
  const Shared& shared = app_.shared;
  // Grabbed at x = 10 with the pointer now at 14 and 15 twips per pixel, the window moves 60 twips
  // right. The pointer is then at 10 again within the picture, so shifts do not add up twice.
  const double moved_top = top() + (event.y - GrabY) * shared.TwipsY;
  const double moved_left = left() + (event.x - GrabX) * shared.TwipsX;
  Move(moved_left, moved_top);
}

void FormManbo::MouseUp(const MouseEvent& event) {
  if (event.button != kRightButton) return;
  Dragging = 0;
  app_.store.SaveTogether({{"FormManbo", "Top", std::to_string(ToInt32(top()))},
                           {"FormManbo", "Left", std::to_string(ToInt32(left()))}});
}

}  // namespace poko
