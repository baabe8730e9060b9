// The tool bar: nineteen 20-pixel buttons that start the desktop's own
// tools or bring their windows forward, lay out or close the file manager's
// windows, and open the version and add-in window.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "platform/controls.h"

namespace poko {

struct App;

class ToolBar {
 public:
  static constexpr int kButtons = 19;
  // The buttons whose tool the user may choose a command line for.
  static constexpr int kToolButtons = 17;

  // Wires the tool bar's pointer events.
  explicit ToolBar(App& app);

  // The button under bar coordinate x: 1 for 0 <= x < 20 and so on (not limited).
  static int ButtonAt(float x);
  // The button's name for the title strip; "" for a number that is no button.
  static std::string HoverText(int button);
  // The file the button starts, as the windows name it ("notepad.exe"); ""
  // for the buttons that start none of the desktop's tools.
  static std::string DesignedFile(int button);

  void MouseDown(const MouseEvent& event);
  void MouseMove(const MouseEvent& event);
  void MouseUp(const MouseEvent& event);
  // A file dropped on a button: an editor's or player's button opens it in
  // its tool, any other button beeps.
  void DragDrop(const DropEvent& drop);
  // The file a button opens dropped files with; "" for a button that takes no drops.
  static std::string DropTargetFile(int button);

  // The click of buttons 2 to 18: each step that fails is reported and the
  // click goes on with the next.
  void StartTool(std::int16_t button);
  // Brings the tool's window whose title is (or begins with) title to the
  // front and restores it, found again by its class (by its title when
  // window_class is ""); starts file when there is no such window.
  void ActivateOrStart(const std::string& title, const std::string& window_class,
                       const std::string& file);

  // The button the held mouse button went down on.
  std::int16_t ToolPress = 0;

 private:
  // The file manager's button: starts it, waits for its new window and
  // lays the folder windows out.
  void StartExplorer();
  // Button 18: the version window, then the add-in chosen there.
  void StartAddIn();
  // The failure box of a tool that cannot be started.
  void ReportCannotStart(const std::exception& failure);
  // Runs a step of StartTool: a failure is reported and the click goes on.
  void Step(const std::function<void()>& body);

  App& app_;
};

}  // namespace poko
