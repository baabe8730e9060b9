// The title strip: page label, minimise and exit buttons, window drag.
#pragma once

#include <string>

#include "platform/controls.h"

namespace poko {

struct App;

class TitleStrip {
 public:
  // Wires the strip's and TxtAppNo's events.
  explicit TitleStrip(App& app);

  // Draws text as the page label, in a font smaller than the strip's so that
  // four digits fit the page box whole, and keeps it in PageText.
  void ShowPageNo(const std::string& text);
  // Fills the strip's text box with navy and draws text in colour there.
  void DrawStripText(const std::string& text, Color color);

 private:
  // Fills box (both corners included) with navy and draws text laid out in
  // text_area (StripRect).
  void DrawInBox(const RECT& box, const RECT& text_area, const std::string& text, Color color);
  void MouseDown(const MouseEvent& event);
  void MouseMove(const MouseEvent& event);

  App& app_;
};

}  // namespace poko
