// The main window: its controls in their designed state and its window state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/types.h"

namespace poko {

struct App;

class FormApp : public Form {
 public:
  explicit FormApp(App& app);

  // The start-up: every step reports its failure and start-up goes on.
  void Load();
  // Shows a colour scheme's background (ImTopH or ImTopB), its picture read
  // when it is first shown.
  void ShowScheme(PictureBox& scheme);
  // The bars take their background from the scheme's picture under them,
  // which clears what was drawn on them.
  void TakeBarBackgrounds(const PictureBox& scheme);
  // Keep the main window above all others, or release it.
  void AppTopmostOn();
  void AppTopmostOff();
  // A dialog opens over the main window, or has closed: while it is open a
  // main window kept on top (Temae) steps back so as not to cover it.
  void DialogOpens();
  void DialogCloses();
  // The orderly end, after the user confirms: final writes, then the end.
  // When the writes fail, the user may end without them or go on.
  void AppExit();
  // The session ends the program: the orderly end's writes without a
  // question, once start-up has read what they write back.
  void SessionEnds();
  // Hidden in hide mode, minimised otherwise.
  void MinimiseOrHide();
  // Brings the window back from minimised or hidden, in front with the
  // focus (the tray icon's and the mascot's left click); each step passes
  // over a failure.
  void RestoreAndFocus();
  // Paints menu cell (11 ... 23) in its pressed or raised look.
  void PaintMenuCell(int cell, bool pressed);

  // Controls. The window's scale is pixels.
  PictureBox ImTopH{*this, "ImTopH"};
  PictureBox ImTopB{*this, "ImTopB"};
  PictureBox Picture2{*this, "Picture2"};
  TextBox TxtAppNo{*this, "TxtAppNo", &Picture2};
  PictureBox MainBar{*this, "MainBar"};
  PictureBox MenuBar{*this, "MenuBar"};
  PictureBox ToolBar{*this, "ToolBar"};
  PictureBox MenuBarSource{*this, "MenuBarSource"};
  Image ImMitoroku{*this, "ImMitoroku"};
  ListBox LT{*this, "LT"};
  Timer TMdatetime{*this, "TMdatetime"};

  // Window state.
  std::string PageText;           // the page label last drawn; "0" in the recent view
  std::int16_t RecentView = 0;    // -1 while the main bar shows the recent-use list
  std::int16_t ClockShow = 0;     // -1 while the strip's text box shows the clock
  std::int16_t LastHover = -1;    // slot or tool whose hover text is shown, -1 none
  RECT StripRect;                 // where the strip's texts were last drawn
  std::int16_t StripDrag = 0;     // 1 while the window is dragged by the strip
  float GrabX = 0, GrabY = 0;
  std::int16_t MainHeld = 0;      // -1 while a button that went down on the main bar is held
  std::int16_t PressSlot = 0;
  char PressLook = 'U';           // 'D' pressed, 'U' raised
  float WorkW = 0, WorkH = 0;     // the screen in pixels, less 56
  std::int16_t MenuHeld = 0;      // -1 while a button that went down on the menu bar is held
  std::int16_t MenuCell = 0;      // the cell it went down on
  char MenuLook = 'U';            // 'D' held look, 'U' resting look
  // The drop list, kept beside LT (which holds no items here): the paths of
  // the last drop, in order, until the next drop.
  std::vector<std::string> DropList;
  // The slot of the last drop on the main bar, as "ImOnPD_" and its number.
  std::string DragTag;
  // Where the filer's drag began: 0 its file list, 1 its folder list.
  std::int16_t DragSource = 0;

 private:
  void SetTopmost(HWND insert_after);
  void BackgroundMouseMove();

  App& app_;
  bool state_read_ = false;  // start-up has read the state the final writes keep
};

}  // namespace poko
