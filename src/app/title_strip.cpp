#include "app/title_strip.h"

#include "app/app.h"

namespace poko {

namespace {

constexpr RECT kPageBox{362, 6, 390, 14};
constexpr RECT kTextBox{89, 1, 348, 17};
// The page label in the stand-in face. In the strip's 12 pixels its bold
// digits are 10 high and four of them 35 wide: the 28 x 8 pixels of the box
// less its last column and row cut them on both sides and on top. In 10
// pixels (the points per twip of a pixel here) "3276" is 25 x 8, but the
// face's bold adds a row above its digits, which sit high in their line: laid
// out in the whole box, 29 x 9, they show whole.
constexpr double kPageLabelPointsPerTwip = 0.5;
constexpr RECT kPageLabel{362, 6, 391, 15};

}  // namespace

TitleStrip::TitleStrip(App& app) : app_(app) {
  FormApp& form = app_.form_app;
  form.Picture2.on_mouse_down = [this](const MouseEvent& event) { MouseDown(event); };
  form.Picture2.on_mouse_move = [this](const MouseEvent& event) { MouseMove(event); };
  form.Picture2.on_mouse_up = [this](const MouseEvent&) { app_.form_app.StripDrag = 0; };
  // The box is filled only by the main window's own key handling.
  form.TxtAppNo.on_key_press = [](std::int16_t& key_ascii) { key_ascii = 0; };
}

void TitleStrip::ShowPageNo(const std::string& text) {
  FormApp& form = app_.form_app;
  form.PageText = text;
  const Font strip_font = form.Picture2.font();
  Font label_font = strip_font;
  label_font.size = kPageLabelPointsPerTwip * app_.shared.TwipsX;
  form.Picture2.SetFont(label_font);
  DrawInBox(kPageBox, kPageLabel, text, kGreen);
  form.Picture2.SetFont(strip_font);
}

void TitleStrip::DrawStripText(const std::string& text, Color color) {
  DrawInBox(kTextBox, kTextBox, text, color);
  const Surface& strip = app_.form_app.Picture2.surface();
  shown_ = Shown{text, color, strip.font, strip.changes()};
}

bool TitleStrip::Shows(const std::string& text, Color color) const {
  const Surface& strip = app_.form_app.Picture2.surface();
  return shown_ && shown_->strip_changes == strip.changes() && shown_->text == text &&
         shown_->color == color && shown_->font == strip.font;
}

void TitleStrip::DrawInBox(const RECT& box, const RECT& text_area, const std::string& text,
                           Color color) {
  FormApp& form = app_.form_app;
  form.Picture2.SetForeColor(color);
  form.Picture2.surface().FillBox(box.left, box.top, box.right, box.bottom, kNavy);
  form.StripRect = text_area;
  app_.platform.user.DrawTextA(form.Picture2.hdc(), text, -1, &form.StripRect,
                               DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}

void TitleStrip::MouseDown(const MouseEvent& event) {
  FormApp& form = app_.form_app;
  if (event.y >= 3 && event.y <= 15) {
    if (event.x >= 393 && event.x <= 406) {
      form.MinimiseOrHide();
    } else if (event.x >= 409 && event.x <= 422) {
      form.AppExit();
    }
  }
  if (event.x < 393) {
    form.StripDrag = 1;
    form.GrabX = event.x;
    form.GrabY = event.y;
  }
}

void TitleStrip::MouseMove(const MouseEvent& event) {
  FormApp& form = app_.form_app;
  if (form.StripDrag == 1) {
    const double top = form.top() + (event.y - form.GrabY) * app_.shared.TwipsY;
    const double left = form.left() + (event.x - form.GrabX) * app_.shared.TwipsX;
    form.Move(left, top);
  }
  form.ClockShow = -1;
}

}  // namespace poko
