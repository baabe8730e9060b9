// The window toolkit: peers for forms and controls, the screen, pictures.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/controls.h"
#include "platform/graphics.h"

namespace poko {

// A monitor's part of the desktop, in twips.
struct MonitorArea {
  double left = 0, top = 0, width = 0, height = 0;
};

struct ScreenMetrics {
  double width = 0;   // twips
  double height = 0;  // twips
  double twips_per_pixel_x = 15;
  double twips_per_pixel_y = 15;
  std::vector<MonitorArea> monitors;  // every monitor, the primary first
};

// A window's size in twips.
struct WindowSize {
  double width = 0, height = 0;
};

// Flags of the open-file dialog. Only these take effect here: must-exist
// and multi-select; the others describe what this dialog always does.
inline constexpr std::uint32_t OFN_HIDEREADONLY = 0x4;
inline constexpr std::uint32_t OFN_ALLOWMULTISELECT = 0x200;
inline constexpr std::uint32_t OFN_FILEMUSTEXIST = 0x1000;
inline constexpr std::uint32_t OFN_EXPLORER = 0x80000;
inline constexpr std::uint32_t OFN_NODEREFERENCELINKS = 0x100000;
inline constexpr std::uint32_t OFN_LONGNAMES = 0x200000;

// What the open-file dialog shows. A pattern is "*" and "?" wildcards,
// several separated by ";", matched without regard to ASCII case.
struct OpenFileDialog {
  std::string title;
  std::string initial_folder;
  std::vector<std::pair<std::string, std::string>> filters;  // description, pattern
  int filter_index = 1;                                      // the filter chosen first, from 1
  std::uint32_t flags = 0;
  double left = 0, top = 0;  // where the dialog opens, twips
};

class Toolkit {
 public:
  virtual ~Toolkit() = default;

  // Gives the form and every control registered with it a peer. Called once,
  // after the form's constructor and before its load step.
  virtual void Attach(Form& form) = 0;
  // Shows the form and runs events until it unloads; no other window of the
  // program takes input meanwhile. Raises the shown-modally failure when the
  // form is already shown.
  virtual void ShowModal(Form& form) = 0;
  virtual ScreenMetrics Screen() = 0;
  // The size the form takes on the screen: a framed form's inside (its width
  // and height less the designed frame) with the frame the window manager
  // draws around it, which may be thinner or thicker than the designed one;
  // a frameless form's size.
  virtual WindowSize SizeOnScreen(const Form& form) = 0;
  // Reads a PNG file (the program's own pictures); an empty picture when it
  // cannot be read.
  virtual Picture LoadPicture(const std::string& path) = 0;
  // The width in twips that text takes in font, that of its widest line
  // where it has several: how wide a label that fits its text is made.
  virtual double TextWidth(const Font& font, const std::string& text) = 0;
  // Runs the open-file dialog until the user picks or cancels: the picked
  // files' full paths in the dialog's order, none when cancelled. Symbolic
  // links are returned as picked, not resolved.
  virtual std::vector<std::string> GetOpenFileNames(const OpenFileDialog& dialog) = 0;
  // Whether the desktop has a notification area to show tray icons in:
  // what the windows knew as a system of the Windows 95 family.
  virtual bool NotificationAreaAvailable() = 0;
};

}  // namespace poko
