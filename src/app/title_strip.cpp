#include "app/title_strip.h"

#include "app/app.h"

namespace poko {

namespace {

constexpr RECT kPageBox{362, 6, 390, 14};
constexpr RECT kTextBox{89, 1, 348, 17};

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
  app_.form_app.PageText = text;
  DrawInBox(kPageBox, text, kGreen);
}

void TitleStrip::DrawStripText(const std::string& text, Color color) {
  DrawInBox(kTextBox, text, color);
}

void TitleStrip::DrawInBox(const RECT& box, const std::string& text, Color color) {
  FormApp& form = app_.form_app;
  form.Picture2.SetForeColor(color);
  form.Picture2.surface().FillBox(box.left, box.top, box.right, box.bottom, kNavy);
  form.StripRect = box;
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
