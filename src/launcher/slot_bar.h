// The main bar: ten slots of 38 pixels, their icons, their pressed and
// raised looks, and the hover text of the slot under the pointer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/graphics.h"

namespace poko {

struct App;

class SlotBar {
 public:
  static constexpr int kSlotWidth = 38;
  // The square an icon or the empty-slot picture takes, at (c + 3, 3).
  static constexpr int kIconSize = 32;

  // Wires the main bar's pointer events.
  explicit SlotBar(App& app);

  // Redraws the whole bar from PageSlots. The first drawing, at start-up,
  // takes the icons from the icon cache alone and leaves the slots it
  // lacks blank: LateIcons draws them a moment later, once the window has
  // been painted, over every slot that still shows what was left there.
  void DrawSlotIcons();
  // Draws icon number icon_no of icon_file at the place of slot n.
  void DrawIconAt(int n, const std::string& icon_file, const std::string& icon_no);
  // Shows slot n empty: its icon's place cleared to the bar's background,
  // then the empty-slot picture, as a page load draws it.
  void DrawEmptySlot(int n);
  // The slot under bar coordinate x: 1 for x < 38 and so on (not limited).
  static int SlotAt(float x);

  void MouseDown(const MouseEvent& event);
  void MouseMove(const MouseEvent& event);
  // The release: restores the raised look; a release off the pressed slot
  // cancels the click. Returns whether the click stands.
  bool MouseUp(const MouseEvent& event);

  // Runs the drawing of the icons the cache lacked at start-up.
  Timer LateIcons;

 private:
  // A slot the first drawing left blank, with its icon and the pixels left.
  struct LateIcon {
    int slot;
    std::string icon_file, icon_no;
    Picture shown;
  };

  // DrawIconAt from the cache alone; a slot the cache lacks is left blank
  // and waits for LateIcons.
  void DrawCachedIconAt(int n, const std::string& icon_file, const std::string& icon_no);
  void DrawLateIcons();
  Picture IconSquare(int n) const;
  bool OnPressedSlot(const MouseEvent& event) const;
  void DrawFrame(int slot, bool pressed);
  void InvertSlot(int slot);
  void ShowHoverText();

  App& app_;
  bool started_ = false;
  std::vector<LateIcon> late_icons_;
};

}  // namespace poko
