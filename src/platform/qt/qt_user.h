// Window, drawing and sound services on Qt and the X desktop.
#pragma once

#include "platform/icon_table.h"
#include "platform/linux/event_sound.h"
#include "platform/linux/x11_desktop.h"
#include "platform/qt/display_scale.h"
#include "platform/qt/text_stamps.h"
#include "platform/user.h"

namespace poko::qt {

class QtUser : public User {
 public:
  QtUser(const DisplayScale& scale, host::X11Desktop& desktop, host::EventSound& sound,
         IconTable& icons);

  // Our own forms move through their form (so that it knows where it is);
  // other programs' windows through the window manager.
  bool SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy,
                    std::uint32_t flags) override;
  // The desktop walk follows the window manager's stacking order, top first.
  HWND GetDesktopWindow() override;
  HWND GetWindow(HWND hwnd, int command) override;
  int GetClassNameA(HWND hwnd, std::string& name, int max_count) override;
  std::int16_t GetWindowWord(HWND hwnd, int index) override;
  void MessageBeep(std::uint32_t type) override;
  // Honours DT_SINGLELINE, DT_VCENTER and DT_CENTER; "&" marks the next
  // letter (underlined) and "&&" is one "&", as without DT_NOPREFIX.
  int DrawTextA(HDC hdc, const std::string& text, int count, RECT* rect,
                std::uint32_t format) override;
  bool DrawIcon(HDC hdc, int x, int y, HICON icon) override;
  bool DestroyIcon(HICON icon) override;

 private:
  const DisplayScale& scale_;
  host::X11Desktop& desktop_;
  host::EventSound& sound_;
  IconTable& icons_;
  TextStamps stamps_;
};

}  // namespace poko::qt
