/*
 * Turns pointer events on the menu bar into cell presses and commands. A press records the cell
 * and its look in FormApp, moves while held switch that look as the pointer leaves and returns,
 * and a release on the same cell paints it and runs its command. Moves with no press under way
 * show help text instead. The two toggles, cells 11 and 22, hold -1 for on and 0 for off, and
 * their painting depends on that state.
 */
#include "bars/menu_cells.h"

#include <cmath>

#include "app/app.h"

namespace poko {

MenuCells::MenuCells(App& app) : app_(app) {
  PictureBox& bar = app_.form_app.MenuBar;
  bar.on_mouse_down = [this](const MouseEvent& event) { MouseDown(event); };
  bar.on_mouse_move = [this](const MouseEvent& event) { MouseMove(event); };
  bar.on_mouse_up = [this](const MouseEvent& event) { MouseUp(event); };
}

// Floor, unlike truncation, keeps points left of or above the bar out of the first column and row:
// x = -5 gives column -1. For example, (25, 45) is column 1, row 2, so cell 23.
int MenuCells::CellAt(float x, float y) {
  const int column = static_cast<int>(std::floor(x / 20));
  const int row = static_cast<int>(std::floor(y / 20));
  return 10 * (column + 1) + (row + 1);
}

std::string MenuCells::HelpText(int cell) const {
  switch (cell) {
    case 11:
      if (app_.shared.HinaMode == -1) return "ひな形モード ON";
      if (app_.shared.HinaMode == 0) return "ひな形モード OFF";
      return "";
    case 12: return "(L)ﾍﾟｰｼﾞｼﾞｬﾝﾌﾟ  (R)ｱﾌﾟﾘ移動･ｺﾋﾟｰ";
    case 13: return "メニュー左";
    case 21: return "Windows終了";
    case 22: return "最近使用アプリ";
    case 23: return "メニュー右";
    default: return "";
  }
}

bool MenuCells::ToggleOn(int cell) const {
  return (cell == 11 && app_.shared.HinaMode == -1) || (cell == 22 && app_.form_app.RecentView == -1);
}

// Held is the reverse of resting, so a press shows even on a toggle that is already on.
void MenuCells::PaintHeld(int cell) { app_.form_app.PaintMenuCell(cell, !ToggleOn(cell)); }

void MenuCells::PaintResting(int cell) { app_.form_app.PaintMenuCell(cell, ToggleOn(cell)); }

void MenuCells::MouseDown(const MouseEvent& event) {
  FormApp& form = app_.form_app;
  form.MenuLook = 'D';
  form.MenuHeld = -1;
  form.MenuCell = static_cast<std::int16_t>(CellAt(event.x, event.y));
  PaintHeld(form.MenuCell);
}

void MenuCells::MouseMove(const MouseEvent& event) {
  FormApp& form = app_.form_app;
  const int cell = CellAt(event.x, event.y);
  if (form.MenuHeld == -1) {
    if (cell == form.MenuCell && form.MenuLook != 'D') {
      form.MenuLook = 'D';
      PaintHeld(form.MenuCell);
    } else if (cell != form.MenuCell && form.MenuLook != 'U') {
      form.MenuLook = 'U';
      PaintResting(form.MenuCell);
    }
    return;
  }
  const Shared& shared = app_.shared;
  const bool takes_focus = cell == 13 || cell == 21 || cell == 22 || cell == 23;
  if (takes_focus && shared.LtSetFocus == 1 && shared.FocusFree == -1) form.LT.SetFocus();
  app_.title_strip.DrawStripText(HelpText(cell), kYellow);
  // ClockTick draws the clock only while this is -1, so the help text is not overwritten at the
  // next tick.
  form.ClockShow = 0;
}

void MenuCells::MouseUp(const MouseEvent& event) {
  FormApp& form = app_.form_app;
  form.MenuLook = 'U';
  form.MenuHeld = 0;
  if (CellAt(event.x, event.y) != form.MenuCell) return;
  const int cell = form.MenuCell;
  // A toggle that is off is about to turn on: it shows pressed.
  const bool off_toggle = (cell == 11 && app_.shared.HinaMode == 0) ||
                          (cell == 22 && form.RecentView == 0);
  form.PaintMenuCell(cell, off_toggle);
  RunCommand(cell, event);
}

void MenuCells::PageJump() {
  Shared& shared = app_.shared;
  app_.forms.ShowModal(app_.forms.jump());
  if (shared.PassText.empty()) return;
  app_.recent.CloseView();
  // Pages hold ten entries counted from 1: page 3 gives 10 * (3 - 1) + 1 = 21.
  shared.PageTop = ToInt16(10 * (Val(shared.PassText) - 1) + 1);
  app_.title_strip.ShowPageNo(shared.PassText);
  app_.pages.LoadPageSlots(shared.PageTop);
  app_.slot_bar.DrawSlotIcons();
  shared.PassText.clear();
}

void MenuCells::RunCommand(int cell, const MouseEvent& event) {
  FormApp& form = app_.form_app;
  switch (cell) {
    // Bitwise not swaps 0 and -1, the two values HelpText and ToggleOn test for.
    case 11: app_.shared.HinaMode = static_cast<std::int16_t>(~app_.shared.HinaMode); break;
    case 12:
      if (event.button == 1) PageJump();
      form.LT.SetFocus();
      if (event.button == 2) app_.forms.ShowModal(app_.forms.idou());
      break;
    case 13: app_.pages.PagePrev(); break;
    case 21: app_.desktop_windows.EndWindows(); break;
    case 22:
      form.RecentView = static_cast<std::int16_t>(~form.RecentView);
      app_.recent.ToggleRecentView();
      break;
    case 23: app_.pages.PageNext(); break;
    default: break;
  }
}

}  // namespace poko
