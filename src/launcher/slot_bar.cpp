/*
 * Draws the main bar's ten slots and follows the pointer over them. DrawSlotIcons paints from
 * PageSlots; on its first run, icons missing from the cache are queued in late_icons_ and the
 * LateIcons timer later hands them to DrawLateIcons. A press is tracked through PressSlot,
 * MainHeld and PressLook in the form: MouseDown sets them, MouseMove switches the look as the
 * pointer leaves and re-enters the slot, and MouseUp ends the hold. With no button held, MouseMove
 * shows the hover text instead.
 */
#include "launcher/slot_bar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "app/app.h"
#include "launcher/drops.h"

namespace poko {

namespace {

// The first wait for the late icons, which puts them behind the events
// queued by then, the window's first paint among them. A button held on the
// bar puts them off by the second.
constexpr int kLateIconsFirstWait = 1;
constexpr int kLateIconsHeldWait = 50;

// A number no icon has leaves the slot blank (-1 would ask for the count).
std::optional<int> IconIndex(const std::string& icon_no) {
  return ValIn(icon_no, 0, std::numeric_limits<std::int32_t>::max());
}

}  // namespace

// The release is wired to the launcher's Click, not to MouseUp here. The timer stays off until
// DrawSlotIcons has queued something for it.
SlotBar::SlotBar(App& app) : LateIcons(app.form_app, "LateIcons"), app_(app) {
  PictureBox& bar = app_.form_app.MainBar;
  bar.on_mouse_down = [this](const MouseEvent& event) { MouseDown(event); };
  bar.on_mouse_move = [this](const MouseEvent& event) { MouseMove(event); };
  bar.on_mouse_up = [this](const MouseEvent& event) { app_.launcher.Click(event); };
  bar.on_drag_drop = [this](const DropEvent& drop) { DropOnMainBar(app_, drop); };
  LateIcons.SetEnabled(false);
  LateIcons.on_timer = [this] { DrawLateIcons(); };
}

// Rounds down rather than towards zero, so a point left of the bar does not count as slot 1: x =
// -1 gives 0, x = 37 gives 1 and x = 38 gives 2.
int SlotBar::SlotAt(float x) { return static_cast<int>(std::floor(x / kSlotWidth)) + 1; }

void SlotBar::DrawSlotIcons() {
  const bool from_cache = !started_;
  started_ = true;
  // A redraw replaces whatever an earlier one left waiting, so stale icons cannot land on the new
  // page.
  late_icons_.clear();
  LateIcons.SetEnabled(false);
  app_.form_app.MainBar.Cls();
  for (int n = 1; n <= kSlotsPerPage; ++n) {
    const AppSlot& slot = app_.shared.PageSlots(n);
    if (slot.IconFile.empty()) {
      DrawEmptySlot(n);
    } else if (from_cache) {
      DrawCachedIconAt(n, slot.IconFile, slot.IconNo);
    } else {
      DrawIconAt(n, slot.IconFile, slot.IconNo);
    }
  }
  if (late_icons_.empty()) return;
  LateIcons.SetInterval(kLateIconsFirstWait);
  LateIcons.SetEnabled(true);
}

void SlotBar::DrawCachedIconAt(int n, const std::string& icon_file, const std::string& icon_no) {
  FormApp& form = app_.form_app;
  User& user = app_.platform.user;
  const auto index = IconIndex(icon_no);
  if (!index) return;
  const std::optional<HICON> icon = app_.platform.shell.CachedIcon(icon_file, *index);
  if (!icon) {
    // Keeps the pixels as they are now, so that DrawLateIcons can tell whether the square was
    // drawn on in between.
    late_icons_.push_back({n, icon_file, icon_no, IconSquare(n)});
    return;
  }
  // The icon sits 3 pixels inside its slot: 38 * n - 35 gives 3 for slot 1 and 41 for slot 2.
  user.DrawIcon(form.MainBar.hdc(), kSlotWidth * n - 35, 3, *icon);
  user.DestroyIcon(*icon);
}

void SlotBar::DrawLateIcons() {
  FormApp& form = app_.form_app;
  // While a slot is held its pixels may be inverted, which would fail the comparison below and
  // lose the icon for good. The queue is kept and the timer, still enabled, tries again.
  if (form.MainHeld == -1) {
    LateIcons.SetInterval(kLateIconsHeldWait);
    return;
  }
  LateIcons.SetEnabled(false);
  const std::vector<LateIcon> late = std::move(late_icons_);
  late_icons_.clear();
  // The page may have given way to the recent list, and an entry may have
  // been changed, or its slot drawn on, meanwhile.
  if (form.RecentView != 0) return;
  for (const LateIcon& icon : late) {
    const AppSlot& slot = app_.shared.PageSlots(icon.slot);
    // The entry was given another icon since it was queued; drawing the old one would show the
    // wrong program.
    if (slot.IconFile != icon.icon_file || slot.IconNo != icon.icon_no) continue;
    // Something else has been painted in the square, so it is left alone.
    if (IconSquare(icon.slot).pixels != icon.shown.pixels) continue;
    DrawIconAt(icon.slot, icon.icon_file, icon.icon_no);
  }
}

Picture SlotBar::IconSquare(int n) const {
  return app_.form_app.MainBar.surface().ToPicture().Crop(kSlotWidth * n - 35, 3, kIconSize,
                                                          kIconSize);
}

void SlotBar::DrawEmptySlot(int n) {
  FormApp& form = app_.form_app;
  Surface& surface = form.MainBar.surface();
  const int x = kSlotWidth * n - 35;
  // The picture is mostly transparent: painted over an icon it would show it.
  surface.Clear(x, 3, kIconSize, kIconSize);
  surface.PaintPicture(form.ImMitoroku.picture(), x, 3);
}

void SlotBar::DrawIconAt(int n, const std::string& icon_file, const std::string& icon_no) {
  FormApp& form = app_.form_app;
  User& user = app_.platform.user;
  const HINSTANCE instance = user.GetWindowWord(form.hwnd(), GWW_HINSTANCE);
  const auto index = IconIndex(icon_no);
  if (!index) return;
  const HICON icon = app_.platform.shell.ExtractIconA(instance, icon_file, *index);
  user.DrawIcon(form.MainBar.hdc(), kSlotWidth * n - 35, 3, icon);
  // The extracted icon belongs to the caller, and its pixels are on the bar by now.
  user.DestroyIcon(icon);
}

void SlotBar::DrawFrame(int slot, bool pressed) {
  Surface& surface = app_.form_app.MainBar.surface();
  const int c = kSlotWidth * slot - kSlotWidth;
  // Light falls from the top left: white there looks raised, and swapping the two colours looks
  // sunken.
  const Color top_left = pressed ? kGrey : kWhite;
  const Color bottom_right = pressed ? kWhite : kGrey;
  surface.Line(c + 1, 1, c + 37, 1, top_left);
  surface.Line(c + 1, 1, c + 1, 36, top_left);
  surface.Line(c + 1, 36, c + 37, 36, bottom_right);
  surface.Line(c + 36, 1, c + 36, 36, bottom_right);
}

// Inverting twice restores the pixels, so calls must come in pairs. PressLook records which half
// of the pair is due. The square starts at the icon's corner and reaches 2 pixels beyond it to the
// right and below.
void SlotBar::InvertSlot(int slot) {
  const int c = kSlotWidth * slot - kSlotWidth;
  app_.form_app.MainBar.surface().Invert(c + 3, 3, 34, 34);
}

bool SlotBar::OnPressedSlot(const MouseEvent& event) const {
  return SlotAt(event.x) == app_.form_app.PressSlot && event.y >= 0 && event.y <= 37;
}

void SlotBar::MouseDown(const MouseEvent& event) {
  FormApp& form = app_.form_app;
  form.PressLook = 'D';
  form.MainHeld = -1;
  form.PressSlot = static_cast<std::int16_t>(SlotAt(event.x));
  InvertSlot(form.PressSlot);
  DrawFrame(form.PressSlot, true);
}

void SlotBar::MouseMove(const MouseEvent& event) {
  FormApp& form = app_.form_app;
  Shared& shared = app_.shared;
  if (shared.LtSetFocus == 1 && shared.FocusFree == -1) form.LT.SetFocus();
  if (form.MainHeld == -1) {
    const bool on_slot = OnPressedSlot(event);
    // Acts on a change of look alone; inverting at every move would make the slot flicker between
    // its two states.
    if (!on_slot && form.PressLook != 'U') {
      form.PressLook = 'U';
      InvertSlot(form.PressSlot);
      DrawFrame(form.PressSlot, false);
    } else if (on_slot && form.PressLook != 'D') {
      form.PressLook = 'D';
      InvertSlot(form.PressSlot);
      DrawFrame(form.PressSlot, true);
    }
    return;
  }
  // Limited to 1 to 10 because OnSlot indexes PageSlots and NewList: x = 380 would give slot 11
  // and becomes 10.
  shared.OnSlot = static_cast<std::int16_t>(std::clamp(SlotAt(event.x), 1, kSlotsPerPage));
  if (shared.OnSlot == form.LastHover) return;
  form.LastHover = shared.OnSlot;
  ShowHoverText();
}

void SlotBar::ShowHoverText() {
  FormApp& form = app_.form_app;
  Shared& shared = app_.shared;
  const bool on_page = form.PageText != "0";
  // Page text "0" stands for the recent list, whose names ToggleRecentView filled in.
  const std::string& name =
      on_page ? shared.PageSlots(shared.OnSlot).AppName : shared.NewList(shared.OnSlot).Name;
  if (name.empty()) {
    form.ClockShow = -1;
    return;
  }
  std::string text = name;
  if (on_page) {
    // The number counts through all pages: page 3, slot 4 gives 2 * 10 + 4 = 24.
    const auto number = static_cast<long>((Val(form.PageText) - 1) * 10 + shared.OnSlot);
    text = std::to_string(number) + ": " + name;
  }
  app_.title_strip.DrawStripText(text, kYellow);
  form.ClockShow = 0;
}

bool SlotBar::MouseUp(const MouseEvent& event) {
  FormApp& form = app_.form_app;
  // Guards the pixels: inverting a slot that is not shown pressed would leave it inverted.
  const bool was_pressed = form.PressLook == 'D';
  form.PressLook = 'U';
  form.MainHeld = 0;
  // A release elsewhere needs no repainting when MouseMove has already raised the slot on the way
  // out.
  if (!OnPressedSlot(event)) return false;
  if (was_pressed) {
    InvertSlot(form.PressSlot);
    DrawFrame(form.PressSlot, false);
  }
  form.ClockShow = -1;
  // No slot has this number, so the next move shows the hover text again, even over the same slot.
  form.LastHover = -1;
  return true;
}

}  // namespace poko
