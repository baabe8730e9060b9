// The title strip: page label, minimise and exit buttons, window drag.
#pragma once

#include <cstdint>
#include <optional>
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
  // The text box shows text in colour, drawn there by DrawStripText, and
  // nothing has been drawn on the strip since.
  bool Shows(const std::string& text, Color color) const;

 private:
  // Fills box (both corners included) with navy and draws text laid out in
  // text_area (StripRect).
  void DrawInBox(const RECT& box, const RECT& text_area, const std::string& text, Color color);
  void MouseDown(const MouseEvent& event);
  void MouseMove(const MouseEvent& event);

  // What the text box shows, as last drawn there.
  struct Shown {
    std::string text;
    Color color;
    Font font;
    std::uint64_t strip_changes;  // the strip's count of changes after the drawing
  };

  App& app_;
  std::optional<Shown> shown_;
};

}  // namespace poko
