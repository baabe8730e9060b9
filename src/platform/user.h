// Window, drawing and sound services the windows call by their Win32 names.
#pragma once

#include <cstdint>
#include <string>

#include "platform/types.h"

namespace poko {

inline constexpr int GW_HWNDNEXT = 2;
inline constexpr int GW_CHILD = 5;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr std::uint32_t WM_CLOSE = 0x10;

// Win32 POINT: a place in screen pixels.
struct POINT {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const POINT&, const POINT&) = default;
};

class User {
 public:
  virtual ~User() = default;

  // The desktop; its first child is the top-level window on top, and each
  // window's next is the one below it.
  virtual HWND GetDesktopWindow() = 0;
  virtual HWND GetWindow(HWND hwnd, int command) = 0;
  // The window's class (WM_CLASS) into name, at most max_count - 1 bytes.
  virtual int GetClassNameA(HWND hwnd, std::string& name, int max_count) = 0;
  // The top-level window of that class (compared without regard to ASCII
  // case) and exactly that title, "" for either meaning any; the one on top
  // when several are. Null when there is none.
  virtual HWND FindWindowA(const std::string& class_name, const std::string& title) = 0;
  // SW_SHOWNORMAL: a minimised or hidden window is restored and raised.
  virtual bool ShowWindow(HWND hwnd, int command) = 0;
  // WM_CLOSE asks the window's program to close it, as its close button
  // does; the program may ask its user first. Returns at once.
  virtual bool PostMessageA(HWND hwnd, std::uint32_t message, std::uintptr_t wparam,
                            std::intptr_t lparam) = 0;

  // Moves and sizes a window in pixels; HWND_TOPMOST / HWND_NOTOPMOST as
  // insert_after keep it above other windows or release it.
  virtual bool SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy,
                            std::uint32_t flags) = 0;
  virtual std::int16_t GetWindowWord(HWND hwnd, int index) = 0;
  // The pointer's place on the X screen (0,0 its top-left corner, which
  // every monitor's place counts from) into point; false, with point as it
  // was, when it cannot be read. One round trip to the X server.
  virtual bool GetCursorPos(POINT& point) = 0;
  // Plays the sound for MB_ICONWARNING, MB_ICONQUESTION, MB_ICONERROR or
  // anything else (the bell). Never blocks and never fails its caller.
  virtual void MessageBeep(std::uint32_t type) = 0;
  // Draws the text (count -1: all of it) in the surface's font and text
  // colour, letters only, clipped to rect.
  virtual int DrawTextA(HDC hdc, const std::string& text, int count, RECT* rect,
                        std::uint32_t format) = 0;
  virtual bool DrawIcon(HDC hdc, int x, int y, HICON icon) = 0;
  virtual bool DestroyIcon(HICON icon) = 0;
};

}  // namespace poko
