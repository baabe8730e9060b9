// Small value types the window code passes to the platform calls.
#pragma once

#include <cstdint>
#include <functional>

namespace poko {

// Any top-level window, ours or another program's: its X window id.
// The special insert-after values of SetWindowPos are negative.
struct HWND {
  std::int64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(HWND, HWND) = default;
};

inline constexpr HWND HWND_TOPMOST{-1};
inline constexpr HWND HWND_NOTOPMOST{-2};

// An index into the icon table; 0 is "no icon".
struct HICON {
  std::int32_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(HICON, HICON) = default;
};

class Surface;

// A picture box's pixel surface.
struct HDC {
  Surface* surface = nullptr;
};

using HINSTANCE = std::int16_t;

// Win32 RECT: right and bottom are exclusive.
struct RECT {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const RECT&, const RECT&) = default;
};

inline constexpr std::uint32_t SWP_SHOWWINDOW = 0x40;
inline constexpr int GWW_HINSTANCE = -6;

inline constexpr std::uint32_t DT_CENTER = 0x1;
inline constexpr std::uint32_t DT_VCENTER = 0x4;
inline constexpr std::uint32_t DT_SINGLELINE = 0x20;

inline constexpr std::uint32_t MB_ICONERROR = 0x10;
inline constexpr std::uint32_t MB_ICONQUESTION = 0x20;
inline constexpr std::uint32_t MB_ICONWARNING = 0x30;

}  // namespace poko
