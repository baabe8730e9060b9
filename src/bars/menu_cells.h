// The menu bar: six cells in two columns of three, their looks while held
// and at rest, their help texts and their commands.
#pragma once

#include <string>

#include "platform/controls.h"

namespace poko {

struct App;

class MenuCells {
 public:
  // Wires the menu bar's pointer events.
  explicit MenuCells(App& app);

  // The cell at bar coordinates (x, y): 10 x (column + 1) + (row + 1).
  static int CellAt(float x, float y);
  // The help text of cell (empty outside the six cells).
  std::string HelpText(int cell) const;

  void MouseDown(const MouseEvent& event);
  void MouseMove(const MouseEvent& event);
  void MouseUp(const MouseEvent& event);

 private:
  // A toggle cell whose state is on.
  bool ToggleOn(int cell) const;
  void PaintHeld(int cell);
  void PaintResting(int cell);
  void RunCommand(int cell, const MouseEvent& event);
  // Shows the page jump dialog and turns to the page it hands back.
  void PageJump();

  App& app_;
};

}  // namespace poko
