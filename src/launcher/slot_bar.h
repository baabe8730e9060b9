// The main bar: ten slots of 38 pixels, their icons, their pressed and
// raised looks, and the hover text of the slot under the pointer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/controls.h"

namespace poko {

struct App;

class SlotBar {
 public:
  static constexpr int kSlotWidth = 38;
  // The square an icon or the empty-slot picture takes, at (c + 3, 3).
  static constexpr int kIconSize = 32;

  // Wires the main bar's pointer events.
  explicit SlotBar(App& app);

  // Redraws the whole bar from PageSlots.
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

 private:
  bool OnPressedSlot(const MouseEvent& event) const;
  void DrawFrame(int slot, bool pressed);
  void InvertSlot(int slot);
  void ShowHoverText();

  App& app_;
};

}  // namespace poko
