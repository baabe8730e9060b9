/*
 * Turns the main window's key events into page moves and typed launches. The constructor hooks
 * KeyDown and KeyPress to the form; KeyDown handles paging and Home, while KeyPress collects
 * digits in TxtAppNo until Enter hands them to the launcher.
 */
#include "launcher/keyboard.h"

#include <algorithm>

#include "app/app.h"

namespace poko {

namespace {

constexpr std::int16_t kPageUp = 33, kPageDown = 34, kHome = 36, kLeft = 37, kUp = 38, kRight = 39,
                       kDown = 40;
constexpr std::int16_t kEnter = 13, kBackspace = 8;
constexpr int kPagesPerJump = 10;

}  // namespace

Keyboard::Keyboard(App& app) : app_(app) {
  // Keys are only looked at: the focused control still gets them.
  app_.form_app.on_key_down = [this](std::int16_t& key_code, std::int16_t) { KeyDown(key_code); };
  // Both handlers capture this, so the Keyboard must live as long as the form can call them.
  app_.form_app.on_key_press = [this](std::int16_t& key_ascii) { KeyPress(key_ascii); };
}

void Keyboard::JumpPages(int pages) {
  app_.recent.CloseView();
  Shared& shared = app_.shared;
  // Worked out in int and clamped before it is narrowed to 16 bits. With ten slots a page, a jump
  // back from 21 gives -79 and ends at 1.
  int top = shared.PageTop + pages * kSlotsPerPage;
  if (top <= 0) top = 1;
  top = std::min(top, (kLastPage - 1) * kSlotsPerPage + 1);
  shared.PageTop = static_cast<std::int16_t>(top);
  app_.pages.ShowPage();
}

void Keyboard::KeyDown(std::int16_t key_code) {
  switch (key_code) {
    case kPageUp: JumpPages(-kPagesPerJump); break;
    case kPageDown: JumpPages(kPagesPerJump); break;
    case kHome:
      // As a click on the menu cell of the recent-use view.
      app_.form_app.MenuCell = 22;
      app_.menu_cells.MouseUp(MouseEvent{1, 0, 21, 21});
      break;
    case kLeft:
    case kUp: app_.pages.PagePrev(); break;
    case kRight:
    case kDown: app_.pages.PageNext(); break;
    default: break;
  }
}

void Keyboard::KeyPress(std::int16_t key_ascii) {
  TextBox& box = app_.form_app.TxtAppNo;
  if (key_ascii == kEnter) {
    // Hiding the box comes first; LaunchByNumber then reads its text and empties it.
    box.SetVisible(false);
    app_.launcher.LaunchByNumber();
  } else if (key_ascii == kBackspace) {
    if (!box.text().empty()) {
      std::string text = box.text();
      text.pop_back();
      box.SetText(text);
      if (text.empty()) box.SetVisible(false);
    }
  } else if (key_ascii >= '0' && key_ascii <= '9') {
    box.SetVisible(true);
    box.SetText(box.text() + static_cast<char>(key_ascii));
  }
}

}  // namespace poko
