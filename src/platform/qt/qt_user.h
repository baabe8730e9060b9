// Window, drawing and sound services on Qt and the X desktop.
#pragma once

#include <QFont>
#include <optional>
#include <utility>

#include "platform/icon_table.h"
#include "platform/linux/event_sound.h"
#include "platform/linux/top_level_windows.h"
#include "platform/linux/x11_desktop.h"
#include "platform/qt/display_scale.h"
#include "platform/qt/text_stamps.h"
#include "platform/user.h"

namespace poko::qt {

class QtUser : public User {
 public:
  QtUser(const DisplayScale& scale, host::X11Desktop& desktop, host::TopLevelWindows& windows,
         host::EventSound& sound, IconTable& icons);

  // Our own forms move through their form (so that it knows where it is);
  // other programs' windows through the window manager.
  bool SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy,
                    std::uint32_t flags) override;
  // The desktop walk follows the window manager's stacking order, top first,
  // and ends with the program manager while the session's log-out dialog is
  // available (TopLevelWindows).
  HWND GetDesktopWindow() override;
  HWND GetWindow(HWND hwnd, int command) override;
  int GetClassNameA(HWND hwnd, std::string& name, int max_count) override;
  HWND FindWindowA(const std::string& class_name, const std::string& title) override;
  // SW_SHOWNORMAL only, through the window manager.
  bool ShowWindow(HWND hwnd, int command) override;
  // WM_CLOSE only: through the window manager, so that one of our own forms
  // closes as by its close button; the program manager opens the session's
  // dialog.
  bool PostMessageA(HWND hwnd, std::uint32_t message, std::uintptr_t wparam,
                    std::intptr_t lparam) override;
  std::int16_t GetWindowWord(HWND hwnd, int index) override;
  // One xcb_query_pointer on Qt's own connection.
  bool GetCursorPos(POINT& point) override;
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
  host::TopLevelWindows& windows_;
  host::EventSound& sound_;
  IconTable& icons_;
  std::uint32_t root_ = 0;                      // the X screen's root window, once looked up
  std::optional<std::pair<Font, QFont>> font_;  // the font last drawn with, as Qt's
  TextStamps stamps_;
};

}  // namespace poko::qt
